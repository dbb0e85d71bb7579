/*
 * Turns picture coordinates into device coordinates and passes them to the graphics kit. The pen
 * in world_mapping links the calls: a move sets it, and solid and dashed lines go on from it and
 * leave it at their end. The mapping must be set up beforehand, and the line colour chosen before
 * the shapes that use it.
 */
#include "pictures/library/library_primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/program_state/program_state.h"
#include "common/report_filters.h"
#include "kit/graphics/graphics.h"
#include "pictures/drawing/world_mapping.h"

namespace {

WorldMapping& wm = world_mapping;

constexpr std::int32_t library_colour = 20;
constexpr float dash_pixels = 6.0f;

}  // namespace

float library_map_x(const float& x) { return wm.view_x0 + wm.offset_x + (x - wm.world_xmin) * wm.map_scale; }

float library_map_y(const float& y) {
  // Subtracting from view_y1 turns the axis over. With view_y1 480, a scale of 4 and the other
  // terms 0, y = 10 gives 440.
  return wm.view_y1 - (wm.view_y0 + wm.offset_y + (y - wm.world_ymin) * wm.map_scale);
}

void library_move_to(const float& x, const float& y) {
  wm.pen_x = library_map_x(x);
  wm.pen_y = library_map_y(y);
  GMOVETO2D(wm.pen_x, wm.pen_y);
}

void library_line_to(const float& x, const float& y) {
  wm.pen_x = library_map_x(x);
  wm.pen_y = library_map_y(y);
  GDRAWLINETO2D(wm.pen_x, wm.pen_y);
}

void draw_library_dashed_line(const float& x, const float& y, const std::int32_t&) {
  const float x0 = wm.pen_x;
  const float y0 = wm.pen_y;
  const float x1 = library_map_x(x);
  const float y1 = library_map_y(y);
  const float width = static_cast<float>(program_state.device_width);
  // Converts six pixels to the units of the view: a view 1000 wide on a device 500 wide gives 12.
  // Without a device width the six are used as they are.
  const float dash = width > 0.0f ? dash_pixels * (wm.view_x1 - wm.view_x0) / width : dash_pixels;
  const float length = std::hypot(x1 - x0, y1 - y0);
  // Whole dashes only; a length that is no number draws one piece.
  const float dashes = dash > 0.0f && std::isfinite(length / dash) ? std::trunc(length / dash) : 1.0f;
  // The pieces are stretched to fill the line: length 50 with dash 6 gives 8 pieces of 6.25. The
  // upper bound limits the loop on extremely long lines.
  const std::int32_t k = static_cast<std::int32_t>(std::clamp(dashes, 1.0f, 100000.0f));
  const float step_x = (x1 - x0) / static_cast<float>(k);
  const float step_y = (y1 - y0) / static_cast<float>(k);
  GMOVETO2D(x0, y0);
  for (std::int32_t i = 1; i <= k; ++i) {
    // The last piece takes the end point itself, free of rounding.
    const float px = i == k ? x1 : x0 + step_x * static_cast<float>(i);
    const float py = i == k ? y1 : y0 + step_y * static_cast<float>(i);
    // Odd pieces are drawn and even ones skipped, so an even count ends in a gap.
    if (i % 2 == 1) {
      GDRAWLINETO2D(px, py);
    } else {
      GMOVETO2D(px, py);
    }
  }
  // The pen goes to the true end even after a gap, so that the next line joins on there.
  wm.pen_x = x1;
  wm.pen_y = y1;
}

void draw_library_polygon(const std::int32_t& n, const float* xs, const float* ys, const std::int32_t& fill) {
  // Points beyond the capacity are dropped, and the outline closes from the last one kept.
  const std::int32_t count = std::min(n, library_polygon_capacity);
  if (count < 1) return;
  std::array<kit::graphics::Point, library_polygon_capacity> points{};
  const kit::graphics::Point first{library_map_x(xs[0]), library_map_y(ys[0])};
  GMOVETO2D(first.x, first.y);
  for (std::int32_t i = 1; i < count; ++i)
    points[static_cast<std::size_t>(i - 1)] = {library_map_x(xs[i]), library_map_y(ys[i])};
  // The polyline starts at the pen, already on the first point, so that point is stored last to
  // close the outline. A triangle is stored as points 1, 2, 0.
  points[static_cast<std::size_t>(count - 1)] = first;
  GDRAWPOLYLINETO2D(count, points.data());
  if (fill == 1) {
    // one pixel off the outline, so that the fill does not cover it
    for (std::int32_t i = 0; i < count; ++i) points[static_cast<std::size_t>(i)].y += 1.0f;
    GFILLPOLYGONTO2D_1(0, 0, 0, count, points.data());
  }
  library_move_to(xs[0], ys[0]);
}

void set_library_colour(const std::int32_t& red, const std::int32_t& green, const std::int32_t& blue) {
  // Division by 256 keeps 255 just below full intensity, at about 0.996.
  GDEFINERGB(library_colour, static_cast<float>(red) / 256.0f, static_cast<float>(green) / 256.0f,
             static_cast<float>(blue) / 256.0f);
  GSETLINECOLOUR(library_colour);
}

float library_text_height(const float& size) {
  float h = size * (wm.view_x1 - wm.view_x0) * wm.map_scale / 320.0f * 0.5f;
  // Written as a negation so that a height that is no number is also left out.
  if (!(h > 1.0f)) return 0.0f;
  // Large texts are damped, then capped. From 180 pixels on the damping
  // would give no height or a negative one: such a text keeps the cap.
  if (h > 18.0f) h = h < 180.0f ? h * std::log10(180.0f / h) : 22.0f;
  return std::min(h, 22.0f);
}

void draw_library_text(const float& x, const float& y, std::string_view text, const float& size,
                       const std::int32_t&, const std::int32_t& length) {
  const float h = library_text_height(size);
  if (h <= 0.0f) return;
  GSETSTRANGLE(0.0f);
  GSETCHARSIZE(h / 2.0f, h);
  library_move_to(x, y);
  // A negative length counts as 0, as its conversion to an unsigned size would otherwise take the
  // whole text. The copy is needed because the decimal signs are changed in place.
  std::string shown(text.substr(0, static_cast<std::size_t>(std::max(length, 0))));
  decimal_comma(shown.data(), static_cast<std::int32_t>(shown.size()));
  GDISPLAYSTR(shown.data(), static_cast<std::int32_t>(shown.size()));
}
