#pragma once
// Capacities of the task data. Every table of the task blocks is dimensioned
// by these constants; a table counted from 1 gets one element more than its
// capacity (element 0 unused), a table with a row 0 likewise.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "common/index_check.h"

// Soil layers 1..20; the layer tables also have a work row 0 (the fill of a
// load area during calculation and report), which is never stored.
inline constexpr std::int32_t max_layers = 20;
// Points of one branch of a compression curve.
inline constexpr std::int32_t max_curve_points = 10;
// Ground profiles.
inline constexpr std::int32_t max_profiles = 50;
// Fewest profiles a task needs for a mesh.
inline constexpr std::int32_t min_profiles = 3;
// Triangles the mesh table holds ...
inline constexpr std::int32_t max_triangles = 150;
// ... and the most the plausibility check accepts.
inline constexpr std::int32_t max_triangles_input = 100;
// Slots of the rectangular load-area tables: the input areas first, then the
// strips into which the calculation splits areas with a triangular load.
inline constexpr std::int32_t max_rect_slots = 550;
// Rectangular load areas a task may have.
inline constexpr std::int32_t max_rect_input = 50;
// Circular load areas.
inline constexpr std::int32_t max_circles = 50;
// Load steps.
inline constexpr std::int32_t max_load_steps = 10;
// Kinds of load step (1..6).
inline constexpr std::int32_t load_step_kind_count = 6;
// Corners of a rectangular (parallelogram) area.
inline constexpr std::int32_t rect_corner_count = 4;
// Additional calculation points.
inline constexpr std::int32_t max_points = 100;
// Isoline settings.
inline constexpr std::int32_t max_isolines = 10;
// Vertical sections per axis.
inline constexpr std::int32_t max_sections = 10;
// Report flags of the output options.
inline constexpr std::int32_t output_flag_count = 40;
// Report pictures with a large-format flag and a scale.
inline constexpr std::int32_t graphic_count = 6;
// Report footer lines stored with the task.
inline constexpr std::int32_t max_footer_lines = 25;
// Description lines of the project.
inline constexpr std::int32_t max_description_lines = 25;
// Entries of the recent-task list.
inline constexpr std::int32_t max_recent_tasks = 50;
// Headings a report can carry in the results window's chapter tree.
inline constexpr std::int32_t max_report_headings = 500;
// Programs of the family whose last folder the settings keep.
inline constexpr std::int32_t family_program_count = 13;

// No plan a task describes reaches this far from the origin (metres; even
// survey coordinates with a zone prefix, some 3e7 m, stay below it). The
// check refuses plan positions and lengths beyond it, and the plans draw
// nothing there.
inline constexpr float max_plan_coordinate = 1e8f;
// A plan position or length within that bound; never one that is not a number.
inline bool within_plan(float v) { return v >= -max_plan_coordinate && v <= max_plan_coordinate; }

// Divisions of a load area's result grid along one side (rings or rays of
// a circle): the report's input table prints them in three columns.
inline constexpr std::int32_t max_grid_divisions = 999;
// Points of all result grids of a task together. Each point is calculated
// over its whole depth for every area and load step: at the rate of the
// large benchmark task 100 000 points take about four minutes and some
// 60 MB of work files; one grid of 999 x 999 would take ten times that.
inline constexpr std::int64_t max_grid_points = 100000;

// Text widths in bytes.
inline constexpr std::size_t name_length = 80;         // names, titles, description lines
inline constexpr std::size_t footer_line_length = 255;
inline constexpr std::size_t path_length = 512;
// The description page accepts this many characters of a line.
inline constexpr std::int32_t description_input_length = 66;
// The plausibility check cuts the improvement text to this length.
inline constexpr std::int32_t improvement_text_input_length = 60;

// Array extents: (0:n) and 1-based (n) both need n + 1 elements.
inline constexpr std::size_t layer_rows = max_layers + 1;       // rows 0..20
inline constexpr std::size_t curve_slots = max_curve_points + 1;
inline constexpr std::size_t profile_slots = max_profiles + 1;
inline constexpr std::size_t triangle_slots = max_triangles + 1;
inline constexpr std::size_t rect_slots = max_rect_slots + 1;   // 0..550, 0 a work cell where used
inline constexpr std::size_t rect_input_slots = max_rect_input + 1;
inline constexpr std::size_t circ_slots = max_circles + 1;
inline constexpr std::size_t step_slots = max_load_steps + 1;
inline constexpr std::size_t corner_slots = rect_corner_count + 1;
inline constexpr std::size_t point_slots = max_points + 1;
inline constexpr std::size_t isoline_slots = max_isolines + 1;
inline constexpr std::size_t section_slots = max_sections + 1;
inline constexpr std::size_t output_flag_slots = output_flag_count + 1;
inline constexpr std::size_t graphic_slots = graphic_count + 1;
inline constexpr std::size_t footer_slots = max_footer_lines + 1;
inline constexpr std::size_t description_slots = max_description_lines + 1;
inline constexpr std::size_t recent_task_slots = max_recent_tasks + 1;
inline constexpr std::size_t heading_slots = max_report_headings + 1;
inline constexpr std::size_t family_program_slots = family_program_count + 1;

// Calculation work tables.
// Depth points 0..100 below a calculation point (0 the ground surface).
inline constexpr std::int32_t max_depth_points = 100;
inline constexpr std::size_t depth_slots = max_depth_points + 1;
// Layer-bottom indices of a point's profile run over rows 0..25.
inline constexpr std::int32_t max_depth_rows = 25;
inline constexpr std::size_t depth_row_slots = max_depth_rows + 1;
// Tables holding both kinds of area: rectangles 1..550, circles 551..600.
inline constexpr std::int32_t max_any_area = max_rect_slots + max_circles;
inline constexpr std::size_t any_area_slots = max_any_area + 1;
// Characteristic points of a load area.
inline constexpr std::int32_t char_point_count = 4;
inline constexpr std::size_t char_point_slots = char_point_count + 1;
// Pairs of adjacent corners that give the direction of a horizontal load.
inline constexpr std::int32_t edge_pair_count = 8;
inline constexpr std::size_t edge_pair_slots = edge_pair_count + 1;
// Members of the column improvement factors per area and layer row.
inline constexpr std::int32_t priebe_member_count = 10;
inline constexpr std::size_t priebe_member_slots = priebe_member_count + 1;

static_assert(max_rect_input <= max_rect_slots, "input areas live in the first strip slots");
static_assert(max_triangles_input <= max_triangles);

// Fixed-size tables: Table<T, n> for one index, Table2<T, n1, n2> for two,
// indexed [first][second] as the tables count. The task blocks are single
// large structs, so an index one past a table lands in the next field and
// no sanitizer sees it: with KOLVANE_INDEX_CHECK (test and sanitizer
// builds) every subscript is checked and a bad one ends the program with
// the index and the table size.
template <class T, std::size_t N>
struct Table : std::array<T, N> {
  using Base = std::array<T, N>;
  constexpr T& operator[](std::size_t i) {
    check_table_index(i, N);
    return Base::operator[](i);
  }
  constexpr const T& operator[](std::size_t i) const {
    check_table_index(i, N);
    return Base::operator[](i);
  }
};
template <class T, std::size_t N1, std::size_t N2>
using Table2 = Table<Table<T, N2>, N1>;
template <class T, std::size_t N>
struct std::tuple_size<Table<T, N>> : std::integral_constant<std::size_t, N> {};
template <std::size_t I, class T, std::size_t N>
struct std::tuple_element<I, Table<T, N>> {
  using type = T;
};
