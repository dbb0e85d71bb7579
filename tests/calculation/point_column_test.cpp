#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/point_loop.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "tests/calculation/calc_task_fixture.h"

// The soil column below a point: depth points and overburden.
namespace {

bool message_listed(std::int32_t code) {
  for (std::int32_t i = 1; i <= error_list.error_count && i <= max_listed_messages; ++i)
    if (error_list.error_codes[i] == code) return true;
  return false;
}

// The depth points of the current point are the expected ones.
void expect_depths(const std::vector<float>& expected) {
  const PointProfiles& p = point_context.profiles;
  const std::int32_t last = p.last_depth_index[task_model.layer_count];
  ASSERT_EQ(last + 1, static_cast<std::int32_t>(expected.size()));
  for (std::int32_t n = 0; n <= last; ++n) EXPECT_NEAR(p.depth[n], expected[n], 1e-5f) << n;
}

class SoilColumn : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground();
    clear_point_profiles(levels, gw);
  }
  // One layer per bottom depth, ground surface at `ground`.
  void set_levels(float ground, std::vector<float> bottoms) {
    task_model.layer_count = static_cast<std::int32_t>(bottoms.size());
    levels[0] = ground;
    for (std::size_t j = 0; j < bottoms.size(); ++j) {
      levels[j + 1] = bottoms[j];
      task_model.layer_unit_weight[j + 1] = 20.0f;
      task_model.layer_buoyant_weight[j + 1] = 10.0f;
    }
  }
  BoundaryLevels levels{};
  GroundwaterPair gw{};
};

TEST_F(SoilColumn, WaterLevelAndLayerBottomAreBreaks) {
  const PointProfiles& p = point_context.profiles;
  set_levels(0.0f, {1.3f});
  gw[1] = 0.8f;
  gw[2] = 0.8f;
  build_depth_points(0.0f, 0.0f, levels, gw, 0, 0);
  expect_depths({0.0f, 0.5f, 0.8f, 1.3f});
  EXPECT_EQ(p.last_depth_index[1], 3);
  EXPECT_FLOAT_EQ(task_model.rect_level[0], 0.0f);  // outside every area: the ground surface

  // Overburden in the middle of each slice, buoyant below the water level.
  compute_geostatic_stress(gw);
  const float h1 = 20.0f * 0.5f * 0.5f, h2 = 20.0f * 0.3f * 0.5f, h3 = 10.0f * 0.5f * 0.5f;
  EXPECT_FLOAT_EQ(p.stress_start[1], h1);
  EXPECT_FLOAT_EQ(p.stress_start[2], h1 + h1 + h2);
  EXPECT_FLOAT_EQ(p.stress_start[3], h1 + h1 + h2 + h2 + h3);
  for (const DepthTable* t : {&p.stress_start_b, &p.stress_total, &p.stress_max, &p.stress_total_b,
                              &p.stress_max_b, &p.geostatic_stress, &p.geostatic_stress_b})
    EXPECT_EQ((*t)[3], p.stress_start[3]);
}

TEST_F(SoilColumn, AreaLevelIsADepthPointAndMayNotLieAboveTheGround) {
  set_levels(0.2f, {3.0f});
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  task_model.rect_level[1] = 1.1f;
  build_depth_points(1.0f, 1.0f, levels, gw, 1, 0);
  expect_depths({0.2f, 0.7f, 1.1f, 1.6f, 2.1f, 2.6f, 3.0f});

  task_model.rect_level[1] = 0.1f;
  build_depth_points(1.0f, 1.0f, levels, gw, 1, 0);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_TRUE(message_listed(5045));
}

TEST_F(SoilColumn, CoincidingLayerBottomsShareTheirDepthPoint) {
  const PointProfiles& p = point_context.profiles;
  set_levels(0.0f, {1.0f, 1.00005f, 2.0f});
  build_depth_points(0.0f, 0.0f, levels, gw, 0, 0);
  expect_depths({0.0f, 0.5f, 1.0f, 1.5f, 2.0f});
  EXPECT_EQ(p.last_depth_index[1], 2);
  EXPECT_EQ(p.last_depth_index[2], 2);
  EXPECT_EQ(p.last_depth_index[3], 4);
}

TEST_F(SoilColumn, NoLayerBoundaryAboveTheFillBottomOfAColumnField) {
  const PointProfiles& p = point_context.profiles;
  set_levels(0.0f, {0.7f, 4.0f});
  task_model.soil_improvement = 2;
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  task_model.rect_improved[1] = 2;
  task_model.rect_fill_present[1] = 1;
  task_model.rect_fill_bottom[1] = 1.0f;
  task_model.rect_column_top[1] = 1.0f;
  task_model.rect_column_bottom[1] = 2.2f;
  build_depth_points(1.0f, 1.0f, levels, gw, 1, 1);
  expect_depths({0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.2f, 2.7f, 3.2f, 3.7f, 4.0f});
  EXPECT_EQ(p.last_depth_index[0], 2);
  EXPECT_EQ(p.last_depth_index[1], 0);  // layer 1 ends inside the fill
  EXPECT_EQ(p.last_depth_index[2], 9);
  // The column profile starts as a copy.
  EXPECT_EQ(p.depth_col[5], 2.2f);
  EXPECT_EQ(p.last_depth_index_col[2], 9);

  // A fill reaching below every layer ends the column at the fill bottom.
  task_model.rect_fill_bottom[1] = 5.0f;
  task_model.rect_column_top[1] = 5.0f;
  task_model.rect_column_bottom[1] = 5.0f;
  build_depth_points(1.0f, 1.0f, levels, gw, 1, 1);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(p.last_depth_index[2], 10);
  EXPECT_FLOAT_EQ(p.depth[10], 5.0f);
}

TEST_F(SoilColumn, FillBottomCountsOnlyWhereTheAreaHasAFill) {
  const PointProfiles& p = point_context.profiles;
  // The task keeps the fill bottom when the fill or the improvement is
  // switched off; such a leftover below the first layer's bottom must not
  // hold back that layer's boundary nor open a fill row.
  struct Case {
    const char* what;
    std::int32_t soil_improvement, improved, fill_present;
  };
  const Case cases[] = {{"fill switched off", 2, 2, 2},
                        {"area not improved", 2, 1, 1},
                        {"soil improvement off", 1, 2, 1}};
  for (const std::int32_t kc : {1, -1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << ", column area " << kc);
      clear_point_profiles(levels, gw);
      set_levels(0.0f, {0.7f, 4.0f});
      task_model.soil_improvement = c.soil_improvement;
      calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
      calc_test::set_circle(1, 5.0f, 5.0f, 4.0f);
      if (kc > 0) {
        task_model.rect_improved[1] = c.improved;
        task_model.rect_fill_present[1] = c.fill_present;
        task_model.rect_fill_bottom[1] = 1.4f;
        task_model.rect_column_top[1] = 0.0f;
        task_model.rect_column_bottom[1] = 2.2f;
      } else {
        task_model.circ_improved[1] = c.improved;
        task_model.circ_fill_present[1] = c.fill_present;
        task_model.circ_fill_bottom[1] = 1.4f;
        task_model.circ_column_top[1] = 0.0f;
        task_model.circ_column_bottom[1] = 2.2f;
      }
      build_depth_points(1.0f, 1.0f, levels, gw, kc > 0 ? 1 : -1, kc);
      ASSERT_EQ(program_state.error_state, 0);
      // Only the layer bottom and the column bottom break the steps.
      expect_depths({0.0f, 0.5f, 0.7f, 1.2f, 1.7f, 2.2f, 2.7f, 3.2f, 3.7f, 4.0f});
      EXPECT_EQ(p.last_depth_index[0], 0);
      EXPECT_EQ(p.last_depth_index[1], 2);
      EXPECT_EQ(p.last_depth_index[2], 9);
    }
  }
}

TEST_F(SoilColumn, MoreThanAHundredDepthPointsStopTheRun) {
  const PointProfiles& p = point_context.profiles;
  // 98 slices of 0.5 m; three breaks that each shift the steps add 3 points.
  set_levels(0.0f, {49.0f});
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  task_model.rect_level[1] = 0.1f;
  gw[1] = 0.2f;
  gw[2] = 0.3f;
  build_depth_points(1.0f, 1.0f, levels, gw, 1, 0);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_TRUE(message_listed(5970));
  EXPECT_NEAR(p.depth[100], 48.8f, 1e-4f);  // filled up to the table's end, not beyond

  // Breaks that make exactly 100 points fit.
  program_state.error_state = 0;
  task_model.rect_level[1] = 30.75f;
  gw[1] = 10.25f;
  gw[2] = 20.5f;
  build_depth_points(1.0f, 1.0f, levels, gw, 1, 0);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(p.last_depth_index[1], 100);
  EXPECT_FLOAT_EQ(p.depth[100], 49.0f);
}

TEST(EnclosedAreas, UnloadingOfTheEncloserSwitchesImprovementOffForThatStepOnly) {
  calc_test::set_ground();
  TaskModel& m = task_model;
  m.load_step_count = 2;
  calc_test::set_rect(1, 0.0f, 0.0f, 20.0f, 20.0f);
  calc_test::set_rect(2, 5.0f, 5.0f, 10.0f, 10.0f);
  calc_test::set_circle(1, 15.0f, 15.0f, 2.0f);
  m.rect_encloser[2] = 1;
  m.circ_encloser[1] = 1;
  m.rect_load_v[1][1] = -30.0f;  // excavation in step 1
  m.rect_load_v[1][2] = 50.0f;
  m.rect_improved[2] = 2;
  m.rect_fill_present[2] = 1;
  calc_work.column_count_real[2] = 9.0f;
  m.circ_improved[1] = 2;
  m.circ_fill_present[1] = 1;
  m.circ_column_count[1] = 7;
  {
    const EnclosedAreaSwitch step_1(1, m.rect_area_count);
    EXPECT_EQ(m.rect_improved[2], 1);
    EXPECT_EQ(m.rect_fill_present[2], 2);
    EXPECT_EQ(calc_work.column_count_real[2], 0.0f);
    EXPECT_EQ(m.circ_improved[1], 1);
    EXPECT_EQ(m.circ_column_count[1], 0);
    EXPECT_EQ(m.rect_improved[1], 1);  // itself unloaded, and never improved
  }
  EXPECT_EQ(m.rect_improved[2], 2);
  EXPECT_EQ(m.rect_fill_present[2], 1);
  EXPECT_EQ(calc_work.column_count_real[2], 9.0f);
  EXPECT_EQ(m.circ_improved[1], 2);
  EXPECT_EQ(m.circ_fill_present[1], 1);
  EXPECT_EQ(m.circ_column_count[1], 7);
  {
    const EnclosedAreaSwitch step_2(2, m.rect_area_count);
    EXPECT_EQ(m.rect_improved[2], 2);
    EXPECT_EQ(m.circ_column_count[1], 7);
  }
  // A strip behind the input areas is switched only when the switch
  // reaches over the strips, as the analysis at the area centres has it.
  calc_work.rect_area_count_with_strips = 3;
  m.rect_encloser[3] = 1;
  m.rect_improved[3] = 2;
  calc_work.column_count_real[3] = 1.0f;
  for (const std::int32_t rect_last : {2, 3}) {
    const EnclosedAreaSwitch step_1(1, rect_last);
    EXPECT_EQ(m.rect_improved[3], rect_last == 3 ? 1 : 2) << rect_last;
    EXPECT_EQ(calc_work.column_count_real[3], rect_last == 3 ? 0.0f : 1.0f) << rect_last;
  }
  EXPECT_EQ(m.rect_improved[3], 2);
  EXPECT_EQ(calc_work.column_count_real[3], 1.0f);
}

}  // namespace
