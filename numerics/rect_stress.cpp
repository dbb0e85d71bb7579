#include "numerics/rect_stress.h"

#include <cmath>

#include "numerics/column_load_model.h"
#include "numerics/column_values.h"

bool rect_corner_bracket(float a, float b, float z, float& bracket) {
  const float r = std::sqrt(a * a + b * b + z * z);
  const float ra = r * r - a * a;
  float rb = r * r - b * b;
  if (z <= 0.0f || ra <= 0.0f) return false;
  // Below a long side at a small depth R² - b² can round to 0, which would
  // divide by zero; a² + z² is what it stands for.
  if (rb <= 0.0f) rb = a * a + z * z;
  bracket = std::atan((a * b / z) / r) + a * b * z * (ra + rb) / (r * ra * rb);
  return true;
}

float rect_corner_stress(float q, std::int32_t sign, float bracket) {
  const float load = q == 0.0f ? 0.001f : q;
  return static_cast<float>(sign) * load * 0.5f / 3.1415925f * bracket;
}

void stress_below_rect_corner(float q, float z, std::int32_t sign, float a, float b, float& sigma) {
  float bracket = 0.0f;
  sigma = rect_corner_bracket(a, b, z, bracket) ? rect_corner_stress(q, sign, bracket) : 0.0f;
}

float kept_rect_corner_stress(RectTermSlot& slot, float q, float z, std::int32_t sign, float a,
                              float b) {
  const std::uint32_t ka = key_bits(a);
  const std::uint32_t kb = key_bits(b);
  const std::uint32_t kz = key_bits(z);
  if (slot.a != ka || slot.b != kb || slot.z != kz) {
    slot.a = ka;
    slot.b = kb;
    slot.z = kz;
    slot.has_stress = rect_corner_bracket(a, b, z, slot.bracket);
  }
  return slot.has_stress ? rect_corner_stress(q, sign, slot.bracket) : 0.0f;
}

void stress_rect_by_corners(std::int32_t area, std::int32_t corner, std::int32_t step,
                            std::int32_t k, std::int32_t kc, float a, float b, float ac, float bc,
                            std::int32_t area_sign, std::int32_t column_sign) {
  const TaskModel& m = task_model;
  const float q = m.rect_load_v[area][step];
  if (q == 0.0f) return;
  const ColumnLoadShare& share = calc_work;
  const AreaLoad load = make_area_load(
      q, step, m.rect_level[area], m.soil_improvement == 2 && column_values::improved_flag(area) == 2,
      k == area || kc == area, m.rect_column_kind[area], m.rect_column_top[area],
      m.rect_column_bottom[area], area, share.soil_stiffness_share_rect[area],
      share.soil_stiffness_share_rect_unload[area], share.column_load_share_rect[area][step]);

  // Every step of the point evaluates the same corner rectangles at the same
  // slices: the brackets are kept per slice.
  const RectCornerSlots slots = rect_term_slots(area, corner);
  const auto at_level = [&](float p, float z, std::int32_t i) {
    return kept_rect_corner_stress(slots.level[i], p, z, area_sign, a, b);
  };
  const auto at_bottom = [&](float p, float z, std::int32_t i) {
    return kept_rect_corner_stress(slots.bottom[i], p, z, column_sign, ac, bc);
  };
  add_area_load_to_sets(load, at_level, at_bottom);
  // The column profile has the depths of the sets, so it meets their keys.
  if (m.soil_improvement != 1)
    add_area_load_to_column_profile(
        load.level, [&](float z, std::int32_t i) { return at_level(q, z, i); }, false);
}
