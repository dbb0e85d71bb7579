#pragma once
// The calculation points of a run: result and isoline grids over the load
// areas, four characteristic points per area, the additional points and
// the points along the vertical sections, written to the points work file
// in the order the point loop reads them.
#include <cstdint>

#include "task/task_data/limits.h"

// A section's positions are collected in a list of this many values.
inline constexpr std::int32_t max_section_positions = 300;

// Crossings of a section line with an area edge, slots 1 and 2; -1 none.
using CrossingPair = Table<float, 3>;

// Writes the points work file, opens the surface settlement work file with
// its header (it stays open for the point loop) and sets the point counts
// of calc_point_setup. A grid with a division count of 0, an area of no
// extent or a section with more positions than its list holds is a
// numbered error, and the generation stops there.
void generate_calculation_points();

// The load area containing (x, y) in k (i rectangle, -i circle; the deepest
// wins, on equal levels the later one), the column field in kc, and the
// level of the chosen area. The caller sets k = kc = 0 and level = -1e11.
void locate_point_in_load_area(float x, float y, std::int32_t& k, std::int32_t& kc, float& level);

// Where the line of section `section` crosses the edges of area (i
// rectangle, -i circle, 0 nothing) and of its column field: mode 1 the
// section parallel to x (x values in a and c), mode 2 parallel to y (y
// values in b and d).
void intersect_section_with_area(std::int32_t area, std::int32_t mode, std::int32_t section,
                                 CrossingPair& a, CrossingPair& b, CrossingPair& c,
                                 CrossingPair& d);
