#pragma once
// Improvement of soil by plastic columns after Priebe: improvement factors,
// their correction for the compressibility of the columns, depth factors,
// and column and soil values combined over the column field. Area index
// a > 0 rectangular area (or strip), a < 0 circle -a, 0 none (nothing is
// done); layer row r: 0 the fill, 1..layer_count the layers.
#include <cstdint>

// f(nu, a) = (1 - nu)(1 - a) / (1 - 2 nu + a).
float priebe_f(float nu, float a);

// Stage 0: members 1..3 of the area's factors from the area ratio; stage 1:
// members 4..6 from the corrected ratio.
void priebe_improvement_factor(std::int32_t stage, std::int32_t a, std::int32_t r, float ratio);

// The area ratio corrected for column compressibility (member 10), then
// stage 1. Ec and Es are the column and soil moduli for first loading.
void priebe_compressibility_correction(std::int32_t a, std::int32_t r, float ratio, float& ec,
                                       float& es, float& a1);

// Depth factor (>= 1) of row r at depth z in load step `step`, from the
// largest stresses so far of the current point.
void priebe_depth_factor(float z, std::int32_t a, std::int32_t step, std::int32_t r, float& fd);

// The area's depth factors of the step for every row its columns reach,
// from the current point (the area centre); z_w the groundwater depth
// before loading. The levels are passed along and not needed.
void apply_priebe_depth_factor(std::int32_t a, std::int32_t step, const float* levels, float z_w);

// Thickness-weighted means over the slices of the current point within the
// column length: column moduli (kN/m²) for first loading and for un-/
// reloading, the soil's, and the column cross-section; As = A - Ac.
void average_over_column_length(std::int32_t a, float area, float& ec_load, float& ec_unload,
                                float& es_load, float& es_unload, float& ac, float& as);

// Area-weighted modulus and Poisson's ratio of columns and soil in row r of
// rectangular area a; q > 0 takes the first-loading moduli, q < 0 those of
// un-/reloading (and q = 0 those of first loading).
void get_column_soil_moduli(std::int32_t a, std::int32_t r, float q, float& e, float& nu);
