/*
 * Draws lines, polygons, circles and markers given in world coordinates, and maintains the colour
 * numbers they are drawn in. Shapes share the pen position and the 1-based point buffer in
 * world_mapping: a line starts at the pen and leaves it at its end, while circles and markers
 * overwrite the buffer and hand it to the polygon fill. Points are mapped to the device just
 * before drawing. Colour numbers pass through kit_colour, which picks different pens for screen
 * and WMF, so the basic and layer colours must be defined before they show correctly.
 */
#include "pictures/drawing/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "numerics/ground_model.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/gino_defaults.h"

namespace {

WorldMapping& wm = world_mapping;

bool on_wmf() { return program_state.output_device == 2; }

kit::graphics::Point mapped(float x, float y) { return {map_x(x), map_y(y)}; }

bool is_finite_point(const kit::graphics::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void define_basic_colour(std::int32_t kit_no, std::int32_t row) {
  const auto& c = basic_colour_table.rows[static_cast<std::size_t>(row)];
  GDEFINERGB(kit_no, c[0], c[1], c[2]);
}

}  // namespace

// Later tests override earlier ones, so their order matters. Colour 12 is pen 13 on the screen but
// 5 in a WMF picture. With colour_mode other than 1 a WMF picture falls back to pen 1, except for
// 7 and 8; the two ranges tested after that get their own pens back, so layer fills keep their
// colours.
std::int32_t kit_colour(std::int32_t colour) {
  std::int32_t k = colour == -14 ? 15 : colour + 1;
  if (!on_wmf()) return k;
  if (colour >= 9 && colour <= 14) k = colour - 7;
  if (colour == 15) k = 1;
  if (colour == 16) k = 16;
  if (program_state.colour_mode != 1 && colour != 7 && colour != 8) k = 1;
  if (colour >= 21 && colour <= 41) k = colour + 21;
  if (colour >= 60 && colour <= 101) k = colour + 1;
  return k;
}

void set_colour_index(std::int32_t colour, std::int32_t how) {
  const std::int32_t k = kit_colour(colour);
  // Pen 18 is a scratch pen, redefined from the basic colour row on each such call; for a pen
  // outside 1 to 16 it keeps its last definition.
  if (how == 2) {
    if (k >= 1 && k <= 16) define_basic_colour(18, k);
    GSETLINECOLOUR(18);
    return;
  }
  GSETLINECOLOUR(k);
}

void init_gino_defaults() {
  for (std::int32_t k = 1; k <= 16; ++k) define_basic_colour(k, k);
  GDEFINERGB(91, 0.7f, 0.7f, 0.7f);
  GDEFINERGB(92, 0.8f, 0.6f, 0.4f);
  GDEFINERGB(93, 0.55f, 0.55f, 0.55f);
  GDEFINERGB(94, 0.75f, 0.75f, 0.75f);
  GDEFINERGB(95, 0.95f, 0.95f, 0.95f);
  GSETLINEWIDTH(0.01f);
  GSETCHARFONT(101);
  GSETFONTWEIGHT(0);
  GSETERRORMODE(0);
  // A grid step already set survives a repeated call, whereas the zoom is reset each time.
  if (wm.grid_step == 0.0f) wm.grid_step = 0.001f;
  wm.zoom_factor = 1.0f;
  program_state.keep_zoomed_window = 0;
}

// Only records the position; the device pen is moved when the next line is drawn.
void set_current_point(const float& x, const float& y) {
  wm.pen_x = x;
  wm.pen_y = y;
}

void draw_line_world(const float& x, const float& y, const std::int32_t& colour) {
  const kit::graphics::Point from = mapped(wm.pen_x, wm.pen_y);
  const kit::graphics::Point to = mapped(x, y);
  // The pen moves on even when the line is then dropped, so one non-finite point costs the
  // segments to and from it, and drawing resumes at the point after.
  wm.pen_x = x;
  wm.pen_y = y;
  if (!is_finite_point(from) || !is_finite_point(to)) return;
  set_colour_index(colour, 1);
  GMOVETO2D(from.x, from.y);
  GDRAWLINETO2D(to.x, to.y);
}

void draw_line_to(const float& x, const float& y, const std::int32_t& style, const std::int32_t& colour) {
  // A line of no length is skipped before any line style is touched.
  if (x == wm.pen_x && y == wm.pen_y) return;
  if (style == 1 || style == 2) GSETBROKENLINE(style);
  draw_line_world(x, y, colour);
  // Lines drawn afterwards are solid, whatever style was set before the call.
  GSETBROKENLINE(0);
}

// Takes its corners from buffer points 1 to n, which the caller must have filled. A fill of 0
// gives the outline only, 1 a solid fill, and a larger number a hatch with that spacing; a
// negative outline colour leaves the outline out.
void draw_polygon_world(const std::int32_t& n, const std::int32_t& outline_colour, const std::int32_t& fill_colour,
                        const std::int32_t& fill) {
  // The buffer holds poly_capacity points; more would read past it.
  const std::int32_t count = std::min(n, poly_capacity);
  if (count < 1) return;
  const kit::graphics::Point first = mapped(wm.poly_x[1], wm.poly_y[1]);
  std::vector<kit::graphics::Point> list(static_cast<std::size_t>(count));
  // The list is shifted, since the path starts at point 1: for four corners it holds points 2, 3,
  // 4 and then 1 as the closing entry.
  for (std::int32_t i = 2; i <= count; ++i) list[static_cast<std::size_t>(i - 2)] = mapped(wm.poly_x[i], wm.poly_y[i]);
  if (!is_finite_point(first) || !std::all_of(list.begin(), list.end() - 1, is_finite_point)) return;
  list.back() = first;
  GMOVETO2D(first.x, first.y);
  set_colour_index(fill_colour, 1);
  // On the screen the fill is raised by a pixel, so that the outline drawn
  // after it is not covered.
  const float raise = !on_wmf() && fill > 0 ? 1.0f : 0.0f;
  for (std::int32_t i = 0; i < count - 1; ++i) list[static_cast<std::size_t>(i)].y += raise;
  if (fill == 1 && count > 1) {
    GFILLPOLYGONTO2D_1(0, 0, 0, count, list.data());
  } else if (fill > 1) {
    const float spacing = static_cast<float>(fill);
    // Style 32 is redefined at each hatched fill because dashes and spacing both follow the fill
    // number: 6 gives lengths of 12 and 6.
    GDEFINEBROKENLINESTYLE(32, BrokenLineStyle{1, 2.0f * spacing, spacing, 0.0f});
    GSETBROKENLINE(32);
    HatchStyle hatch;
    GENQHATCHSTYLE(1, hatch);
    hatch.spacing = spacing;
    hatch.cross = 0.0f;
    GDEFINEHATCHSTYLE(32, hatch);
    GFILLPOLYGONTO2D_1(32, 0, 0, count, list.data());
    GSETBROKENLINE(0);
  }
  // Takes the raise back so that the outline runs through the true corners.
  for (std::int32_t i = 0; i < count - 1; ++i) list[static_cast<std::size_t>(i)].y -= raise;
  if (outline_colour < 0) return;
  set_colour_index(outline_colour, 1);
  GMOVETO2D(first.x, first.y);
  if (count > 1) GDRAWPOLYLINETO2D(count - 1, list.data());
  GDRAWLINETO2D(first.x, first.y);
}

namespace {
// Draws the outline of buffer points 1 to n from the current point, then
// fills the polygon when asked.
void draw_buffer_shape(std::int32_t n, const std::int32_t& outline_colour, const std::int32_t& fill_colour,
                       const std::int32_t& fill) {
  for (std::int32_t i = 1; i <= n; ++i) draw_line_world(wm.poly_x[i], wm.poly_y[i], outline_colour);
  // The polygon call draws the outline again, because the fill goes over the one just drawn.
  if (fill != 0) draw_polygon_world(n, outline_colour, fill_colour, fill);
}
}  // namespace

// Approximates the circle by 72 chords of 5 degrees. The pen starts at angle 0 and point 72 lies
// at 360 degrees, which closes the outline; point 18, at 90 degrees, is (xc, yc + r).
void draw_circle(const float& xc, const float& yc, const float& r, const std::int32_t& outline_colour, const std::int32_t& fill_colour,
                 const std::int32_t& fill) {
  constexpr float pi = 3.1415927f;
  constexpr std::int32_t chords = 72;
  wm.pen_x = xc + r;
  wm.pen_y = yc;
  for (std::int32_t i = 1; i <= chords; ++i) {
    const float a = static_cast<float>(i * 5) * pi / 180.0f;
    wm.poly_x[i] = xc + r * std::cos(a);
    wm.poly_y[i] = yc + r * std::sin(a);
  }
  draw_buffer_shape(chords, outline_colour, fill_colour, fill);
}

// dx and dy are half the width and height, so the box is 2 dx by 2 dy around (x, y).
void draw_marker(const float& x, const float& y, const float& dx, const float& dy, const std::int32_t& outline_colour,
                 const std::int32_t& fill_colour, const std::int32_t& fill) {
  const float xs[] = {x + dx, x - dx, x - dx, x + dx};
  const float ys[] = {y + dy, y + dy, y - dy, y - dy};
  for (std::int32_t i = 1; i <= 4; ++i) {
    wm.poly_x[i] = xs[i - 1];
    wm.poly_y[i] = ys[i - 1];
  }
  wm.pen_x = wm.poly_x[1];
  wm.pen_y = wm.poly_y[1];
  // From point 1 through 2, 3, 4 and back to 1.
  for (std::int32_t i = 2; i <= 5; ++i) {
    const std::int32_t j = i == 5 ? 1 : i;
    draw_line_world(wm.poly_x[j], wm.poly_y[j], outline_colour);
  }
  std::int32_t four = 4;
  if (fill != 0) draw_polygon_world(four, outline_colour, fill_colour, fill);
}

// Both arrays hold one value per layer, layer k at index k - 1. Count must not exceed 20: layer 21
// would define pen 42, which already holds the paper colour of layer 1.
void set_layer_colours(const std::int32_t& count, const float* first_values, const float* second_values) {
  for (std::int32_t k = 1; k <= count; ++k) {
    const float f = std::min(first_values[k - 1], 50.0f);
    const float s = std::min(second_values[k - 1], 80.0f);
    // The second value drives red and the first blue: 20 and 30 give a screen red of 160/255 and a
    // blue of 80/255.
    float screen[3] = {std::min((1.6f * s + 128.0f) / 255.0f, 1.0f), 0.5f,
                       std::min((3.2f * (f - 15.0f) + 32.0f) / 255.0f, 1.0f)};
    float paper[3] = {(0.925f * s + 218.0f) / 255.0f, 0.85f,
                      std::min((3.2f * (f - 15.0f) + 96.0f) / 255.0f, 1.0f)};
    // Any other scheme ignores the two values and colours by layer position alone, the same on
    // screen and paper.
    if (program_state.colour_scheme != 0) {
      const float c = static_cast<float>(count);
      float m = 0.0f, j = 0.0f;
      if (count == 1) {
        m = 0.4f;
        j = 0.55f;
      } else if (count < 3) {
        m = 5.0f * c / 3.0f;
        j = 4.0f * c - 3.0f * static_cast<float>(k);
      } else {
        m = 1.5f * c;
        // j falls as k rises, and m parts the two halves of the ramp. Four layers give m = 6 and j
        // = 8, 6, 4, 2, so layer 1 is mixed from green and blue and the others from red and green.
        j = 3.0f * c - 2.0f * static_cast<float>(k) - static_cast<float>(count / 2);
      }
      float ramp[3];
      if (j > m) {
        ramp[0] = 0.0f;
        ramp[1] = interpolate_linear(255.0f, 0.0f, m, 2.0f * m, j) / 256.0f;
        ramp[2] = interpolate_linear(0.0f, 255.0f, m, 2.0f * m, j) / 256.0f;
      } else {
        ramp[0] = interpolate_linear(255.0f, 0.0f, 1.0f, m, j) / 256.0f;
        ramp[1] = interpolate_linear(0.0f, 255.0f, 1.0f, m, j) / 256.0f;
        ramp[2] = 0.0f;
      }
      std::copy(ramp, ramp + 3, screen);
      std::copy(ramp, ramp + 3, paper);
    }
    // Colour 20 + k reaches the first of these pens on the screen and the second in a WMF picture,
    // through kit_colour; colour 60 + k reaches the grey one on both.
    GDEFINERGB(21 + k, screen[0], screen[1], screen[2]);
    GDEFINERGB(41 + k, paper[0], paper[1], paper[2]);
    GDEFINERGB(61 + k, 0.85f, 0.85f, 0.85f);
  }
}

float snap_to_grid(const float& v) {
  const float step = wm.grid_step != 0.0f ? wm.grid_step : 0.001f;
  return std::round(v / step) * step;
}
