#pragma once
// A square column field for the tests of the improvement formulas.
#include <cstdint>

#include "calculation/calc_work/calc_work.h"
#include "numerics/column_field.h"
#include "task/task_data/task_model.h"
#include "tests/numerics/point_profile_fixture.h"

// Rectangular area a over [0, 10 m]^2, its field built without widening,
// with 25 columns of diameter d in layer row 1: Ac = 0.16 pi 25 m² for d = 0.8.
inline void set_square_column_field(std::int32_t a, float d) {
  set_rectangle(a, 0.0f, 0.0f, 10.0f, 10.0f);
  build_column_field_outline(a);
  calc_work.column_count_real[a] = 25.0f;
  task_model.rect_col_d[a][1] = d;
}
