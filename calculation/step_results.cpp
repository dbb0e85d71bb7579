/*
 * Turns the stress increments of one load step into settlements along a point's depth profile and
 * then carries the step over into the running totals. integrate_point_settlement reads the totals
 * and maxima as they stood before the step, and accumulate_step_results advances them, so
 * integration has to come first and accumulation may run only once per step. Both work on the
 * profiles in point_context. A second, column profile takes the same path unless soil_improvement
 * is 1.
 */
#include "calculation/step_results.h"

#include <algorithm>

#include "calculation/calc_work/point_context.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"
#include "numerics/compression_curve.h"
#include "task/task_data/task_model.h"

namespace {

// The fill's branches: straight through (0, 0) and (modulus, 100 %).
void write_fill_curves(std::int32_t kc, std::int32_t& load_points, std::int32_t& unload_points,
                       Table<float, curve_slots>& load_sigma, Table<float, curve_slots>& load_strain,
                       Table<float, curve_slots>& unload_sigma, Table<float, curve_slots>& unload_strain) {
  const TaskModel& m = task_model;
  // The sign of kc picks the table: 3 reads rectangle 3, -3 reads circle 3. With a modulus of
  // 20000, a stress of 1000 lies at 5 % strain on the resulting line.
  const float load = kc > 0 ? m.rect_fill_modulus_load[kc] : m.circ_fill_modulus_load[-kc];
  const float unload = kc > 0 ? m.rect_fill_modulus_unload[kc] : m.circ_fill_modulus_unload[-kc];
  load_points = 2;
  unload_points = 2;
  load_sigma[1] = 0.0f;
  load_strain[1] = 0.0f;
  load_sigma[2] = load;
  load_strain[2] = 100.0f;
  unload_sigma[1] = 0.0f;
  unload_strain[1] = 0.0f;
  unload_sigma[2] = unload;
  unload_strain[2] = 100.0f;
}

// Row 0 of the curve tables becomes the fill of area kc.
// On a worker thread the rows are the point's own, and the area is noted
// so that the task's row 0 can be set the same way afterwards.
void set_fill_curves(std::int32_t kc) {
  if (PointRecording* r = point_context.recording) {
    FillCurveRows& c = point_context.fill_curves;
    write_fill_curves(kc, c.load_points, c.unload_points, c.load_sigma, c.load_strain,
                      c.unload_sigma, c.unload_strain);
    r->fill_curves_set = true;
    r->fill_curves_area = kc;
    return;
  }
  set_task_fill_curves(kc);
}

// Filled by position, and the first four members share one type, so a swapped pair would still
// compile. Only settlement is written; integrate_profile adds to it, so it must be zeroed
// beforehand.
struct ProfileSet {
  const DepthTable& depth;
  const DepthTable& total;
  const DepthTable& increment;
  const DepthTable& maximum;
  const Table<std::int32_t, depth_row_slots>& last_index;
  DepthTable& settlement;
};

// Slice by slice down the profile: the branch from the slice's total, its
// largest stress so far and its new stress; each slice's settlement is
// added to every depth point above it.
void integrate_profile(const ProfileSet& p, std::int32_t mode, std::int32_t step,
                       std::int32_t first_row, std::int32_t k, std::int32_t kc) {
  const std::int32_t last = last_depth_point(p.last_index);
  const bool below_area = k != 0;
  const float level = k > 0 ? task_model.rect_level[k] : (k < 0 ? task_model.circ_level[-k] : 0.0f);
  for (std::int32_t n = 1; n <= last; ++n) {
    // Slices above the area's level contribute nothing, yet their depth points still receive the
    // settlement of the slices below through the inner loop. With k = 0 no slice is skipped.
    if (below_area && p.depth[n] < level) continue;
    const std::int32_t row = column_values::row_of_slice(p.last_index, first_row, n);
    float sigma_new = p.total[n] + p.increment[n];
    if (sigma_new < 0.0f) sigma_new = 0.0f;
    float s = 0.0f;
    // With total 50 and maximum 80, an increment of 40 gives 90 and crosses from reloading into
    // virgin loading, while 20 gives 70 and stays on the reloading branch, as does any unloading.
    // If total and maximum are both 80, an increment of 10 is purely virgin.
    if (p.total[n] < p.maximum[n] && sigma_new > p.maximum[n])
      slice_settlement_reload_then_virgin(mode, step, row, n, k, kc, sigma_new, s);
    else if (sigma_new <= p.maximum[n])
      slice_settlement_reloading(mode, step, row, n, k, kc, sigma_new, s);
    else
      slice_settlement_virgin(mode, step, row, n, k, kc, sigma_new, s);
    for (std::int32_t m = 1; m <= n; ++m) p.settlement[m] += s;
  }
}

bool step_settles(std::int32_t step) {
  const std::int32_t kind = task_model.load_step_kind[step];
  return kind == 2 || kind == 4 || kind == 6;
}

// Slice values to depth-point values: each point gets the sum of its slice
// and all below.
void sum_from_bottom(DepthTable& settlement, std::int32_t last) {
  // Summing in place works only from the top down, since point n reads entries from n on that are
  // not yet overwritten: 1, 2, 3 becomes 6, 5, 3.
  for (std::int32_t n = 1; n <= last; ++n) {
    float sum = 0.0f;
    for (std::int32_t m = n; m <= last; ++m) sum += settlement[m];
    settlement[n] = sum;
  }
}

void add_to_total(DepthTable& total, const DepthTable& increment, DepthTable& maximum,
                  std::int32_t n) {
  total[n] += increment[n];
  // Uses the same floor as sigma_new in integrate_profile, so the next step starts from the stress
  // this one was settled for. Total 30 with increment -50 becomes 0, and the maximum stays.
  if (total[n] < 0.0f) total[n] = 0.0f;
  maximum[n] = std::max(maximum[n], total[n]);
}

}  // namespace

// Writes to the shared task_model, so points calculated in parallel must go through
// set_fill_curves instead.
void set_task_fill_curves(std::int32_t kc) {
  TaskModel& m = task_model;
  write_fill_curves(kc, m.layer_load_curve_points[0], m.layer_unload_curve_points[0], m.layer_load_sigma[0],
                    m.layer_load_strain[0], m.layer_unload_sigma[0], m.layer_unload_strain[0]);
}

void integrate_point_settlement(std::int32_t step, std::int32_t k, std::int32_t kc) {
  PointProfiles& p = point_context.profiles;
  p.settlement_step.fill(0.0f);
  p.settlement_step_col.fill(0.0f);
  std::int32_t first_row = 1;
  if (column_values::fill_in_use(kc)) {
    // Slice rows start at 0 to include the fill, whose curves must be in place before the
    // integration.
    first_row = 0;
    set_fill_curves(kc);
  }
  integrate_profile({p.depth, p.stress_total_b, p.stress_step_b, p.stress_max_b, p.last_depth_index,
                     p.settlement_step},
                    1, step, first_row, k, kc);
  if (task_model.soil_improvement != 1)
    integrate_profile({p.depth_col, p.stress_total_col, p.stress_step_col, p.stress_max_col,
                       p.last_depth_index_col, p.settlement_step_col},
                      2, step, 1, k, 0);
}

void accumulate_step_results(std::int32_t step) {
  PointProfiles& p = point_context.profiles;
  const bool settles = step_settles(step);
  const bool equations = task_model.method == 2;
  const std::int32_t last = last_depth_point(p.last_depth_index);
  // Steps of other kinds add no settlement but still advance stresses and maxima, which decide the
  // branch in later steps.
  if (!settles) p.settlement_step.fill(0.0f);
  // Only method 2 brings in values per slice; integrate_profile already leaves sums, and summing
  // those again would count the deeper slices repeatedly.
  if (equations) sum_from_bottom(p.settlement_step, last);
  for (std::int32_t n = 1; n <= last; ++n) {
    add_to_total(p.stress_total, p.stress_step, p.stress_max, n);
    add_to_total(p.stress_total_b, p.stress_step_b, p.stress_max_b, n);
    p.settlement_total[n] += p.settlement_step[n];
  }
  if (task_model.soil_improvement == 1) return;
  const std::int32_t last_col = last_depth_point(p.last_depth_index_col);
  if (!settles) p.settlement_step_col.fill(0.0f);
  if (equations) sum_from_bottom(p.settlement_step_col, last_col);
  for (std::int32_t n = 1; n <= last_col; ++n) {
    add_to_total(p.stress_total_col, p.stress_step_col, p.stress_max_col, n);
    p.settlement_total_col[n] += p.settlement_step_col[n];
  }
}
