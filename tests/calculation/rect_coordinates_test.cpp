#include "calculation/rect_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/calc_work/calc_work.h"
#include "task/task_data/task_model.h"

namespace {

// A 6 m x 4 m area turned by `angle` about corner 1 at (x0, y0); its column
// field is the same area widened by 1 m on every side.
void set_turned_area(float x0, float y0, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float lu[] = {0, 0, 6, 6, 0}, lv[] = {0, 0, 0, 4, 4};
  for (int k = 1; k <= 4; ++k) {
    task_model.rect_corner_x[k][1] = x0 + lu[k] * c - lv[k] * s;
    task_model.rect_corner_y[k][1] = y0 + lu[k] * s + lv[k] * c;
    const float fu = lu[k] + (lu[k] > 0 ? 1.0f : -1.0f), fv = lv[k] + (lv[k] > 0 ? 1.0f : -1.0f);
    calc_work.column_field_x[k][1] = x0 + fu * c - fv * s;
    calc_work.column_field_y[k][1] = y0 + fu * s + fv * c;
  }
}

}  // namespace

TEST(LocalRectangleCoordinates, CornersInTheAreasOwnAxes) {
  // Point 2 m along side 1-2 and 1 m along side 1-4 from corner 1.
  for (const float angle : {0.0f, 0.5f, -1.2f}) {
    set_turned_area(10.0f, 20.0f, angle);
    const float c = std::cos(angle), s = std::sin(angle);
    const float px = 10.0f + 2.0f * c - 1.0f * s, py = 20.0f + 2.0f * s + 1.0f * c;
    CornerCoords u{}, v{}, uc{}, vc{};
    local_rectangle_coordinates(px, py, 1, u, v, uc, vc);
    const float eu[] = {0, -2, 4, 4, -2}, ev[] = {0, -1, -1, 3, 3};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(u[k], eu[k], 1e-4f) << angle << " " << k;
      EXPECT_NEAR(v[k], ev[k], 1e-4f) << angle << " " << k;
      EXPECT_NEAR(uc[k], eu[k] + (eu[k] > 0 ? 1 : -1), 1e-4f) << angle << " " << k;
      EXPECT_NEAR(vc[k], ev[k] + (ev[k] > 0 ? 1 : -1), 1e-4f) << angle << " " << k;
    }
  }
}

TEST(LocalRectangleCoordinates, SidesParallelToTheYAxisAndOfNoLength) {
  // Side 1-2 runs straight up: turned by a right angle, no undefined numbers.
  set_turned_area(0.0f, 0.0f, 1.5707963f);
  task_model.rect_corner_x[2][1] = task_model.rect_corner_x[1][1];
  calc_work.column_field_x[2][1] = calc_work.column_field_x[1][1];
  CornerCoords u{}, v{}, uc{}, vc{};
  local_rectangle_coordinates(-1.0f, 2.0f, 1, u, v, uc, vc);
  EXPECT_NEAR(u[2] - u[1], 6.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(v[4] - v[1]), 4.0f, 1e-4f);

  // A degenerate field (all corners in one point) still gives numbers.
  for (int k = 1; k <= 4; ++k) calc_work.column_field_x[k][1] = calc_work.column_field_y[k][1] = 3.0f;
  local_rectangle_coordinates(1.0f, 1.0f, 1, u, v, uc, vc);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(std::isfinite(uc[k]) && std::isfinite(vc[k])) << k;
    EXPECT_NEAR(uc[k], 2.0f, 1e-5f);
  }
}
