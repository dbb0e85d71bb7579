/*
 * Frames a plan round the task's profiles and draws the mesh, the load areas or the calculation
 * points into it. The window comes first, because sizes such as the axis steps and the crosses are
 * afterwards read from the shared world mapping. Without profiles a plan stops after its title.
 * The depth convention and the selection are shared cells, set just for the drawing passed in as a
 * lambda.
 */
#include "pictures/report/report_plans.h"

#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "pictures/drawing/cell_kept.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_framing.h"
#include "pictures/drawing/plan_helpers.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/graphics_frames.h"
#include "task/input_check_run.h"
#include "task/task_data/task_model.h"

namespace {

ProgramState& ps = program_state;
WorldMapping& wm = world_mapping;

// The axes labelled as depths whatever the task's convention.
template <class Draw>
void with_depth_convention(Draw draw) {
  with_cell_set(task_model.z_mode, 1, draw);
}

// Nothing highlighted.
template <class Draw>
void without_selection(Draw draw) {
  with_cell_set(ps.selected_item, 0, draw);
}

void draw_title(std::int32_t record, std::int32_t colour) {
  draw_text_by_number(10, 20, 0.0f, 0.0f, 1, record, colour, 2, 1);
}

void set_plan_window(std::int32_t target, float& xmin, float& xmax, float& ymin, float& ymax) {
  // Only target 1 sets the limits as the world window directly; every other value goes through the
  // plot fit.
  if (target == 1) {
    set_world_window(xmin, xmax, ymin, ymax);
  } else {
    fit_plot_window(xmin, xmax, ymin, ymax);
  }
}

// A task without profiles has nothing to frame: a unit window carries the
// title alone.
void set_title_window(std::int32_t target) {
  float xmin = 0.0f, xmax = 1.0f, ymin = 0.0f, ymax = 1.0f;
  set_plan_window(target, xmin, xmax, ymin, ymax);
}

}  // namespace

void draw_mesh_plan(const std::int32_t& target) {
  // Numbers keep off the texts printed before them.
  const KeptPictureRoom room;
  // Set for both targets, so drawing the report copy also puts 4 here.
  ps.picture_id = 4;
  const std::int32_t selected = ps.selected_item;
  // Any other target draws into the picture that is already active.
  if (target == 1) select_graphics_frame(5, 0);
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  if (!find_profile_box(xmin, xmax, ymin, ymax)) {
    set_title_window(target);
    draw_title(5097, ps.colour_title);
    return;
  }
  // Room below the profiles for the horizontal axis and above them for the
  // title.
  frame_box_as_plan(xmin, xmax, ymin, ymax);
  // Taken before either limit moves, so both shift down by the same amount and the height stays:
  // limits 0 and 100 become -10 and 90.
  const float t = (ymax - ymin) / 10.0f;
  ymin = ymin - t;
  ymax = ymax - t;
  set_plan_window(target, xmin, xmax, ymin, ymax);
  with_depth_convention([] { draw_plan_axes(7, ps.colour_axes); });
  draw_title(5097, ps.colour_title);
  // The mesh gets the selection as an argument, while the markers after it are drawn with the
  // shared selection at 0.
  draw_triangle_mesh(ps.colour_mesh, ps.colour_mesh_numbers, selected);
  without_selection([] { draw_profile_markers(ps.colour_profiles, ps.colour_axes, 2); });
}

bool setup_report_plan_frame(const std::int32_t& title_colour, const std::int32_t& profile_colour,
                             const std::int32_t& axes_colour, const std::int32_t& number_colour,
                             const std::int32_t& kind) {
  const std::int32_t title = kind == 1 ? 410 : 411;
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  if (!find_profile_box(xmin, xmax, ymin, ymax)) {
    set_title_window(2);
    draw_title(title, title_colour);
    return false;
  }
  widen_lower_limits(xmin, xmax, ymin, ymax, 8.0f, 3.0f);
  fit_plot_window(xmin, xmax, ymin, ymax);
  // Read back from the mapping, so that the steps follow the window in force after the fit: 160
  // wide and 80 high gives 2 for both.
  const float dx = (wm.world_xmax - wm.world_xmin) / 80.0f;
  float dy = (wm.world_ymax - wm.world_ymin) / 40.0f;
  draw_window_axes(dx, dy, 10.0f, axes_colour);
  draw_title(title, title_colour);
  TextRecord caption;
  std::int32_t n = 0;
  read_text_record(385, caption, n);
  draw_text(0, 0, wm.world_xmin + dx, wm.world_ymin + dy, 2, caption.view(), title_colour, 1, 1);
  draw_profile_markers(profile_colour, number_colour, 0);
  return true;
}

void draw_report_load_plan() {
  const KeptPictureRoom room;
  // with_depth_convention returns nothing, so the lambda hands its result out through this
  // captured variable.
  bool framed = false;
  with_depth_convention([&framed] {
    framed = setup_report_plan_frame(ps.colour_title, ps.colour_profiles, ps.colour_axes, ps.colour_axes, 1);
  });
  if (!framed) return;
  without_selection([] {
    const std::int32_t isoline_flag = 0;
    draw_rect_load_areas(ps.colour_load_areas, ps.colour_improvement, ps.colour_improvement, isoline_flag);
    draw_circ_load_areas(ps.colour_load_areas, ps.colour_improvement, ps.colour_improvement, isoline_flag);
  });
}

void draw_report_point_plan() {
  const TaskModel& m = task_model;
  // Leaves before the frame is set up, so not even the title is drawn.
  if (m.point_count < 1) return;
  const KeptPictureRoom room;
  bool framed = false;
  with_depth_convention([&framed] {
    framed = setup_report_plan_frame(ps.colour_title, ps.colour_profiles, ps.colour_axes, 0, 2);
  });
  if (!framed) return;
  draw_load_area_outlines(ps.colour_load_areas);
  // The height is read after the setup has fitted the window; a window 100 high passes 0.5.
  draw_calc_point_crosses(m.point_count, m.point_x, m.point_y, (wm.world_ymax - wm.world_ymin) / 200.0f,
                          ps.colour_calc_points, ps.colour_axes);
}
