#include "pictures/input/input_plans.h"

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "export/section_soil_profile.h"
#include "kit/graphics/graphics.h"
#include "pictures/drawing/cell_kept.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_framing.h"
#include "pictures/drawing/plan_helpers.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/graphics_frames.h"
#include "pictures/overview_plan.h"
#include "pictures/profile_plan.h"
#include "task/input_check_run.h"
#include "task/task_data/task_model.h"

namespace {

ProgramState& ps = program_state;
WorldMapping& wm = world_mapping;
constexpr std::int32_t highlight = 12;
constexpr std::int32_t export_line_colour = 4;
constexpr std::int32_t broken = 1;
// The export dialog is open.
constexpr std::int32_t export_dialog_open = 11;
constexpr std::int32_t bearing_capacity_program = 2;

// The room the plan leaves about the profiles: below for the axis, above
// for the title (tall), or narrow strips, so that load areas and sections
// reaching out of the profiles keep most of the frame (flat).
enum class Margins { tall, flat };

// The world window of a plan, as the framing left it.
struct PlanLimits {
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
};

// Sets picture_id, chooses the frame and frames the profiles with axes,
// caption and title. False for a task without profiles: the frame then
// shows the title alone.
bool begin_input_plan(std::int32_t picture, bool follow_in_editor, std::int32_t title, Margins margins,
                      PlanLimits& limits) {
  ps.picture_id = picture;
  if (follow_in_editor) setup_edit_panel();
  select_graphics_frame(5, 0);
  float& xmin = limits.xmin;
  float& xmax = limits.xmax;
  float& ymin = limits.ymin;
  float& ymax = limits.ymax;
  const bool framed = find_profile_box(xmin, xmax, ymin, ymax);
  if (framed) {
    float wx = 0.0f, wy = 0.0f;
    fit_box_to_frame_shape(xmax - xmin, ymax - ymin, wx, wy);
    xmin = xmax - wx - wx / 10.0f;
    xmax = xmax + wx / 10.0f;
    if (margins == Margins::tall) {
      ymin = ymin - wy / 10.0f;
      ymax = ymin + wy + 2.0f * wy / 10.0f;
    } else {
      ymin = ymin - wy / 40.0f;
      ymax = ymin + wy + wy / 20.0f;
    }
    with_cell_set(task_model.z_mode, 1, [&] { setup_plan_frame(xmin, xmax, ymin, ymax, 7, ps.colour_axes); });
  } else {
    limits = {0.0f, 1.0f, 0.0f, 1.0f};
    set_world_window(xmin, xmax, ymin, ymax);
  }
  draw_text_by_number(10, 20, 0.0f, 0.0f, 1, title, ps.colour_title, 2, 1);
  return framed;
}

// Profile markers with nothing highlighted.
void draw_unselected_profiles(std::int32_t label_colour) {
  with_cell_set(ps.selected_item, 0, [label_colour] { draw_profile_markers(ps.colour_profiles, label_colour, 0); });
}

// Pictures 6 and 8: the load areas as outlines under the calculation
// points, the point numbered selected_item highlighted.
void draw_points_over_areas(std::int32_t profile_label_colour) {
  const TaskModel& m = task_model;
  draw_unselected_profiles(profile_label_colour);
  draw_load_area_outlines(ps.colour_load_areas);
  draw_calc_point_crosses(m.point_count, m.point_x, m.point_y, (wm.world_xmax - wm.world_xmin) / 200.0f,
                          ps.colour_calc_points, ps.colour_axes);
}

// The trace of the export's section from its origin to its back end. A
// section that cannot be built is named by its builder's message, but the
// picture refuses nothing: the export refuses it when it is asked for.
template <class Build>
void draw_export_section(Build build) {
  SectionSoilProfile s;
  with_cell_set(ps.error_state, ps.error_state, [&] {
    build(s.boundary_point_count, s.boundary_x, s.boundary_height, s.groundwater_point_count, s.groundwater_x,
          s.groundwater_height, s.section_origin_x, s.section_origin_y, s.section_back_x, s.section_back_y,
          s.section_base_depth, s.section_x_shift, s.widening_front, s.widening_back);
  });
  if (!on_any_plan(s.section_origin_x, s.section_origin_y) || !on_any_plan(s.section_back_x, s.section_back_y)) return;
  set_current_point(s.section_origin_x, s.section_origin_y);
  draw_line_to(s.section_back_x, s.section_back_y, broken, export_line_colour);
}

// While the export dialog works out a section for the bearing-capacity
// program, its line through the chosen area; the builders are called only
// for an area of the task and, for a rectangle, two corners of one side.
void draw_export_overlay() {
  const TaskModel& m = task_model;
  if (ps.dialog_state != export_dialog_open || m.export_target != bearing_capacity_program) return;
  if (m.export_rect_area >= 1 && m.export_rect_area <= table_count(m.rect_area_count, max_rect_input) &&
      rect_corners_adjacent(m.export_from_corner, m.export_to_corner))
    draw_export_section(build_section_soil_profile_rect);
  if (m.export_circ_area >= 1 && m.export_circ_area <= table_count(m.circ_area_count, max_circles))
    draw_export_section(build_section_soil_profile_circle);
}

// The sections along one axis as broken lines across the window: along x
// at the height of each coordinate, else at its x. Those at the coordinate
// of section `selected` (0 for none of this axis) are highlighted; one off
// every plan is left out.
void draw_section_lines(std::int32_t count, const Table<float, section_slots>& coord, std::int32_t selected,
                        bool along_x, const PlanLimits& w) {
  const std::int32_t n = table_count(count, max_sections);
  const bool any = selected >= 1 && selected <= n;
  const float dx = (w.xmax - w.xmin) / 80.0f;
  const float dy = (w.ymax - w.ymin) / 40.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float c = coord[i];
    if (!(along_x ? on_any_plan(w.xmin, c) : on_any_plan(c, w.ymin))) continue;
    const std::int32_t colour = any && coord[selected] == c ? highlight : ps.colour_improvement;
    if (along_x) {
      set_current_point(w.xmin + dx, c);
      draw_line_to(w.xmax - dx, c, broken, colour);
    } else {
      set_current_point(c, w.ymin + dy);
      draw_line_to(c, w.ymax - dy, broken, colour);
    }
  }
}

}  // namespace

void draw_profile_plan() {
  PlanLimits limits;
  if (!begin_input_plan(2, true, 5099, Margins::tall, limits)) return;
  draw_profile_markers(ps.colour_profiles, ps.colour_axes, 1);
}

void draw_load_area_plan() {
  const KeptPictureRoom room;
  PlanLimits limits;
  if (!begin_input_plan(5, true, 5096, Margins::flat, limits)) return;
  draw_unselected_profiles(ps.colour_axes);
  GFLUSHGRAPHICS();
  const std::int32_t detail_colour = ps.dialog_state > 0 ? ps.colour_improvement : 0;
  const std::int32_t isoline_flag = ps.dialog_state < 0 ? 1 : 0;
  draw_rect_load_areas(ps.colour_load_areas, detail_colour, ps.colour_calc_points, isoline_flag);
  draw_circ_load_areas(ps.colour_load_areas, detail_colour, ps.colour_calc_points, isoline_flag);
  draw_export_overlay();
}

void draw_calc_point_plan() {
  const KeptPictureRoom room;
  PlanLimits limits;
  if (!begin_input_plan(6, true, 5102, Margins::tall, limits)) return;
  draw_points_over_areas(0);
}

void draw_section_line_plan() {
  const KeptPictureRoom room;
  const TaskModel& m = task_model;
  const std::int32_t selected = ps.selected_item;
  PlanLimits limits;
  if (!begin_input_plan(7, true, 5101, Margins::flat, limits)) return;
  draw_triangle_mesh(ps.colour_mesh, 0, 0);
  draw_unselected_profiles(ps.colour_axes);
  with_cell_set(ps.selected_item, 0, [] {
    draw_rect_load_areas(ps.colour_load_areas, 0, ps.colour_mesh_numbers, 0);
    draw_circ_load_areas(ps.colour_load_areas, 0, ps.colour_mesh_numbers, 0);
  });
  draw_section_lines(m.section_x_count, m.section_x_coord, selected > 0 ? selected : 0, true, limits);
  draw_section_lines(m.section_y_count, m.section_y_coord, selected < 0 ? -selected : 0, false, limits);
}

void draw_overview_plan(std::int32_t&) {
  const KeptPictureRoom room;
  PlanLimits limits;
  if (!begin_input_plan(8, false, 5098, Margins::tall, limits)) return;
  draw_points_over_areas(ps.colour_axes);
}
