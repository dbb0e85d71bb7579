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
// applies the load and the sign to it.
bool rect_corner_bracket(float a, float b, float z, float& bracket);
float rect_corner_stress(float q, std::int32_t sign, float bracket);

// stress_below_rect_corner with the bracket kept in `slot`: taken from it
// when a, b and z match its key bit for bit, else computed into it.
float kept_rect_corner_stress(RectTermSlot& slot, float q, float z, std::int32_t sign, float a,
                              float b);

// Adds the stress of corner rectangle `corner` (1..4), of size (a, b), of
// rectangular area `area` in load step `step` to stress_step, stress_step_b
// and stress_step_col of the current point, with the column load model of
// improved areas. (ac, bc) is the matching rectangle of the column field,
// acting at the column bottom.
// k: the area holding the point, kc: the area whose column field holds it.
void stress_rect_by_corners(std::int32_t area, std::int32_t corner, std::int32_t step,
                            std::int32_t k, std::int32_t kc, float a, float b, float ac, float bc,
                            std::int32_t area_sign, std::int32_t column_sign);
