/*
 * Turns world coordinates into device coordinates and back through one shared window, held in
 * world_mapping, and the device bounds held in program_state. On screen, init_graphics_frame first
 * sets the viewport, then a world window is stored and setup_picture_mapping derives scale and
 * offsets from both, often enlarging the window to the viewport's shape. The mapping functions
 * read only this stored state, so a changed window or viewport needs a new setup before screen
 * drawing. For a WMF picture the window is spread directly over the device size, without scale or
 * offsets.
 */
#include "pictures/drawing/world_mapping.h"

#include <cmath>

#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"

namespace {

WorldMapping& wm = world_mapping;
PictureState& ps = program_state;

bool on_wmf() { return ps.output_device == 2; }

// A window of no width or height would divide by zero: it is widened by 1
// on each side, as the axes widen equal limits.
void widen_empty_range(float& low, float& high) {
  // Only exactly equal limits are changed, so 5..5 becomes 4..6; reversed limits stay reversed.
  if (high != low) return;
  low -= 1.0f;
  high += 1.0f;
}

// While keep_zoomed_window is set the four limits are ignored and the stored window stays. At zoom
// 1 the window is remembered before setup_picture_mapping can enlarge it, as the base for later
// zooming.
void set_world_window_in_mode(const float& xmin, const float& xmax, const float& ymin, const float& ymax, std::int32_t mode) {
  if (ps.keep_zoomed_window == 0) {
    wm.world_xmin = xmin;
    wm.world_xmax = xmax;
    wm.world_ymin = ymin;
    wm.world_ymax = ymax;
  }
  if (wm.zoom_factor == 1.0f) {
    wm.unzoomed_xmin = wm.world_xmin;
    wm.unzoomed_xmax = wm.world_xmax;
    wm.unzoomed_ymin = wm.world_ymin;
    wm.unzoomed_ymax = wm.world_ymax;
  }
  // The half extents come from the unzoomed window, not the current one, so repeated calls at the
  // same factor do not shrink the picture further. With 0..100 unzoomed, factor 2 and centre 50,
  // the window becomes 25..75.
  if (ps.view_mode == 1 && wm.zoom_factor != 1.0f) {
    const float cx = (wm.world_xmin + wm.world_xmax) * 0.5f;
    const float cy = (wm.world_ymin + wm.world_ymax) * 0.5f;
    const float hx = (wm.unzoomed_xmax - wm.unzoomed_xmin) * 0.5f / wm.zoom_factor;
    const float hy = (wm.unzoomed_ymax - wm.unzoomed_ymin) * 0.5f / wm.zoom_factor;
    wm.world_xmin = cx - hx;
    wm.world_xmax = cx + hx;
    wm.world_ymin = cy - hy;
    wm.world_ymax = cy + hy;
  }
  // The mode must be stored first, because setup_picture_mapping branches on it.
  ps.mapping_mode = mode;
  setup_picture_mapping();
}

}  // namespace

// Scale and offsets are not derived here; they keep their former values until
// setup_picture_mapping runs, directly or through a set_world_window call.
void init_graphics_frame(const std::int32_t& frame, const std::int32_t& mode) {
  std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  GMENQGRAPHICSPIXELBOUNDS(frame, xmin, xmax, ymin, ymax);
  ps.device_x0 = xmin;
  ps.device_width = xmax - xmin;
  ps.device_y0 = ymin;
  ps.device_height = ymax - ymin;
  wm.view_x0 = static_cast<float>(ps.device_x0);
  wm.view_x1 = static_cast<float>(ps.device_x0 + ps.device_width);
  wm.view_y0 = static_cast<float>(ps.device_y0);
  wm.view_y1 = static_cast<float>(ps.device_y0 + ps.device_height);
  GMACTIVATEGRAPHICSFRAME(frame);
  GMSETGRAPHICSFRAMEBOUNDS(wm.view_x0, wm.view_x1, wm.view_y0, wm.view_y1);
  if (mode == 1) {
    const float grey = ps.view_mode == 1 ? 0.4f : 0.5f;
    GDEFINERGB(0, grey, grey, grey);
  } else if (mode == 2) {
    GDEFINERGB(0, 1.0f, 1.0f, 1.0f);
    wm.world_xmin = 0.0f;
    wm.world_xmax = 100.0f;
    wm.world_ymin = 0.0f;
    // An aspect of 2 gives a height of 50; without a library picture the window is square.
    wm.world_ymax = wm.picture_aspect != 0.0f ? 100.0f / wm.picture_aspect : 100.0f;
  }
  GMCLEARGRAPHICSFRAME(frame);
}

void set_world_window(const float& xmin, const float& xmax, const float& ymin, const float& ymax) {
  set_world_window_in_mode(xmin, xmax, ymin, ymax, 0);
}

void set_world_window_b(const float& xmin, const float& xmax, const float& ymin, const float& ymax) {
  set_world_window_in_mode(xmin, xmax, ymin, ymax, 1);
}

// Outside mode 1 both axes share one scale, and the window grows in the direction where the
// viewport has room to spare.
void setup_picture_mapping() {
  wm.offset_x = 0.0f;
  wm.offset_y = 0.0f;
  wm.map_scale = 1.0f;
  const float vw = wm.view_x1 - wm.view_x0;
  const float vh = wm.view_y1 - wm.view_y0;
  // A viewport without extent leaves scale 1 and no offsets, and the window untouched.
  if (vw == 0.0f || vh == 0.0f) return;
  widen_empty_range(wm.world_xmin, wm.world_xmax);
  widen_empty_range(wm.world_ymin, wm.world_ymax);
  const float av = vh <= 0.0f ? 1.0f : vw / vh;
  const float ww = wm.world_xmax - wm.world_xmin;
  const float wh = wm.world_ymax - wm.world_ymin;
  const float aw = wh <= 0.0f ? 1.0f : ww / wh;
  if (ps.mapping_mode == 1) {
    wm.map_scale = vh / wh;
    wm.map_scale_x = vw / ww;
    wm.offset_x = (vw - ww * wm.map_scale_x) * 0.5f;
    wm.offset_y = (vh - wh * wm.map_scale) * 0.5f;
  } else if (aw >= av) {
    // The window is the wider shape: its width fills the viewport and only the top moves. A 100 x
    // 25 window in a 400 x 200 viewport grows to 100 x 50 at scale 4.
    wm.world_ymax = wm.world_ymin + wh * aw / av;
    wm.map_scale = vw / ww;
    wm.map_scale_x = wm.map_scale;
    wm.offset_x = 0.0f;
    wm.offset_y = (vh - (wm.world_ymax - wm.world_ymin) * wm.map_scale) * 0.5f;
  } else {
    // The picture is centred across the viewport, and the window is what
    // the viewport shows: it grows by the same on either side, so that
    // whatever runs to the window's edges (axes, captions, the legend)
    // ends at the frame's edges and the pointer maps back to the same point.
    wm.map_scale = vh / wh;
    wm.map_scale_x = wm.map_scale;
    wm.offset_y = 0.0f;
    wm.offset_x = 0.0f;
    const float widening = (ww * av / aw - ww) * 0.5f;
    wm.world_xmin = wm.world_xmin - widening;
    // Measured from the xmin just moved, with the old width ww. A 0..100 square window in a 400 x
    // 200 viewport gets widening 50 and becomes -50..150.
    wm.world_xmax = wm.world_xmin + ww * av / aw;
  }
}

// The caller's limits are overwritten with the final window. No scale is derived here: the WMF
// mapping needs none, but screen mapping with a common scale needs setup_picture_mapping
// afterwards.
void fit_plot_window(float& xmin, float& xmax, float& ymin, float& ymax) {
  widen_empty_range(xmin, xmax);
  widen_empty_range(ymin, ymax);
  // This ratio is height over width, the reverse of the one in setup_picture_mapping.
  float a = on_wmf() ? static_cast<float>(ps.device_height) / static_cast<float>(ps.device_width)
                     : wm.frame_extent_y / wm.frame_extent_x;
  const float r = (ymax - ymin) / (xmax - xmin);
  // A device of no size has no shape to fit to.
  if (!std::isfinite(a) || a <= 0.0f) a = r;
  if (a > r) {
    ymax = ymin + (ymax - ymin) * a / r;
  } else {
    // Spare width is added on the left, so the right edge stays in place.
    xmin = xmax - (xmax - xmin) * r / a;
  }
  const float w = xmax - xmin;
  const float h = ymax - ymin;
  xmax = xmax + w / 10.0f;
  // xmax already includes its margin, hence 1.2 widths back: 0..100 becomes -10..110.
  xmin = xmax - w - 2.0f * w / 10.0f;
  ymin = ymin - h / 10.0f;
  ymax = ymin + h + 2.0f * h / 10.0f;
  if (ps.print_to_scale == 1 && ps.scale_denominator > 0) {
    const float m = static_cast<float>(ps.scale_denominator);
    // The scale replaces the fitted size but keeps the right and lower edges. A denominator of 100
    // gives a window 21.7 wide and 16.05 high.
    xmin = xmax - 21.7f * m / 100.0f;
    ymax = ymin + 16.05f * m / 100.0f;
  }
  wm.world_xmin = xmin;
  wm.world_xmax = xmax;
  wm.world_ymin = ymin;
  wm.world_ymax = ymax;
}

// No device origin is added, since begin_wmf_picture sets it to 0. The window must have a width to
// divide by.
float plot_map_x(const float& x) {
  return (x - wm.world_xmin) / (wm.world_xmax - wm.world_xmin) * static_cast<float>(ps.device_width);
}

float plot_map_y(const float& y) {
  return (y - wm.world_ymin) / (wm.world_ymax - wm.world_ymin) * static_cast<float>(ps.device_height);
}

float screen_map_x(const float& x) {
  if (ps.mapping_mode == 1)
    return (x - wm.world_xmin) * static_cast<float>(ps.device_width) / (wm.world_xmax - wm.world_xmin);
  // map_scale serves for x too, because it equals map_scale_x outside mode 1.
  return wm.view_x0 + wm.offset_x + (x - wm.world_xmin) * wm.map_scale;
}

float screen_map_y(const float& y) {
  if (ps.mapping_mode == 1)
    return (y - wm.world_ymin) * static_cast<float>(ps.device_height) / (wm.world_ymax - wm.world_ymin);
  return wm.view_y0 + wm.offset_y + (y - wm.world_ymin) * wm.map_scale;
}

// Undoes screen_map_x in the same mapping mode; with no device width or scale to divide by, it
// returns the window's left edge.
float screen_to_world_x(const float& px) {
  if (ps.mapping_mode == 1) {
    if (ps.device_width == 0) return wm.world_xmin;
    return px * (wm.world_xmax - wm.world_xmin) / static_cast<float>(ps.device_width) + wm.world_xmin;
  }
  if (wm.map_scale == 0.0f) return wm.world_xmin;
  return (px - wm.view_x0 - wm.offset_x) / wm.map_scale + wm.world_xmin;
}

float screen_to_world_y(const float& py) {
  if (ps.mapping_mode == 1) {
    if (ps.device_height == 0) return wm.world_ymin;
    return py * (wm.world_ymax - wm.world_ymin) / static_cast<float>(ps.device_height) + wm.world_ymin;
  }
  if (wm.map_scale == 0.0f) return wm.world_ymin;
  return (py - wm.view_y0 - wm.offset_y) / wm.map_scale + wm.world_ymin;
}

float map_x(float x) { return on_wmf() ? plot_map_x(x) : screen_map_x(x); }
float map_y(float y) { return on_wmf() ? plot_map_y(y) : screen_map_y(y); }

float unmap_x(float px) {
  if (!on_wmf()) return screen_to_world_x(px);
  if (ps.device_width == 0) return wm.world_xmin;
  return px / static_cast<float>(ps.device_width) * (wm.world_xmax - wm.world_xmin) + wm.world_xmin;
}

float unmap_y(float py) {
  if (!on_wmf()) return screen_to_world_y(py);
  if (ps.device_height == 0) return wm.world_ymin;
  return py / static_cast<float>(ps.device_height) * (wm.world_ymax - wm.world_ymin) + wm.world_ymin;
}

// Unlike unmap_x, this takes the device origin off and uses the window's proportions whatever the
// mapping mode.
float device_to_world_x(const std::int32_t& px) {
  if (ps.device_width == 0) return wm.world_xmin;
  return static_cast<float>(px - ps.device_x0) / static_cast<float>(ps.device_width) *
             (wm.world_xmax - wm.world_xmin) +
         wm.world_xmin;
}

float device_to_world_y(const std::int32_t& py) {
  if (ps.device_height == 0) return wm.world_ymin;
  // The top edge gives world_ymax: with origin 0, height 400 and window 0..10, py 100 gives 7.5.
  return wm.world_ymin - static_cast<float>(py - ps.device_y0 - ps.device_height) /
                             static_cast<float>(ps.device_height) * (wm.world_ymax - wm.world_ymin);
}

namespace {
std::int32_t scale_pixel(std::int32_t px, float reference, std::int32_t extent) {
  if (!on_wmf()) return px;
  // Adding 0.5 before the cast rounds positive positions to the nearest unit: 320 of 640 on a
  // width of 1600 gives 800. On screen, pixels pass through unscaled.
  return static_cast<std::int32_t>(static_cast<float>(px) / reference * static_cast<float>(extent) + 0.5f);
}
}  // namespace

std::int32_t scale_pixel_x(const std::int32_t& px) { return scale_pixel(px, 640.0f, ps.device_width); }
std::int32_t scale_pixel_y(const std::int32_t& py) { return scale_pixel(py, 350.0f, ps.device_height); }

float pixel_to_world_x(const std::int32_t& px) {
  std::int32_t d = scale_pixel_x(px);
  return device_to_world_x(d);
}

// The scaled position still counts downward from the top, as device_to_world_y expects.
float pixel_to_world_y(const std::int32_t& py) {
  std::int32_t d = scale_pixel_y(py);
  return device_to_world_y(d);
}
