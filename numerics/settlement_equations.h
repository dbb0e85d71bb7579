#pragma once
// Settlement equations: slice settlements straight from the elastic
// solution for the corner of a uniformly loaded rectangle.
#include <cstdint>

// Settlement (m) of the corner of a rectangle a x b under the load q,
// counted from the loaded level down to the depth z, for a ground of
// modulus E and Poisson's ratio nu.
float steinbrenner_coefficient(float q, float nu, float e, float a, float b, float z);

// For one corner rectangle (a, b) of rectangular area `area` in load step
// `step`: adds the corner stress and the slice settlement to every slice of
// the current point below the area level (and of its column profile).
// Takes the arguments of stress_rect_by_corners but the corner number; of
// the corner data only a, b and the area sign are used. Invalid moduli or
// stresses end the program.
void JT3800SGl(std::int32_t area, std::int32_t step, std::int32_t k, std::int32_t kc, float a,
               float b, float ac, float bc, std::int32_t area_sign, std::int32_t column_sign);
