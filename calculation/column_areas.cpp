/*
 * Splits the column field of an area into the cross-section of its columns and the soil left
 * between them. A strip borrows column diameter and count from its parent, then scales both parts
 * to its own field.
 */
#include "calculation/column_areas.h"

#include "calculation/calc_work/calc_work.h"
#include "numerics/column_field.h"
#include "task/task_data/task_model.h"
#include "numerics/column_values.h"

namespace {
constexpr float pi = 3.1415925f;

// The area whose column data a strip copies: the parent recorded in the
// first load step that records one.
std::int32_t column_data_area(std::int32_t a) {
  if (a <= task_model.rect_area_count) return a;
  for (std::int32_t s = 1; s <= max_load_steps; ++s) {
    if (calc_work.strip_parent[a][s] > 0) return calc_work.strip_parent[a][s];
  }
  return a;
}
}  // namespace

void compute_column_and_soil_area(std::int32_t a, std::int32_t r, float& ac, float& as) {
  // Area 0 leaves ac and as untouched.
  if (a == 0) return;
  if (a < 0) {
    const std::int32_t c = -a;
    const float radius = task_model.circ_col_d[c][r] * 0.5f;
    float field = 0.0f;
    compute_column_field_area(a, field);
    ac = radius * radius * pi * static_cast<float>(column_values::circ_column_count(c));
    as = field - ac;
    return;
  }
  const std::int32_t p = column_data_area(a);
  const float radius = task_model.rect_col_d[p][r] * 0.5f;
  float parent_field = 0.0f;
  compute_column_field_area(p, parent_field);
  ac = radius * radius * pi * column_values::rect_column_count(p);
  as = parent_field - ac;
  // Scaling both parts alike keeps their ratio: a parent field of 200 and a strip field of 50 give
  // 0.25. The test for 0 prevents a division by zero.
  if (p != a && parent_field != 0.0f) {
    float strip_field = 0.0f;
    compute_column_field_area(a, strip_field);
    const float scale = strip_field / parent_field;
    ac = ac * scale;
    as = as * scale;
  }
}
