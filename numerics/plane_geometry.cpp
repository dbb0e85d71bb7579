/*
 * Intersects lines and segments in plan and merges two piecewise-linear functions into one. The
 * line and segment intersections return a code beside the point: 0 for none, 1 for a hit, 2 for
 * equal slopes. A merge runs in three passes: both point lists are walked in order of x into
 * common entries, the chosen operation turns these into points in local arrays, and the points are
 * copied out last. Point lists count from 1, and nothing is kept between calls.
 */
#include "numerics/plane_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/ground_model.h"

namespace {

inline constexpr float right_angle = 1.5707963f;

float length(float ax, float ay, float bx, float by) {
  const float dx = bx - ax;
  const float dy = by - ay;
  const float squared = dx * dx + dy * dy;
  return squared > 0.0f ? std::sqrt(squared) : 0.0f;
}

// Whether (x, y) lies on the segment A-B: the two distances to its ends
// add up to its length.
bool on_segment(float ax, float ay, float bx, float by, float x, float y) {
  // A point off the segment makes the sum longer. Past an end the excess is twice the overshoot,
  // so just under 0.0005 is allowed; sideways the test is looser, about 0.07 in the middle of a
  // length of 10. The callers pass points computed to lie on the line, so the ends decide.
  const float l = length(ax, ay, bx, by);
  return std::fabs(l - length(ax, ay, x, y) - length(bx, by, x, y)) < 0.001f;
}

// Holds for slopes above about 10000; steep negative slopes have an arctangent near minus a right
// angle and do not count.
bool is_right_angle(float m) { return std::fabs(std::atan(m) - right_angle) < 0.0001f; }

}  // namespace

// P and m give an unbounded line, A-B the segment. With code 0 x and y may be left as they were,
// and with code 2 only x is set, so both can be relied on only after code 1.
void intersect_line_with_segment(float px, float py, float m, float ax, float ay, float bx, float by,
                                 float& x, float& y, std::int32_t& code) {
  if (length(ax, ay, bx, by) < 0.0001f) {
    code = 0;
    return;
  }
  if (std::fabs(bx - ax) < 0.0001f) {
    x = ax;
    y = m * (x - px) + py;
  } else {
    const float ms = (by - ay) / (bx - ax);
    if (std::fabs(ms - m) < 0.0001f) {
      if (ms == m) {
        x = px;
        code = 2;
      } else {
        code = 0;
      }
      return;
    }
    if (m == 0.0f) {
      x = interpolate_linear(bx, ax, by, ay, py);
      y = py;
      code = (std::min(ay, by) <= py && py <= std::max(ay, by)) ? 1 : 0;
      return;
    }
    if (is_right_angle(m)) {
      x = px;
      y = interpolate_linear(by, ay, bx, ax, px);
    } else {
      // Both line equations set equal. For P (0, 0) with m = 1 and A (0, 4), B (4, 0), ms is -1, x
      // = -4 / -2 = 2 and y = 2.
      x = ((py - ay) + ms * ax - m * px) / (ms - m);
      y = m * (x - px) + py;
    }
    if (ay == by) y = ay;
  }
  code = on_segment(ax, ay, bx, by, x, y) ? 1 : 0;
}

// Returns 1 on the segment, 2 on its line but past an end, 0 off the line and -1 when A and B
// coincide.
std::int32_t point_on_segment(float ax, float ay, float bx, float by, float px, float py) {
  if (std::fabs(ax - bx) <= 0.0001f && std::fabs(ay - by) < 0.0001f) return -1;
  if (std::fabs(ax - bx) < 0.0001f) {
    if (std::fabs((ax + bx) / 2.0f - px) >= 0.0001f) return 0;
    return (std::min(ay, by) <= py && py <= std::max(ay, by)) ? 1 : 2;
  }
  if (std::fabs(ay - by) < 0.0001f) {
    if (std::fabs((ay + by) / 2.0f - py) >= 0.0001f) return 0;
    return (std::min(ax, bx) <= px && px <= std::max(ax, bx)) ? 1 : 2;
  }
  float xl = ax, yl = ay, xr = bx, yr = by;
  if (xr < xl) {
    std::swap(xl, xr);
    std::swap(yl, yr);
  }
  // Interpolating along the longer extent keeps the slope at 1 or less, so rounding is not
  // magnified. A (0, 0), B (2, 10) goes by y: P (1, 5) gives 1 and P (3, 15) gives 2.
  if (std::fabs(xr - xl) > std::fabs(yr - yl)) {
    const float yline = interpolate_linear(yl, yr, xl, xr, px);
    if (std::fabs(py - yline) > 0.0001f) return 0;
    return (xl <= px && px <= xr) ? 1 : 2;
  }
  const float xline = interpolate_linear(xl, xr, yl, yr, py);
  if (std::fabs(px - xline) > 0.0001f) return 0;
  return (std::min(yl, yr) <= py && py <= std::max(yl, yr)) ? 1 : 2;
}

void intersect_segments(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                        float dy, float& x, float& y, std::int32_t& code) {
  if (length(ax, ay, bx, by) < 0.0001f || length(cx, cy, dx, dy) < 0.0001f) {
    code = 0;
    return;
  }
  const bool ab_vertical = std::fabs(bx - ax) < 0.0001f;
  const bool cd_vertical = std::fabs(dx - cx) < 0.0001f;
  if (!ab_vertical && !cd_vertical) {
    const float m1 = (by - ay) / (bx - ax);
    const float m2 = (dy - cy) / (dx - cx);
    if (std::fabs(m2 - m1) < 0.0001f) {
      if (m2 == m1) {
        x = ax;
        code = 2;
      } else {
        code = 0;
      }
      return;
    }
    if (!is_right_angle(m1)) {
      x = ((ay - cy) + m2 * cx - m1 * ax) / (m2 - m1);
      y = m1 * (x - ax) + ay;
    } else {
      x = ax;
      y = interpolate_linear(dy, cy, dx, cx, ax);
    }
    if (cy == dy) y = cy;
  } else if (ab_vertical && !cd_vertical) {
    const float m2 = (dy - cy) / (dx - cx);
    x = ax;
    y = cy + m2 * (ax - cx);
  } else if (cd_vertical && !ab_vertical) {
    const float m1 = (by - ay) / (bx - ax);
    x = cx;
    y = ay + m1 * (cx - ax);
  } else {
    // Two vertical segments have no single crossing. The point at the height of A on the line of
    // C-D is tried, and the test below accepts it only if it is on both segments.
    x = cx;
    y = ay;
  }
  code = (on_segment(ax, ay, bx, by, x, y) && on_segment(cx, cy, dx, dy, x, y)) ? 1 : 0;
}

// Both functions run over the same interval xa..xb. With evaluate 0 the crossing is sought and x
// is an output; otherwise x is an input and y is the first function there. On 7121 y is 0 and x is
// unchanged.
void intersect_polyline_segments(float xa, float ya1, float ya2, float xb, float yb1, float yb2,
                                 std::int32_t evaluate, float& x, float& y, std::int32_t& code) {
  y = 0.0f;
  code = 7121;
  if (!(xa < xb)) return;
  // The differences at the two ends must have opposite signs; meeting at an end is no crossing.
  // This also makes s1 and s2 differ, which the division below needs.
  if (evaluate == 0 && (ya1 - ya2) * (yb1 - yb2) >= 0.0f) return;
  const float s1 = (yb1 - ya1) / (xb - xa);
  const float s2 = (yb2 - ya2) / (xb - xa);
  code = 0;
  if (evaluate == 0) x = (ya2 - ya1) / (s1 - s2) + xa;
  y = ya1 + s1 * (x - xa);
}

namespace {

inline constexpr std::int32_t merge_capacity = 20;
inline constexpr float merge_tolerance = 0.001f;

// One piecewise-linear function, points 1..n.
struct Polyline {
  std::span<const float> x;
  std::span<const float> y;
  std::int32_t n;
  // Piece p runs from point p to point p + 1.
  bool piece_vertical(std::int32_t p) const {
    return std::fabs(x[p + 1] - x[p]) <= merge_tolerance;
  }
};

struct MergedEntries {
  std::array<float, merge_capacity + 1> x{};
  std::array<float, merge_capacity + 1> a{};  // the first function
  std::array<float, merge_capacity + 1> b{};  // the second function
};

// Value of f at x while f's current point is p: 0 before its first and
// after its last point, the piece from p to p + 1 otherwise (its far end
// when the piece is a vertical step). False when the piece runs backwards.
bool value_between(const Polyline& f, std::int32_t p, float x, float& value) {
  if (p == 0 || p >= f.n) {
    value = 0.0f;
    return true;
  }
  if (!f.piece_vertical(p)) {
    std::int32_t code = 0;
    float at = x;
    intersect_polyline_segments(f.x[p], f.y[p], 0.0f, f.x[p + 1], f.y[p + 1], 0.0f, 1, at, value,
                                code);
    return code == 0;
  }
  value = f.y[p + 1];
  return true;
}

// The merge in order of x into entries (X, A, B); false with code set when
// the entries overflow or a piece runs backwards.
bool merge_entries(const Polyline& f1, const Polyline& f2, std::int32_t limit, MergedEntries& e,
                   std::int32_t& m, std::int32_t& code) {
  // i and j count the points already taken from each function; k is the entry being filled, opened
  // before it is written so that no entry lands past the limit.
  std::int32_t i = 0;
  std::int32_t j = 0;
  std::int32_t k = 0;
  const auto open_entry = [&]() {
    ++k;
    if (k > limit) {
      code = 7101;
      return false;
    }
    return true;
  };
  const auto put = [&](float x, float a, float b) {
    e.x[k] = x;
    e.a[k] = a;
    e.b[k] = b;
  };
  // One point of `self` comes next; `other` gives its value there. The
  // flag tells which function self is, so that A and B go to their places.
  const auto take_point = [&](const Polyline& self, std::int32_t& si, const Polyline& other,
                              std::int32_t oi, bool self_is_first) {
    ++si;
    float x = self.x[si];
    float mine = self.y[si];
    float theirs = 0.0f;
    if (!value_between(other, oi, x, theirs)) {
      code = 7102;
      return false;
    }
    const auto store = [&](float own) {
      if (self_is_first)
        put(x, own, theirs);
      else
        put(x, theirs, own);
    };
    // A function that starts or ends at a value other than 0 jumps there. Starting at x = 2 with 5
    // where the other has 3, it gives the entries (2, 0, 3) and (2, 5, 3). Before the other
    // function has begun, the extra starting entry is left out.
    if (si == 1 && oi >= 1 && std::fabs(self.y[1]) > merge_tolerance) {
      store(0.0f);
      if (!open_entry()) return false;
    }
    store(mine);
    if (si == self.n && std::fabs(self.y[self.n]) > merge_tolerance) {
      if (!open_entry()) return false;
      store(0.0f);
    }
    return true;
  };

  for (;;) {
    if (!open_entry()) return false;
    // A function that has run out offers the last x of the other, so the other's points are taken
    // first and its final one reaches the branch for equal x.
    const float next1 = i < f1.n ? f1.x[i + 1] : f2.x[f2.n];
    const float next2 = j < f2.n ? f2.x[j + 1] : f1.x[f1.n];
    const float delta = next1 - next2;
    if (delta < -merge_tolerance) {
      if (!take_point(f1, i, f2, j, true)) return false;
    } else if (delta < merge_tolerance) {
      // Points less than 0.001 apart become one entry at the first function's x. An index of n + 1
      // marks a function that has already ended: its value is 0, and the index goes back to n
      // below.
      ++i;
      ++j;
      float x = next1;
      const std::int32_t n1 = f1.n;
      const std::int32_t n2 = f2.n;
      // A jump of one function where the other goes on: the entry before
      // the jump, then a new entry at the same place.
      const auto split = [&](float a, float b, float next_x) {
        put(x, a, b);
        if (!open_entry()) return false;
        x = next_x;
        return true;
      };
      if (i == n1 && 2 <= j && j < n2 && !f2.piece_vertical(j) &&
          std::fabs(f1.y[n1]) > merge_tolerance) {
        if (!split(f1.y[n1], f2.y[j], next2)) return false;
        i = n1 + 1;
      }
      if (j == n2 && 2 <= i && i < n1 && !f1.piece_vertical(i) &&
          std::fabs(f2.y[n2]) > merge_tolerance) {
        if (!split(f1.y[i], f2.y[n2], next2)) return false;
        j = n2 + 1;
      }
      if (i == 1 && 2 <= j && j < n2 && !f2.piece_vertical(j) &&
          std::fabs(f1.y[1]) > merge_tolerance) {
        if (!split(0.0f, f2.y[j], next1)) return false;
      }
      if (j == 1 && 2 <= i && i < n1 && !f1.piece_vertical(i) &&
          std::fabs(f2.y[1]) > merge_tolerance) {
        if (!split(f1.y[i], 0.0f, next2)) return false;
      }
      // One function starts where the other ends. With start value 3 and end value 5 the entries
      // are (x, 0, 5) and (x, 3, 0); equal values share one entry.
      if (i == 1 && j == n2 && std::fabs(f1.y[1] - f2.y[n2]) > merge_tolerance) {
        if (!split(0.0f, f2.y[n2], next2)) return false;
        j = n2 + 1;
      }
      if (j == 1 && i == n1 && std::fabs(f1.y[n1] - f2.y[1]) > merge_tolerance) {
        if (!split(f1.y[n1], 0.0f, next2)) return false;
        i = n1 + 1;
      }
      float a = 0.0f;
      float b = 0.0f;
      if (i <= n1) {
        // When the other function steps vertically here, the start value waits: this entry gets 0,
        // and the start value appears with the point after the step.
        a = (i == 1 && j < n2 && f2.piece_vertical(j)) ? 0.0f : f1.y[i];
      } else {
        i = n1;
      }
      if (j <= n2) {
        b = (j == 1 && i < n1 && f1.piece_vertical(i)) ? 0.0f : f2.y[j];
      } else {
        j = n2;
      }
      put(x, a, b);
    } else {
      if (!take_point(f2, j, f1, i, false)) return false;
    }
    if (i == f1.n && j == f2.n) {
      m = k;
      return true;
    }
    if (k > limit) {
      code = 7101;
      return false;
    }
  }
}

// Differences within the tolerance count as 0, so functions that merely touch yield no crossing
// from rounding.
float treated_as_zero(float d) { return std::fabs(d) <= merge_tolerance ? 0.0f : d; }

}  // namespace

void merge_polylines(std::int32_t limit, std::span<const float> x1, std::span<const float> y1,
                     std::int32_t n1, std::span<const float> x2, std::span<const float> y2,
                     std::int32_t n2, std::int32_t operation, std::int32_t mode,
                     std::span<float> xout, std::span<float> yout, std::int32_t& nout,
                     std::int32_t& code) {
  // The operation picks the output: 1 and -1 the first or second function at the entries, 2 and -2
  // sum and difference, 3 and -3 the larger or smaller value with crossings added, 4 and -4 the
  // same without crossings. Mode 2 or 3 clips operations 1 and -1 to the function's own range;
  // mode 1 or 3 removes repeated points.
  nout = 0;
  code = 0;
  if (limit > merge_capacity) {
    code = 7103;
    return;
  }
  // Points beyond the caller's arrays do not exist.
  const auto points_in = [](std::span<const float> x, std::span<const float> y, std::int32_t n) {
    const auto held = static_cast<std::int32_t>(std::min(x.size(), y.size())) - 1;
    return std::max(0, std::min(n, held));
  };
  const Polyline f1{x1, y1, points_in(x1, y1, n1)};
  const Polyline f2{x2, y2, points_in(x2, y2, n2)};
  if (f1.n <= 0 || f2.n <= 0) {
    code = 7104;
    return;
  }
  const std::int32_t cap =
      std::min({limit, static_cast<std::int32_t>(std::min(xout.size(), yout.size())) - 1});
  MergedEntries e;
  std::int32_t m = 0;
  if (!merge_entries(f1, f2, limit, e, m, code)) return;

  // Everything read from the inputs is read before the first output, since
  // the outputs may be the first function's arrays.
  const float first_from = f1.x[1];
  const float first_to = f1.x[f1.n];
  const float second_from = f2.x[1];
  const float second_to = f2.x[f2.n];
  std::array<float, merge_capacity + 1> ox{};
  std::array<float, merge_capacity + 1> oy{};
  std::int32_t count = 0;
  const auto emit = [&](float x, float y) {
    if (count >= cap) {
      code = 7101;
      return false;
    }
    ++count;
    ox[count] = x;
    oy[count] = y;
    return true;
  };

  bool ok = true;
  switch (operation) {
    case 1:
    case -1: {
      const bool clip = mode == 2 || mode == 3;
      const float from = operation == 1 ? first_from : second_from;
      const float to = operation == 1 ? first_to : second_to;
      for (std::int32_t q = 1; q <= m && ok; ++q) {
        if (clip && (e.x[q] < from || e.x[q] > to)) continue;
        ok = emit(e.x[q], operation == 1 ? e.a[q] : e.b[q]);
      }
      break;
    }
    case 2:
    case -2:
      for (std::int32_t q = 1; q <= m && ok; ++q)
        ok = emit(e.x[q], operation == 2 ? e.a[q] + e.b[q] : e.a[q] - e.b[q]);
      break;
    case 3:
    case -3:
    case 4:
    case -4: {
      const bool upper = operation > 0;
      const bool crossings = operation == 3 || operation == -3;
      for (std::int32_t q = 1; q <= m && ok; ++q) {
        // The entries have to be apart in x, because a jump is no crossing. Between values 0 and 2
        // at x = 0 and 2 and 0 at x = 4, the point (2, 1) goes in before entry q, so the larger
        // value runs (0, 2), (2, 1), (4, 2).
        if (crossings && q >= 2 && e.x[q] - e.x[q - 1] >= merge_tolerance &&
            treated_as_zero(e.b[q - 1] - e.a[q - 1]) * treated_as_zero(e.b[q] - e.a[q]) < 0.0f) {
          float x = 0.0f;
          float y = 0.0f;
          std::int32_t c = 0;
          intersect_polyline_segments(e.x[q - 1], e.a[q - 1], e.b[q - 1], e.x[q], e.a[q], e.b[q], 0,
                                      x, y, c);
          if (c != 0) {
            code = 7102;
            ok = false;
            break;
          }
          if (!(ok = emit(x, y))) break;
        }
        ok = emit(e.x[q], upper ? std::max(e.a[q], e.b[q]) : std::min(e.a[q], e.b[q]));
      }
      break;
    }
    default:
      // No output, only the number of merged entries.
      nout = m;
      return;
  }

  if (ok && (mode == 1 || mode == 3) && count >= 2) {
    std::int32_t r = 0;
    // r counts the points dropped so far, and later ones move down by r. Both x and y must agree,
    // so the two points of a jump stay.
    for (std::int32_t q = 2; q + r <= count; ++q) {
      if (std::fabs(ox[q + r] - ox[q + r - 1]) <= merge_tolerance &&
          std::fabs(oy[q + r] - oy[q + r - 1]) <= merge_tolerance)
        ++r;
      if (q + r <= count) {
        ox[q] = ox[q + r];
        oy[q] = oy[q + r];
      }
    }
    count -= r;
  }
  // When the capacity ran out or a crossing failed, the points collected until then are still
  // handed out, with code set.
  for (std::int32_t q = 1; q <= count; ++q) {
    xout[q] = ox[q];
    yout[q] = oy[q];
  }
  nout = count;
}
