/*
 * Checks how the load of an improved area is shared between columns and soil. LoadShareSearch
 * adjusts the share from cycle to cycle until both settle alike; init_column_load_share() has to
 * run before iterate_column_load_share(), which writes stresses and transfer depths into
 * calc_work. Plastic columns keep their share, elastic ones iterate. The last tests cover the
 * analysis at the area centres, which yields the depth factors.
 */
#include "calculation/load_share.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/area_centres.h"
#include "calculation/column_improvement.h"
#include "numerics/column_field.h"
#include "tests/calculation/column_task_fixture.h"

namespace {

// Rectangle 1 over [5, 15]^2 at the surface, load 100 kN/m², with 25
// columns of 0.8 m from 0 to 6 m in the single layer (down to 10 m).
void set_column_task(std::int32_t kind) {
  // The ground comes first and the columns second, because the outline and the column count rest
  // on the rectangle set by the fixture.
  calc_test::set_ground();
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  calc_test::set_column_area(kind);
  m.rect_improved[1] = 2;
  build_column_field_outline(1);
  calc_work.column_count_real[1] = 25.0f;
  calc_work.rect_area_count_with_strips = 1;
  calc_work.area_active[1][1] = 1;
  calc_work.column_load_share_rect[1][1] = 0.25f;
}

}  // namespace

TEST(LoadShareSearch, SquareRootOfTheFactorOnEveryChangeOfDirection) {
  // One object serves the whole test because the search remembers its earlier directions. The
  // share goes from 0.25 to 0.2739, 0.3, 0.2683 and then 0.2808. The first turn still uses a
  // single root; the turn back takes the root again, so the steps shrink and the share can settle.
  LoadShareSearch search;
  float share = 0.25f;
  // soil settles 2 cm more than the columns: up by sqrt(1.2)
  ASSERT_TRUE(search.next(1, 0.03f, 0.01f, share));
  EXPECT_FLOAT_EQ(share, 0.25f * std::sqrt(1.2f));
  // still more: the same factor again
  ASSERT_TRUE(search.next(2, 0.03f, 0.01f, share));
  EXPECT_FLOAT_EQ(share, 0.25f * std::sqrt(1.2f) * std::sqrt(1.2f));
  // 1 cm less: down by sqrt(0.8)
  ASSERT_TRUE(search.next(3, 0.01f, 0.02f, share));
  EXPECT_FLOAT_EQ(share, 0.25f * 1.2f * std::sqrt(0.8f));
  // back up: the root of the root of 1.2
  const float before = share;
  ASSERT_TRUE(search.next(4, 0.02f, 0.01f, share));
  EXPECT_FLOAT_EQ(share, before * std::sqrt(std::sqrt(1.2f)));
}

TEST(LoadShareSearch, ConvergenceAndTheLimitOfCycles) {
  struct Case {
    std::int32_t cycle;
    float s_soil, s_col;
    bool goes_on;
  };
  // Settlements are in metres: a difference of 0.0001 ends the search, 0.0002 does not. Cycle 101
  // ends it whatever the difference.
  const Case cases[] = {
      {1, 0.0101f, 0.0100f, false},  // 0.001 cm apart
      {1, 0.0102f, 0.0100f, true},   // 0.02 cm apart
      {1, 0.0100f, 0.0100f, false},  // equal
      {100, 0.05f, 0.01f, true},
      {101, 0.05f, 0.01f, false},  // at most 101 cycles
  };
  for (const Case& c : cases) {
    LoadShareSearch search;
    float share = 0.25f;
    EXPECT_EQ(search.next(c.cycle, c.s_soil, c.s_col, share), c.goes_on) << c.cycle;
    // The share must change exactly when the search goes on; the final call leaves it as it was.
    EXPECT_EQ(share != 0.25f, c.goes_on);
  }
  // A search that never converges moves the share 100 times and stops at the 101st cycle.
  LoadShareSearch search;
  // The soil settles 0.05 m in odd cycles and 0.01 m in even ones against 0.03 m for the columns,
  // so the difference swings by 2 cm either way and cannot converge.
  float share = 0.25f;
  std::int32_t cycles = 1;
  while (search.next(cycles, cycles % 2 ? 0.05f : 0.01f, 0.03f, share)) ++cycles;
  EXPECT_EQ(cycles, max_load_share_cycles);
}

TEST(LoadShare, TransferDepthBelowTheColumnBottom) {
  // 100 columns of 0.6 m in a field of 100 m²: rf 0.5642 m, rc 0.3 m
  const float ac = 100.0f * 0.3f * 0.3f * 3.1415925f;
  // The arguments are the field area, the total column area and the number of columns. The
  // expected value agrees with (0.5642 - 0.3) x 1.732 = 0.4576 m.
  EXPECT_NEAR(column_transfer_depth_below_bottom(100.0f, ac, 100.0f), 0.457f, 0.001f);
}

TEST(LoadShare, CentreAndStressBelowIt) {
  calc_test::set_ground();
  calc_test::set_rect(1, 2.0f, 4.0f, 12.0f, 8.0f);
  float x = 0.0f, y = 0.0f;
  compute_area_centre(1, x, y);
  EXPECT_FLOAT_EQ(x, 7.0f);
  EXPECT_FLOAT_EQ(y, 6.0f);
  float sigma = 0.0f;
  // Just under the base the stress is still practically the whole load.
  stress_below_area_centre(1, 100.0f, 0.001f, sigma);
  EXPECT_NEAR(sigma, 100.0f, 0.1f);
  // The area is 10 x 4 = 40 m², so 100 kN/m² make 4000 kN, and 3 Q / (2 pi z²) gives about 0.048
  // kN/m² at 200 m.
  stress_below_area_centre(1, 100.0f, 200.0f, sigma);
  // far below: a point load of 4000 kN
  EXPECT_NEAR(sigma, 3.0f * 4000.0f / (2.0f * 3.1415925f * 200.0f * 200.0f), 0.001f);
}

TEST(LoadShare, PlasticColumnsTakeOneCycleAndKeepTheirShare) {
  set_column_task(2);
  init_column_load_share();
  // Being a reference, w also shows what the iteration below writes.
  const CalcWork& w = calc_work;
  EXPECT_GT(w.soil_stiffness_share_rect[1], 0.0f);
  EXPECT_LT(w.soil_stiffness_share_rect[1], 1.0f);
  EXPECT_NEAR(column_area_totals.column_area_total[1], 25.0f * 0.16f * 3.1415925f, 1e-3f);
  task_model.method = 1;
  iterate_column_load_share();
  EXPECT_EQ(program_state.error_state, 0);
  // The share is still the start value from set_column_task().
  EXPECT_EQ(w.column_load_share_rect[1][1], 0.25f);
  EXPECT_GT(w.column_head_stress[1][1], 90.0f);
  EXPECT_GT(w.column_base_stress[1][1], 0.0f);
  EXPECT_TRUE(std::isfinite(w.column_base_stress[1][1]));
}

TEST(LoadShare, AreaWithoutColumnsKeepsBothSoilSharesAtOne) {
  set_column_task(2);
  calc_work.column_count_real[1] = 0.0f;
  init_column_load_share();
  // Without columns the soil carries everything, for loading and unloading alike.
  EXPECT_EQ(calc_work.soil_stiffness_share_rect[1], 1.0f);
  EXPECT_EQ(calc_work.soil_stiffness_share_rect_unload[1], 1.0f);
}

TEST(LoadShare, ElasticColumnsIterateToEqualSettlementsWithFiniteValues) {
  set_column_task(3);
  // A load of 0 would leave nothing to share out, so it is raised to a tiny value, which stays in
  // task_model afterwards.
  task_model.rect_load_v[1][1] = 0.0f;  // no load: 0.001 kN/m² for the run
  init_column_load_share();
  iterate_column_load_share();
  EXPECT_EQ(program_state.error_state, 0) << error_list.error_codes[1];
  EXPECT_EQ(task_model.rect_load_v[1][1], 0.001f);
  const CalcWork& w = calc_work;
  EXPECT_TRUE(std::isfinite(w.column_top_soil_stress[1][1]));
  EXPECT_TRUE(std::isfinite(w.transfer_depth_stress[1][1]));
  // The stored transfer depth is measured from the surface, so the column bottom at 6 m is taken
  // off before comparing it with the depth below the bottom.
  EXPECT_NEAR(w.column_transfer_depth[1] - 6.0f,
              column_transfer_depth_below_bottom(100.0f, column_area_totals.column_area_total[1], 25.0f),
              1e-4f);
}

TEST(LoadShare, ElasticColumnsWithoutCrossSectionStopTheAreaWithAMessage) {
  set_column_task(3);
  // The fixture fills the diameters of rows 0 and 1, so both are cleared to leave no
  // cross-section.
  task_model.rect_col_d[1][1] = 0.0f;
  task_model.rect_col_d[1][0] = 0.0f;
  init_column_load_share();
  iterate_column_load_share();
  EXPECT_EQ(program_state.error_state, 1);
  ASSERT_GE(error_list.error_count, 1);
  EXPECT_EQ(error_list.error_codes[1], 5260);
  EXPECT_TRUE(std::isfinite(calc_work.column_top_soil_stress[1][1]));
  EXPECT_TRUE(std::isfinite(calc_work.column_transfer_depth[1]));
}

TEST(LoadShare, HeadStressOfZeroStopsTheAreaWithAMessage) {
  set_column_task(3);
  // columns whose top lies below the bottom of the soil column
  task_model.rect_column_top[1] = 20.0f;
  task_model.rect_column_bottom[1] = 21.0f;
  init_column_load_share();
  iterate_column_load_share();
  bool listed = false;
  // Other messages may come before this one, so the whole list is searched instead of its first
  // entry.
  for (std::int32_t e = 1; e <= error_list.error_count; ++e) listed |= error_list.error_codes[e] == 5262;
  EXPECT_TRUE(listed);
  EXPECT_TRUE(std::isfinite(calc_work.column_top_soil_stress[1][1]));
  EXPECT_TRUE(std::isfinite(calc_work.transfer_depth_stress[1][1]));
}

TEST(AreaCentres, DepthFactorsOfPlasticColumnsWithAndWithoutTheOverburden) {
  for (const std::int32_t overburden : {2, 1}) {
    set_column_task(2);
    task_model.rect_overburden[1] = overburden;
    task_model.profile_gw_before.fill(3.0f);
    task_model.profile_gw_after.fill(3.0f);
    std::int32_t mode = 1;
    prepare_column_improvement(mode);
    // Cleared to 0 first, so that a factor of exactly 1 shows that the analysis has written it.
    for (auto& step : calc_work.priebe_depth_factor_rect[1]) step.fill(0.0f);
    analyse_area_centres();
    // The analysis needs the converted moduli, and the entered ones have to be back before the
    // next pass.
    mode = 2;
    prepare_column_improvement(mode);
    EXPECT_EQ(program_state.error_state, 0);
    const float f = calc_work.priebe_depth_factor_rect[1][1][1];
    if (overburden == 2)
      EXPECT_EQ(f, 1.0f);
    else
      EXPECT_GT(f, 1.0f);
  }
}

TEST(AreaCentres, AreaAboveTheGroundAtItsCentreNeedsTheOptionForTheMessage) {
  for (const std::int32_t overburden : {2, 1}) {
    set_column_task(2);
    task_model.rect_overburden[1] = overburden;
    // Levels count downwards, so -0.5 puts the area half a metre above the ground.
    task_model.rect_level[1] = -0.5f;
    analyse_area_centres();
    // With option 1 the level is reported as an error together with the area's number. With option
    // 2 the same level passes without a message and the factor is 1.
    if (overburden == 1) {
      EXPECT_EQ(program_state.error_state, 1);
      EXPECT_EQ(error_list.error_codes[1], 5042);
      EXPECT_EQ(error_list.error_ivalues[1], 1);
    } else {
      EXPECT_EQ(error_list.error_count, 0);
      EXPECT_EQ(calc_work.priebe_depth_factor_rect[1][1][1], 1.0f);
    }
  }
}
