/*
 * Compares two tasks field by field and returns the names of the fields whose bytes differ, so a
 * test can expect an empty string and have the names printed when it fails. A single macro list
 * holds the fields, and a macro passed to it is expanded once for each name. The list is expanded
 * twice: at compile time to add up the field sizes, and in the function to compare the bytes. The
 * size check thus guards the comparison against a field that it would silently skip.
 */
#pragma once
// Names the fields in which two tasks differ, so that a failed comparison
// says where.
#include <cstddef>
#include <cstring>
#include <string>

#include "task/task_data/task_model.h"

namespace task_difference {

// Every field of TaskModel; a field added to the task without being added
// here fails the size check below.
#define KOLVANE_TASK_FIELDS(X) \
  X(layer_count) X(profile_count) X(triangle_count) X(triangle_profile_1) \
  X(triangle_profile_2) X(triangle_profile_3) X(layer_stiffness_kind) X(layer_load_curve_points) \
  X(layer_unload_curve_points) X(rect_area_count) X(circ_area_count) X(rect_divisions_12) \
  X(rect_divisions_14) X(circ_divisions_radial) X(circ_divisions_around) X(load_step_count) \
  X(load_step_kind) X(rect_unload_flag) X(circ_unload_flag) X(rect_load_from_corner) \
  X(rect_load_to_corner) X(rect_tri_from_corner) X(rect_tri_to_corner) X(rect_improved) \
  X(circ_improved) X(eval_reserved) X(point_count) X(output_flags) \
  X(isoline_count) X(isoline_load_step) X(isoline_settlement_kind) X(isoline_line_count) \
  X(isoline_rect_count) X(isoline_rect_areas) X(isoline_circ_count) X(isoline_circ_areas) \
  X(section_x_count) X(section_x_load_step) X(section_x_value_kind) X(section_y_count) \
  X(section_y_load_step) X(section_y_value_kind) X(rect_encloses_unloaded) X(circ_encloses_unloaded) \
  X(point_result_kind) X(point_graphic_kind) X(point_load_step) X(rect_encloser) \
  X(circ_encloser) X(design_code) X(method) X(soil_improvement) \
  X(rect_column_count) X(circ_column_count) X(rect_fill_present) X(circ_fill_present) \
  X(rect_column_kind) X(circ_column_kind) X(load_area_stiffness) X(rect_overburden) \
  X(circ_overburden) X(graphic_large) X(graphic_scale) X(export_target) \
  X(export_rect_area) X(export_circ_area) X(export_from_corner) X(export_to_corner) \
  X(z_mode) X(profile_x) X(profile_y) X(profile_level) \
  X(profile_gw_before) X(profile_gw_after) X(layer_unit_weight) X(layer_buoyant_weight) \
  X(layer_modulus_load) X(layer_modulus_unload) X(layer_poisson) X(layer_load_sigma) \
  X(layer_load_strain) X(layer_unload_sigma) X(layer_unload_strain) X(rect_corner_x) \
  X(rect_corner_y) X(rect_level) X(circ_center_x) X(circ_center_y) \
  X(circ_radius) X(circ_level) X(rect_load_h) X(rect_load_v) \
  X(rect_tri_load_v) X(circ_load_v) X(point_x) X(point_y) \
  X(limit_stress_ratio) X(strip_width) X(section_x_coord) X(section_y_coord) \
  X(rect_fill_top) X(rect_fill_bottom) X(rect_fill_modulus_load) X(rect_fill_modulus_unload) \
  X(rect_fill_poisson) X(rect_column_top) X(rect_column_bottom) X(rect_widening_12) \
  X(rect_widening_23) X(rect_widening_34) X(rect_widening_41) X(circ_fill_top) \
  X(circ_fill_bottom) X(circ_fill_modulus_load) X(circ_fill_modulus_unload) X(circ_fill_poisson) \
  X(circ_column_top) X(circ_column_bottom) X(circ_widening) X(rect_col_d) \
  X(circ_col_d) X(rect_col_modulus_load) X(rect_col_modulus_unload) X(rect_col_poisson) \
  X(circ_col_modulus_load) X(circ_col_modulus_unload) X(circ_col_poisson) X(rect_fill_unit_weight) \
  X(rect_fill_buoyant_weight) X(circ_fill_unit_weight) X(circ_fill_buoyant_weight) X(rect_col_unit_weight) \
  X(rect_col_buoyant_weight) X(circ_col_unit_weight) X(circ_col_buoyant_weight) X(rect_col_friction) \
  X(circ_col_friction) X(rect_edge_share) X(circ_edge_share) X(export_direction) \
  X(ground_elevation) X(layer_name) X(profile_name) X(load_step_name) \
  X(improvement_text)

// The leading plus lets the expansions follow one another as a single sum that starts at the 0 in
// the check below.
#define KOLVANE_FIELD_SIZE(f) +sizeof(TaskModel::f)
// Equality also means that the task has no padding between or after its fields, since padding
// would make the structure larger than the sum. An omitted field of 4 bytes leaves the sum 4 short
// and stops the build.
static_assert(0 KOLVANE_TASK_FIELDS(KOLVANE_FIELD_SIZE) == sizeof(TaskModel), "a field is missing from the list");
#undef KOLVANE_FIELD_SIZE

// The names of the differing fields, blank-separated; empty when the two
// tasks are byte for byte the same.
inline std::string fields_that_differ(const TaskModel& a, const TaskModel& b) {
  // Names are added in the order of the list, each with a blank after it: tasks that differ in
  // method and z_mode give "method z_mode ". A table counts as one field, so its name appears
  // once, however many of its entries differ.
  std::string names;
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
// The offset is taken from the first task and used for both, as they share one layout. Bytes are
// compared, not values, so 0.0 and -0.0 count as different. The braces give each expansion its own
// offset variable.
#define KOLVANE_COMPARE_FIELD(f)                                                          \
  {                                                                                       \
    const std::size_t at = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&a.f) - pa); \
    if (std::memcmp(pa + at, pb + at, sizeof(TaskModel::f)) != 0) names += #f " ";        \
  }
  KOLVANE_TASK_FIELDS(KOLVANE_COMPARE_FIELD)
#undef KOLVANE_COMPARE_FIELD
  return names;
}

}  // namespace task_difference
