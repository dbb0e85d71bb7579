#pragma once
// The other load areas that the section of an export crosses: the stretch
// of the section each covers and its load.
#include <array>
#include <cstdint>

#include "export/section_soil_profile.h"
#include "task/task_data/limits.h"

// One entry per other load area at most: 99 with 50 rectangles and 50 circles.
inline constexpr std::size_t neighbour_slots = 100;  // entries 1..99

// [1 start, 2 end][entry]: section x in m, start <= end; the load in kN/m²,
// equal at both ends.
using NeighbourValues = std::array<std::array<float, neighbour_slots>, 3>;

struct NeighbourLoadList {
  std::int32_t neighbour_count = 0;
  NeighbourValues neighbour_x{};
  NeighbourValues neighbour_load{};
};

// Arguments 1-12 are the fields of the section as its builder filled them
// (only the origin, the back end and the x shift are read); 13-15 the list.
void find_neighbour_loads_on_section(SectionBoundaryCounts& boundary_point_count, SectionBoundaryValues& boundary_x,
                                     SectionBoundaryValues& boundary_height, std::int32_t& groundwater_point_count,
                                     SectionLineValues& groundwater_x, SectionLineValues& groundwater_height,
                                     float& section_origin_x, float& section_origin_y, float& section_back_x,
                                     float& section_back_y, float& section_base_depth, float& section_x_shift,
                                     std::int32_t& neighbour_count, NeighbourValues& neighbour_x,
                                     NeighbourValues& neighbour_load);
