/*
 * Turns a change of stress in one depth slice into settlement. Each of the three slice routines
 * builds a Slice from the point's profiles, takes the strain at the start and end stress and
 * scales the difference by the slice thickness. The strain comes from the layer's stress-strain
 * points or, for a soil slice wholly within the columns' depth, from one modulus averaged over
 * column and soil area. Worker threads read their own fill curves and only note factors to be
 * defaulted, so the shared tables are not written here while points run.
 */
#include "numerics/compression_curve.h"

#include <algorithm>
#include <cmath>

#include "calculation/calc_work/point_context.h"
#include "calculation/column_areas.h"
#include "numerics/column_values.h"
#include "task/task_data/task_model.h"

using namespace column_values;

namespace {
// Points count from 1, and neighbouring stresses must differ because their difference is the
// divisor. With stresses 0, 100, 200 and strains 0, 1, 1.5, a sigma of 300 extends the last
// segment: 0.5 / 100 * (300 - 100) + 1 = 2.
void interpolate_branch(const Table<float, curve_slots>& sig, const Table<float, curve_slots>& eps,
                        std::int32_t n, float sigma, float& strain) {
  if (n < 2) {
    strain = 0.0f;  // a branch without a segment has no slope to follow
    return;
  }
  if (sigma < 0.0f) sigma = 0.0f;
  // Stays the choice when no segment encloses sigma; a sigma exactly on an inner point takes the
  // segment before it.
  std::int32_t j = n - 1;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    if (sig[i] <= sigma && sigma <= sig[i + 1]) {
      j = i;
      break;
    }
  }
  strain = (eps[j + 1] - eps[j]) / (sig[j + 1] - sig[j]) * (sigma - sig[j]) + eps[j];
}

// The slice as the three routines see it.
struct Slice {
  std::int32_t step, layer, kc;
  float sigma_old, sigma_max, geostatic, thickness;
  bool column_zone;
  std::int32_t improved;
  float ac, as;
  float depth_at_bottom = 0.0f;

  Slice(std::int32_t mode, std::int32_t step_, std::int32_t layer_, std::int32_t k,
        std::int32_t kc_)
      : step(step_), layer(layer_), kc(kc_), column_zone(false), improved(0), ac(0.0f), as(0.0f) {
    const bool soil = mode == 1;
    const PointProfiles& p = point_context.profiles;
    const auto& depth = soil ? p.depth : p.depth_col;
    sigma_old = soil ? p.stress_total_b[k] : p.stress_total_col[k];
    sigma_max = soil ? p.stress_max_b[k] : p.stress_max_col[k];
    geostatic = soil ? p.geostatic_stress_b[k] : p.geostatic_stress_col[k];
    thickness = depth[k] - depth[k - 1];
    // kc is tested first because 0 names no field, yet the lookups would read it as a circle
    // index. A slice reaching past the column top or bottom keeps the layer curves.
    if (soil && kc != 0 && column_top(kc) <= depth[k - 1] && depth[k] <= column_bottom(kc) &&
        has_columns(kc)) {
      column_zone = true;
      compute_column_and_soil_area(kc, layer, ac, as);
      const std::int32_t kind = task_model.load_step_kind[step];
      improved = column_kind(kc) == 2 && overburden(kc) == 1 && kind != 3 && kind != 4 ? 1 : 0;
      depth_at_bottom = depth[k];
    }
  }

  // Strain on the loading (kind 1) or un-/reloading (kind 2) branch.
  float strain(std::int32_t kind, float sigma) const {
    float eps = 0.0f;
    if (column_zone)
      strain_from_composite_modulus(kc, step, layer, kind, improved, depth_at_bottom, sigma, ac, as,
                                    eps);
    else if (kind == 1)
      interpolate_loading_curve(layer, sigma, eps);
    else
      interpolate_unloading_curve(layer, sigma, eps);
    return eps;
  }

  // Strain is in percent, hence the 100: from 0.4 to 0.6 percent over 2 m gives 0.004 m.
  float settlement(std::int32_t kind, float from, float to) const {
    return (strain(kind, to) - strain(kind, from)) * thickness / 100.0f;
  }

  // The limit is a ratio: 1.05 with a reference of 100 catches changes below about 5. A ratio of 1
  // or less catches nothing.
  bool hardly_changes(float sigma_new, float reference) const {
    const float r = task_model.limit_stress_ratio;
    return std::fabs(sigma_new - sigma_old) < (r - 1.0f) * std::fabs(reference);
  }
};
}  // namespace

// Row 0, the fill, is the point's own on a worker thread.
void interpolate_loading_curve(std::int32_t layer, float sigma, float& strain) {
  if (layer == 0 && point_context.recording) {
    const FillCurveRows& c = point_context.fill_curves;
    interpolate_branch(c.load_sigma, c.load_strain, c.load_points, sigma, strain);
    return;
  }
  interpolate_branch(task_model.layer_load_sigma[layer], task_model.layer_load_strain[layer],
                     task_model.layer_load_curve_points[layer], sigma, strain);
}

void interpolate_unloading_curve(std::int32_t layer, float sigma, float& strain) {
  if (layer == 0 && point_context.recording) {
    const FillCurveRows& c = point_context.fill_curves;
    interpolate_branch(c.unload_sigma, c.unload_strain, c.unload_points, sigma, strain);
    return;
  }
  interpolate_branch(task_model.layer_unload_sigma[layer], task_model.layer_unload_strain[layer],
                     task_model.layer_unload_curve_points[layer], sigma, strain);
}

void slice_settlement_virgin(std::int32_t mode, std::int32_t step, std::int32_t layer,
                             std::int32_t k, std::int32_t /*area*/, std::int32_t kc,
                             float sigma_new, float& s) {
  const Slice slice(mode, step, layer, k, kc);
  s = slice.settlement(1, slice.sigma_old, sigma_new);
  if (slice.hardly_changes(sigma_new, slice.geostatic)) s = ignored_slice_settlement;
}

void slice_settlement_reloading(std::int32_t mode, std::int32_t step, std::int32_t layer,
                                std::int32_t k, std::int32_t /*area*/, std::int32_t kc,
                                float sigma_new, float& s) {
  const Slice slice(mode, step, layer, k, kc);
  s = 0.0f;
  // Such a tiny change gives exactly 0, not the ignored settlement; the negated test also catches
  // a NaN stress.
  if (!(std::fabs(slice.sigma_old - sigma_new) > 0.001f)) return;
  s = slice.settlement(2, slice.sigma_old, sigma_new);
  if (slice.hardly_changes(sigma_new, slice.geostatic)) s = ignored_slice_settlement;
}

// Follows the reloading branch up to the largest earlier stress, then the loading branch from
// there to sigma_new.
void slice_settlement_reload_then_virgin(std::int32_t mode, std::int32_t step, std::int32_t layer,
                                         std::int32_t k, std::int32_t /*area*/, std::int32_t kc,
                                         float sigma_new, float& s) {
  const Slice slice(mode, step, layer, k, kc);
  s = slice.settlement(2, slice.sigma_old, slice.sigma_max);
  // Replaces only the reloading part; the loading part is still added, whereas the later test
  // against the geostatic stress replaces the whole sum.
  if (slice.hardly_changes(sigma_new, slice.sigma_old)) s = ignored_slice_settlement;
  s = s + slice.settlement(1, slice.sigma_max, sigma_new);
  if (slice.hardly_changes(sigma_new, slice.geostatic)) s = ignored_slice_settlement;
}

void strain_from_composite_modulus(std::int32_t kc, std::int32_t step, std::int32_t row,
                                   std::int32_t kind, std::int32_t improved, float /*depth*/,
                                   float sigma, float ac, float as, float& strain) {
  if (kc == 0) return;
  float ec = column_modulus(kc, row, kind);
  float es = soil_modulus(kc, row, kind);
  // With equal moduli the areas cancel out, so the composite modulus is the column's alone.
  if (column_kind(kc) == 3) es = ec;
  if (improved == 1) improved_slice_modulus(kc, step, row, ac, as, ec, es);
  // With ac 1, as 4, ec 60000 and es 10000 the composite modulus is 20000, so a sigma of 100 gives
  // 0.5 percent.
  strain = sigma * (ac + as) / (ac * ec + as * es) * 100.0f;
}

namespace {

// A factor never set counts as 1 and is kept as 1. On a worker thread the
// shared table stays untouched while the points run: the entry is noted
// (once for the slices after one another) and set afterwards.
float factor_or_one(float& factor) {
  if (factor != 0.0f) return factor;
  if (PointRecording* r = point_context.recording) {
    auto& noted = r->defaulted_factors;
    // One call of improved_slice_modulus notes at most three factors, so the last three entries
    // reveal a repeat from the slice before; entries are compared by address.
    const auto recent = noted.end() - std::min<std::ptrdiff_t>(std::ssize(noted), 3);
    if (std::find(recent, noted.end(), &factor) == noted.end()) noted.push_back(&factor);
    return 1.0f;
  }
  factor = 1.0f;
  return factor;
}

}  // namespace

// Solves the area-weighted mean for ec, so ac must not be 0. With es 10, ac 1, as 4 and n * fd =
// 2, ec is (100 - 40) / 1 = 60, and (60 + 4 * 10) / 5 gives back 20.
void improved_slice_modulus(std::int32_t kc, std::int32_t step, std::int32_t row, float ac,
                            float as, float& ec, float es) {
  auto& factors = priebe_factors(kc, row);
  float& fd_entry = depth_factor(kc, step, row);
  const float n = factor_or_one(factors[6]);
  const float m = factor_or_one(factors[9]);
  const float fd = factor_or_one(fd_entry);
  ec = (es * n * fd * (ac + as) - es * as) / ac;
  // The cap replaces the product n * fd, not ec itself: n 2, fd 1.5 and m 2.5 give a composite
  // modulus of 2.5 es instead of 3 es.
  if (n * fd > m) ec = (es * m * (ac + as) - es * as) / ac;
}
