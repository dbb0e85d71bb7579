/*
 * Checks the two stages that turn one load step's stress at a point into settlement.
 * integrate_point_settlement reads the stress steps and the layer curves and leaves in
 * settlement_step, at each depth point, the sum of the slices from there down;
 * accumulate_step_results then adds the step to the running totals. Both work on the globals
 * task_model and point_context, which the fixture refills before each test.
 */
#include "calculation/step_results.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/point_loop.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {

class StepResults : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground();  // Es 10000 for loading, 30000 for unloading
    task_model.limit_stress_ratio = 1.0f;
    TaskModel& m = task_model;
    // Two points make each curve a straight line. Its end lies at strain 100, where the stress
    // equals the modulus: 10000 for loading, 30000 for unloading.
    m.layer_load_curve_points[1] = m.layer_unload_curve_points[1] = 2;
    m.layer_load_sigma[1][2] = 10000.0f;
    m.layer_load_strain[1][2] = 100.0f;
    m.layer_unload_sigma[1][2] = 30000.0f;
    m.layer_unload_strain[1][2] = 100.0f;
    set_uniform_profile(4, 0.5f);
    PointProfiles& p = point_context.profiles;
    // Total and maximum start equal at 10, so a positive step is first loading at once and a
    // negative one starts down the unloading curve.
    for (DepthTable* t : {&p.stress_total, &p.stress_total_b, &p.stress_max, &p.stress_max_b,
                          &p.geostatic_stress, &p.geostatic_stress_b})
      t->fill(10.0f);
    p.settlement_total.fill(0.0f);
  }
};

TEST_F(StepResults, FillZoneOfAColumnFieldUsesTheFillModulus) {
  PointProfiles& p = point_context.profiles;
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  m.rect_improved[1] = 2;
  m.rect_fill_present[1] = 1;
  m.rect_fill_modulus_load[1] = 5000.0f;
  m.rect_fill_modulus_unload[1] = 15000.0f;
  calc_work.column_count_real[1] = 0.0f;
  p.last_depth_index[0] = 2;  // the fill reaches down to 1.0 m
  p.stress_step_b.fill(20.0f);

  // 20 kN/m² on slices of 0.5 m: 0.002 m in the fill, 0.001 m below it,
  // each slice counted at every depth point above it
  integrate_point_settlement(1, 1, 1);
  // The call turns the rectangle's fill moduli into curve row 0. One slice then gives 20 / 5000 *
  // 0.5 = 0.002 m instead of 20 / 10000 * 0.5 = 0.001 m.
  EXPECT_EQ(m.layer_load_sigma[0][2], 5000.0f);
  EXPECT_EQ(m.layer_unload_sigma[0][2], 15000.0f);
  const float with_fill[] = {0.0f, 0.006f, 0.004f, 0.002f, 0.001f};
  for (std::int32_t n = 0; n <= 4; ++n) EXPECT_NEAR(p.settlement_step[n], with_fill[n], 1e-7f) << n;

  // Outside every column field row 0 is not used.
  integrate_point_settlement(1, 1, 0);
  for (std::int32_t n = 1; n <= 4; ++n)
    EXPECT_NEAR(p.settlement_step[n], 0.001f * static_cast<float>(5 - n), 1e-7f) << n;
}

TEST_F(StepResults, UnloadingBelowZeroKeepsTotalAtZeroAndTheMaximum) {
  PointProfiles& p = point_context.profiles;
  task_model.load_step_kind[1] = 2;
  // The step takes 25 off a stress of 10, so 10 of it can act: one slice rises by 10 * 0.5 / 30000
  // = 0.000167 m, and point 1, which sums four slices, by 0.000667 m.
  p.stress_step.fill(-25.0f);
  p.stress_step_b.fill(-25.0f);
  integrate_point_settlement(1, 0, 0);
  // the reloading branch from 10 down to 0, never the loading curve
  EXPECT_NEAR(p.settlement_step[4], -10.0f * 0.5f / 30000.0f, 1e-9f);
  accumulate_step_results(1);
  EXPECT_EQ(p.stress_total[2], 0.0f);
  EXPECT_EQ(p.stress_total_b[2], 0.0f);
  EXPECT_EQ(p.stress_max_b[2], 10.0f);
  EXPECT_NEAR(p.settlement_total[1], -4.0f * 10.0f * 0.5f / 30000.0f, 1e-8f);
  EXPECT_EQ(p.stress_total[0], 10.0f);  // the ground surface is left alone
}

TEST_F(StepResults, SettlementEquationsSumSliceValuesUnlessTheStepDoesNotSettle) {
  PointProfiles& p = point_context.profiles;
  task_model.method = 2;
  for (const auto& [kind, top] : {std::pair{4, 10.0f}, std::pair{3, 0.0f}}) {
    task_model.load_step_kind[1] = kind;
    // Refilled on each pass because accumulate_step_results replaces the slice values in place.
    // Kind 4 sums from the bottom: point 3 gets 3 + 4 = 7, point 1 gets 1 + 2 + 3 + 4 = 10. Kind 3
    // sets them to 0.
    for (std::int32_t n = 1; n <= 4; ++n) p.settlement_step[n] = static_cast<float>(n);
    p.settlement_total.fill(0.0f);
    accumulate_step_results(1);
    EXPECT_EQ(p.settlement_step[1], top) << kind;
    EXPECT_EQ(p.settlement_step[3], kind == 4 ? 7.0f : 0.0f);
    EXPECT_EQ(p.settlement_total[1], top);
  }
}

}  // namespace
