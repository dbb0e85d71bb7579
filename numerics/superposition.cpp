/*
 * Builds the effect of a rectangular load at a point from up to four signed rectangles, each
 * spanned by the point and one corner. classify finds the point's zone and the signs,
 * order_abs_pair the side lengths, and task_model.method selects stress_rect_by_corners or
 * JT3800SGl to add each part to the point's profiles. With soil_improvement 2 a second pass does
 * this for the column field, but only if the first found a zone.
 */
#include "numerics/superposition.h"

#include <array>
#include <cmath>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/point_context.h"
#include "numerics/horizontal_stress.h"
#include "numerics/rect_stress.h"
#include "numerics/settlement_equations.h"
#include "task/task_data/task_model.h"

namespace {
std::int32_t side_sign(float x) { return x > 0.0f ? 1 : (x < 0.0f ? -1 : 0); }

enum class Zone { corner, inside, side, diagonal, none };

// Where the point lies against the corners x, y, with the signs of the
// corner rectangles (0: not used) and, for a side zone, the horizontal band.
struct Classification {
  Zone zone = Zone::none;
  std::array<std::int32_t, 5> sign{};
  std::int32_t band = 0;
  std::int32_t direction = 0;
  // Signed distances from the point to the nearer (w1) and the farther (w2) edge of the band.
  float w1 = 0.0f;
  float w2 = 0.0f;
};

Classification classify(const CornerCoords& x, const CornerCoords& y, std::int32_t code) {
  Classification c;
  for (std::int32_t i = 1; i <= 4; ++i) {
    if (x[i] == 0.0f && y[i] == 0.0f) {
      c.zone = Zone::corner;
      // The rectangle of the touched corner has no area, while that of the opposite corner covers
      // the whole load: corner 1 selects 3, corner 4 selects 2. Without this test the point would
      // count as inside.
      c.sign[i + 2 > 4 ? i - 2 : i + 2] = 1;
      return c;
    }
  }
  // A coordinate of 0 has a sign of its own, so a point on an edge counts as lying between both
  // sides; the rectangles of zero width add nothing.
  const bool x_equal = side_sign(x[1]) == side_sign(x[2]);
  const bool y_equal = side_sign(y[1]) == side_sign(y[4]);
  if (!x_equal && !y_equal) {
    c.zone = Zone::inside;
    c.sign = {0, 1, 1, 1, 1};
    return c;
  }
  if (x_equal && y_equal) {
    c.zone = Zone::diagonal;
    std::int32_t nearest = 1;
    std::int32_t farthest = 1;
    for (std::int32_t i = 2; i <= 4; ++i) {
      const float p = std::fabs(x[i] * y[i]);
      if (p < std::fabs(x[nearest] * y[nearest])) nearest = i;
      if (p > std::fabs(x[farthest] * y[farthest])) farthest = i;
    }
    // For x from 1 to 3 and y from 2 to 5 the corner products are 2, 6, 15 and 5; 15 - 6 - 5 + 2
    // gives the loaded 6.
    c.sign = {0, -1, -1, -1, -1};
    c.sign[nearest] = 1;
    c.sign[farthest] = 1;
    return c;
  }
  const auto all = [](const CornerCoords& t, auto test) {
    return test(t[1]) && test(t[2]) && test(t[3]) && test(t[4]);
  };
  const auto non_negative = [](float t) { return t >= 0.0f; };
  const auto non_positive = [](float t) { return t <= 0.0f; };
  c.zone = Zone::side;
  // Far corners count positive, near ones negative: x from -2 to 3 and y from 1 to 4 give 12 + 8 -
  // 3 - 2 = 15. The test for y[1] passes on a point that is level with an edge but lies beside the
  // area in x, so that an x branch takes it.
  if (all(y, non_negative) && y[1] != 0.0f) {
    c.sign = {0, -1, -1, 1, 1};
    // The band is set only for an edge code across this side; the direction is -1 for code 2 and 1
    // for code 4, and the opposite side reverses it.
    if (code == 2 || code == 4) c = {c.zone, c.sign, 1, code - 3, y[1], y[4]};
  } else if (all(x, non_positive) && x[3] != 0.0f) {
    c.sign = {0, 1, -1, -1, 1};
    if (code == 1 || code == 3) c = {c.zone, c.sign, 2, 2 - code, x[2], x[1]};
  } else if (all(y, non_positive) && y[4] != 0.0f) {
    c.sign = {0, 1, 1, -1, -1};
    if (code == 2 || code == 4) c = {c.zone, c.sign, 3, 3 - code, y[3], y[2]};
  } else if (all(x, non_negative)) {
    c.sign = {0, -1, 1, 1, -1};
    if (code == 1 || code == 3) c = {c.zone, c.sign, 4, code - 2, x[1], x[2]};
  } else {
    c.zone = Zone::none;
  }
  return c;
}

// One pass over the corner rectangles; false when the point fits no zone.
bool add_corner_rectangles(std::int32_t area, std::int32_t step, const CornerCoords& u,
                           const CornerCoords& v, std::int32_t k, const CornerCoords& uc,
                           const CornerCoords& vc, std::int32_t kc, bool column_pass) {
  const std::int32_t method = task_model.method;
  const std::int32_t code = calc_point_setup.step_edge_code[area][step];
  const Classification c = column_pass ? classify(uc, vc, code) : classify(u, v, code);
  if (c.zone == Zone::none) {
    raise_point_message(5046);
    return false;
  }
  for (std::int32_t r = 1; r <= 4; ++r) {
    if (c.sign[r] == 0) continue;
    float a = 0.0f, b = 0.0f, ac = 0.0f, bc = 0.0f;
    order_abs_pair(r, u, v, uc, vc, a, b, ac, bc);
    // One of the two signs is 0 in either pass, so the area part and the column part are each
    // added once.
    const std::int32_t area_sign = column_pass ? 0 : c.sign[r];
    const std::int32_t column_sign = column_pass ? c.sign[r] : 0;
    if (method == 1)
      stress_rect_by_corners(area, r, step, k, kc, a, b, ac, bc, area_sign, column_sign);
    else if (method == 2)
      JT3800SGl(area, step, k, kc, a, b, ac, bc, area_sign, column_sign);
  }
  // The horizontal load acts at the area level: first pass only.
  if (method == 1 && !column_pass) {
    // A point in the diagonal zone receives no share of the horizontal load.
    if (c.zone == Zone::corner || c.zone == Zone::inside)
      stress_from_horizontal_load_inside(area, step, u, v, k, kc);
    else if (c.zone == Zone::side)
      stress_from_horizontal_strip(c.band, c.direction, c.w1, c.w2, area, step, k, kc);
  }
  return true;
}
}  // namespace

// Both pairs are ordered on their own, so a and ac may belong to different axes: u = -2, v = 5
// gives a = 5, b = 2 whatever uc and vc are.
void order_abs_pair(std::int32_t i, const CornerCoords& u, const CornerCoords& v,
                    const CornerCoords& uc, const CornerCoords& vc, float& a, float& b, float& ac,
                    float& bc) {
  const auto order = [](float p, float q, float& larger, float& smaller) {
    const float ap = std::fabs(p);
    const float aq = std::fabs(q);
    if (ap > aq) {
      larger = ap;
      smaller = aq;
    } else {
      larger = aq;
      smaller = ap;
    }
  };
  order(u[i], v[i], a, b);
  order(uc[i], vc[i], ac, bc);
}

void compute_stresses_from_rect_areas(std::int32_t area, std::int32_t step, const CornerCoords& u,
                                      const CornerCoords& v, std::int32_t k, const CornerCoords& uc,
                                      const CornerCoords& vc, std::int32_t kc) {
  if (!add_corner_rectangles(area, step, u, v, k, uc, vc, kc, false)) return;
  // The point may lie in different zones of the area and of its column field, so the second pass
  // classifies it anew.
  if (task_model.soil_improvement == 2)
    add_corner_rectangles(area, step, u, v, k, uc, vc, kc, true);
}
