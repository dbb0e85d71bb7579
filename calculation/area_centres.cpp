/*
 * Fills the depth factors of each load area, rectangles first and then circles. Areas that do not
 * qualify get 1.0 in every step and layer row. For the others a soil column is set up at the
 * area's centre in the shared point context, from layer levels and groundwater to depth points and
 * geostatic stress. The load steps then run in order, because each step's factor is taken on the
 * stresses accumulated by the steps before it. An error ends the analysis through error_state.
 */
#include "calculation/area_centres.h"

#include <algorithm>
#include <span>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/groundwater.h"
#include "calculation/point_loop.h"
#include "calculation/point_stresses.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/column_values.h"
#include "numerics/ground_model.h"
#include "numerics/improvement_factors.h"
#include "task/task_data/task_model.h"

namespace {

// Positive numbers are rectangles, negative ones circles, so -3 tests circle 3. Zero must not come
// in here; the caller filters it out.
bool analysed(std::int32_t area) {
  const TaskModel& m = task_model;
  if (m.soil_improvement != 2) return false;
  if (area > 0)
    return m.rect_improved[area] == 2 && calc_work.column_count_real[area] > 0.0f &&
           m.rect_column_kind[area] == 2 && m.rect_overburden[area] == 1;
  const std::int32_t c = -area;
  return m.circ_improved[c] == 2 && m.circ_column_count[c] >= 1 && m.circ_column_kind[c] == 2 &&
         m.circ_overburden[c] == 1;
}

void set_unit_depth_factors(std::int32_t area) {
  for (std::int32_t s = 1; s <= task_model.load_step_count; ++s)
    for (std::int32_t r = 0; r <= task_model.layer_count; ++r)
      column_values::depth_factor(area, s, r) = 1.0f;
}

}  // namespace

void analyse_column_at_centre(std::int32_t area, float x, float y, std::int32_t k, std::int32_t kc) {
  if (area == 0) return;
  if (!analysed(area)) {
    set_unit_depth_factors(area);
    return;
  }
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
  PointProfiles& p = point_context.profiles;
  BoundaryLevels levels{};
  GroundwaterPair gw{};
  clear_point_profiles(levels, gw);
  std::int32_t t = 0;
  find_mesh_triangle(x, y, t);
  if (t < 1) return;
  const auto rows = static_cast<std::size_t>(m.layer_count) + 1;
  Table<float, depth_row_slots> a{}, b{}, c{};
  interpolate_layer_levels(std::span<float>(levels).first(rows), x, y, t,
                           std::span<float>(a).first(rows), std::span<float>(b).first(rows),
                           std::span<float>(c).first(rows));
  // Levels count downward, so a smaller value lies higher: an area at 0.5 m where the top boundary
  // is at 0.8 m stops the run.
  if (k > 0 && m.rect_level[k] < levels[0]) {
    show_error_message_value(5042, k);
    program_state.error_state = 1;
    return;
  }
  if (k < 0 && m.circ_level[-k] < levels[0]) {
    show_error_message_value(5043, -k);
    program_state.error_state = 1;
    return;
  }
  GroundwaterPair ga{}, gb{}, gc{};
  interpolate_groundwater_levels(gw, x, y, t, ga, gb, gc);
  build_depth_points(x, y, levels, gw, k, kc);
  if (program_state.error_state > 0) return;
  compute_geostatic_stress(gw);
  if (program_state.error_state > 0) return;

  const std::int32_t last = std::min<std::int32_t>(p.last_depth_index[m.layer_count], max_depth_points);
  for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
    // the strips are switched with the areas they were cut from
    const EnclosedAreaSwitch unloaded(s, w.rect_area_count_with_strips);
    // Fresh copies let every step start from the same k and kc, whatever the call does to its
    // arguments.
    std::int32_t kk = k, kkc = kc;
    compute_point_stresses(area, s, x, y, kk, kkc, gw);
    if (program_state.error_state > 0) return;
    // Must come before the loop below, while stress_total still holds only the earlier steps.
    apply_priebe_depth_factor(area, s, levels.data(), gw[1]);
    for (std::int32_t n = 1; n <= last; ++n) {
      // Unloading cannot pull the total below zero: 30 with a step of -50 gives 0, while
      // stress_max keeps 30.
      p.stress_total[n] = std::max(p.stress_total[n] + p.stress_step[n], 0.0f);
      p.stress_max[n] = std::max(p.stress_max[n], p.stress_total[n]);
    }
  }
}

void analyse_area_centres() {
  const TaskModel& m = task_model;
  const CalcWork& w = calc_work;
  for (std::int32_t i = 1; i <= m.rect_area_count; ++i) {
    // After an error the areas left only get their factors 1.0.
    if (program_state.error_state > 0 && analysed(i)) {
      set_unit_depth_factors(i);
      continue;
    }
    // Corners 1 and 3 are diagonal, so their mean is the field's centre: x of 10 and 22 gives 16.
    const float x = (w.column_field_x[1][i] + w.column_field_x[3][i]) * 0.5f;
    const float y = (w.column_field_y[1][i] + w.column_field_y[3][i]) * 0.5f;
    analyse_column_at_centre(i, x, y, i, i);
  }
  for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
    if (program_state.error_state > 0 && analysed(-i)) {
      set_unit_depth_factors(-i);
      continue;
    }
    analyse_column_at_centre(-i, m.circ_center_x[i], m.circ_center_y[i], -i, -i);
  }
}
