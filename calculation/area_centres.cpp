#include "calculation/area_centres.h"

#include <algorithm>
#include <span>

#include "calculation/calc_work/calc_work.h"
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

// Every area (strips included) nested in an area unloaded in the step, or
// unloaded itself without an encloser, counts as unimproved for the step;
// the flags are put back when the object goes.
class UnloadedAreaSwitch {
 public:
  explicit UnloadedAreaSwitch(std::int32_t step) {
    TaskModel& m = task_model;
    rects_ = std::clamp(calc_work.rect_area_count_with_strips, 0, max_rect_slots);
    circles_ = std::clamp(m.circ_area_count, 0, max_circles);
    for (std::int32_t a = 1; a <= rects_; ++a) {
      rect_[a] = {m.rect_improved[a], m.rect_fill_present[a], calc_work.column_count_real[a]};
      if (unloaded(m.rect_encloser[a], m.rect_load_v[a][step], step)) {
        m.rect_improved[a] = 1;
        m.rect_fill_present[a] = 2;
        calc_work.column_count_real[a] = 0.0f;
      }
    }
    for (std::int32_t a = 1; a <= circles_; ++a) {
      circ_[a] = {m.circ_improved[a], m.circ_fill_present[a], m.circ_column_count[a]};
      if (unloaded(m.circ_encloser[a], m.circ_load_v[a][step], step)) {
        m.circ_improved[a] = 1;
        m.circ_fill_present[a] = 2;
        m.circ_column_count[a] = 0;
      }
    }
  }
  ~UnloadedAreaSwitch() {
    TaskModel& m = task_model;
    for (std::int32_t a = 1; a <= rects_; ++a) {
      m.rect_improved[a] = rect_[a].improved;
      m.rect_fill_present[a] = rect_[a].fill;
      calc_work.column_count_real[a] = rect_[a].columns;
    }
    for (std::int32_t a = 1; a <= circles_; ++a) {
      m.circ_improved[a] = circ_[a].improved;
      m.circ_fill_present[a] = circ_[a].fill;
      m.circ_column_count[a] = circ_[a].columns;
    }
  }
  UnloadedAreaSwitch(const UnloadedAreaSwitch&) = delete;
  UnloadedAreaSwitch& operator=(const UnloadedAreaSwitch&) = delete;

 private:
  static bool unloaded(std::int32_t encloser, float own_load, std::int32_t step) {
    if (encloser > 0) return task_model.rect_load_v[encloser][step] < 0.0f;
    if (encloser < 0) return task_model.circ_load_v[-encloser][step] < 0.0f;
    return own_load < 0.0f;
  }
  struct RectFlags {
    std::int32_t improved, fill;
    float columns;
  };
  struct CircFlags {
    std::int32_t improved, fill, columns;
  };
  std::int32_t rects_ = 0;
  std::int32_t circles_ = 0;
  Table<RectFlags, rect_slots> rect_{};
  Table<CircFlags, circ_slots> circ_{};
};

}  // namespace

void analyse_column_at_centre(std::int32_t area, float x, float y, std::int32_t k, std::int32_t kc) {
  if (area == 0) return;
  if (!analysed(area)) {
    set_unit_depth_factors(area);
    return;
  }
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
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

  const std::int32_t last = std::min<std::int32_t>(w.last_depth_index[m.layer_count], max_depth_points);
  for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
    const UnloadedAreaSwitch unloaded(s);
    std::int32_t kk = k, kkc = kc;
    compute_point_stresses(area, s, x, y, kk, kkc, gw);
    if (program_state.error_state > 0) return;
    apply_priebe_depth_factor(area, s, levels.data(), gw[1]);
    for (std::int32_t n = 1; n <= last; ++n) {
      w.stress_total[n] = std::max(w.stress_total[n] + w.stress_step[n], 0.0f);
      w.stress_max[n] = std::max(w.stress_max[n], w.stress_total[n]);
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
