/*
 * Dispatches on the stored picture number to the matching drawing routine and, in the editor's
 * view mode, lays the edit points over the result. The zoom reset runs through the same redraw
 * once its state is set. Markers are sized from the world window in force at that moment, so they
 * come after the picture.
 */
#include "pictures/current_picture.h"

#include <algorithm>

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "kit/graphics/graphics.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/input/curves.h"
#include "pictures/input/input_plans.h"
#include "pictures/input/vertical_section.h"
#include "pictures/overview_plan.h"
#include "pictures/profile_plan.h"
#include "pictures/report/report_plans.h"
#include "pictures/result_pictures.h"
#include "pictures/zoom.h"

void redraw_current_picture() {
  ProgramState& ps = program_state;
  // Each test stands alone: the routine called writes picture_id itself
  // (picture 9 by way of 8), and only the number read here decides.
  const std::int32_t id = ps.picture_id;
  std::int32_t unused = 0;
  if (id == 1) draw_compression_curves();
  if (id == 2) draw_profile_plan();
  if (id == 3) draw_profile_elevation();
  if (id == 4) draw_mesh_plan(1);
  if (id == 5) draw_load_area_plan();
  if (id == 6) draw_calc_point_plan();
  if (id == 7) draw_section_line_plan();
  if (id == 8) draw_overview_plan(unused);
  // The overview plan is drawn and flushed first; draw_result_contour_plan then sets picture_id
  // back to 9, so the next redraw takes this branch again.
  if (id == 9) {
    draw_overview_plan(unused);
    GFLUSHGRAPHICS();
    draw_result_contour_plan();
  }
  if (id == 10) draw_vertical_section();
  if (id == 11) show_max_settlements();
  if (ps.view_mode == 1) {
    collect_edit_points();
    draw_picked_point_markers();
  }
  GFLUSHGRAPHICS();
}

void reset_zoom_and_redraw(std::int32_t&) {
  std::int32_t reset = 0;
  set_zoom(reset);
  program_state.keep_zoomed_window = 0;
  // Set before the redraw, which reads it to decide whether points are collected and marked.
  program_state.view_mode = 1;
  redraw_current_picture();
}

void draw_picked_point_markers() {
  const WorldMapping& wm = world_mapping;
  const EditPoints& e = edit_points;
  // A fixed share of the window, whatever the zoom: a window 80 wide gives sx = 0.2.
  const float sx = (wm.world_xmax - wm.world_xmin) / 400.0f;
  const float sy = (wm.world_ymax - wm.world_ymin) / 300.0f;
  // Points 1 to count, never past the tables.
  const auto last = static_cast<std::int32_t>(e.edit_point_x.size()) - 1;
  const std::int32_t count = std::clamp(e.edit_point_count, 0, last);
  for (std::int32_t i = 1; i <= count; ++i) draw_marker(e.edit_point_x[i], e.edit_point_y[i], sx, sy, 14, 14, 1);
  // Drawn last, over the point's ordinary marker; a selection of 0 or beyond count adds nothing.
  const std::int32_t s = e.selected_edit_point;
  if (s >= 1 && s <= count) draw_marker(e.edit_point_x[s], e.edit_point_y[s], sx, sy, 11, 11, 1);
  GFLUSHGRAPHICS();
}
