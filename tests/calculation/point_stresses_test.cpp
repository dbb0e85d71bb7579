#include "calculation/point_stresses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/mean_settlement.h"
#include "numerics/column_field.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {

class GroundwaterChange : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground();
    task_model.load_step_kind[1] = 6;
    set_uniform_profile(10, 0.5f);  // depth points every 0.5 m down to 5 m
    point_context.profiles.stress_step.fill(-7.0f);
  }
  std::vector<float> increments(const DepthTable& t) const {
    return std::vector<float>(t.begin() + 1, t.begin() + 11);
  }
  GroundwaterPair gw{};
  std::int32_t k = 0;
  std::int32_t kc = 0;
};

TEST_F(GroundwaterChange, FallingWaterCountsOnlyTheSoilBetweenTheLevels) {
  const PointProfiles& p = point_context.profiles;
  gw[1] = 1.0f;
  gw[2] = 3.0f;
  compute_point_stresses(0, 1, 5.0f, 5.0f, k, kc, gw);
  // points at 0.5 .. 5.0 m: (20 - 10) kN/m³ from 1.0 m down to the point,
  // 10 x (3.0 - 1.0) = 20 below the lower level
  const std::vector<float> expected{0, 0, 5, 10, 15, 20, 20, 20, 20, 20};
  EXPECT_EQ(increments(p.stress_step), expected);
  EXPECT_EQ(increments(p.stress_step_b), expected);
  EXPECT_EQ(p.stress_step[0], 0.0f);
  EXPECT_EQ(gw[1], 3.0f);  // a later change starts from the new level

  // The same water rising again: the same values, negative.
  gw[2] = 1.0f;
  compute_point_stresses(0, 1, 5.0f, 5.0f, k, kc, gw);
  const std::vector<float> risen{0, 0, -5, -10, -15, -20, -20, -20, -20, -20};
  EXPECT_EQ(increments(p.stress_step), risen);
  EXPECT_EQ(gw[1], 1.0f);

  // No change: nothing.
  compute_point_stresses(0, 1, 5.0f, 5.0f, k, kc, gw);
  EXPECT_EQ(increments(p.stress_step), std::vector<float>(10, 0.0f));
}

TEST_F(GroundwaterChange, AreaBelowBothLevelsAndExcavatedZone) {
  const PointProfiles& p = point_context.profiles;
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  k = 1;
  task_model.rect_level[1] = 4.0f;
  gw[1] = 1.0f;
  gw[2] = 3.0f;
  compute_point_stresses(0, 1, 5.0f, 5.0f, k, kc, gw);
  EXPECT_EQ(increments(p.stress_step), std::vector<float>(10, 0.0f));
  EXPECT_EQ(gw[1], 3.0f);

  // An area level between the levels: points above it get nothing, and only
  // the soil from the area level down to the lower level changes its
  // weight, 10 x (3.0 - 2.0) = 10, whatever the slice width.
  task_model.rect_level[1] = 2.0f;
  gw[1] = 1.0f;
  compute_point_stresses(0, 1, 5.0f, 5.0f, k, kc, gw);
  const std::vector<float> expected{0, 0, 0, 0, 5, 10, 10, 10, 10, 10};
  EXPECT_EQ(increments(p.stress_step), expected);
  EXPECT_EQ(k, 1);

  set_uniform_profile(20, 0.25f);
  gw[1] = 1.0f;
  compute_point_stresses(0, 1, 5.0f, 5.0f, k, kc, gw);
  EXPECT_EQ(p.stress_step[8], 0.0f);    // at the area level, 2.0 m
  EXPECT_EQ(p.stress_step[10], 5.0f);   // 2.5 m
  EXPECT_EQ(p.stress_step[20], 10.0f);  // 5.0 m
}

TEST(StripLookup, TriangleSumPassesOnTheEdgeAndFailsOneCentimetreOutside) {
  calc_test::set_ground();
  calc_test::set_rect(1, 2.0f, 3.0f, 12.0f, 4.0f);  // 10 m long, 1 m wide
  float sum = 0.0f;
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{
           {5.3f, 3.0f}, {12.0f, 3.7f}, {2.0f, 3.0f}, {7.77f, 4.0f}, {6.0f, 3.5f}}) {
    sum_triangle_areas_around_point(x, y, 1, sum);
    EXPECT_LT(sum - 0.01f, 10.0f) << x << " " << y;
  }
  sum_triangle_areas_around_point(7.0f, 2.99f, 1, sum);
  EXPECT_NEAR(sum, 10.1f, 1e-4f);
  EXPECT_FALSE(sum - 0.01f < 10.0f);

  // A slanted strip of 12.5 m²: every point along its long side is on it.
  const float xs[] = {0.0f, 0.0f, 10.0f, 9.5f, -0.5f};
  const float ys[] = {0.0f, 0.0f, 5.0f, 6.0f, 1.0f};
  for (std::int32_t c = 1; c <= 4; ++c) {
    task_model.rect_corner_x[c][1] = xs[c];
    task_model.rect_corner_y[c][1] = ys[c];
  }
  for (std::int32_t i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) * 0.001f;
    sum_triangle_areas_around_point(10.0f * t, 5.0f * t, 1, sum);
    ASSERT_LT(sum - 0.01f, 12.5f) << t;
  }
}

// The strip lookup done once per point gives what a search at every strip
// gives.
TEST(StripLookup, OnceForThePointGivesWhatTheSearchAtEveryStripGives) {
  calc_test::set_ground();
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  calc_test::set_rect(1, 2.0f, 2.0f, 10.0f, 6.0f);
  // eight strips of 1 m behind the input area; every other one improved
  calc_work.rect_area_count_with_strips = 9;
  for (std::int32_t j = 2; j <= 9; ++j) {
    const float x0 = 2.0f + static_cast<float>(j - 2);
    calc_test::set_rect(j, x0, 2.0f, x0 + 1.0f, 6.0f);
    m.rect_improved[j] = j % 2 == 0 ? 2 : 1;
    m.rect_widening_12[j] = m.rect_widening_23[j] = m.rect_widening_34[j] = m.rect_widening_41[j] = 0.0f;
    build_column_field_outline(j);
  }
  m.rect_area_count = 1;
  calc_test::set_circle(1, 20.0f, 20.0f, 3.0f);
  m.circ_improved[1] = 2;
  calc_work.column_field_radius[1] = 4.0f;

  for (const auto& [x, y] : std::vector<std::pair<float, float>>{
           {2.5f, 3.0f}, {3.0f, 4.0f}, {4.0f, 2.0f}, {9.99f, 5.0f}, {10.0f, 6.0f}, {1.0f, 1.0f},
           {17.5f, 20.0f}, {6.5f, 6.5f}}) {
    std::int32_t k = 1;
    std::int32_t kc = 0;
    for (std::int32_t j = 2; j <= 9; ++j) {
      std::int32_t strip = j;
      float size = 0.0f;
      float sum = 0.0f;
      compute_load_area_size(strip, size);
      sum_triangle_areas_around_point(x, y, j, sum);
      if (sum - 0.01f < size) k = j;
      find_column_field_of_point(2, x, y, kc);
    }
    std::int32_t strip_k = -1;
    std::int32_t strip_kc = -1;
    ASSERT_TRUE(find_strip_of_point(x, y, strip_k, strip_kc));
    EXPECT_EQ(strip_k != 0 ? strip_k : 1, k) << x << " " << y;
    EXPECT_EQ(strip_kc, kc) << x << " " << y;
  }

  calc_work.rect_area_count_with_strips = 1;
  std::int32_t strip_k = 0, strip_kc = 0;
  EXPECT_FALSE(find_strip_of_point(3.0f, 3.0f, strip_k, strip_kc));
}

TEST(PointStresses, AreaFilterNarrowsOnlyItsOwnKind) {
  calc_test::set_ground(100.0f);
  set_uniform_profile(10, 0.5f);
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  calc_test::set_rect(2, 60.0f, 60.0f, 70.0f, 70.0f);
  calc_test::set_circle(1, 5.0f, 20.0f, 2.0f, 1, 4, 50.0f);
  set_run_start_tables();
  for (std::int32_t i = 1; i <= 2; ++i) {
    build_column_field_outline(i);
    calc_work.area_active[i][1] = 1;
  }
  build_column_field_outline(-1);
  GroundwaterPair gw{};
  std::int32_t k = 1, kc = 0;
  const auto stresses = [&](std::int32_t filter) {
    compute_point_stresses(filter, 1, 5.0f, 5.0f, k, kc, gw);
    return point_context.profiles.stress_step;
  };
  const DepthTable all = stresses(0);
  EXPECT_GT(all[1], 95.0f);
  EXPECT_EQ(stresses(-1), all);          // every rectangle, the one circle
  const DepthTable without_1 = stresses(2);
  EXPECT_LT(without_1[1], 1.0f);         // rectangle 1 left out
  EXPECT_GT(without_1[10], 0.0f);        // the circle still in
  EXPECT_EQ(k, 1);
}

TEST(PointStresses, UnimprovedCircleKeepsTheUsersColumnCount) {
  calc_test::set_ground();
  set_uniform_profile(4, 0.5f);
  calc_test::set_circle(1, 10.0f, 10.0f, 2.0f);
  task_model.circ_column_count[1] = 12;
  task_model.circ_fill_present[1] = 1;
  set_run_start_tables();
  build_column_field_outline(-1);
  GroundwaterPair gw{};
  std::int32_t k = -1, kc = 0;
  compute_point_stresses(0, 1, 10.0f, 10.0f, k, kc, gw);
  EXPECT_EQ(task_model.circ_column_count[1], 12);
  EXPECT_EQ(task_model.circ_fill_present[1], 2);
  EXPECT_NEAR(point_context.profiles.stress_step[1], 100.0f, 2.0f);
}

}  // namespace
