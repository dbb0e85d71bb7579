/*
 * Checks how the plan area of a column field is split into column area and soil area for
 * rectangles, circles and strips. The tests write straight into task_model and calc_work, and an
 * outline has to be built before the split is computed.
 */
#include "calculation/column_areas.h"

#include <gtest/gtest.h>

#include "calculation/calc_work/calc_work.h"
#include "numerics/column_field.h"
#include "task/task_data/task_model.h"

namespace {
constexpr float pi = 3.1415925f;

// Corners count from 1 and go round from the origin, with side 1-2 along x. The outline is rebuilt
// last because it depends on them.
void set_rectangle_field(std::int32_t a, float width, float height) {
  const float xs[5] = {0.0f, 0.0f, width, width, 0.0f};
  const float ys[5] = {0.0f, 0.0f, 0.0f, height, height};
  for (std::int32_t c = 1; c <= 4; ++c) {
    task_model.rect_corner_x[c][a] = xs[c];
    task_model.rect_corner_y[c][a] = ys[c];
  }
  build_column_field_outline(a);
}
}  // namespace

TEST(ColumnAndSoilArea, SplitsTheFieldOfAnArea) {
  task_model.rect_area_count = 1;
  set_rectangle_field(1, 10.0f, 10.0f);
  calc_work.column_count_real[1] = 25.0f;
  task_model.rect_col_d[1][2] = 0.8f;
  float ac = -1.0f, as = -1.0f;
  compute_column_and_soil_area(1, 2, ac, as);
  // The radius is 0.4 m, so 25 columns cover 0.16 x pi x 25 = 12.57 of the 100 m².
  EXPECT_NEAR(ac, 0.16f * pi * 25.0f, 1e-5f);
  EXPECT_NEAR(ac + as, 100.0f, 1e-4f);

  task_model.circ_radius[3] = 3.0f;
  task_model.circ_widening[3] = 0.5f;
  // A negative number means a circle: radius 3 + 0.5 gives pi x 12.25 = 38.48 m².
  build_column_field_outline(-3);
  task_model.circ_column_count[3] = 10;
  task_model.circ_col_d[3][0] = 0.5f;  // the fill row
  compute_column_and_soil_area(-3, 0, ac, as);
  EXPECT_NEAR(ac, 0.0625f * pi * 10.0f, 1e-5f);
  EXPECT_NEAR(ac + as, 38.48451f, 1e-4f);

  // Area 0 leaves the results alone.
  compute_column_and_soil_area(0, 0, ac, as);
  EXPECT_NEAR(ac, 0.0625f * pi * 10.0f, 1e-5f);
}

TEST(ColumnAndSoilArea, StripTakesItsParentsColumnsScaledByItsShareOfTheField) {
  task_model.rect_area_count = 1;
  set_rectangle_field(1, 10.0f, 10.0f);
  set_rectangle_field(2, 10.0f, 2.5f);
  calc_work.column_count_real[1] = 25.0f;
  calc_work.column_count_real[2] = 0.0f;
  task_model.rect_col_d[1][1] = 0.8f;
  calc_work.strip_parent[2][2] = 1;  // the first step that records the parent
  float ac = 0.0f, as = 0.0f;
  compute_column_and_soil_area(2, 1, ac, as);
  // The strip has 25 of the parent's 100 m², hence the factor 0.25.
  EXPECT_NEAR(ac, 0.16f * pi * 25.0f * 0.25f, 1e-5f);
  EXPECT_NEAR(ac + as, 25.0f, 1e-4f);
}
