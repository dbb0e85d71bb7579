#include "numerics/rect_stress.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void refresh_rect_corner_slice(RectTermRow& row, std::int32_t i, float z, float a, float b) {
  row.a[i] = key_bits(a);
  row.b[i] = key_bits(b);
  row.z[i] = key_bits(z);
  row.has_stress[i] = rect_corner_bracket(a, b, z, row.bracket[i]) ? ~std::uint32_t{0} : 0;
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

// The walk of add_area_load_to_sets for an area without improvement: the
// stress factor * bracket of every slice below `level` added to sets A and
// B. SSE2 takes four slices at a time with the operations of the scalar
// walk, so every lane rounds as it does; a slice whose key is not kept is
// computed on its own first.
void add_own_load_to_sets(RectTermRow& row, float level, float factor, float a, float b) {
  PointProfiles& p = point_context.profiles;
  const std::int32_t n = last_depth_point(p.last_depth_index);
  const float* depth = p.depth.data();
  float* set_a = p.stress_step.data();
  float* set_b = p.stress_step_b.data();
  std::int32_t i = 1;
#if defined(__SSE2__)
  const __m128 level4 = _mm_set1_ps(level);
  const __m128 half4 = _mm_set1_ps(0.5f);
  const __m128 factor4 = _mm_set1_ps(factor);
  const __m128i a4 = _mm_set1_epi32(static_cast<std::int32_t>(key_bits(a)));
  const __m128i b4 = _mm_set1_epi32(static_cast<std::int32_t>(key_bits(b)));
  const auto load_keys = [](const std::array<std::uint32_t, term_slices>& keys, std::int32_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys.data() + at));
  };
  for (; i + 3 <= n; i += 4) {
    const __m128 d = _mm_loadu_ps(depth + i);
    const __m128 below = _mm_cmpgt_ps(d, level4);
    const int below_lanes = _mm_movemask_ps(below);
    if (below_lanes == 0) continue;
    const __m128 width = _mm_sub_ps(d, _mm_loadu_ps(depth + i - 1));
    const __m128 z = _mm_sub_ps(_mm_sub_ps(d, _mm_mul_ps(width, half4)), level4);
    const __m128i same_a = _mm_cmpeq_epi32(load_keys(row.a, i), a4);
    const __m128i same_b = _mm_cmpeq_epi32(load_keys(row.b, i), b4);
    const __m128i same_z = _mm_cmpeq_epi32(load_keys(row.z, i), _mm_castps_si128(z));
    const __m128i kept = _mm_and_si128(_mm_and_si128(same_a, same_b), same_z);
    const int missing = below_lanes & ~_mm_movemask_ps(_mm_castsi128_ps(kept));
    if (missing != 0) {
      alignas(16) float zs[4];
      _mm_store_ps(zs, z);
      for (std::int32_t lane = 0; lane < 4; ++lane)
        if (missing & (1 << lane)) refresh_rect_corner_slice(row, i + lane, zs[lane], a, b);
    }
    const __m128 stress = _mm_and_ps(_mm_mul_ps(factor4, _mm_loadu_ps(row.bracket.data() + i)),
                                     _mm_castsi128_ps(load_keys(row.has_stress, i)));
    const auto add_below = [&](float* set) {
      const __m128 old = _mm_loadu_ps(set + i);
      const __m128 sum = _mm_add_ps(old, stress);
      _mm_storeu_ps(set + i, _mm_or_ps(_mm_and_ps(below, sum), _mm_andnot_ps(below, old)));
    };
    add_below(set_a);
    add_below(set_b);
  }
#endif
  for (; i <= n; ++i) {
    if (!(depth[i] > level)) continue;
    const float z = slice_middle(p.depth, i) - level;
    const float stress = kept_rect_corner_slice(row, i, z, a, b) ? factor * row.bracket[i] : 0.0f;
    set_a[i] += stress;
    set_b[i] += stress;
  }
}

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
    return kept_rect_corner_slice(*slots.level, i, z, a, b)
               ? level_factor.of(p) * slots.level->bracket[i]
               : 0.0f;
  };
  const auto at_bottom = [&](float p, float z, std::int32_t i) {
    return kept_rect_corner_slice(*slots.bottom, i, z, ac, bc)
               ? bottom_factor.of(p) * slots.bottom->bracket[i]
               : 0.0f;
  };
  if (load.improved)
    add_area_load_to_sets(load, at_level, at_bottom);
  else
    add_own_load_to_sets(*slots.level, load.level, level_factor.of(q), a, b);
  // The column profile has the depths of the sets, so it meets their keys.
  if (m.soil_improvement != 1)
    add_area_load_to_column_profile(
        load.level, [&](float z, std::int32_t i) { return at_level(q, z, i); }, false);
}
