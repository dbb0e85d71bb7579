#pragma once
// The calculation points of a run: result and isoline grids over the load
// areas, four characteristic points per area, the additional points and
// the points along the vertical sections, written to the points work file
// in the order the point loop reads them.
#include <cstdint>

#include "task/task_data/limits.h"
#include "task/task_data/task_model.h"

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

// Area i is improved and soil improvement is on: it has a column field and
// no result grid.
inline bool rect_improved_in_run(std::int32_t i) {
  return task_model.rect_improved[i] == 2 && task_model.soil_improvement == 2;
}
inline bool circ_improved_in_run(std::int32_t i) {
  return task_model.circ_improved[i] == 2 && task_model.soil_improvement == 2;
}

// Whether rectangular (circular) area i gets a result grid: a division
// count other than 0, and not improved in the run.
inline bool rect_has_result_grid(std::int32_t i) {
  return (task_model.rect_divisions_12[i] != 0 || task_model.rect_divisions_14[i] != 0) && !rect_improved_in_run(i);
}
inline bool circ_has_result_grid(std::int32_t i) {
  return (task_model.circ_divisions_radial[i] != 0 || task_model.circ_divisions_around[i] != 0) &&
         !circ_improved_in_run(i);
}

// The points of that grid, (n + 1)(m + 1) for a rectangle and 1 + rings x
// rays for a circle, in 64 bits so that no count can overflow; 0 without a
// grid or with a count of 0 or less (such a grid is never written). The
// plausibility check bounds the sum before any grid is written.
inline std::int64_t rect_result_grid_points(std::int32_t i) {
  const std::int64_t n = task_model.rect_divisions_12[i];
  const std::int64_t m = task_model.rect_divisions_14[i];
  return rect_has_result_grid(i) && n > 0 && m > 0 ? (n + 1) * (m + 1) : 0;
}
inline std::int64_t circ_result_grid_points(std::int32_t i) {
  const std::int64_t rings = task_model.circ_divisions_radial[i];
  const std::int64_t rays = task_model.circ_divisions_around[i];
  return circ_has_result_grid(i) && rings > 0 && rays > 0 ? 1 + rings * rays : 0;
}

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
