#pragma once
// Vertical stress increments below rectangular loads, one corner rectangle
// at a time.
#include <cstdint>

#include "numerics/term_cache.h"

// Boussinesq stress at depth z below the corner of a rectangle a x b under
// the uniform load q (0.001 when q is exactly 0), times sign; 0 for z <= 0.
void stress_below_rect_corner(float q, float z, std::int32_t sign, float a, float b, float& sigma);

// The two halves of that formula. The first gives the bracket, which
// depends on a, b and z only, and false where the stress is 0; the second
// is the factor of the load and the sign times the bracket, in the order of
// the whole formula's operations.
bool rect_corner_bracket(float a, float b, float z, float& bracket);

inline float rect_corner_factor(float q, std::int32_t sign) {
  const float load = q == 0.0f ? 0.001f : q;
  return static_cast<float>(sign) * load * 0.5f / 3.1415925f;
}

inline float rect_corner_stress(float q, std::int32_t sign, float bracket) {
  return rect_corner_factor(q, sign) * bracket;
}

// `slot` made the entry of the key (a, b, z): kept when it matches bit for
// bit, else the bracket computed into it.
inline const RectTermSlot& kept_rect_corner_slot(RectTermSlot& slot, float z, float a, float b) {
  const std::uint32_t ka = key_bits(a);
  const std::uint32_t kb = key_bits(b);
  const std::uint32_t kz = key_bits(z);
  if (slot.a != ka || slot.b != kb || slot.z != kz) [[unlikely]] {
    slot.a = ka;
    slot.b = kb;
    slot.z = kz;
    slot.has_stress = rect_corner_bracket(a, b, z, slot.bracket);
  }
  return slot;
}

// stress_below_rect_corner with the bracket kept in `slot`.
inline float kept_rect_corner_stress(RectTermSlot& slot, float q, float z, std::int32_t sign,
                                     float a, float b) {
  const RectTermSlot& kept = kept_rect_corner_slot(slot, z, a, b);
  return kept.has_stress ? rect_corner_stress(q, sign, kept.bracket) : 0.0f;
}

// Adds the stress of corner rectangle `corner` (1..4), of size (a, b), of
// rectangular area `area` in load step `step` to stress_step, stress_step_b
// and stress_step_col of the current point, with the column load model of
// improved areas. (ac, bc) is the matching rectangle of the column field,
// acting at the column bottom.
// k: the area holding the point, kc: the area whose column field holds it.
void stress_rect_by_corners(std::int32_t area, std::int32_t corner, std::int32_t step,
                            std::int32_t k, std::int32_t kc, float a, float b, float ac, float bc,
                            std::int32_t area_sign, std::int32_t column_sign);
