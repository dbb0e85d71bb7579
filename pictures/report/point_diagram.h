#pragma once
// The report's depth diagrams at calculation points: up to three side by
// side, each a result over depth as a filled curve beside the soil layers
// at its point, with the foundation or excavation of the point's load area
// and, with soil improvement, the curve without improvement.
#include <cstdint>

#include "task/task_data/limits.h"

inline constexpr std::int32_t max_point_diagrams = 3;
inline constexpr std::int32_t diagram_depth_points = 100;
inline constexpr std::size_t diagram_slots = max_point_diagrams + 1;
inline constexpr std::size_t depth_point_slots = diagram_depth_points + 1;

// Per diagram i = 1..3.
using DiagramIntegers = Table<std::int32_t, diagram_slots>;
// [diagram i][depth point j][q]: q 1 the depth (m, downwards; 0 beyond the
// point's last depth point), 2 the value with soil improvement, 3 without.
using DiagramValues = Table<Table2<float, depth_point_slots, 4>, diagram_slots>;

// n diagrams; area and field: the load area and the column field holding
// the point (a rectangle as k, a circle as -k, 0 none); kind 2 total
// settlement, 3 settlement difference of the depth slices, 4 total stress;
// m2, m3, m4 the chapter's largest values of the kinds, which scale the
// curves. Draws into the active WMF picture and does not flush; the name of
// layer row 0 is left as the fill of the last diagram set it.
void draw_report_point_diagram(const std::int32_t& n, const DiagramIntegers& area, const DiagramIntegers& field,
                               const DiagramIntegers& point, const DiagramIntegers& kind,
                               const DiagramIntegers& step, const DiagramValues& V, const float& m2,
                               const float& m3, const float& m4);
