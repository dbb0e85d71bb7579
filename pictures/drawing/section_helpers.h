#pragma once
// What a vertical section cuts out of the load areas and their soil
// improvement. The section is the line y = c (kind 1, abscissa x) or x = c
// (kind 2, abscissa y); the picture's y is a height, a depth t lying at
// z0 - t below the reference height z0. Ground lines are the points
// x[1..n], y[1..n] (heights) with increasing abscissa.
#include <cstdint>

#include "task/task_data/limits.h"

using AreaCornerTable = Table2<float, corner_slots, rect_slots>;
using AreaRadiusTable = Table<float, circ_slots>;

// Cuts area a (a > 0 the quadrilateral of corners 1..4 of column a of the
// corner tables, a < 0 the circle of circular area -a with radius
// radius[-a]) with the section line; false when the line misses it or only
// touches a circle. A line through a single corner gives a cut of no width.
bool cut_area_with_section(const std::int32_t& kind, const float& c, const std::int32_t& a,
                           const AreaCornerTable& corner_x, const AreaCornerTable& corner_y,
                           const AreaRadiusTable& radius, float& s1, float& s2);

// Every cut load area as a foundation block or, when it encloses an
// unloaded area, as an excavation, each from the ground line down to its
// level. The area argument is not read.
void cut_load_areas_with_section(const std::int32_t& kind, const std::int32_t& area, const float& yc,
                                 const float& xc, const float& z0, const std::int32_t& n, const float* x,
                                 const float* y);

// The fill zones and columns of the column fields cut by the section (pass
// 1, with the name of the fill of rectangular area label_area and of the
// selected circle), or only the depth label of the improvement depth being
// edited in the selected area (pass 2). The ground line is not read.
void draw_section_improvement(const std::int32_t& kind, const std::int32_t& pass, const std::int32_t& label_area,
                              const float& yc, const float& xc, const float& z0, const std::int32_t& n,
                              const float* x, const float* y);

// For the result sections: mode 1 the loads of the section's steps as
// blocks above the cut areas with their values, mode 2 the improvement
// zones of the improved areas with their names. The tables are the load
// areas' corners and radii (mode 1) or the column fields' (mode 2).
void draw_section_load_blocks(const std::int32_t& kind, const std::int32_t& section, const std::int32_t& mode,
                              const AreaCornerTable& corner_x, const AreaCornerTable& corner_y,
                              const AreaRadiusTable& radius, const std::int32_t& n, const float* x, const float* y,
                              const float& z0, const std::int32_t& text_colour, const std::int32_t& outline_colour);

// Whether the section stored as number `section` of its kind cuts any load
// area, so that its result picture stands load blocks on the ground.
bool section_cuts_load_areas(const std::int32_t& kind, const std::int32_t& section);
