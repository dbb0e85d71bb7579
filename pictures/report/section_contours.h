#pragma once
// The report's picture of one vertical section: the chosen result in the
// plane of the section as filled bands, with the layer boundaries and
// names, the loads and improvement zones cut by the section, an axis,
// titles, a caption and a legend of the bands.
#include <cstdint>

#include "task/task_data/limits.h"

// Points along a section and value rows per point that the grids hold.
inline constexpr std::int32_t section_grid_points = 240;
inline constexpr std::int32_t section_grid_rows = 110;
inline constexpr std::size_t section_point_slots = section_grid_points + 1;
inline constexpr std::size_t section_row_slots = section_grid_rows + 1;

// xs[i]: abscissa of point i (x of a section parallel to x, y of one
// parallel to y), ascending.
using SectionAbscissas = Table<float, section_point_slots>;
// [point i][row j]: row 1 the top; a level 0 in row 3 or below ends the
// column of point i.
using SectionGrid = Table2<float, section_point_slots, section_row_slots>;

// Section `section` of kind 1 (parallel to x) or 2 (parallel to y) with the
// levels z (m, downwards) and values v of its points, drawn at the heights
// H - z below the deepest level H. Draws on the device the caller opened
// and does not end the picture.
void draw_report_section_contours(const std::int32_t& kind, const std::int32_t& section, const SectionAbscissas& xs,
                                  const SectionGrid& z, const SectionGrid& v);
