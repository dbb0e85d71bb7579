#pragma once
// Undo kinds of the items that have no widget of their own, or that must be
// put back before the widgets are read again. A recorder pushes, before it
// changes an item, the item's old value under its kind with the item's
// indices in the entry's cell: the row part is the layer or the load area,
// the column part the layer row (0 to 20) of a column table or the load
// step. Whole numbers are pushed as reals and restored truncated.
//   push_undo_entry(0, undo_kind_rect_column_count, 0, area, old_count, {});
#include <cstdint>

// Counts and the picture on view.
inline constexpr std::int32_t undo_kind_picture = 11;
inline constexpr std::int32_t undo_kind_layer_load_curve_points = 12;  // row: the layer
inline constexpr std::int32_t undo_kind_layer_unload_curve_points = 13;
inline constexpr std::int32_t undo_kind_layer_count = 14;
inline constexpr std::int32_t undo_kind_profile_count = 15;
inline constexpr std::int32_t undo_kind_triangle_count = 16;
inline constexpr std::int32_t undo_kind_load_step_count = 17;
inline constexpr std::int32_t undo_kind_rect_area_count = 18;
inline constexpr std::int32_t undo_kind_circ_area_count = 19;
inline constexpr std::int32_t undo_kind_point_count = 20;
inline constexpr std::int32_t undo_kind_section_x_count = 21;
inline constexpr std::int32_t undo_kind_section_y_count = 22;

// The improvement dialog read back into the area given as the value, then
// filled with it again.
inline constexpr std::int32_t undo_kind_reread_rect_improvement = 23;
inline constexpr std::int32_t undo_kind_reread_circ_improvement = 24;
// Only the division columns of the area tables are brought up to date.
inline constexpr std::int32_t undo_kind_refresh_rect_divisions = 25;
inline constexpr std::int32_t undo_kind_refresh_circ_divisions = 26;

// Column values of a rectangular area per layer row. The three of moduli
// and Poisson ratio follow each other: modulus of first loading, of
// unloading, Poisson ratio (undo_kind_rect_col_modulus_load + m - 1).
inline constexpr std::int32_t undo_kind_rect_col_d = 27;
inline constexpr std::int32_t undo_kind_rect_col_unit_weight = 28;
inline constexpr std::int32_t undo_kind_rect_col_buoyant_weight = 29;
inline constexpr std::int32_t undo_kind_rect_col_friction = 30;
inline constexpr std::int32_t undo_kind_rect_col_modulus_load = 31;
inline constexpr std::int32_t undo_kind_rect_col_modulus_unload = 32;
inline constexpr std::int32_t undo_kind_rect_col_poisson = 33;
// The same for a circular area.
inline constexpr std::int32_t undo_kind_circ_col_d = 34;
inline constexpr std::int32_t undo_kind_circ_col_unit_weight = 35;
inline constexpr std::int32_t undo_kind_circ_col_buoyant_weight = 36;
inline constexpr std::int32_t undo_kind_circ_col_friction = 37;
inline constexpr std::int32_t undo_kind_circ_col_modulus_load = 38;
inline constexpr std::int32_t undo_kind_circ_col_modulus_unload = 39;
inline constexpr std::int32_t undo_kind_circ_col_poisson = 40;

// Items of a rectangular area.
inline constexpr std::int32_t undo_kind_rect_encloses_unloaded = 41;
inline constexpr std::int32_t undo_kind_rect_improved = 42;
inline constexpr std::int32_t undo_kind_rect_fill_present = 43;
inline constexpr std::int32_t undo_kind_rect_fill_top = 44;
inline constexpr std::int32_t undo_kind_rect_fill_bottom = 45;
inline constexpr std::int32_t undo_kind_rect_fill_unit_weight = 46;
inline constexpr std::int32_t undo_kind_rect_fill_buoyant_weight = 47;
inline constexpr std::int32_t undo_kind_rect_fill_modulus_load = 48;
inline constexpr std::int32_t undo_kind_rect_fill_modulus_unload = 49;
inline constexpr std::int32_t undo_kind_rect_fill_poisson = 50;
inline constexpr std::int32_t undo_kind_rect_column_count = 51;
inline constexpr std::int32_t undo_kind_rect_column_kind = 52;
inline constexpr std::int32_t undo_kind_rect_column_top = 53;
inline constexpr std::int32_t undo_kind_rect_column_bottom = 54;
inline constexpr std::int32_t undo_kind_rect_widening_12 = 55;
inline constexpr std::int32_t undo_kind_rect_widening_23 = 56;
inline constexpr std::int32_t undo_kind_rect_widening_34 = 57;
inline constexpr std::int32_t undo_kind_rect_widening_41 = 58;
inline constexpr std::int32_t undo_kind_rect_edge_share = 59;
inline constexpr std::int32_t undo_kind_rect_overburden = 60;
// Loads of a rectangular area in a step (column part: the step).
inline constexpr std::int32_t undo_kind_rect_load_from_corner = 61;
inline constexpr std::int32_t undo_kind_rect_load_to_corner = 62;
inline constexpr std::int32_t undo_kind_rect_unload_flag = 63;
inline constexpr std::int32_t undo_kind_rect_load_v = 64;
inline constexpr std::int32_t undo_kind_rect_load_h = 65;
inline constexpr std::int32_t undo_kind_rect_tri_load_v = 66;
inline constexpr std::int32_t undo_kind_rect_tri_from_corner = 67;
inline constexpr std::int32_t undo_kind_rect_tri_to_corner = 68;

// Items of a circular area.
inline constexpr std::int32_t undo_kind_circ_encloses_unloaded = 69;
inline constexpr std::int32_t undo_kind_circ_improved = 70;
inline constexpr std::int32_t undo_kind_circ_fill_present = 71;
inline constexpr std::int32_t undo_kind_circ_fill_top = 72;
inline constexpr std::int32_t undo_kind_circ_fill_bottom = 73;
inline constexpr std::int32_t undo_kind_circ_fill_unit_weight = 74;
inline constexpr std::int32_t undo_kind_circ_fill_buoyant_weight = 75;
inline constexpr std::int32_t undo_kind_circ_fill_modulus_load = 76;
inline constexpr std::int32_t undo_kind_circ_fill_modulus_unload = 77;
inline constexpr std::int32_t undo_kind_circ_fill_poisson = 78;
inline constexpr std::int32_t undo_kind_circ_column_count = 79;
inline constexpr std::int32_t undo_kind_circ_column_kind = 80;
inline constexpr std::int32_t undo_kind_circ_column_top = 81;
inline constexpr std::int32_t undo_kind_circ_column_bottom = 82;
inline constexpr std::int32_t undo_kind_circ_widening = 83;
inline constexpr std::int32_t undo_kind_circ_edge_share = 84;
inline constexpr std::int32_t undo_kind_circ_overburden = 85;
// Loads of a circular area in a step.
inline constexpr std::int32_t undo_kind_circ_unload_flag = 86;
inline constexpr std::int32_t undo_kind_circ_load_v = 87;

inline constexpr std::int32_t undo_kind_last_item = undo_kind_circ_load_v;
