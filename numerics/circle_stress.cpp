#include "numerics/circle_stress.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/messages.h"
#include "numerics/column_load_model.h"

namespace {

inline constexpr float pi_circle = 3.141593f;
inline constexpr float pi = 3.1415925f;
inline constexpr float half_pi = 1.5707963f;
inline constexpr std::int32_t romberg_max_level = 7;
inline constexpr std::array<std::int32_t, romberg_max_level + 1> romberg_interval_counts{
    4, 8, 16, 32, 64, 128, 256, 512};
inline constexpr std::int32_t circle_levels = 3;

// (R/rho)² - sin² t, 0 where the ray misses the circle.
float ray_radicand(float t, float r, float rho) {
  const float ratio = r / rho;
  const float s = std::sin(t);
  const float v = ratio * ratio - s * s;
  return v < 0.0f ? 0.0f : v;
}

float inverse_cubed_length(float w) { return 1.0f / (std::sqrt(w) * w); }

}  // namespace

float romberg_integrate(RombergIntegrand f, float a, float b, std::int32_t levels, float p1,
                        float p2, float p3, float p4) {
  // An empty interval (the outside integrals of a circle of no radius)
  // would make every extrapolation factor 0/0.
  if (a == b) return 0.0f;
  const std::int32_t last = std::clamp(levels, 0, romberg_max_level);
  std::array<float, romberg_max_level + 1> h{};
  std::array<std::array<float, romberg_max_level + 1>, romberg_max_level + 1> t{};
  for (std::int32_t k = 0; k <= last; ++k) {
    const std::int32_t n = romberg_interval_counts[k];
    h[k] = (b - a) / static_cast<float>(n);
    float s = 0.0f;
    for (std::int32_t i = 1; i <= n - 1; ++i) s += f(a + static_cast<float>(i) * h[k], p1, p2, p3, p4);
    t[k][0] = (s + s + f(a, p1, p2, p3, p4) + f(b, p1, p2, p3, p4)) * h[k] * 0.5f;
  }
  for (std::int32_t j = 1; j <= last; ++j) {
    for (std::int32_t k = 0; k <= last - j; ++k) {
      const float hk = h[k] * h[k];
      const float hn = h[k + 1] * h[k + 1];
      t[k][j] = t[k][j - 1] + hk / (hk - hn) * (t[k + 1][j - 1] - t[k][j - 1]);
    }
  }
  return t[0][last];
}

float integrand_circle_inside(float t, float, float z, float r, float rho) {
  const float ray = rho * (std::cos(t) + std::sqrt(ray_radicand(t, r, rho)));
  const float w = z * z + ray * ray;
  return 0.33333334f / (z * z * z) - 0.33333334f / (std::sqrt(w) * w);
}

float integrand_circle_edge(float t, float, float z, float r, float) {
  const float c = std::cos(t);
  return inverse_cubed_length(z * z + r * r * 4.0f * (c * c));
}

float integrand_circle_outside_a(float t, float, float z, float r, float rho) {
  const float ray = std::cos(t) - std::sqrt(ray_radicand(t, r, rho));
  return inverse_cubed_length(z * z + rho * rho * (ray * ray));
}

float integrand_circle_outside_b(float t, float, float z, float r, float rho) {
  const float ray = std::cos(t) + std::sqrt(ray_radicand(t, r, rho));
  return inverse_cubed_length(z * z + rho * rho * (ray * ray));
}

float circle_stress_on_axis(float q, float z, float r) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float c = std::cos(std::atan(r / z));
  return q * (1.0f - c * c * c);
}

float circle_stress_on_edge(float q, float z, float r) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float i = romberg_integrate(integrand_circle_edge, 0.0f, half_pi, circle_levels, q, z, r, 0.0f);
  return q * (0.5f - i * (z * z * z) / pi);
}

float circle_stress_inside(float q, float z, float r, float rho) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float i =
      romberg_integrate(integrand_circle_inside, 0.0f, pi_circle, circle_levels, q, z, r, rho);
  return q * 3.0f * (z * z * z) / pi_circle * i;
}

float circle_stress_outside(float q, float z, float r, float rho) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float sin_alpha = r / rho;
  const float cos_alpha = std::sqrt(1.0f - sin_alpha * sin_alpha);
  const float alpha = std::atan(sin_alpha / cos_alpha);
  const float near =
      romberg_integrate(integrand_circle_outside_a, 0.0f, alpha, circle_levels, 0.0f, z, r, rho);
  const float far =
      romberg_integrate(integrand_circle_outside_b, 0.0f, alpha, circle_levels, 0.0f, z, r, rho);
  return q * (z * z * z) / pi_circle * (near - far);
}

float circle_influence_value(float x, float y, float r, float q, float z, float xc, float yc) {
  const float dx = x - xc;
  const float dy = y - yc;
  const float rho = std::sqrt(dx * dx + dy * dy);
  if (std::fabs(rho) < 0.0001f) return circle_stress_on_axis(q, z, r);
  if (std::fabs(rho - r) < 0.0001f) return circle_stress_on_edge(q, z, r);
  if (rho < r) return circle_stress_inside(q, z, r, rho);
  if (rho > r) return circle_stress_outside(q, z, r, rho);
  // Only an undefined coordinate gets here; no stress is added for it.
  show_error_message(5047);
  program_state.error_state = 1;
  return 0.0f;
}

void compute_stresses_from_circles(std::int32_t m, std::int32_t step, float x, float y,
                                   std::int32_t k, std::int32_t kc) {
  const TaskModel& t = task_model;
  const float q = t.circ_load_v[m][step];
  if (q == 0.0f) return;
  const ColumnLoadShare& share = calc_work;
  const AreaLoad load = make_area_load(
      q, step, t.circ_level[m], t.soil_improvement == 2 && t.circ_improved[m] == 2,
      k == -m || kc == -m, t.circ_column_kind[m], t.circ_column_top[m], t.circ_column_bottom[m],
      max_rect_slots + m, share.soil_stiffness_share_circ[m],
      share.soil_stiffness_share_circ_unload[m], share.column_load_share_circ[m][step]);

  const float xc = t.circ_center_x[m];
  const float yc = t.circ_center_y[m];
  // An improved circle spreads every load over its column field.
  const float radius = load.improved ? calc_work.column_field_radius[m] : t.circ_radius[m];
  const auto term = [&](float p, float z, float r) {
    return z > 0.0f ? circle_influence_value(x, y, r, p, z, xc, yc) : 0.0f;
  };
  const auto at_level = [&](float p, float z) { return term(p, z, radius); };
  add_area_load_to_sets(load, at_level, at_level);
  if (t.soil_improvement != 1)
    add_area_load_to_column_profile(
        load.level, [&](float z) { return term(q, z, t.circ_radius[m]); }, true);
}
