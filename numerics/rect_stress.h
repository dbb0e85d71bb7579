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

// Slice i of `row` made the entry of the key (a, b, z): kept when it matches
// bit for bit, else the bracket computed into it.
void refresh_rect_corner_slice(RectTermRow& row, std::int32_t i, float z, float a, float b);

inline bool kept_rect_corner_slice(RectTermRow& row, std::int32_t i, float z, float a, float b) {
  if (row.a[i] != key_bits(a) || row.b[i] != key_bits(b) || row.z[i] != key_bits(z)) [[unlikely]]
    refresh_rect_corner_slice(row, i, z, a, b);
  return row.has_stress[i] != 0;
}

// stress_below_rect_corner with the bracket kept in slice i of `row`.
inline float kept_rect_corner_stress(RectTermRow& row, std::int32_t i, float q, float z,
                                     std::int32_t sign, float a, float b) {
  return kept_rect_corner_slice(row, i, z, a, b) ? rect_corner_stress(q, sign, row.bracket[i])
                                                 : 0.0f;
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
