#pragma once
// Vertical stress increments below rectangular loads, one corner rectangle
// at a time.
#include <cstdint>

// Boussinesq stress at depth z below the corner of a rectangle a x b under
// the uniform load q (0.001 when q is exactly 0), times sign; 0 for z <= 0.
void stress_below_rect_corner(float q, float z, std::int32_t sign, float a, float b, float& sigma);

// Adds the stress of one corner rectangle (a, b) of rectangular area `area`
// in load step `step` to stress_step, stress_step_b and stress_step_col of the
// current point, with the column load model of improved areas. (ac, bc) is
// the matching rectangle of the column field, acting at the column bottom.
// k: the area holding the point, kc: the area whose column field holds it.
void stress_rect_by_corners(std::int32_t area, std::int32_t step, std::int32_t k, std::int32_t kc,
                            float a, float b, float ac, float bc, std::int32_t area_sign,
                            std::int32_t column_sign);
