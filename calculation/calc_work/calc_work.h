#pragma once
// Work data of the calculation: column fields, column load shares, results
// at the characteristic points, improvement values and the strip
// bookkeeping. Zero at program start; values stay from one run to the next
// until overwritten. The soil column of the point being calculated is not
// here but in the point context (point_context.h).
//
// Area indices: rectangles 1..550 (1..50 input areas, 51..550 strips of
// linearly varying loads), circles 1..50; tables holding both put the
// circles behind the rectangles as 551..600. Depth points 0..100, layer rows
// 0..20 (row 0 the fill). Levels in m downward, stresses kN/m²,
// settlements m.
//
// The block is several MB: clear fields in place, never through a copied
// temporary.
#include <cstdint>
#include <tuple>

#include "task/task_data/limits.h"

// Column field of an improved area: the load area widened side by side,
// as last built from the task data.
struct ColumnFieldGeometry {
  // [corner 1..4][area], same corner numbering as the load area
  Table2<float, corner_slots, rect_slots> column_field_x;
  Table2<float, corner_slots, rect_slots> column_field_y;
  Table<float, circ_slots> column_field_radius;  // radius plus widening
};

// Load transfer between columns and soil.
struct ColumnLoadShare {
  // [area][step]: share of the step load carried by the elastic columns
  // (kind 3); 0.25 at the start of a run
  Table2<float, rect_slots, step_slots> column_load_share_rect;
  Table2<float, circ_slots, step_slots> column_load_share_circ;
  // Soil's share of the load (kinds 1 and 2) from the first-loading and
  // from the un-/reloading moduli averaged over the column length; 1.0 for
  // areas without columns. (Named column_stiffness_share_* in the formulas.)
  Table<float, rect_slots> soil_stiffness_share_rect;
  Table<float, rect_slots> soil_stiffness_share_rect_unload;
  Table<float, circ_slots> soil_stiffness_share_circ;
  Table<float, circ_slots> soil_stiffness_share_circ_unload;
  // [area 1..600][step], kN/m²: stress at the column top, at the column
  // bottom, in the soil at the column top (set B's head load, also named
  // column_head_stress_b) and at the transfer depth (set B's base load,
  // also named column_base_stress_b)
  Table2<float, any_area_slots, step_slots> column_head_stress;
  Table2<float, any_area_slots, step_slots> column_base_stress;
  Table2<float, any_area_slots, step_slots> column_top_soil_stress;
  Table2<float, any_area_slots, step_slots> transfer_depth_stress;
  // [area 1..600]: depth to which the column load spreads below the column bottom
  Table<float, any_area_slots> column_transfer_depth;
  // [depth point][area 1..600][step], kN/m²: stress handed from the columns
  // to the soil along the column length
  Table<Table2<float, any_area_slots, step_slots>, depth_slots> column_transfer_profile;
  // [area][step]: soil's share of the load at the column head, percent (kind 3)
  Table2<float, rect_slots, step_slots> soil_share_percent_rect;
  Table2<float, circ_slots, step_slots> soil_share_percent_circ;
};

// Settlements at the characteristic points, [area][point 1..4][step], m.
struct CharacteristicPointResults {
  Table<Table2<float, char_point_slots, step_slots>, rect_slots> char_step_settlement_rect;
  Table<Table2<float, char_point_slots, step_slots>, rect_slots> char_total_settlement_rect;
  Table<Table2<float, char_point_slots, step_slots>, circ_slots> char_step_settlement_circ;
  Table<Table2<float, char_point_slots, step_slots>, circ_slots> char_total_settlement_circ;
  // column load of an area with columns, kN per column, summed over the steps
  Table<float, rect_input_slots> column_load_rect;
  Table<float, circ_slots> column_load_circ;
};

// Values of the column improvement.
struct ImprovementResults {
  // layer and fill moduli saved by the preparation and put back after the run
  Table<float, layer_rows> saved_layer_modulus_load;  // layers 1..20 used
  Table<float, layer_rows> saved_layer_modulus_unload;
  Table<float, rect_slots> saved_rect_fill_modulus_load;
  Table<float, rect_slots> saved_rect_fill_modulus_unload;
  Table<float, circ_slots> saved_circ_fill_modulus_load;
  Table<float, circ_slots> saved_circ_fill_modulus_unload;
  // PriebeFactors [area][layer row 0..20][member 1..10]
  Table<Table2<float, layer_rows, priebe_member_slots>, rect_slots> priebe_factors_rect;
  Table<Table2<float, layer_rows, priebe_member_slots>, circ_slots> priebe_factors_circ;
  // depth factors [area][step][layer row 0..20] (also named depth_factors_*)
  Table<Table2<float, step_slots, layer_rows>, rect_slots> priebe_depth_factor_rect;
  Table<Table2<float, step_slots, layer_rows>, circ_slots> priebe_depth_factor_circ;
};

// Strips of linearly varying loads behind the input areas.
struct StripBookkeeping {
  // rectangular areas including the strips; rect_area_count at the start of a run
  std::int32_t rect_area_count_with_strips;
  Table2<std::int32_t, rect_slots, step_slots> strip_parent;  // [strip][step]: area it was cut from
  Table2<std::int32_t, rect_slots, step_slots> area_active;   // 1 when it carries its load in the step
  // number of columns of a rectangular area (or strip); 0 while the area
  // counts as unimproved in a step
  Table<float, rect_slots> column_count_real;
};

struct CalcWork : ColumnFieldGeometry, ColumnLoadShare, CharacteristicPointResults, ImprovementResults,
                  StripBookkeeping {};

inline CalcWork calc_work;

// Pin the index order of the three-index tables.
static_assert(std::tuple_size_v<decltype(ColumnLoadShare::column_transfer_profile)> == depth_slots &&
              std::tuple_size_v<decltype(ColumnLoadShare::column_transfer_profile)::value_type> ==
                  any_area_slots);
static_assert(std::tuple_size_v<decltype(ImprovementResults::priebe_depth_factor_rect)::value_type> ==
                  step_slots &&
              std::tuple_size_v<decltype(ImprovementResults::priebe_depth_factor_rect)::value_type::value_type> ==
                  layer_rows);
static_assert(std::tuple_size_v<decltype(ImprovementResults::priebe_factors_rect)::value_type> == layer_rows);
