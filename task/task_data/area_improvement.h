#pragma once
// One load area's soil-improvement fields, whether the area is a rectangle
// or a circle, so that one loop serves both kinds.
#include <array>
#include <cstdint>

#include "task/task_data/task_model.h"

// The soil-improvement fields of one load area; a > 0 rectangle a, a < 0
// circle -a. Rectangles and circles store the same items in the same
// order, except that a circle has one widening instead of four.
struct AreaImprovement {
  std::int32_t& improved;
  std::int32_t& fill_present;
  float& fill_top;
  float& fill_bottom;
  float& fill_unit_weight;
  float& fill_buoyant_weight;
  float& fill_modulus_load;
  float& fill_modulus_unload;
  float& fill_poisson;
  std::int32_t& column_count;
  float& column_top;
  float& column_bottom;
  std::array<float*, 4> widening;
  std::int32_t widening_count;
  Table<float, layer_rows>& col_d;
  Table<float, layer_rows>& col_modulus_load;
  Table<float, layer_rows>& col_modulus_unload;
  Table<float, layer_rows>& col_poisson;
  Table<float, layer_rows>& col_unit_weight;
  Table<float, layer_rows>& col_buoyant_weight;
  Table<float, layer_rows>& col_friction;
  float& edge_share;
  std::int32_t& overburden;
  std::int32_t& column_kind;
};

inline AreaImprovement area_improvement(std::int32_t a) {
  TaskModel& t = task_model;
  if (a > 0) {
    return {t.rect_improved[a],
            t.rect_fill_present[a],
            t.rect_fill_top[a],
            t.rect_fill_bottom[a],
            t.rect_fill_unit_weight[a],
            t.rect_fill_buoyant_weight[a],
            t.rect_fill_modulus_load[a],
            t.rect_fill_modulus_unload[a],
            t.rect_fill_poisson[a],
            t.rect_column_count[a],
            t.rect_column_top[a],
            t.rect_column_bottom[a],
            {&t.rect_widening_12[a], &t.rect_widening_23[a], &t.rect_widening_34[a], &t.rect_widening_41[a]},
            4,
            t.rect_col_d[a],
            t.rect_col_modulus_load[a],
            t.rect_col_modulus_unload[a],
            t.rect_col_poisson[a],
            t.rect_col_unit_weight[a],
            t.rect_col_buoyant_weight[a],
            t.rect_col_friction[a],
            t.rect_edge_share[a],
            t.rect_overburden[a],
            t.rect_column_kind[a]};
  }
  const std::int32_t c = -a;
  return {t.circ_improved[c],
          t.circ_fill_present[c],
          t.circ_fill_top[c],
          t.circ_fill_bottom[c],
          t.circ_fill_unit_weight[c],
          t.circ_fill_buoyant_weight[c],
          t.circ_fill_modulus_load[c],
          t.circ_fill_modulus_unload[c],
          t.circ_fill_poisson[c],
          t.circ_column_count[c],
          t.circ_column_top[c],
          t.circ_column_bottom[c],
          {&t.circ_widening[c], nullptr, nullptr, nullptr},
          1,
          t.circ_col_d[c],
          t.circ_col_modulus_load[c],
          t.circ_col_modulus_unload[c],
          t.circ_col_poisson[c],
          t.circ_col_unit_weight[c],
          t.circ_col_buoyant_weight[c],
          t.circ_col_friction[c],
          t.circ_edge_share[c],
          t.circ_overburden[c],
          t.circ_column_kind[c]};
}
