#pragma once
// Rectangle 1 over [5, 15]^2 at the surface with 25 columns of 0.8 m from 0
// to 6 m, for the tests of the column phases.
#include <cstdint>

#include "tests/calculation/calc_task_fixture.h"

namespace calc_test {

inline void set_column_area(std::int32_t kind) {
  TaskModel& m = task_model;
  m.layer_poisson[1] = 0.3f;
  set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  m.rect_fill_present[1] = 2;
  m.rect_column_count[1] = 25;
  m.rect_column_kind[1] = kind;
  m.rect_column_top[1] = 0.0f;
  m.rect_column_bottom[1] = 6.0f;
  m.rect_overburden[1] = 2;
  m.rect_edge_share[1] = 0.0f;
  for (std::int32_t r = 0; r <= 1; ++r) {
    m.rect_col_d[1][r] = 0.8f;
    m.rect_col_modulus_load[1][r] = 80.0f;
    m.rect_col_modulus_unload[1][r] = 240.0f;
    m.rect_col_poisson[1][r] = 0.3f;
    m.rect_col_unit_weight[1][r] = 21.0f;
    m.rect_col_buoyant_weight[1][r] = 11.0f;
    m.rect_col_friction[1][r] = 40.0f;
  }
}

}  // namespace calc_test
