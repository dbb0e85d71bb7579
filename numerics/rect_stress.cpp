#include "numerics/rect_stress.h"

#include <cmath>

#include "numerics/column_load_model.h"
#include "numerics/column_values.h"

void stress_below_rect_corner(float q, float z, std::int32_t sign, float a, float b, float& sigma) {
  sigma = 0.0f;
  const float load = q == 0.0f ? 0.001f : q;
  const float r = std::sqrt(a * a + b * b + z * z);
  const float ra = r * r - a * a;
  float rb = r * r - b * b;
  if (z <= 0.0f || ra <= 0.0f) return;
  // Below a long side at a small depth R² - b² can round to 0, which would
  // divide by zero; a² + z² is what it stands for.
  if (rb <= 0.0f) rb = a * a + z * z;
  sigma = static_cast<float>(sign) * load * 0.5f / 3.1415925f *
          (std::atan((a * b / z) / r) + a * b * z * (ra + rb) / (r * ra * rb));
}

void stress_rect_by_corners(std::int32_t area, std::int32_t step, std::int32_t k, std::int32_t kc,
                            float a, float b, float ac, float bc, std::int32_t area_sign,
                            std::int32_t column_sign) {
  const TaskModel& m = task_model;
  const float q = m.rect_load_v[area][step];
  if (q == 0.0f) return;
  const ColumnLoadShare& share = calc_work;
  const AreaLoad load = make_area_load(
      q, step, m.rect_level[area], m.soil_improvement == 2 && column_values::improved_flag(area) == 2,
      k == area || kc == area, m.rect_column_kind[area], m.rect_column_top[area],
      m.rect_column_bottom[area], area, share.soil_stiffness_share_rect[area],
      share.soil_stiffness_share_rect_unload[area], share.column_load_share_rect[area][step]);

  const auto at_level = [&](float p, float z) {
    float sigma = 0.0f;
    stress_below_rect_corner(p, z, area_sign, a, b, sigma);
    return sigma;
  };
  const auto at_bottom = [&](float p, float z) {
    float sigma = 0.0f;
    stress_below_rect_corner(p, z, column_sign, ac, bc, sigma);
    return sigma;
  };
  add_area_load_to_sets(load, at_level, at_bottom);
  if (m.soil_improvement != 1)
    add_area_load_to_column_profile(load.level, [&](float z) { return at_level(q, z); }, false);
}
