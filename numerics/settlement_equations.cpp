/*
 * Adds the stress and settlement caused by one corner rectangle to the slices below the current
 * point. JT3800SGl walks the profiles in point_context, picks the elastic constants of a slice by
 * layer, column fill and load sign, and takes its settlement as the difference of two
 * steinbrenner_coefficient values. The results go into running totals, so signed corner rectangles
 * superpose over successive calls. Unless soil_improvement is 1, a second walk treats the column
 * profile.
 */
#include "numerics/settlement_equations.h"

#include <cmath>

#include "calculation/calc_work/point_context.h"
#include "kit/fatal_error.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"
#include "numerics/improvement_factors.h"
#include "numerics/rect_stress.h"
#include "task/task_data/task_model.h"

namespace {
constexpr float pi = 3.1415925f;
constexpr float stress_limit = 1e11f;
const char* const box_title = "Fehler in Routine JT3800SGl";

// Modulus and Poisson's ratio of layer row L (0: the fill of column field
// kc) for a load of sign q.
void row_moduli(std::int32_t layer, std::int32_t kc, float q, float& e, float& nu) {
  // Row 0 with kc 0 leaves e and nu untouched. JT3800SGl presets both to 0, so that case ends in
  // its checks. A negative kc names a circular field: -3 reads entry 3.
  if (layer == 0) {
    if (kc > 0) {
      e = q > 0.0f ? task_model.rect_fill_modulus_load[kc]
                   : task_model.rect_fill_modulus_unload[kc];
      nu = task_model.rect_fill_poisson[kc];
    } else if (kc < 0) {
      e = q > 0.0f ? task_model.circ_fill_modulus_load[-kc]
                   : task_model.circ_fill_modulus_unload[-kc];
      nu = task_model.circ_fill_poisson[-kc];
    }
    return;
  }
  e = q > 0.0f ? task_model.layer_modulus_load[layer] : task_model.layer_modulus_unload[layer];
  nu = task_model.layer_poisson[layer];
}

}  // namespace

using column_values::row_of_slice;

// At z = 0, r equals d, both lambdas become 1 and their logarithms 0, so the settlement counts
// from the loaded level.
float steinbrenner_coefficient(float q, float nu, float e, float a, float b, float z) {
  const float r = std::sqrt(a * a + b * b + z * z);
  const float d = std::sqrt(a * a + b * b);
  float lambda1 = 1.0f;
  if (a > 0.0f) lambda1 = ((b + d) * std::sqrt(a * a + z * z) / a) / (b + r);
  float lambda2 = 1.0f;
  if (b > 0.0f) lambda2 = ((a + d) * std::sqrt(b * b + z * z) / b) / (a + r);
  float s = (q * (1.0f - nu * nu) * (a * std::log(lambda1) + b * std::log(lambda2)) / pi) / e;
  // The arctangent divides by z, so z = 0 must skip it. For nu = 0.5 the factor 1 - 0.5 - 2 * 0.25
  // is 0 and only the logarithms remain.
  if (z > 0.0f)
    s = s + (q * ((1.0f - nu) - 2.0f * (nu * nu)) * z * std::atan((a * b / z) / r) * 0.5f / pi) / e;
  return s;
}

void JT3800SGl(std::int32_t area, std::int32_t step, std::int32_t /*k*/, std::int32_t kc, float a,
               float b, float /*ac*/, float /*bc*/, std::int32_t area_sign,
               std::int32_t /*column_sign*/) {
  const float q = task_model.rect_load_v[area][step];
  // stress_below_rect_corner replaces a load of exactly 0 by 0.001, so an unloaded step has to
  // leave before it.
  if (q == 0.0f) return;
  const float level = task_model.rect_level[area];
  // The column pass hands in area_sign 0, which turns the added terms into 0 while the checks
  // still run.
  const float sign = static_cast<float>(area_sign);
  // With soil improvement switched off an area marked as improved is a
  // plain load area.
  const bool improved = task_model.soil_improvement == 2 && column_values::improved_flag(area) == 2;
  PointProfiles& p = point_context.profiles;

  const std::int32_t n = last_depth_point(p.last_depth_index);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(p.depth[i] > level)) continue;
    float e = 0.0f;
    float nu = 0.0f;
    const std::int32_t layer = row_of_slice(p.last_depth_index, kc != 0 ? 0 : 1, i);
    row_moduli(layer, kc, q, e, nu);
    // Only a slice wholly within the column length qualifies: with a column from 2 m to 8 m, a
    // slice from 7.5 m to 8.5 m keeps the values of row_moduli. The modulus check follows so that
    // it covers this result too.
    if (kc > 0 && task_model.rect_column_top[kc] <= p.depth[i - 1] &&
        p.depth[i] <= task_model.rect_column_bottom[kc])
      get_column_soil_moduli(kc, layer, q, e, nu);
    // A modulus of 0 would make the settlement infinite.
    if (!(e > 0.0f) || e > stress_limit) throw FatalError(box_title, "Elast.Modul falsch");
    float sigma = 0.0f;
    float ds = 0.0f;
    if (!improved) {
      stress_below_rect_corner(q, slice_middle(p.depth, i) - level, area_sign, a, b, sigma);
      // With the level at 1 m and a slice from 2 m to 3 m, ds is the settlement down to z = 2
      // minus that down to z = 1, both with this slice's moduli, so layers of different stiffness
      // add up.
      const float s_top = sign * steinbrenner_coefficient(q, nu, e, a, b, p.depth[i - 1] - level);
      const float s_bottom = sign * steinbrenner_coefficient(q, nu, e, a, b, p.depth[i] - level);
      ds = s_bottom - s_top;
    }
    p.settlement_step[i] += ds;
    p.stress_step[i] += sigma;
    p.stress_step_b[i] += sigma;
    if (p.stress_step[i] > stress_limit || p.stress_step_b[i] > stress_limit)
      throw FatalError(box_title, "Spannungen in den Streifen falsch");
  }

  if (task_model.soil_improvement == 1) return;
  const std::int32_t n_col = last_depth_point(p.last_depth_index_col);
  for (std::int32_t i = 1; i <= n_col; ++i) {
    if (!(p.depth_col[i] > level)) continue;
    float e = 0.0f;
    float nu = 0.0f;
    row_moduli(row_of_slice(p.last_depth_index_col, 1, i), kc, q, e, nu);
    const float z = slice_middle(p.depth_col, i) - level;
    const float r2 = a * a + b * b + z * z;
    // These are the conditions of rect_corner_bracket; a slice that fails them gets no settlement
    // either and skips the check of its moduli.
    if (!(z > 0.0f && r2 - a * a > 0.0f)) continue;
    float sigma = 0.0f;
    stress_below_rect_corner(q, z, area_sign, a, b, sigma);
    if (nu == 0.0f || e == 0.0f)
      throw FatalError(box_title, "Querdehnungszahl oder Ealst.Modul gleich Null");
    const float ds = sign * (steinbrenner_coefficient(q, nu, e, a, b, p.depth_col[i] - level) -
                             steinbrenner_coefficient(q, nu, e, a, b, p.depth_col[i - 1] - level));
    p.settlement_step_col[i] += ds;
    p.stress_step_col[i] += sigma;
  }
}
