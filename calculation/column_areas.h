#pragma once
// Split of a column field into the cross-section of its columns and the
// soil between them.
#include <cstdint>

// Ac: the cross-section of all columns of area a in layer row r (0 the
// fill), As: the rest of the column field, both m². a > 0 a rectangular area
// or strip (a strip stands for its parent, scaled by the ratio of the field
// areas), a < 0 circle -a; nothing is written for a = 0.
void compute_column_and_soil_area(std::int32_t a, std::int32_t r, float& ac, float& as);
