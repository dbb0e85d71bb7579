#include "task/input_check.h"

#include "numerics/column_field.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "calculation/run_lock.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/profiles.h"
#include "kit/codepage.h"
#include "kit/gui/gui_kit.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "report/input_report.h"
#include "report/rtf_writer.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/side_window.h"
#include "task/input_check_run.h"
#include "task/task_data/layer_bottoms.h"
#include "task/task_data/task_model.h"
#include "task/task_file.h"

PlanExtent compute_profile_extent() {
  const TaskModel& m = task_model;
  PlanExtent e;
  const std::int32_t n = table_count(m.profile_count, max_profiles);
  for (std::int32_t p = 1; p <= n; ++p) {
    if (m.profile_x[p] < e.x_min) e.x_min = m.profile_x[p];
    if (m.profile_x[p] > e.x_max) e.x_max = m.profile_x[p];
    if (m.profile_y[p] < e.y_min) e.y_min = m.profile_y[p];
    if (m.profile_y[p] > e.y_max) e.y_max = m.profile_y[p];
  }
  return e;
}

namespace {

constexpr float min_layer_thickness = 0.0001f;  // m; a thinner layer is a fault

// Layer boundaries of each profile must descend; a boundary at or above the
// one above it is moved just below it, in the task and in its profile table.
void check_profiles(const InputCheckRun& run) {
  TaskModel& m = task_model;
  const std::int32_t profiles = table_count(m.profile_count, max_profiles);
  const std::int32_t layers = table_count(m.layer_count, max_layers);
  const bool own_group = undo_buffer.undo_group_open == 0;
  if (own_group) begin_undo_group();
  for (std::int32_t p = 1; p <= profiles; ++p) {
    auto& level = m.profile_level[p];
    if (run.part == check_part_profiles && m.z_mode == 1) {
      for (std::int32_t k = 1; k <= layers; ++k) {
        if (level[k] - level[k - 1] < min_layer_thickness) {
          show_error_message_value(5006, p);
          break;
        }
      }
    }
    for (std::int32_t k = 1; k <= layers; ++k) {
      if (keep_bottom_below(level[k - 1], level[k])) {
        // Recorded, so that an undo of the edit that made the bottoms meet
        // also takes the moved bottom back.
        show_profile_level_recorded(p, level_table_row(k), level[k]);
        GMDRAWWIDGET(profile_page_widgets.level_table[p]);
      }
    }
  }
  if (own_group) end_undo_group();
}

// Plan position, layer boundaries and groundwater depths of each profile
// within the bounds of the calculation.
void check_profile_values(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (!run.admits(check_part_profiles)) return;
  const std::int32_t profiles = table_count(m.profile_count, max_profiles);
  const std::int32_t layers = table_count(m.layer_count, max_layers);
  for (std::int32_t p = 1; p <= profiles; ++p) {
    bool extreme = extreme_plan_value(m.profile_x[p]) || extreme_plan_value(m.profile_y[p]) ||
                   extreme_depth(m.profile_gw_before[p]) || extreme_depth(m.profile_gw_after[p]);
    for (std::int32_t k = 0; k <= layers; ++k) extreme = extreme || extreme_depth(m.profile_level[p][k]);
    if (extreme) show_error_message_value(5287, p);
  }
}

// A corner that names no profile of the task has no position.
bool is_task_profile(std::int32_t p) { return p >= 1 && p <= table_count(task_model.profile_count, max_profiles); }

void check_mesh(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (run.full() && (m.triangle_count < 1 || m.triangle_count > max_triangles_input)) show_error_message(5007);
  if (!run.admits(check_part_mesh)) return;

  const std::int32_t triangles = table_count(m.triangle_count, max_triangles);
  Table<bool, profile_slots> used{};
  for (std::int32_t t = 1; t <= triangles; ++t) {
    for (const std::int32_t p : {m.triangle_profile_1[t], m.triangle_profile_2[t], m.triangle_profile_3[t]})
      if (is_task_profile(p)) used[p] = true;
  }
  const std::int32_t profiles = table_count(m.profile_count, max_profiles);
  for (std::int32_t p = 1; p <= profiles; ++p)
    if (!used[p]) show_error_message_value(5008, p);

  for (std::int32_t t = 1; t <= triangles; ++t) {
    const std::int32_t p1 = m.triangle_profile_1[t];
    const std::int32_t p2 = m.triangle_profile_2[t];
    const std::int32_t p3 = m.triangle_profile_3[t];
    if (!is_task_profile(p1) || !is_task_profile(p2) || !is_task_profile(p3)) {
      show_error_message_value(5009, t);
      continue;
    }
    const float x1 = m.profile_x[p1], y1 = m.profile_y[p1];
    const float x2 = m.profile_x[p2], y2 = m.profile_y[p2];
    const float x3 = m.profile_x[p3], y3 = m.profile_y[p3];
    const float area = 0.5f * std::fabs(x1 * y2 + x2 * y3 + x3 * y1 - x1 * y3 - x2 * y1 - x3 * y2);
    if (area < 0.0001f) show_error_message_value(5009, t);
  }
}

// True when some point 1..n (at most 10) of the branch has a negative
// stress or strain.
bool has_negative_point(const Table<float, curve_slots>& sigma, const Table<float, curve_slots>& strain,
                        std::int32_t n) {
  const std::int32_t points = table_count(n, max_curve_points);
  for (std::int32_t i = 1; i <= points; ++i)
    if (sigma[i] < 0.0f || strain[i] < 0.0f) return true;
  return false;
}

// True when the stresses of points 1..n (at most 10) do not strictly rise.
bool has_falling_stress(const Table<float, curve_slots>& sigma, std::int32_t n) {
  const std::int32_t points = table_count(n, max_curve_points);
  for (std::int32_t i = 2; i <= points; ++i)
    if (sigma[i - 1] >= sigma[i]) return true;
  return false;
}

bool curve_point_count_bad(std::int32_t n) { return n < 2 || n > max_curve_points; }

// True when a point 1..n (at most 10) of the branch lies beyond the curve's
// bounds or is not a number, or when a segment of rising stress and strain
// is softer than the least modulus (its strain would grow without bound).
// Negative values and falling stresses have messages of their own.
bool has_extreme_point(const Table<float, curve_slots>& sigma, const Table<float, curve_slots>& strain,
                       std::int32_t n) {
  const std::int32_t points = table_count(n, max_curve_points);
  for (std::int32_t i = 1; i <= points; ++i)
    if (!(sigma[i] <= max_curve_stress) || !(strain[i] <= max_curve_strain)) return true;
  for (std::int32_t i = 2; i <= points; ++i) {
    const float d_sigma = sigma[i] - sigma[i - 1];
    const float d_strain = strain[i] - strain[i - 1];
    // the segment's modulus is d_sigma / d_strain x 100 (strains in %)
    if (d_sigma > 0.0f && d_strain > 0.0f && d_sigma * 100.0f < min_modulus * d_strain) return true;
  }
  return false;
}

// A unit weight of 0 becomes a small one, in the task and in its entry on
// the layer page, so that the next reading of the page keeps it.
void repair_zero_weight(float& weight, std::int32_t entry) {
  if (weight != 0.0f) return;
  weight = 0.001f;
  GMSETVALUESETTING_REAL(entry, static_cast<double>(weight));
}

void check_layers(const InputCheckRun& run) {
  TaskModel& m = task_model;
  const bool admitted = run.admits(check_part_layers);
  const std::int32_t layers = table_count(m.layer_count, max_layers);
  for (std::int32_t l = 1; l <= layers; ++l) {
    const std::int32_t kind = m.layer_stiffness_kind[l];
    if (admitted && kind != 1 && kind != 2 && kind != 3) show_error_message_value(5010, l);

    repair_zero_weight(m.layer_unit_weight[l], layer_page_widgets.unit_weight_entry[l]);
    repair_zero_weight(m.layer_buoyant_weight[l], layer_page_widgets.buoyant_weight_entry[l]);
    if (!admitted) continue;

    if (m.layer_unit_weight[l] < 0.0f || m.layer_buoyant_weight[l] < 0.0f ||
        ((kind == 1 || kind == 3) && (m.layer_modulus_load[l] <= 0.0f || m.layer_modulus_unload[l] <= 0.0f))) {
      show_error_message_value(5014, l);
      continue;
    }
    if ((kind == 1 || kind == 3) && (extreme_modulus(m.layer_modulus_load[l]) || extreme_modulus(m.layer_modulus_unload[l]))) {
      show_error_message_value(5285, l);
      continue;
    }
    if (extreme_weight(m.layer_unit_weight[l]) || extreme_weight(m.layer_buoyant_weight[l]) ||
        !std::isfinite(m.layer_poisson[l])) {
      show_error_message_value(5286, l);
      continue;
    }
    if (kind == 3 && m.layer_poisson[l] <= 0.0f) {
      show_error_message_value(5213, l);
      continue;
    }
    // The constrained modulus divides by 1 - 2 nu.
    if (kind == 3 && m.layer_poisson[l] >= 0.5f) {
      show_error_message_value(5991, l);
      continue;
    }
    if (kind != 2) continue;
    const std::int32_t loading = m.layer_load_curve_points[l];
    const std::int32_t unloading = m.layer_unload_curve_points[l];
    if (curve_point_count_bad(loading)) show_error_message_value(5011, l);
    if (curve_point_count_bad(unloading)) show_error_message_value(5238, l);
    if (has_negative_point(m.layer_load_sigma[l], m.layer_load_strain[l], loading)) show_error_message_value(5012, l);
    if (has_falling_stress(m.layer_load_sigma[l], loading)) show_error_message_value(5013, l);
    if (has_negative_point(m.layer_unload_sigma[l], m.layer_unload_strain[l], unloading))
      show_error_message_value(5239, l);
    if (has_falling_stress(m.layer_unload_sigma[l], unloading)) show_error_message_value(5240, l);
    if (has_extreme_point(m.layer_load_sigma[l], m.layer_load_strain[l], loading) ||
        has_extreme_point(m.layer_unload_sigma[l], m.layer_unload_strain[l], unloading))
      show_error_message_value(5286, l);
  }
}

// Largest stress change (kN/m²) any slice can see over the whole run: every
// load of every area and step as if all acted together and in full, and the
// weight of the ground down to the deepest level of the task, once for the
// start, the groundwater change and the fills and once more per step (an
// excavation unloads at most that much).
float stress_bound() {
  const TaskModel& m = task_model;
  const std::int32_t steps = table_count(m.load_step_count, max_load_steps);
  const std::int32_t layers = table_count(m.layer_count, max_layers);
  double loads = 0.0;
  for (std::int32_t a = 1; a <= table_count(m.rect_area_count, max_rect_slots); ++a)
    for (std::int32_t s = 1; s <= steps; ++s)
      loads += std::fabs(m.rect_load_v[a][s]) + std::fabs(m.rect_load_h[a][s]) + std::fabs(m.rect_tri_load_v[a][s]);
  for (std::int32_t a = 1; a <= table_count(m.circ_area_count, max_circles); ++a)
    for (std::int32_t s = 1; s <= steps; ++s) loads += std::fabs(m.circ_load_v[a][s]);
  double weight = 10.0;  // water
  double depth = 0.0;
  for (std::int32_t l = 1; l <= layers; ++l)
    weight = std::max({weight, double{m.layer_unit_weight[l]}, double{m.layer_buoyant_weight[l]}});
  for (std::int32_t p = 1; p <= table_count(m.profile_count, max_profiles); ++p) {
    depth = std::max({depth, double{std::fabs(m.profile_gw_before[p])}, double{std::fabs(m.profile_gw_after[p])}});
    for (std::int32_t k = 0; k <= layers; ++k) depth = std::max(depth, double{std::fabs(m.profile_level[p][k])});
  }
  return static_cast<float>(loads + weight * depth * (steps + 3));
}

// Greatest thickness of layer l over the profiles (m).
float layer_thickness_bound(std::int32_t l) {
  const TaskModel& m = task_model;
  float h = 0.0f;
  for (std::int32_t p = 1; p <= table_count(m.profile_count, max_profiles); ++p)
    h = std::max(h, std::fabs(m.profile_level[p][l] - m.profile_level[p][l - 1]));
  return h;
}

// Least modulus (kN/m²) of a curve branch: the stiffness of its steepest
// segment, whichever way its strain goes; 0 for a branch that cannot be judged.
float least_curve_modulus(const Table<float, curve_slots>& sigma, const Table<float, curve_slots>& strain,
                          std::int32_t n) {
  const std::int32_t points = table_count(n, max_curve_points);
  float least = max_modulus;
  for (std::int32_t i = 2; i <= points; ++i) {
    const float d_strain = std::fabs(strain[i] - strain[i - 1]);
    if (d_strain > 0.0f) least = std::min(least, (sigma[i] - sigma[i - 1]) * 100.0f / d_strain);
  }
  return least;
}

// The settlement equations weigh the modulus with these terms of Poisson's ratio.
float poisson_weight(float nu) {
  if (task_model.method != 2) return 1.0f;
  return std::max(1.0f, std::fabs(1.0f - nu * nu) + std::fabs(1.0f - nu - 2.0f * nu * nu));
}

// A layer or fill whose upper estimate of its settlement (all the stress the
// run can bring over its greatest thickness, divided by its least modulus)
// passes this many metres is refused: the calculation takes a settlement of
// 1e11 m as infinite, and 20 layers, a fill and a column zone of such rows
// stay far below it. No real task comes within a thousandth of the bound.
constexpr float max_settlement_estimate = 1e8f;  // m

bool settlement_unbounded(float stress, float thickness, float modulus, float nu) {
  return modulus > 0.0f && stress * (thickness / modulus) * poisson_weight(nu) > max_settlement_estimate;
}

// The settlement a layer or the fill or columns of an area can give stays
// within what the calculation can finish. Values refused by their own
// messages (not numbers, beyond their bounds) are left to them.
void check_settlement_bounds(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (!run.full()) return;
  const float stress = stress_bound();
  if (!std::isfinite(stress)) return;
  const std::int32_t layers = table_count(m.layer_count, max_layers);
  for (std::int32_t l = 1; l <= layers; ++l) {
    const std::int32_t kind = m.layer_stiffness_kind[l];
    const float modulus =
        kind == 2 ? std::min(least_curve_modulus(m.layer_load_sigma[l], m.layer_load_strain[l], m.layer_load_curve_points[l]),
                             least_curve_modulus(m.layer_unload_sigma[l], m.layer_unload_strain[l],
                                                 m.layer_unload_curve_points[l]))
                  : std::min(m.layer_modulus_load[l], m.layer_modulus_unload[l]);
    if (settlement_unbounded(stress, layer_thickness_bound(l), modulus, m.layer_poisson[l]))
      show_error_message_value(5318, l);
  }
  for (const bool rect : {true, false}) {
    const std::int32_t areas = rect ? table_count(m.rect_area_count, max_rect_slots) : table_count(m.circ_area_count, max_circles);
    for (std::int32_t a = 1; a <= areas; ++a) {
      bool unbounded = false;
      if ((rect ? m.rect_fill_present[a] : m.circ_fill_present[a]) == 1) {
        const float h = std::fabs(rect ? m.rect_fill_bottom[a] - m.rect_fill_top[a] : m.circ_fill_bottom[a] - m.circ_fill_top[a]);
        const float e = rect ? std::min(m.rect_fill_modulus_load[a], m.rect_fill_modulus_unload[a])
                             : std::min(m.circ_fill_modulus_load[a], m.circ_fill_modulus_unload[a]);
        unbounded = settlement_unbounded(stress, h, e, rect ? m.rect_fill_poisson[a] : m.circ_fill_poisson[a]);
      }
      if ((rect ? m.rect_column_count[a] : m.circ_column_count[a]) > 0) {
        const float h = std::fabs(rect ? m.rect_column_bottom[a] - m.rect_column_top[a]
                                       : m.circ_column_bottom[a] - m.circ_column_top[a]);
        for (std::int32_t k = 0; k <= layers; ++k) {
          const float e = rect ? std::min(m.rect_col_modulus_load[a][k], m.rect_col_modulus_unload[a][k])
                               : std::min(m.circ_col_modulus_load[a][k], m.circ_col_modulus_unload[a][k]);
          unbounded = unbounded || settlement_unbounded(stress, h, e, rect ? m.rect_col_poisson[a][k] : m.circ_col_poisson[a][k]);
        }
      }
      if (unbounded)
        show_error_message_about(5319, rect ? a : -a,
                                 kit::utf8_to_cp1252((rect ? "Rechteckfläche Nr. " : "Kreisfläche Nr. ") + std::to_string(a)));
    }
  }
}

}  // namespace

void check_input_data(InputCheckPart part, std::int32_t page_widget) {
  const TaskModel& m = task_model;
  InputCheckRun run;
  run.part = part;
  // The areas may have moved or changed since their fields were last built.
  build_column_field_outlines();
  // What the task's file lacked comes first, whatever else the check finds.
  if (run.full()) list_defaulted_sections();

  if (run.admits(check_part_profiles) && (m.profile_count < min_profiles || m.profile_count > max_profiles))
    show_error_message(5004);
  run.profiles = compute_profile_extent();
  // Profiles on one line span no mesh; nothing after this can be judged.
  if (run.profiles.x_min == run.profiles.x_max || run.profiles.y_min == run.profiles.y_max) {
    if (run.admits(check_part_profiles)) show_error_message(5005);
    return;
  }

  check_profiles(run);
  check_profile_values(run);
  check_mesh(run);
  check_layers(run);
  check_load_area_counts(run);
  check_rect_areas(run);
  check_circ_areas(run);
  check_grid_point_total(run);
  check_improvement_summary(run);
  check_load_steps(run);
  check_settlement_bounds(run);
  check_calc_points(run);
  check_method_settings(run);
  check_isoline_settings(run);
  check_vertical_sections(run);
  check_output_options(run);

  if (part > 0 && program_state.error_state > 0 && reported_messages.messages_enabled == 1)
    GMSETWIDGETSTATUS(page_widget, 2);
}

void test_input_data(std::int32_t results_window, std::int32_t report_widget, std::int32_t section_tree) {
  program_state.error_state = 0;
  clear_reported_messages(1);
  error_list.error_count = 0;

  // The report's work copy in the data folder is the file of whichever run
  // holds the folder: the test writes it holding the folder too, or not at all.
  write_holding_data_folder_lock(calculation_page_widgets.start_button, [&] {
    program_state.output_device = 2;
    check_input_data(check_part_all, 0);

    place_side_window(results_window);
    GMDRAWWINDOW(results_window);
    std::int32_t mode = 3;
    write_input_report(mode, report_widget, section_tree);

    close_report_file(ReportTarget::report_only, false);
  });
  program_state.output_device = 0;
}
