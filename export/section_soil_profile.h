#pragma once
// The vertical section through an exported load area in its direction of
// failure: ground surface, layer boundaries and groundwater as polylines in
// section coordinates (x from the origin, heights above the section base),
// and the section's two ends in plan. Reals in metres.
#include <cstdint>

#include "task/task_data/limits.h"

// Points of one boundary or of the groundwater line.
inline constexpr std::int32_t max_section_profile_points = 30;
inline constexpr std::size_t section_profile_point_slots = max_section_profile_points + 1;
// Boundary 0 is the ground surface, k the bottom of layer k; a fill bottom
// inserted as boundary 1 moves the bottom of layer k to k + 1, so that with
// 20 layers boundary 21 is used.
inline constexpr std::size_t section_boundary_rows = layer_rows + 1;

using SectionBoundaryCounts = Table<std::int32_t, section_boundary_rows>;
using SectionBoundaryValues = Table2<float, section_boundary_rows, section_profile_point_slots>;
using SectionLineValues = Table<float, section_profile_point_slots>;

struct SectionSoilProfile {
  SectionBoundaryCounts boundary_point_count{};
  SectionBoundaryValues boundary_x{};
  SectionBoundaryValues boundary_height{};
  std::int32_t groundwater_point_count = 0;  // the level after, the second of the profiles
  SectionLineValues groundwater_x{};
  SectionLineValues groundwater_height{};
  float section_origin_x = 0.0f;  // in plan
  float section_origin_y = 0.0f;
  float section_back_x = 0.0f;
  float section_back_y = 0.0f;
  float section_base_depth = 0.0f;  // internal depth; every height is this minus a depth
  float section_x_shift = 0.0f;     // 0, or negative for a lengthened section
  float widening_front = 0.0f;      // of the improvement zone, on the side the failure points to
  float widening_back = 0.0f;
};

// The section through rectangular area export_rect_area from corner
// export_from_corner towards export_to_corner (adjacent corners), and
// through circular area export_circ_area in direction export_direction.
// The task data are left as they were. A section that cannot be built
// whole (a back end that never enters the mesh, a fill bottom beyond the
// points of a boundary) leaves boundary_point_count(0) at 0 after a
// numbered message; its origin and back end are set as far as known. A
// selection that names no area of the task, or corners that are not
// adjacent, gives no points and no message (the callers check it first).
using SectionSoilProfileBuilder = void(SectionBoundaryCounts& boundary_point_count, SectionBoundaryValues& boundary_x,
                                       SectionBoundaryValues& boundary_height, std::int32_t& groundwater_point_count,
                                       SectionLineValues& groundwater_x, SectionLineValues& groundwater_height,
                                       float& section_origin_x, float& section_origin_y, float& section_back_x,
                                       float& section_back_y, float& section_base_depth, float& section_x_shift,
                                       float& widening_front, float& widening_back);
SectionSoilProfileBuilder build_section_soil_profile_rect;
SectionSoilProfileBuilder build_section_soil_profile_circle;

// Two corners of a rectangle on one of its sides: 1-2, 2-3, 3-4 or 4-1, in
// either order (a direction of failure the section can be built for).
bool rect_corners_adjacent(std::int32_t from, std::int32_t to);
