/*
 * Draws the ground and the load areas along a line parallel to x through the centre of the
 * selected load area. The line's y is found first, then the data box is widened into a world
 * window, and only then are axes, texts, ground and loads drawn. An unknown area or a task without
 * profiles gets the title alone.
 */
#include "pictures/input/vertical_section.h"

#include <cstdint>

#include "common/program_state/program_state.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_framing.h"
#include "pictures/drawing/plan_helpers.h"
#include "pictures/drawing/section_ground.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/graphics_frames.h"
#include "pictures/input/curves_texts.h"
#include "task/input_check_run.h"
#include "task/task_data/task_model.h"

namespace {

ProgramState& ps = program_state;
WorldMapping& wm = world_mapping;
const TaskModel& task = task_model;

// The section runs parallel to x through the area's centre: the mean of a
// rectangle's corners, a circle's centre. False when s names no area.
bool find_section_line(std::int32_t s, float& yc) {
  // The sign tells the kind of area: 3 is rectangle 3, -3 is circle 3, and 0 is neither.
  if (s > 0 && s <= table_count(task.rect_area_count, max_rect_slots)) {
    yc = 0.0f;
    for (std::int32_t c = 1; c <= 4; ++c) yc += task.rect_corner_y[c][s];
    yc /= 4.0f;
    return true;
  }
  if (s < 0 && -s <= table_count(task.circ_area_count, max_circles)) {
    yc = task.circ_center_y[-s];
    return true;
  }
  return false;
}

// Depths along the vertical axis, which ends a sixth below the top.
void draw_section_axes(const float& dx, float& dy) {
  float xmin = wm.world_xmin, xmax = wm.world_xmax, ymin = wm.world_ymin, ymax = wm.world_ymax;
  draw_axis_with_labels(2, xmin, xmax, ymin, ymax, dx, dy, ps.colour_axes);
  // The limits are loaded afresh, so the second axis does not depend on what the first call left
  // in them.
  xmin = wm.world_xmin;
  xmax = wm.world_xmax;
  ymin = wm.world_ymin;
  // For a window from -50 to 10 the axis ends at 0.
  ymax = wm.world_ymax - (wm.world_ymax - wm.world_ymin) / 6.0f;
  draw_axis_with_labels(-3, xmin, xmax, ymin, ymax, dx, dy, ps.colour_axes);
}

}  // namespace

void draw_vertical_section() {
  const KeptPictureRoom room;
  ps.picture_id = 10;
  const std::int32_t area = ps.selected_item;
  // No area chosen: the frame keeps what it shows.
  if (area == 0) return;
  set_layer_colour_values();
  select_graphics_frame(5, 0);
  float yc = 0.0f;
  if (task.profile_count < 1 || !find_section_line(area, yc)) {
    draw_picture_title(5125);
    return;
  }

  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  const SectionDataBox box = find_section_height_box(xmin, xmax, ymin, ymax);
  float wx = 0.0f, wy = 0.0f;
  fit_box_to_frame_shape(xmax - xmin, ymax - ymin, wx, wy);
  // xmin is worked out from xmax before xmax itself moves. With xmax and wx both 100, the limits
  // become -10 and 110.
  xmin = xmax - wx - wx / 10.0f;
  xmax = xmax + wx / 10.0f;
  ymin = ymin - wy / 40.0f;
  // This starts from the lowered ymin: with ymin -30 and wy 40, the limits become -31 and 17.
  ymax = ymin + 1.2f * wy;
  widen_lower_limits(xmin, xmax, ymin, ymax, 8.0f, 4.0f);
  set_world_window(xmin, xmax, ymin, ymax);

  const float dx = (wm.world_xmax - wm.world_xmin) / 50.0f;
  float dy = (wm.world_ymax - wm.world_ymin) / 40.0f;
  draw_section_axes(dx, dy);
  draw_caption(7, wm.world_xmin + dx / 2.0f, wm.world_ymin + dy, ps.colour_axes);
  draw_picture_title(5125);

  // The ground is sampled over the data box, not the wider window. It comes first because the
  // band, line and name calls are handed no ground data.
  sample_section_ground(yc, box.xmin, box.xmax);
  // The bands go down before the lines, loads and names, which they would otherwise cover.
  draw_section_layer_bands(20, band_own_colour);
  draw_section_boundary_lines();
  draw_section_load_areas(area, yc, -box.zmin);
  draw_section_layer_names();
}
