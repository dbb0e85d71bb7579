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

void stress_below_rect_corner(float q, float z, std::int32_t sign, float a, float b, float& sigma) {
  float bracket = 0.0f;
  sigma = rect_corner_bracket(a, b, z, bracket) ? rect_corner_stress(q, sign, bracket) : 0.0f;
}

namespace {

// rect_corner_factor of the last load asked for, with the sign fixed.
struct KeptLoadFactor {
  std::int32_t sign;
  std::uint32_t load = 0;
  float factor = rect_corner_factor(0.0f, sign);

  float of(float q) {
    const std::uint32_t key = key_bits(q);
    if (key != load) {
      load = key;
      factor = rect_corner_factor(q, sign);
    }
    return factor;
  }
};

}  // namespace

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
  // slices: the brackets are kept per slice, and the factor of the last load
  // (without improvement every slice takes the area's own load).
  const RectCornerSlots slots = rect_term_slots(area, corner);
  KeptLoadFactor level_factor{area_sign};
  KeptLoadFactor bottom_factor{column_sign};
  const auto at_level = [&](float p, float z, std::int32_t i) {
    const RectTermSlot& kept = kept_rect_corner_slot(slots.level[i], z, a, b);
    return kept.has_stress ? level_factor.of(p) * kept.bracket : 0.0f;
  };
  const auto at_bottom = [&](float p, float z, std::int32_t i) {
    const RectTermSlot& kept = kept_rect_corner_slot(slots.bottom[i], z, ac, bc);
    return kept.has_stress ? bottom_factor.of(p) * kept.bracket : 0.0f;
  };
  add_area_load_to_sets(load, at_level, at_bottom);
  // The column profile has the depths of the sets, so it meets their keys.
  if (m.soil_improvement != 1)
    add_area_load_to_column_profile(
        load.level, [&](float z, std::int32_t i) { return at_level(q, z, i); }, false);
}
