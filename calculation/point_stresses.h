#pragma once
// Stress increments of one load step at the depth points of the current
// calculation point (sets A, B and the column set C of the point profiles).
#include <cstdint>

#include "calculation/groundwater.h"

// area_filter 0 all areas; > 0 only that rectangular area or strip among the
// rectangles; < 0 only circle -area_filter among the circles. k, kc: the
// point's area and column area (i rectangle or strip, -i circle, 0 none);
// given back unchanged. A step of kind 5 or 6 takes the increments from the
// change of the water level and sets gw[1] to gw[2].
void compute_point_stresses(std::int32_t area_filter, std::int32_t step, float x, float y,
                            std::int32_t& k, std::int32_t& kc, GroundwaterPair& gw);

// The increments of a change of the water level from gw[1] to gw[2]: every
// depth point between the levels gets the change of the effective weight
// from the upper level down to its own depth, every point below both the
// whole change; a rise counts negative. Afterwards gw[1] := gw[2].
void stress_from_groundwater_change(std::int32_t k, std::int32_t kc, GroundwaterPair& gw);

// The last rectangular area or strip that a step of loads goes over.
std::int32_t last_rect_area_with_strips();

// Sum of the four triangles that the point forms with the sides of
// rectangular area `area`: the area itself when the point lies inside or on
// an edge, more outside.
void sum_triangle_areas_around_point(float x, float y, std::int32_t area, float& sum);

// The first improved column field holding (x, y): mode 1 among the input
// rectangles, mode 2 among the strips, then the circles (as -i); 0 for none
// and whenever soil improvement is off.
void find_column_field_of_point(std::int32_t mode, float x, float y, std::int32_t& kc);

// The strip that holds (x, y), as the stress routine takes it for an area
// whose load of the step was split: the last strip passing the area test
// in strip_k (0 when none passes) and the column field among the strips in
// strip_kc. False when the run has no strips.
bool find_strip_of_point(float x, float y, std::int32_t& strip_k, std::int32_t& strip_kc);
