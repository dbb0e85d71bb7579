/*
 * Enlarges whichever side of a box falls short of the current frame's height-to-width ratio, then
 * adds margins.
 */
#include "pictures/drawing/plan_framing.h"

#include "common/program_state/program_state.h"
#include "pictures/drawing/world_mapping.h"

float frame_shape_ratio() {
  const PictureState& ps = program_state;
  const WindowState& win = program_state;
  const WorldMapping& wm = world_mapping;
  return (wm.frame_extent_y / wm.frame_extent_x) * static_cast<float>(ps.device_height) /
         static_cast<float>(win.main_window_height) * static_cast<float>(win.main_window_width) /
         static_cast<float>(ps.device_width);
}

void fit_box_to_frame_shape(const float& ex, const float& ey, float& wx, float& wy) {
  const float r = frame_shape_ratio();
  const float height = 1.1f * ey;
  if (ex * r > height) {
    wx = ex;
    wy = ex * r;
  } else {
    wx = height / r;
    wy = height;
  }
}

void frame_box_as_plan(float& xmin, float& xmax, float& ymin, float& ymax) {
  float wx = 0.0f, wy = 0.0f;
  fit_box_to_frame_shape(xmax - xmin, ymax - ymin, wx, wy);
  // The added width goes to the left: 0 to 10 with wx 20 becomes -12 to 12. This line needs the
  // old xmax, so it comes first.
  xmin = xmax - wx - wx / 10.0f;
  xmax = xmax + wx / 10.0f;
  ymin = ymin - wy / 10.0f;
  ymax = ymin + wy + 2.0f * wy / 10.0f;
}
