#pragma once
// Groundwater levels at a plan point: the planes through the water levels
// of a mesh triangle's three profiles, before (row 1) and after (row 2) a
// change of the water level.
#include <cstdint>

#include "task/task_data/limits.h"

// Rows 1 (before) and 2 (after); element 0 unused.
using GroundwaterPair = Table<float, 3>;

// w = a(m) + b(m) x + c(m) y through the water depths of triangle t's
// profiles, m = 1 before, m = 2 after. Corners on one line span no plane:
// the level is then taken flat at the mean of the three.
void compute_groundwater_plane_coeffs(std::int32_t t, GroundwaterPair& a, GroundwaterPair& b,
                                      GroundwaterPair& c);

// The two water depths at (x, y) over triangle t; a, b, c are left with the
// triangle's coefficients.
void interpolate_groundwater_levels(GroundwaterPair& gw, float x, float y, std::int32_t t,
                                    GroundwaterPair& a, GroundwaterPair& b, GroundwaterPair& c);
