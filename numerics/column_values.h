#pragma once
// The soil-improvement values of a load area, read alike for rectangles and
// circles. Area index a > 0 rectangular area (or strip) a, a < 0 circle -a;
// layer row r: 0 the area's fill, 1..layer_count the soil layers. Modulus
// kind 1 first loading, 2 un-/reloading.
#include <algorithm>
#include <cstdint>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "task/task_data/task_model.h"

namespace column_values {

// The last layer row of the row tables: a layer count beyond them (a
// damaged task) must not lead a loop past a table.
inline std::int32_t last_layer_row() { return std::clamp(task_model.layer_count, 0, max_layers); }

inline float column_top(std::int32_t a) {
  return a > 0 ? task_model.rect_column_top[a] : task_model.circ_column_top[-a];
}
inline float column_bottom(std::int32_t a) {
  return a > 0 ? task_model.rect_column_bottom[a] : task_model.circ_column_bottom[-a];
}
inline std::int32_t column_kind(std::int32_t a) {
  return a > 0 ? task_model.rect_column_kind[a] : task_model.circ_column_kind[-a];
}
inline std::int32_t overburden(std::int32_t a) {
  return a > 0 ? task_model.rect_overburden[a] : task_model.circ_overburden[-a];
}
inline float edge_share(std::int32_t a) {
  return a > 0 ? task_model.rect_edge_share[a] : task_model.circ_edge_share[-a];
}
// The area flags of the load step being calculated: those prepared for the
// step while the points run on worker threads, the task's own otherwise.
// 2 improved, 1 not; fill 1 present, 2 not.
inline std::int32_t improved_flag(std::int32_t a) {
  const StepAreaFlags* f = point_context.area_flags;
  if (a > 0) return f ? f->rect_improved[a] : task_model.rect_improved[a];
  return f ? f->circ_improved[-a] : task_model.circ_improved[-a];
}
inline std::int32_t fill_present_flag(std::int32_t a) {
  const StepAreaFlags* f = point_context.area_flags;
  if (a > 0) return f ? f->rect_fill_present[a] : task_model.rect_fill_present[a];
  return f ? f->circ_fill_present[-a] : task_model.circ_fill_present[-a];
}
// Columns of rectangular area a as calculated (0 when it counts as
// unimproved), and the column count of circle c.
inline float rect_column_count(std::int32_t a) {
  const StepAreaFlags* f = point_context.area_flags;
  return f ? f->column_count_real[a] : calc_work.column_count_real[a];
}
inline std::int32_t circ_column_count(std::int32_t c) {
  const StepAreaFlags* f = point_context.area_flags;
  return f ? f->circ_column_count[c] : task_model.circ_column_count[c];
}

// An area that is not improved has neither fill nor columns in a step of
// loads (columns null: a circle, whose user's count stays).
inline void clear_unimproved_area(std::int32_t improved, std::int32_t& fill_present, float* columns) {
  if (improved == 2) return;
  fill_present = 2;
  if (columns) *columns = 0.0f;
}

// Whether the point's column area a (0 none) has a fill that the
// calculation uses: soil improvement on, the area improved, its fill on. A
// switched-off fill keeps its levels in the task; they must not count.
inline bool fill_in_use(std::int32_t a) {
  if (task_model.soil_improvement != 2 || a == 0) return false;
  return improved_flag(a) == 2 && fill_present_flag(a) == 1;
}
inline bool has_columns(std::int32_t a) {
  return a > 0 ? rect_column_count(a) > 0.0f : circ_column_count(-a) > 0;
}

// Soil of row r: the fill of the area in row 0, else the layer.
inline float soil_modulus(std::int32_t a, std::int32_t r, std::int32_t kind) {
  if (r == 0) {
    if (a > 0)
      return kind == 1 ? task_model.rect_fill_modulus_load[a]
                       : task_model.rect_fill_modulus_unload[a];
    return kind == 1 ? task_model.circ_fill_modulus_load[-a]
                     : task_model.circ_fill_modulus_unload[-a];
  }
  return kind == 1 ? task_model.layer_modulus_load[r] : task_model.layer_modulus_unload[r];
}
inline float soil_poisson(std::int32_t a, std::int32_t r) {
  if (r == 0) return a > 0 ? task_model.rect_fill_poisson[a] : task_model.circ_fill_poisson[-a];
  return task_model.layer_poisson[r];
}

// Column values of row r; the moduli are held in MN/m² and returned in kN/m².
inline float column_modulus(std::int32_t a, std::int32_t r, std::int32_t kind) {
  float held;
  if (a > 0)
    held = kind == 1 ? task_model.rect_col_modulus_load[a][r]
                     : task_model.rect_col_modulus_unload[a][r];
  else
    held = kind == 1 ? task_model.circ_col_modulus_load[-a][r]
                     : task_model.circ_col_modulus_unload[-a][r];
  return held * 1000.0f;
}
inline float column_poisson(std::int32_t a, std::int32_t r) {
  return a > 0 ? task_model.rect_col_poisson[a][r] : task_model.circ_col_poisson[-a][r];
}
inline float column_friction(std::int32_t a, std::int32_t r) {
  return a > 0 ? task_model.rect_col_friction[a][r] : task_model.circ_col_friction[-a][r];
}

// Improvement factors of area a, row r (members 1..10) and its depth factor.
inline Table<float, priebe_member_slots>& priebe_factors(std::int32_t a, std::int32_t r) {
  return a > 0 ? calc_work.priebe_factors_rect[a][r] : calc_work.priebe_factors_circ[-a][r];
}
inline float& depth_factor(std::int32_t a, std::int32_t step, std::int32_t r) {
  return a > 0 ? calc_work.priebe_depth_factor_rect[a][step][r]
               : calc_work.priebe_depth_factor_circ[-a][step][r];
}

// The layer row of slice i: the smallest row from `first` whose bottom
// depth point (last_depth_index or its column twin) is at or below i.
inline std::int32_t row_of_slice(const Table<std::int32_t, depth_row_slots>& last,
                                 std::int32_t first, std::int32_t i) {
  const std::int32_t last_row = last_layer_row();
  std::int32_t r = first;
  while (r < last_row && i > last[r]) ++r;
  return r;
}

}  // namespace column_values
