/*
 * Works out how far columns stiffen the soil, by area and layer row. Stage 0 of the factors comes
 * first, because the compressibility correction starts from its slot 1; the correction writes slot
 * 10, which the depth factor reads, and runs stage 1 itself. Depth factors and length averages
 * also read the depth table of the current point, so that point has to be set up before they are
 * called.
 */
#include "numerics/improvement_factors.h"

#include <algorithm>
#include <cmath>

#include "calculation/calc_work/point_context.h"
#include "calculation/column_areas.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"

using namespace column_values;

namespace {
constexpr float pi = 3.1415925f;

float radians(float degrees) { return degrees / 180.0f * pi; }

// Active earth pressure coefficient of the column material of row r.
float active_pressure_coefficient(std::int32_t a, std::int32_t r) {
  const float t = std::tan(radians(45.0f - column_friction(a, r) * 0.5f));
  return t * t;
}

// Basic improvement factor n0 at the area ratio x.
float basic_factor(float nu, float k_ac, float x) {
  // Without columns (x = 0) the factor is 1. For nu = 1/3 and x = 0.2, f is 1, and with k_ac =
  // 0.217 the factor is 0.2 * (1.5 / 0.217 - 1) + 1 = 2.18.
  const float f = priebe_f(nu, x);
  return x * ((f + 0.5f) / (f * k_ac) - 1.0f) + 1.0f;
}
}  // namespace

float priebe_f(float nu, float a) { return (1.0f - nu) * (1.0f - a) / (1.0f - 2.0f * nu + a); }

void priebe_improvement_factor(std::int32_t stage, std::int32_t a, std::int32_t r, float ratio) {
  if (a == 0) return;
  auto& slot = priebe_factors(a, r);
  const float nu = soil_poisson(a, r);
  const float k_ac = active_pressure_coefficient(a, r);
  const float e = edge_share(a);
  const float n = basic_factor(nu, k_ac, ratio);
  if (stage == 0) {
    slot[1] = n;
    slot[2] = (1.0f - nu) * 0.5f / k_ac;
    slot[3] = (1.0f - e) * slot[1] + e * slot[2];
  } else {
    // Slot 5 reduces the part of slot 2 above 1 in the proportion in which slot 4 reduces that of
    // slot 1, so stage 0 must have filled both. Slots 1, 2 and 4 at 2.2, 1.5 and 1.6 give 0.6 *
    // 0.5 / 1.2 + 1 = 1.25.
    slot[4] = n;
    // A row without column cross-section has no improvement to scale the
    // edge factor by.
    slot[5] =
        slot[1] == 1.0f ? 1.0f : (slot[4] - 1.0f) * (slot[2] - 1.0f) / (slot[1] - 1.0f) + 1.0f;
    slot[6] = (1.0f - e) * slot[4] + e * slot[5];
  }
}

void priebe_compressibility_correction(std::int32_t a, std::int32_t r, float ratio, float& ec,
                                       float& es, float& a1) {
  if (a == 0) return;
  ec = column_modulus(a, r, 1);
  es = soil_modulus(a, r, 1);
  const float target = ec / es;
  const float nu = soil_poisson(a, r);
  const float k_ac = active_pressure_coefficient(a, r);

  // Step the area ratio towards the one at which n0 reaches the modulus
  // ratio, halving the step at each change of direction.
  float x = ratio;
  // Slot 1 is taken as the factor at x = ratio, so stage 0 must have run with the same ratio.
  float n = priebe_factors(a, r)[1];
  // From ratio 0.2 the steps are 0.02 long: 0.22, 0.24, and if that overshoots, 0.01 back to 0.23.
  // The count of 200 ends a search that does not come within 0.001 of the target.
  float step = x / 10.0f;
  enum { none, up, down } last = none;
  std::int32_t count = 0;
  while (std::fabs(n - target) > 0.001f) {
    if (n < target) {
      if (last == down) step = step * 0.5f;
      last = up;
      x = x + step;
      n = basic_factor(nu, k_ac, x);
      ++count;
      if (count <= 200) continue;
    }
    if (n <= target) break;
    if (last == up) step = step * 0.5f;
    last = down;
    x = x - step;
    n = basic_factor(nu, k_ac, x);
    ++count;
    if (count > 200) break;
  }
  // The reciprocal of the ratio grows by 1 / x - 1: with ratio 0.2 and x = 0.8 it goes from 5 to
  // 5.25, and a1 is 0.1905.
  a1 = 1.0f / (1.0f / ratio + (1.0f / x - 1.0f));
  priebe_factors(a, r)[10] = a1;
  priebe_improvement_factor(1, a, r, a1);
}

void priebe_depth_factor(float z, std::int32_t a, std::int32_t step, std::int32_t r, float& fd) {
  const auto& depth = point_context.profiles.depth;
  const auto& stress_max = point_context.profiles.stress_max;
  const std::int32_t n = last_depth_point(point_context.profiles.last_depth_index);
  float sigma_v = 0.0f;
  bool found = false;
  for (std::int32_t j = 2; j <= n; ++j) {
    if (depth[j - 1] <= z && z <= depth[j]) {
      sigma_v = interpolate_linear(stress_max[j - 1], stress_max[j], depth[j - 1], depth[j], z);
      found = true;
      break;
    }
  }
  if (!found && n >= 1) {
    // Above depth point 1 the first slice is interpolated too, from the
    // surface; below the last point the stress there holds.
    if (z < depth[1] && depth[1] > depth[0]) {
      const float zz = std::max(z, depth[0]);
      sigma_v = interpolate_linear(stress_max[0], stress_max[1], depth[0], depth[1], zz);
    } else {
      sigma_v = stress_max[z < depth[1] ? 1 : n];
    }
  }

  fd = 1.0f;
  if (overburden(a) != 1) return;
  float p = 0.0f;
  for (std::int32_t s = 1; s <= step; ++s) {
    if (a > 0) {
      p += task_model.rect_load_v[a][s];
      if (task_model.rect_tri_load_v[a][s] != 0.0f) p += 0.5f * task_model.rect_tri_load_v[a][s];
    } else {
      p += task_model.circ_load_v[-a][s];
    }
  }
  // The quotient sigma_v / p_c below needs a pressure other than 0.
  if (p == 0.0f) p = 50.0f;
  const float a1 = priebe_factors(a, r)[10];
  const float nu = soil_poisson(a, r);
  const float f = priebe_f(nu, a1);
  const float k_ac = active_pressure_coefficient(a, r);
  const float k0c = 1.0f - std::sin(radians(column_friction(a, r)));
  // The divisor shares the load between columns and soil in the proportion (f + 0.5) / (k_ac * f).
  // With a1 = 0.2, f = 1 and k_ac = 0.217 it is 0.2 + 0.8 / 6.91 = 0.316, so p = 100 puts about
  // 317 on the columns.
  const float p_c = p / (a1 + (1.0f - a1) / ((f + 0.5f) / (k_ac * f)));
  // For a positive friction angle k0c is below 1, so the first term is negative and the factor
  // grows with sigma_v. At 40 degrees k0c is 0.357, and sigma_v / p_c = 0.1 gives 1 / (1 - 0.18) =
  // 1.22.
  fd = 1.0f / (((k0c - 1.0f) / k0c) * sigma_v / p_c + 1.0f);
  if (fd < 1.0f) fd = 1.0f;
}

void apply_priebe_depth_factor(std::int32_t a, std::int32_t step, const float* /*levels*/,
                               float z_w) {
  if (a == 0) return;
  const float z_top = column_top(a);
  const float z_bot = column_bottom(a);
  float z_t = z_top;
  const std::int32_t last_row = last_layer_row();
  const PointProfiles& p = point_context.profiles;
  for (std::int32_t r = 0; r <= last_row; ++r) {
    float z_b = p.depth[p.last_depth_index[r]];
    if (z_b < z_top) continue;
    // Rows below the column have both ends at z_bot and so get the factor found there.
    z_b = std::min(z_b, z_bot);
    float fd = 1.0f;
    // A row cut by the groundwater level is taken in two parts, each at its own middle, weighted
    // by thickness: from 2 to 6 with water at 3 the parts count 1/4 and 3/4.
    if (z_t < z_w && z_w < z_b) {
      float f1 = 1.0f;
      float f2 = 1.0f;
      priebe_depth_factor((z_t + z_w) / 2.0f, a, step, r, f1);
      priebe_depth_factor((z_w + z_b) / 2.0f, a, step, r, f2);
      fd = (f1 * (z_w - z_t) + f2 * (z_b - z_w)) / (z_b - z_t);
    } else {
      priebe_depth_factor((z_t + z_b) / 2.0f, a, step, r, fd);
    }
    depth_factor(a, step, r) = fd;
    z_t = z_b;
  }
}

void average_over_column_length(std::int32_t a, float area, float& ec_load, float& ec_unload,
                                float& es_load, float& es_unload, float& ac, float& as) {
  if (a == 0) return;
  const PointProfiles& p = point_context.profiles;
  const auto& depth = p.depth;
  const std::int32_t n = last_depth_point(p.last_depth_index);
  const float z_top = column_top(a);
  const float z_bot = column_bottom(a);
  float sum_d = 0.0f, sum_ac = 0.0f, sum_ecl = 0.0f, sum_ecu = 0.0f, sum_esl = 0.0f, sum_esu = 0.0f;
  const auto add_row = [&](std::int32_t r, float d) {
    float ac_r = 0.0f;
    float as_r = 0.0f;
    compute_column_and_soil_area(a, r, ac_r, as_r);
    sum_d += d;
    sum_ac += ac_r * d;
    sum_ecl += column_modulus(a, r, 1) * d;
    sum_ecu += column_modulus(a, r, 2) * d;
    sum_esl += soil_modulus(a, r, 1) * d;
    sum_esu += soil_modulus(a, r, 2) * d;
  };
  // Slices that reach past an end of the column are left out entirely; the means divide by the
  // thickness actually counted.
  for (std::int32_t j = 1; j <= n; ++j) {
    if (z_top <= depth[j - 1] && depth[j] <= z_bot)
      add_row(row_of_slice(p.last_depth_index, 0, j), depth[j] - depth[j - 1]);
  }
  if (sum_d == 0.0f && n >= 1) {
    // No whole slice within the column length: the row at the column top
    // stands for the column.
    std::int32_t j = 1;
    while (j < n && depth[j] < z_top) ++j;
    add_row(row_of_slice(p.last_depth_index, 0, j), 1.0f);
  }
  if (sum_d == 0.0f) {
    ec_load = ec_unload = es_load = es_unload = ac = 0.0f;
    as = area;
    return;
  }
  ac = sum_ac / sum_d;
  ec_load = sum_ecl / sum_d;
  ec_unload = sum_ecu / sum_d;
  es_load = sum_esl / sum_d;
  es_unload = sum_esu / sum_d;
  as = area - ac;
}

void get_column_soil_moduli(std::int32_t a, std::int32_t r, float q, float& e, float& nu) {
  // Circles and area 0 leave e and nu as the caller set them.
  if (a <= 0) return;
  float ac = 0.0f;
  float as = 0.0f;
  compute_column_and_soil_area(a, r, ac, as);
  const std::int32_t kind = q < 0.0f ? 2 : 1;
  const float ec = column_modulus(a, r, kind);
  const float es = soil_modulus(a, r, kind);
  const float nu_s = soil_poisson(a, r);
  if (!(ac + as > 0.0f)) {
    // A field without area has no columns to weigh in.
    e = es;
    nu = nu_s;
    return;
  }
  e = (ac * ec + as * es) / (ac + as);
  nu = (ac * column_poisson(a, r) + as * nu_s) / (ac + as);
}
