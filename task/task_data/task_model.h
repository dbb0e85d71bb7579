#pragma once
// The task held in memory: one program-wide block of fixed-size tables in
// three parts by element type, fields in the order the task file and the
// defaults walk them. Every subsystem reads and writes the fields directly.
//
// Conventions:
// - 4-byte integers and floats; texts are Windows-1252, blank-padded.
// - Tables count from 1 (element 0 unused) unless they have a row 0; two
//   indices are [first][second] in the order the tables name them.
// - Choice fields hold codes 1..n in the order shown on the input pages;
//   yes/no fields hold 1 yes, 2 no.
// - Lengths and levels in m, stresses, loads and moduli in kN/m², unit
//   weights in kN/m³, angles in degrees, curve strains in percent.
// - Levels are depths z, positive downward; with z_mode 2 the pages and the
//   report show elevations e = ground_elevation - z instead.
// - Only entries 1..count of a table are meaningful; entries beyond the
//   count keep whatever they held.
// - The block starts all zero (texts blank).
#include <cstdint>
#include <tuple>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"
#include "task/task_data/output_flags.h"

using TaskName = FixedText<name_length>;

struct TaskIntegers {
  // --- counts
  std::int32_t layer_count;     // 0..20
  std::int32_t profile_count;   // 0..50; the check demands 3..50
  std::int32_t triangle_count;  // 0..150; the check demands 1..100

  // --- MeshTriangle: corners of triangle t as profile numbers ("P-Nr. 1..3")
  Table<std::int32_t, triangle_slots> triangle_profile_1;
  Table<std::int32_t, triangle_slots> triangle_profile_2;
  Table<std::int32_t, triangle_slots> triangle_profile_3;

  // --- SoilLayer (rows 0..20; row 0 is a work row for the fill of a load
  // area, never stored)
  // 1 constrained modulus Es, 2 compression curves, 3 E with Poisson's ratio
  Table<std::int32_t, layer_rows> layer_stiffness_kind;
  // CompressionCurve: points in use of the loading / unloading branch, 0..10
  // (2..10 for kind 2). Kinds 1 and 3 hold exactly two points (0,0) and
  // (Es,100) once the task is written or read.
  Table<std::int32_t, layer_rows> layer_load_curve_points;
  Table<std::int32_t, layer_rows> layer_unload_curve_points;

  // --- load-area counts
  std::int32_t rect_area_count;  // input areas 0..50 (strip slots follow in a calculation)
  std::int32_t circ_area_count;  // 0..50

  // --- RectLoadArea: result grid divisions along sides 1-2 and 1-4
  Table<std::int32_t, rect_slots> rect_divisions_12;
  Table<std::int32_t, rect_slots> rect_divisions_14;
  // --- CircLoadArea: result grid division numbers ("du", "dr")
  Table<std::int32_t, circ_slots> circ_divisions_radial;
  Table<std::int32_t, circ_slots> circ_divisions_around;

  // --- LoadStep
  std::int32_t load_step_count;  // 0..10; the check demands 1..10
  // 1/2 vertical and horizontal loads, 3/4 unloading by excavation,
  // 5/6 change of groundwater; odd kinds restart (s == 0), even ones
  // accumulate (s <> 0)
  Table<std::int32_t, step_slots> load_step_kind;

  // --- AreaStepLoad [area][step]
  // unloaded in the step: 1 yes, 2 no; 0 (cleared) counts as 2
  Table2<std::int32_t, rect_slots, step_slots> rect_unload_flag;
  Table2<std::int32_t, circ_slots, step_slots> circ_unload_flag;
  // direction of the horizontal load, corner 1..4 "von P" to "bis P"
  Table2<std::int32_t, rect_slots, step_slots> rect_load_from_corner;
  Table2<std::int32_t, rect_slots, step_slots> rect_load_to_corner;
  // neighbouring corners between which the triangular load varies
  Table2<std::int32_t, rect_slots, step_slots> rect_tri_from_corner;
  Table2<std::int32_t, rect_slots, step_slots> rect_tri_to_corner;

  // --- SoilImprovement: 2 improved, 1 not; 0 (a new task) counts as not
  Table<std::int32_t, rect_slots> rect_improved;
  Table<std::int32_t, circ_slots> circ_improved;

  // --- CalcPoint
  std::int32_t eval_reserved;  // kept in the task file, 2 in a new task, otherwise unused
  std::int32_t point_count;    // 0..100

  // --- OutputOptions: report flags 1 on, 2 off, elements named in output_flags.h
  Table<std::int32_t, output_flag_slots> output_flags;

  // --- IsolineSetting
  std::int32_t isoline_count;  // 0..10
  Table<std::int32_t, isoline_slots> isoline_load_step;
  Table<std::int32_t, isoline_slots> isoline_settlement_kind;  // 1 of the step, 2 total
  Table<std::int32_t, isoline_slots> isoline_line_count;
  Table<std::int32_t, isoline_slots> isoline_rect_count;  // 0..50
  // [list position][setting]: area numbers covered by the setting
  Table2<std::int32_t, rect_input_slots, isoline_slots> isoline_rect_areas;
  Table<std::int32_t, isoline_slots> isoline_circ_count;  // 0..50
  Table2<std::int32_t, circ_slots, isoline_slots> isoline_circ_areas;

  // --- VerticalSection: parallel to x (at y) and parallel to y (at x)
  std::int32_t section_x_count;  // 0..10
  Table<std::int32_t, section_slots> section_x_load_step;
  // 1 stresses of the step, 2 total stresses, 3 settlements of the step,
  // 4 total settlements, 5 changes of the total settlements
  Table<std::int32_t, section_slots> section_x_value_kind;
  std::int32_t section_y_count;  // 0..10
  Table<std::int32_t, section_slots> section_y_load_step;
  Table<std::int32_t, section_slots> section_y_value_kind;

  // --- AreaNesting (derived, never stored): 1 when the area encloses
  // another and is unloaded in some step
  Table<std::int32_t, rect_slots> rect_encloses_unloaded;
  Table<std::int32_t, circ_slots> circ_encloses_unloaded;

  // --- CalcPoint
  Table<std::int32_t, point_slots> point_result_kind;   // 1 surface only, 2 course with depth
  // 1 none, 2 total settlement, 3 settlement differences in slices, 4 total stress
  Table<std::int32_t, point_slots> point_graphic_kind;
  Table<std::int32_t, point_slots> point_load_step;

  // --- AreaNesting: the enclosing area, +n rectangle n, -n circle n, 0 none
  Table<std::int32_t, rect_slots> rect_encloser;
  Table<std::int32_t, circ_slots> circ_encloser;

  // --- MethodSettings
  std::int32_t design_code;       // 1 ÖNORM, 2 DIN
  std::int32_t method;            // 1 integration of strains, 2 settlement equations
  std::int32_t soil_improvement;  // 1 off, 2 on

  // --- SoilImprovement
  Table<std::int32_t, rect_slots> rect_column_count;
  Table<std::int32_t, circ_slots> circ_column_count;
  Table<std::int32_t, rect_slots> rect_fill_present;  // 1 yes, 2 no
  Table<std::int32_t, circ_slots> circ_fill_present;
  // 1 improved modulus, 2 plastic column, 3 elastic column
  Table<std::int32_t, rect_slots> rect_column_kind;
  Table<std::int32_t, circ_slots> circ_column_kind;

  // --- MethodSettings
  std::int32_t load_area_stiffness;  // 1 flexible, 2 rigid

  // --- SoilImprovement: overburden pressure (depth factor) used, 1 yes, 2 no
  Table<std::int32_t, rect_slots> rect_overburden;
  Table<std::int32_t, circ_slots> circ_overburden;

  // --- OutputOptions: picture g = 1..6 in large format (1) or not (2), and
  // the scale denominator of the large format
  Table<std::int32_t, graphic_slots> graphic_large;
  Table<std::int32_t, graphic_slots> graphic_scale;

  // --- ExportSettings (the export dialog's choice, never stored)
  std::int32_t export_target;  // 1 single-pile program, 2 bearing-capacity program, 0 none
  std::int32_t export_rect_area;
  std::int32_t export_circ_area;
  std::int32_t export_from_corner;  // corners giving the direction of failure
  std::int32_t export_to_corner;

  // --- MethodSettings
  std::int32_t z_mode;  // 1 depths shown, 2 elevations shown (storage stays depths)
};

struct TaskReals {
  // --- Profile p = 1..50
  Table<float, profile_slots> profile_x;  // m, plan position
  Table<float, profile_slots> profile_y;
  // [profile][row]: row 0 depth of the ground surface, row k depth of the
  // bottom of layer k. After reading: level[p][k] > level[p][k-1] + 0.0001.
  Table2<float, profile_slots, layer_rows> profile_level;
  Table<float, profile_slots> profile_gw_before;  // depth of groundwater before loading
  Table<float, profile_slots> profile_gw_after;   // after a groundwater change

  // --- SoilLayer (rows 0..20)
  Table<float, layer_rows> layer_unit_weight;     // kN/m³
  Table<float, layer_rows> layer_buoyant_weight;  // kN/m³
  Table<float, layer_rows> layer_modulus_load;    // kN/m², Es (kind 1) or E (kind 3)
  Table<float, layer_rows> layer_modulus_unload;  // kN/m², unloading and reloading
  Table<float, layer_rows> layer_poisson;         // used by kind 3

  // --- CompressionCurve [layer row][point 1..10]: stress kN/m², strain %
  Table2<float, layer_rows, curve_slots> layer_load_sigma;
  Table2<float, layer_rows, curve_slots> layer_load_strain;
  Table2<float, layer_rows, curve_slots> layer_unload_sigma;
  Table2<float, layer_rows, curve_slots> layer_unload_strain;

  // --- RectLoadArea [corner 1..4][slot]: m; corner 3 = corner 2 + corner 4
  // - corner 1, derived when the table is read
  Table2<float, corner_slots, rect_slots> rect_corner_x;
  Table2<float, corner_slots, rect_slots> rect_corner_y;
  // depth of the area's base; element 0 is a work cell of the calculation
  Table<float, rect_slots> rect_level;

  // --- CircLoadArea
  Table<float, circ_slots> circ_center_x;  // m
  Table<float, circ_slots> circ_center_y;
  Table<float, circ_slots> circ_radius;
  Table<float, circ_slots> circ_level;  // depth of the base

  // --- AreaStepLoad [area][step], kN/m²; the check gives rect_load_v 0.005
  // where rect_load_h is not 0 and rect_load_v is 0
  Table2<float, rect_slots, step_slots> rect_load_h;
  Table2<float, rect_slots, step_slots> rect_load_v;
  Table2<float, rect_slots, step_slots> rect_tri_load_v;
  Table2<float, circ_slots, step_slots> circ_load_v;

  // --- CalcPoint
  Table<float, point_slots> point_x;  // m
  Table<float, point_slots> point_y;

  // --- MethodSettings
  float limit_stress_ratio;  // 1.2 in a new task
  float strip_width;         // m, slice thickness of the integration; 0.5 in a new task

  // --- VerticalSection
  Table<float, section_slots> section_x_coord;  // y of a section parallel to x
  Table<float, section_slots> section_y_coord;  // x of a section parallel to y

  // --- SoilImprovement of rectangular areas (depths in m, moduli kN/m²)
  Table<float, rect_slots> rect_fill_top;
  Table<float, rect_slots> rect_fill_bottom;
  Table<float, rect_slots> rect_fill_modulus_load;
  Table<float, rect_slots> rect_fill_modulus_unload;
  Table<float, rect_slots> rect_fill_poisson;
  Table<float, rect_slots> rect_column_top;
  Table<float, rect_slots> rect_column_bottom;
  // widening of the column field beyond sides 1-2, 2-3, 3-4, 4-1
  Table<float, rect_slots> rect_widening_12;
  Table<float, rect_slots> rect_widening_23;
  Table<float, rect_slots> rect_widening_34;
  Table<float, rect_slots> rect_widening_41;
  // --- SoilImprovement of circular areas
  Table<float, circ_slots> circ_fill_top;
  Table<float, circ_slots> circ_fill_bottom;
  Table<float, circ_slots> circ_fill_modulus_load;
  Table<float, circ_slots> circ_fill_modulus_unload;
  Table<float, circ_slots> circ_fill_poisson;
  Table<float, circ_slots> circ_column_top;
  Table<float, circ_slots> circ_column_bottom;
  Table<float, circ_slots> circ_widening;  // of the radius

  // --- ColumnLayerValues [area][row 0..20]; row 0 the fill, row k layer k
  Table2<float, rect_slots, layer_rows> rect_col_d;  // m, column diameter
  Table2<float, circ_slots, layer_rows> circ_col_d;
  Table2<float, rect_slots, layer_rows> rect_col_modulus_load;
  Table2<float, rect_slots, layer_rows> rect_col_modulus_unload;
  Table2<float, rect_slots, layer_rows> rect_col_poisson;
  Table2<float, circ_slots, layer_rows> circ_col_modulus_load;
  Table2<float, circ_slots, layer_rows> circ_col_modulus_unload;
  Table2<float, circ_slots, layer_rows> circ_col_poisson;

  // --- SoilImprovement: unit weights of the fill, kN/m³
  Table<float, rect_slots> rect_fill_unit_weight;
  Table<float, rect_slots> rect_fill_buoyant_weight;
  Table<float, circ_slots> circ_fill_unit_weight;
  Table<float, circ_slots> circ_fill_buoyant_weight;

  // --- ColumnLayerValues: unit weights, kN/m³. The circular twins are
  // dimensioned like the rectangular tables; only areas 1..50 are used.
  Table2<float, rect_slots, layer_rows> rect_col_unit_weight;
  Table2<float, rect_slots, layer_rows> rect_col_buoyant_weight;
  Table2<float, rect_slots, layer_rows> circ_col_unit_weight;
  Table2<float, rect_slots, layer_rows> circ_col_buoyant_weight;
  // friction angle, degrees
  Table2<float, rect_slots, layer_rows> rect_col_friction;
  Table2<float, circ_slots, layer_rows> circ_col_friction;

  // --- SoilImprovement: share of the unsupported area of the edge columns
  Table<float, rect_slots> rect_edge_share;
  Table<float, circ_slots> circ_edge_share;

  // --- ExportSettings: direction for a circular area, degrees (never stored)
  float export_direction;

  // --- MethodSettings: elevation of the ground surface above datum, m,
  // used when z_mode is 2
  float ground_elevation;
};

struct TaskTexts {
  Table<TaskName, layer_rows> layer_name;        // rows 0..20
  Table<TaskName, profile_slots> profile_name;
  Table<TaskName, step_slots> load_step_name;    // never stored: blank after a read
  TaskName improvement_text;                     // the check cuts it to 60 characters
};

struct TaskModel : TaskIntegers, TaskReals, TaskTexts {};

inline TaskModel task_model;

// Element `flag` of the output options is on (1).
inline bool output_flag_on(std::int32_t flag) { return task_model.output_flags[static_cast<std::size_t>(flag)] == 1; }

// Two-index tables are [first][second] in the order the tables name them;
// a swap would still compile, so pin the extents of each shape.
static_assert(std::tuple_size_v<decltype(TaskReals::profile_level)> == profile_slots &&
              std::tuple_size_v<decltype(TaskReals::profile_level)::value_type> == layer_rows);
static_assert(std::tuple_size_v<decltype(TaskReals::layer_load_sigma)> == layer_rows &&
              std::tuple_size_v<decltype(TaskReals::layer_load_sigma)::value_type> == curve_slots);
static_assert(std::tuple_size_v<decltype(TaskReals::rect_corner_x)> == corner_slots &&
              std::tuple_size_v<decltype(TaskReals::rect_corner_x)::value_type> == rect_slots);
static_assert(std::tuple_size_v<decltype(TaskReals::rect_load_v)> == rect_slots &&
              std::tuple_size_v<decltype(TaskReals::rect_load_v)::value_type> == step_slots);
static_assert(std::tuple_size_v<decltype(TaskReals::rect_col_d)> == rect_slots &&
              std::tuple_size_v<decltype(TaskReals::rect_col_d)::value_type> == layer_rows);
static_assert(std::tuple_size_v<decltype(TaskIntegers::isoline_rect_areas)> == rect_input_slots &&
              std::tuple_size_v<decltype(TaskIntegers::isoline_rect_areas)::value_type> == isoline_slots);
// 4-byte cells throughout, as the task file holds them.
static_assert(sizeof(float) == 4 && sizeof(TaskIntegers) % 4 == 0 && sizeof(TaskReals) % 4 == 0);
