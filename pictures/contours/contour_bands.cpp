#include "pictures/contours/contour_bands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/fortran_format.h"
#include "common/messages.h"
#include "common/text_utils.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "numerics/ground_model.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"

namespace {

// Single-precision sums of one step stop growing at about 2^24 steps; half
// that keeps every level a step above the one before.
constexpr double countable_levels = 8388608.0;

struct Corners {
  std::array<float, 4> x{};
  std::array<float, 4> y{};
  std::int32_t count = 0;

  void add(float px, float py) {
    if (count >= 4) return;
    x[static_cast<std::size_t>(count)] = px;
    y[static_cast<std::size_t>(count)] = py;
    ++count;
  }
};

// Appends a polygon; a full store keeps what it holds and warns once.
void store_polygon(const Corners& c, std::int32_t level) {
  ContourPolygonStore& s = contour_polygon_store;
  if (s.poly_count >= s.slot_limit || s.poly_count >= contour_store_capacity) {
    show_error_message(5270);
    return;
  }
  const std::int32_t p = ++s.poly_count;
  s.poly_vx[p] = c.x;
  s.poly_vy[p] = c.y;
  s.poly_nvert[p] = c.count;
  s.poly_level[p] = level;
}

// The levels of both clippers: start + step, start + 2 step, ... while not
// above last. The sum is accumulated in 4-byte floats and stops when it no
// longer grows (a step too small for the values), and after the level of
// the highest band a picture draws. The visitor returns false to end the
// walk.
template <typename Visit>
void walk_levels(float start, float last, float step, Visit visit) {
  float level = start;
  for (std::int32_t k = 1; k <= most_contour_bands + 3; ++k) {
    const float next = level + step;
    if (!(next > level) || next > last) return;
    level = next;
    if (!visit(level, k)) return;
  }
}

// What one level does with a triangle of values v[1..3] before it is cut:
// 1 one band (store whole, end), 0 not cut (next level), 2 cut.
std::int32_t level_case(const float* v, float level, float step) {
  float lo = 1e11f;
  float hi = -1e11f;
  for (std::int32_t i = 1; i <= 3; ++i) {
    lo = v[i] < lo ? v[i] : lo;
    hi = v[i] > hi ? v[i] : hi;
  }
  if (level - step <= lo && hi <= level) return 1;
  if ((lo < level && hi < level) || (lo > level && hi > level)) return 0;
  return 2;
}

// Clips one triangle at all levels; whole(k) stores the whole triangle in
// band k, cut(level, k) the part above the level.
template <typename Whole, typename Cut>
void clip_bands(const float* v, float start, float last, float step, Whole whole, Cut cut) {
  bool cut_made = false;
  walk_levels(start, last, step, [&](float level, std::int32_t k) {
    const std::int32_t c = level_case(v, level, step);
    if (c == 1) {
      whole(k - 1);
      return false;
    }
    if (c == 0) return true;
    if (!cut_made) whole(k - 1);
    cut_made = true;
    cut(level, k);
    return true;
  });
}

// Ramp between (ja, ya) and (jb, yb) at j; a ramp with equal ends gives ya.
float ramp(float ya, float yb, float ja, float jb, float j) {
  if (ja == jb) return ya;
  return interpolate_linear(ya, yb, ja, jb, j);
}

}  // namespace

void clip_triangle_contour_bands(const std::int32_t& n, const float* x, const float* y, const float* v,
                                 const std::int32_t* tri, const float& vmin, const float& vmax, const float& step) {
  const float vt[4] = {0.0f, v[tri[1]], v[tri[2]], v[tri[3]]};
  auto whole = [&](std::int32_t band) {
    Corners c;
    for (std::int32_t i = 1; i <= 3; ++i) c.add(x[tri[i]], y[tri[i]]);
    store_polygon(c, band);
    set_level_colour(n, band);
  };
  auto cut = [&](float level, std::int32_t k) {
    Corners c;
    bool second = false;
    for (std::int32_t e = 1; e <= 3; ++e) {
      const std::int32_t a = tri[e];
      const std::int32_t b = tri[e + 1];
      const float va = v[a];
      const float vb = v[b];
      if ((va < level && vb < level) || (va > level && vb > level)) continue;
      if (va == vb) {
        // The edge lies on the level: the corners above it and the edge.
        c = Corners{};
        for (std::int32_t i = 1; i <= 3; ++i)
          if (v[tri[i]] > level) c.add(x[tri[i]], y[tri[i]]);
        c.add(x[a], y[a]);
        c.add(x[b], y[b]);
        break;
      }
      const float t = (level - va) / (vb - va);
      const float px = x[a] + t * (x[b] - x[a]);
      const float py = y[a] + t * (y[b] - y[a]);
      if (second) c.add(px, py);
      if (va > level) c.add(x[a], y[a]);
      if (vb > level) c.add(x[b], y[b]);
      if (!second) c.add(px, py);
      second = true;
    }
    store_polygon(c, k);
    set_level_colour(n, k);
  };
  clip_bands(vt, vmin - step * 0.5f, vmax + step, step, whole, cut);
}

void clip_section_triangle_bands(const float* x, const float* y, const float* v, const float& vmin, const float& vmax,
                                 const float& step) {
  auto whole = [&](std::int32_t band) {
    Corners c;
    for (std::int32_t i = 1; i <= 3; ++i) c.add(x[i], y[i]);
    store_polygon(c, band);
  };
  auto cut = [&](float level, std::int32_t k) {
    auto on_level = [&](Corners& c, std::int32_t s, std::int32_t t) {
      c.add(interpolate_linear(x[s], x[t], v[s], v[t], level), interpolate_linear(y[s], y[t], v[s], v[t], level));
    };
    for (std::int32_t p = 1; p <= 3; ++p) {
      const std::int32_t q = p % 3 + 1;
      const std::int32_t r = q % 3 + 1;
      if (!(v[p] > level) || v[r] > level) continue;
      Corners c;
      c.add(x[p], y[p]);
      if (v[q] > level) {
        on_level(c, r, p);
        on_level(c, r, q);
        c.add(x[q], y[q]);
      } else {
        on_level(c, p, q);
        on_level(c, p, r);
      }
      store_polygon(c, k);
      return;
    }
  };
  clip_bands(v, vmin - 3.0f * step * 0.5f, vmax + 2.0f * step, step, whole, cut);
}

bool advance_band_level(float& v, const float& step) {
  const float next = v + step;
  if (!(next > v)) return false;
  v = next;
  return true;
}

float choose_band_step(const float& vmin, const float& vmax, const float& largest, const double& wanted) {
  // Counted in double: a step far below the range must not overflow.
  auto distance = [&](float candidate) {
    return std::fabs(std::trunc(static_cast<double>((vmax - vmin) / candidate + 0.5f)) - wanted);
  };
  float step = largest;
  double best = distance(step);
  auto consider = [&](float candidate) {
    const double d = distance(candidate);
    if (d < best) {
      best = d;
      step = candidate;
    }
  };
  float start = largest;
  do {
    consider(start / 2.0f);
    consider(start / 5.0f);
    consider(start / 10.0f);
    start = start / 10.0f;
  } while (start > 0.001f);
  return step;
}

ContourBands place_band_levels(const float& vmin, const float& vmax, const float& step) {
  ContourBands b;
  b.step = step;
  b.lowest = vmin;
  b.highest = vmax;
  // Counted in double before any level is walked: levels that lie more
  // steps apart than 4-byte floats can count (from -1000 steps up to the
  // values) or more bands than a picture shows are refused at once.
  const double s = step;
  const double levels_up_to_vmin = (std::fabs(static_cast<double>(vmin)) + 1000.0 * s) / s;
  const double bands = (static_cast<double>(vmax) - static_cast<double>(vmin)) / s;
  if (!std::isfinite(s) || !(s > 0.0) || !std::isfinite(vmin) || !std::isfinite(vmax) ||
      !(levels_up_to_vmin <= countable_levels) || !(bands <= most_contour_bands)) {
    b.placed = false;
    return b;
  }
  float v = -1000.0f * step;
  while (v < vmin && advance_band_level(v, step)) {
  }
  b.vmin = v - step / 2.0f;
  float w = b.vmin;
  while (w < vmax && advance_band_level(w, step)) ++b.n;
  b.vmax = w;
  // A sum that stopped growing short of the values leaves levels missing.
  if (v < vmin || w < vmax || b.n > most_contour_bands) {
    b.n = 0;
    b.placed = false;
  }
  return b;
}

std::string band_legend_label(const ContourBands& b, const std::int32_t& band, const float& u, LegendBound bound) {
  // The end band's colour also paints the band beyond it: its row names
  // the range of both, open at that end.
  // A single band's bounds are the values' far ends: its levels lie as far
  // as a step (up to 100000) beyond them.
  const bool single = b.n == 1;
  const bool below_too = !single && bound == LegendBound::lower && band == 1;
  const bool above_too = !single && bound == LegendBound::upper && band == b.n;
  const float value = single ? (bound == LegendBound::lower ? b.lowest : b.highest)
                      : below_too ? u + b.step : above_too ? u - b.step : u;
  const std::string number = format_fixed(value, 9, 2);
  const std::size_t first = std::min(number.find_first_not_of(' '), number.size());
  const std::string word = below_too ? "unter " : above_too ? cp1252("über ") : bound == LegendBound::lower ? "ab " : "bis ";
  std::string label = word + number.substr(first);
  const std::size_t end = std::max<std::size_t>(label.size(), 13);
  label.resize(std::max<std::size_t>(end + 1, 17), ' ');
  label[end] = '\0';
  return label;
}

void draw_raster_band_legend(const ContourBands& b, const std::int32_t& every, const std::int32_t& cut_short_record,
                             LegendBound bound) {
  WorldMapping& wm = world_mapping;
  const ProgramState& ps = program_state;
  struct Row {
    std::int32_t band;
    float value;
  };
  std::vector<Row> rows;
  float u = b.vmin - b.step / 2.0f;
  for (std::int32_t i = every; advance_band_level(u, static_cast<float>(every) * b.step) && !(u > b.vmax); i += every)
    rows.push_back({i, u});
  if (rows.empty()) return;

  // The rows hang from raster row 45 and end a letter's height and more
  // above the caption, which stands a 40th of the window above its foot.
  const float top = pixel_to_world_y(45);
  const float part_pitch = top - pixel_to_world_y(60);
  const float floor = wm.world_ymin + 3.5f * (wm.world_ymax - wm.world_ymin) / 40.0f;
  if (!(part_pitch > 0.0f) || !(top > floor)) return;
  const float pitch =
      std::clamp((top - floor) / static_cast<float>(rows.size()), part_pitch * 10.5f / 15.0f, part_pitch);
  const auto fitting = static_cast<std::size_t>((top - floor) / pitch + 0.001f);
  const bool cut_short = rows.size() > fitting;
  const std::size_t drawn = cut_short ? (cut_short_record != 0 && fitting > 0 ? fitting - 1 : fitting) : rows.size();

  const float x0 = pixel_to_world_x(10), x1 = pixel_to_world_x(30), label_x = pixel_to_world_x(35);
  const float box = pitch * 12.0f / 15.0f;
  float y = top;
  for (std::size_t r = 0; r < drawn; ++r) {
    y -= pitch;
    const float px[4] = {x0, x1, x1, x0};
    const float py[4] = {y, y, y + box, y + box};
    for (std::size_t c = 0; c < 4; ++c) {
      wm.poly_x[c + 1] = px[c];
      wm.poly_y[c + 1] = py[c];
    }
    set_level_colour(b.n, rows[r].band);
    draw_polygon_world(4, 0, 60 + rows[r].band, 1);
    note_picture_room(world_box_on_device(x0, y, x1, y + box));
    draw_text(0, 0, label_x, y, 2, band_legend_label(b, rows[r].band, rows[r].value, bound), ps.colour_title, 1, 1);
  }
  if (cut_short && cut_short_record != 0 && fitting > 0)
    draw_text_by_number(0, 0, x0, y - pitch, 2, cut_short_record, ps.colour_title, 1, 1);
}

namespace {

// Where a report contour picture's drawing may lie between its texts, in
// device units: right of the legend, below the titles, above the axis
// labels.
struct DrawingRoom {
  float left, right, bottom, top;
};

// The label of the horizontal axis that takes the most room in the window.
std::string widest_axis_label() {
  const float far = std::max(std::fabs(world_mapping.world_xmin), std::fabs(world_mapping.world_xmax));
  std::string label = format_fixed(far, 12, 1);
  label.erase(0, std::min(label.find_first_not_of(' '), label.size()));
  return label;
}

DrawingRoom room_between_texts(const DrawingTexts& texts, const ContourBands& b, LegendBound bound) {
  const float gap = printed_letter_height_on_device(0) / 2.0f;
  DrawingRoom r{};
  r.right = static_cast<float>(program_state.device_width) - gap;
  r.left = gap;
  if (b.placed) {
    // The rows at either end as labelled (a plan's first "unter", a
    // section's last "über"), and the values at either end as any other
    // row would read them.
    const float low = b.vmin + b.step / 2.0f, high = b.vmax - b.step / 2.0f;
    for (const auto& [band, u] : {std::pair{1, low}, std::pair{b.n, high}, std::pair{0, low}, std::pair{0, high}})
      r.left = std::max(r.left, text_box_on_device(35, 60, 0.0f, 0.0f, 1, band_legend_label(b, band, u, bound),
                                                   1, 1).xmax + gap);
  }
  r.top = text_box_on_device(10, 45, 0.0f, 0.0f, 1, texts.second_title, 1, 1).ymin - gap;
  // The labels stand turned on the axis two steps dy above the window's
  // foot, a step above it (dy halved when printed to scale).
  const WorldMapping& w = world_mapping;
  const float dy = axis_dy((w.world_ymax - w.world_ymin) / 40.0f);
  r.bottom = text_box_on_device(0, 0, w.world_xmin, w.world_ymin + 3.0f * dy, 2, widest_axis_label(), 0, 2).ymax + gap;
  // The caption stands on the axis's feet: a tick at the drawing's left
  // edge stays clear of it.
  const float caption_x = w.world_xmin + texts.caption_x * (w.world_xmax - w.world_xmin);
  r.left = std::max(r.left, text_box_on_device(0, 0, caption_x, w.world_ymin + dy, 2, texts.caption, 1, 1).xmax + gap);
  return r;
}

// How high the drawing stands on the device at the given y scale.
float drawing_height_on_device(const DrawingExtent& d, float ky) {
  const float dh = static_cast<float>(program_state.device_height);
  const float grid = (d.y1 - d.y0) * ky;
  if (!d.blocks) return grid;
  // The load's value above the blocks: its box from a quarter of the letter
  // height below its base line to the full height above it.
  const float value = 1.5f * printed_letter_height_on_device(0);
  return std::max(grid, (d.z0 - d.y0) * ky + std::min(4.0f * ky, dh / 20.0f) + dh / 10.0f + value);
}

}  // namespace

void keep_drawing_clear_of_texts(const DrawingExtent& d, const DrawingTexts& texts, const ContourBands& b,
                                 LegendBound bound) {
  const float dw = static_cast<float>(program_state.device_width), dh = static_cast<float>(program_state.device_height);
  // The axis labels follow the window, so the room is found twice.
  for (int round = 0; round < 2; ++round) {
    const WorldMapping& m = world_mapping;
    const float w = m.world_xmax - m.world_xmin, h = m.world_ymax - m.world_ymin;
    if (!(w > 0.0f) || !(h > 0.0f) || !std::isfinite(w) || !std::isfinite(h)) return;
    const float kx = dw / w, ky = dh / h;
    const DrawingRoom r = room_between_texts(texts, b, bound);
    float f = 1.0f;
    if (program_state.print_to_scale == 0) {
      if (d.x1 > d.x0) f = std::min(f, (r.right - r.left) / ((d.x1 - d.x0) * kx));
      // The height shrinks with the scale, except for the tenth of the window
      // the blocks take.
      float lo = 0.0f, hi = 1.0f;
      for (int k = 0; k < 40; ++k) {
        const float mid = (lo + hi) / 2.0f;
        (drawing_height_on_device(d, mid * ky) <= r.top - r.bottom ? lo : hi) = mid;
      }
      if (drawing_height_on_device(d, ky) > r.top - r.bottom) f = std::min(f, lo);
      if (!(f > 0.0f)) return;  // no room at any scale: the window stays
    }
    // Smaller about its middle, then into the room.
    const float kx2 = f * kx, ky2 = f * ky;
    const float width = (d.x1 - d.x0) * kx, width2 = (d.x1 - d.x0) * kx2;
    const float height = drawing_height_on_device(d, ky), height2 = drawing_height_on_device(d, ky2);
    const float ux = std::clamp((d.x0 - world_mapping.world_xmin) * kx + (width - width2) / 2.0f, r.left,
                                std::max(r.left, r.right - width2));
    const float vy = std::clamp((d.y0 - world_mapping.world_ymin) * ky + (height - height2) / 2.0f, r.bottom,
                                std::max(r.bottom, r.top - height2));
    world_mapping.world_xmin = d.x0 - ux / kx2;
    world_mapping.world_xmax = world_mapping.world_xmin + dw / kx2;
    world_mapping.world_ymin = d.y0 - vy / ky2;
    world_mapping.world_ymax = world_mapping.world_ymin + dh / ky2;
  }
}

void set_level_colour(const std::int32_t& n, const std::int32_t& i) {
  float rgb[3];
  // Band 0 below the first level and band n + 1 above the last take the
  // colour of the end band beside them, as the ramp's values beyond 0 to
  // 255 show in colour, so that a legend row can name both.
  const float j = static_cast<float>(n - std::clamp(i, 1, std::max(n, 1)) + 1);
  const float nf = static_cast<float>(n);
  if (n == 0) {
    // A flat result: one band, in the middle of either ramp.
    const bool grey = program_state.colour_mode == 2;
    rgb[0] = grey ? 130.0f : 0.0f;
    rgb[1] = grey ? 130.0f : 255.0f;
    rgb[2] = grey ? 130.0f : 0.0f;
  } else if (program_state.colour_mode == 2) {
    rgb[0] = rgb[1] = rgb[2] = ramp(40.0f, 220.0f, 1.0f, nf, j);
  } else {
    const float h = nf / 2.0f;
    if (j > h) {
      rgb[0] = 0.0f;
      rgb[1] = ramp(255.0f, 0.0f, h, 2.0f * h, j);
      rgb[2] = ramp(0.0f, 255.0f, h, 2.0f * h, j);
    } else {
      rgb[0] = ramp(255.0f, 0.0f, 1.0f, h, j);
      rgb[1] = ramp(0.0f, 255.0f, 1.0f, h, j);
      rgb[2] = 0.0f;
    }
  }
  GDEFINERGB(61 + i, rgb[0] / 256.0f, rgb[1] / 256.0f, rgb[2] / 256.0f);
}

namespace {

void draw_stored_polygon(std::int32_t p, std::int32_t n) {
  const ContourPolygonStore& s = contour_polygon_store;
  const std::int32_t count = s.poly_nvert[p];
  for (std::int32_t i = 1; i <= count; ++i) {
    world_mapping.poly_x[i] = s.poly_vx[p][static_cast<std::size_t>(i - 1)];
    world_mapping.poly_y[i] = s.poly_vy[p][static_cast<std::size_t>(i - 1)];
  }
  const std::int32_t band = s.poly_level[p];
  set_level_colour(n, band);
  draw_polygon_world(count, -1, 60 + band, 1);
}

}  // namespace

void draw_plan_contour_bands(const std::int32_t& n) {
  const ContourPolygonStore& s = contour_polygon_store;
  for (std::int32_t l = 0; l <= n + 1; ++l)
    for (std::int32_t p = 1; p <= s.poly_count; ++p)
      if (s.poly_nvert[p] > 0 && s.poly_level[p] == l) draw_stored_polygon(p, n);
}

void draw_section_contour_bands(const std::int32_t& n) {
  ContourPolygonStore& s = contour_polygon_store;
  for (std::int32_t l = 0; l <= n + 1; ++l)
    for (std::int32_t p = 1; p <= s.poly_count; ++p) {
      if (s.poly_nvert[p] <= 0 || s.poly_level[p] > l) continue;
      draw_stored_polygon(p, n);
      GFLUSHGRAPHICS();
      s.poly_nvert[p] = 0;
    }
}
