#include "calculation/point_loop.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "calculation/calc_progress.h"
#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/point_stresses.h"
#include "calculation/results_file.h"
#include "calculation/step_results.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"

namespace {

// Two depths closer than this are one boundary.
constexpr float coinciding_boundaries = 0.0001f;

float fill_bottom(std::int32_t kc) {
  return kc > 0 ? task_model.rect_fill_bottom[kc] : task_model.circ_fill_bottom[-kc];
}

// The first layer whose bottom lies below depth f; 0 when none does.
std::int32_t first_layer_below(const BoundaryLevels& levels, float f) {
  for (std::int32_t j = 1; j <= task_model.layer_count; ++j)
    if (levels[j] > f) return j;
  return 0;
}

// Overburden over one profile: h(n) is half the weight of slice n, so that
// point n carries the overburden at the middle of its slice.
void overburden_of_profile(const DepthTable& depth, const Table<std::int32_t, depth_row_slots>& last,
                           float water, DepthTable& out) {
  const std::int32_t n_last = last_depth_point(last);
  out[0] = 0.0f;
  float h_prev = 0.0f;
  for (std::int32_t n = 1; n <= n_last; ++n) {
    const std::int32_t row = column_values::row_of_slice(last, 1, n);
    const float gamma =
        depth[n] > water ? task_model.layer_buoyant_weight[row] : task_model.layer_unit_weight[row];
    const float h = gamma * (depth[n] - depth[n - 1]) * 0.5f;
    out[n] = out[n - 1] + h_prev + h;
    h_prev = h;
  }
}

// One point through every load step; false when a step failed.
bool calculate_point_steps(float x, float y, std::int32_t index, std::int32_t k, std::int32_t kc,
                           std::int32_t kind, GroundwaterPair& gw) {
  for (std::int32_t s = 1; s <= task_model.load_step_count; ++s) {
    const EnclosedAreaSwitch switched(s, task_model.rect_area_count);
    compute_point_stresses(0, s, x, y, k, kc, gw);
    if (program_state.error_state > 0) return false;
    if (task_model.method == 1) integrate_point_settlement(s, k, kc);
    accumulate_step_results(s);
    std::int32_t step = s;
    float px = x;
    float py = y;
    std::int32_t point = index;
    std::int32_t area = k;
    std::int32_t point_kind = kind;
    jt4900(step, px, py, point, area, point_kind);
  }
  return true;
}

void fail(std::int32_t code) {
  show_error_message(code);
  program_state.error_state = 1;
}

}  // namespace

EnclosedAreaSwitch::EnclosedAreaSwitch(std::int32_t step, std::int32_t rect_last)
    : rects_(std::clamp(rect_last, 0, max_rect_slots)),
      circles_(std::clamp(task_model.circ_area_count, 0, max_circles)) {
  TaskModel& m = task_model;
  for (std::int32_t a = 1; a <= rects_; ++a) {
    rect_[a] = {m.rect_fill_present[a], m.rect_improved[a], calc_work.column_count_real[a]};
    if (unloaded(m.rect_encloser[a], m.rect_load_v[a][step], step)) {
      m.rect_improved[a] = 1;
      m.rect_fill_present[a] = 2;
      calc_work.column_count_real[a] = 0.0f;
    }
  }
  for (std::int32_t a = 1; a <= circles_; ++a) {
    circ_[a] = {m.circ_fill_present[a], m.circ_improved[a], m.circ_column_count[a]};
    if (unloaded(m.circ_encloser[a], m.circ_load_v[a][step], step)) {
      m.circ_improved[a] = 1;
      m.circ_fill_present[a] = 2;
      m.circ_column_count[a] = 0;
    }
  }
}

EnclosedAreaSwitch::~EnclosedAreaSwitch() {
  TaskModel& m = task_model;
  for (std::int32_t a = 1; a <= rects_; ++a) {
    m.rect_fill_present[a] = rect_[a].fill_present;
    m.rect_improved[a] = rect_[a].improved;
    calc_work.column_count_real[a] = rect_[a].columns;
  }
  for (std::int32_t a = 1; a <= circles_; ++a) {
    m.circ_fill_present[a] = circ_[a].fill_present;
    m.circ_improved[a] = circ_[a].improved;
    m.circ_column_count[a] = circ_[a].columns;
  }
}

bool EnclosedAreaSwitch::unloaded(std::int32_t encloser, float own_load, std::int32_t step) {
  if (encloser > 0) return task_model.rect_load_v[encloser][step] < 0.0f;
  if (encloser < 0) return task_model.circ_load_v[-encloser][step] < 0.0f;
  return own_load < 0.0f;
}

void clear_point_profiles(BoundaryLevels& levels, GroundwaterPair& gw) {
  PointProfiles& p = point_context.profiles;
  for (DepthTable* t : {&p.depth, &p.depth_col, &p.stress_start, &p.stress_start_b, &p.stress_start_col,
                        &p.stress_total, &p.stress_total_b, &p.stress_total_col, &p.stress_max,
                        &p.stress_max_b, &p.stress_max_col, &p.stress_step, &p.stress_step_b,
                        &p.stress_step_col, &p.settlement_step, &p.settlement_step_col,
                        &p.settlement_total, &p.settlement_total_col})
    t->fill(0.0f);
  p.last_depth_index.fill(0);
  p.last_depth_index_col.fill(0);
  levels.fill(0.0f);
  gw[1] = gw[2] = 0.0f;
  const std::int32_t steps = std::clamp(task_model.load_step_count, 0, max_load_steps);
  for (std::int32_t s = 1; s <= steps; ++s) {
    calc_point_setup.char_point_counter_rect[s] = 0;
    calc_point_setup.char_point_counter_circ[s] = 0;
  }
}

bool read_calculation_point(float& x, float& y, std::int32_t& k, std::int32_t& kc,
                            std::int32_t& kind) {
  PointProfiles& p = point_context.profiles;
  for (DepthTable* t : {&p.depth, &p.depth_col, &p.stress_start, &p.stress_start_b, &p.stress_start_col,
                        &p.stress_total, &p.stress_total_b, &p.stress_total_col, &p.stress_max,
                        &p.stress_max_b, &p.stress_max_col, &p.settlement_total,
                        &p.settlement_total_col})
    t->fill(0.0f);
  PointRecord record;
  if (!read_point_record(record)) return false;
  // The areas index the task's tables: a damaged record must not reach them.
  const auto valid_area = [](std::int32_t a) { return a >= -max_circles && a <= max_rect_slots; };
  if (!valid_area(record.k) || !valid_area(record.kc)) return false;
  x = record.x;
  y = record.y;
  k = record.k;
  kc = record.kc;
  kind = record.kind;
  return true;
}

void build_depth_points(float /*x*/, float /*y*/, const BoundaryLevels& levels,
                        const GroundwaterPair& gw, std::int32_t k, std::int32_t kc) {
  TaskModel& m = task_model;
  PointProfiles& p = point_context.profiles;
  const float ground = levels[0];
  if (k == 0) m.rect_level[0] = ground;
  const float area_level = k >= 0 ? m.rect_level[k] : m.circ_level[-k];
  if (k != 0 && area_level < ground) {
    fail(5045);
    return;
  }
  const std::int32_t layers = std::clamp(m.layer_count, 0, max_layers);
  p.depth[0] = ground;
  for (std::int32_t j = 0; j <= layers; ++j) p.last_depth_index[j] = 0;
  const bool fill = column_values::fill_in_use(kc);
  std::int32_t j = fill ? 0 : 1;
  bool complete = layers == 0;
  std::int32_t n = 0;
  while (!complete) {
    ++n;
    if (n > max_depth_points) {
      fail(5970);
      return;
    }
    const float prev = p.depth[n - 1];
    float d = prev + m.strip_width;
    if (k != 0 && prev < area_level && area_level <= d) d = area_level;
    for (std::int32_t r = 1; r <= 2; ++r)
      if (prev < gw[r] && gw[r] <= d) d = gw[r];
    bool layer_test = true;
    if (kc != 0)
      for (const float level : {column_values::column_top(kc), column_values::column_bottom(kc)})
        if (prev < level && level < d) d = level;
    if (fill) {
      const float f = fill_bottom(kc);
      if (f > prev) {
        if (f <= d) {
          layer_test = f == d;
          d = f;
          p.last_depth_index[0] = n;
          j = first_layer_below(levels, f);
          if (j == 0) {
            // Every layer ends above the fill bottom: the column ends there.
            p.last_depth_index[layers] = n;
            complete = true;
            layer_test = false;
          }
        } else {
          layer_test = false;  // no layer boundary is placed above the fill bottom
        }
      }
    }
    if (layer_test && prev <= levels[j] && levels[j] <= d) {
      d = levels[j];
      p.last_depth_index[j] = n;
      while (j < layers && std::fabs(levels[j + 1] - levels[j]) <= coinciding_boundaries) {
        ++j;
        p.last_depth_index[j] = n;
      }
      if (j == layers)
        complete = true;
      else
        ++j;
    }
    p.depth[n] = d;
  }
  if (m.soil_improvement != 1) {
    for (std::int32_t i = 0; i <= n; ++i) p.depth_col[i] = p.depth[i];
    for (std::int32_t i = 0; i <= layers; ++i) p.last_depth_index_col[i] = p.last_depth_index[i];
  }
}

void compute_geostatic_stress(const GroundwaterPair& gw) {
  PointProfiles& p = point_context.profiles;
  overburden_of_profile(p.depth, p.last_depth_index, gw[1], p.stress_start);
  const std::int32_t last = last_depth_point(p.last_depth_index);
  for (std::int32_t n = 0; n <= last; ++n) {
    const float s = p.stress_start[n];
    p.stress_start_b[n] = p.stress_total[n] = p.stress_max[n] = s;
    p.stress_total_b[n] = p.stress_max_b[n] = s;
    p.geostatic_stress[n] = p.geostatic_stress_b[n] = s;
  }
  if (task_model.soil_improvement == 1) return;
  overburden_of_profile(p.depth_col, p.last_depth_index_col, gw[1], p.stress_start_col);
  const std::int32_t last_col = last_depth_point(p.last_depth_index_col);
  for (std::int32_t n = 0; n <= last_col; ++n) {
    const float s = p.stress_start_col[n];
    p.stress_total_col[n] = p.stress_max_col[n] = p.geostatic_stress_col[n] = s;
  }
}

void calculate_points(std::int32_t cancel_callback) {
  const TaskModel& m = task_model;
  if (!open_points_file_for_reading()) {
    fail(5965);
    return;
  }
  BoundaryLevels levels{};
  GroundwaterPair gw{};
  clear_point_profiles(levels, gw);
  BoundaryLevels a{}, b{}, c{};
  GroundwaterPair ga{}, gb{}, gc{};
  const std::int32_t total =
      calc_point_setup.n_surface_points + m.point_count + calc_point_setup.n_section_points;
  show_point_total(total);
  const std::size_t rows = static_cast<std::size_t>(std::clamp(m.layer_count, 0, max_layers)) + 1;
  for (std::int32_t i = 1; i <= total; ++i) {
    if (poll_calculation_cancel(cancel_callback)) return;
    show_point_progress(i, total);
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t k = 0;
    std::int32_t kc = 0;
    std::int32_t kind = 0;
    if (!read_calculation_point(x, y, k, kc, kind)) {
      fail(5965);
      return;
    }
    std::int32_t t = 0;
    find_mesh_triangle(x, y, t);
    if (program_state.error_state > 0) return;
    interpolate_layer_levels(std::span(levels).first(rows), x, y, t, std::span(a).first(rows),
                             std::span(b).first(rows), std::span(c).first(rows));
    if (k > 0 && levels[0] > m.rect_level[k]) {
      show_error_message_value(5042, k);
      program_state.error_state = 1;
      return;
    }
    if (k < 0 && levels[0] > m.circ_level[-k]) {
      show_error_message_value(5043, -k);
      program_state.error_state = 1;
      return;
    }
    interpolate_groundwater_levels(gw, x, y, t, ga, gb, gc);
    build_depth_points(x, y, levels, gw, k, kc);
    if (program_state.error_state > 0) return;
    compute_geostatic_stress(gw);
    if (program_state.error_state > 0) return;
    if (!calculate_point_steps(x, y, i, k, kc, kind, gw)) return;
  }
  close_points_file();
  if (!calc_work_files.surface.close()) fail(5965);
  show_calculation_progress(5);
}
