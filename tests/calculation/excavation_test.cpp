/*
 * Checks the unloading by excavation, which is the weight of the soil above an area's level
 * written as a negative load into the task. The kinds of the load steps decide which groundwater
 * level applies, and that level decides where the buoyant weight replaces the full one. Tests set
 * the task first, then the steps, then compute.
 */
#include "calculation/excavation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/calculation/calc_task_fixture.h"

namespace {

// Layer 1 from 0 to 2 m (19/9), layer 2 from 2 to 6 m (20/10), water at
// 1 m before and 4 m after, rectangle 1 and circle 1 with their base at 3 m,
// unloaded in every step.
void set_excavation_task() {
  calc_test::set_ground(20.0f, 6.0f);
  TaskModel& m = task_model;
  m.layer_count = 2;
  m.layer_unit_weight[1] = 19.0f;
  m.layer_buoyant_weight[1] = 9.0f;
  m.layer_unit_weight[2] = 20.0f;
  m.layer_buoyant_weight[2] = 10.0f;
  for (std::int32_t p = 1; p <= 4; ++p) {
    m.profile_level[p][1] = 2.0f;
    m.profile_level[p][2] = 6.0f;
    m.profile_gw_before[p] = 1.0f;
    m.profile_gw_after[p] = 4.0f;
  }
  calc_test::set_rect(1, 2.0f, 2.0f, 8.0f, 6.0f);
  calc_test::set_circle(1, 14.0f, 14.0f, 3.0f);
  m.rect_level[1] = 3.0f;
  m.circ_level[1] = 3.0f;
  for (std::int32_t s = 1; s <= max_load_steps; ++s) {
    m.rect_unload_flag[1][s] = 1;
    m.circ_unload_flag[1][s] = 1;
  }
}

// Entries beyond the new count keep their old kinds. After {5, 2, 4}, the case {1, 2} still has a
// 4 in entry 3, so the count has to bound the search.
void set_steps(std::initializer_list<std::int32_t> kinds) {
  std::int32_t s = 0;
  for (const std::int32_t k : kinds) task_model.load_step_kind[++s] = k;
  task_model.load_step_count = s;
}

}  // namespace

TEST(Excavation, WeightOfTheSoilAboveTheAreaLevel) {
  set_excavation_task();
  set_steps({4});
  compute_excavation_unloading();
  EXPECT_EQ(program_state.error_state, 0);
  // 1 x 19 + 1 x 9 + 1 x 10
  EXPECT_FLOAT_EQ(task_model.rect_load_v[1][1], -38.0f);
  EXPECT_FLOAT_EQ(task_model.circ_load_v[1][1], -38.0f);
}

TEST(Excavation, WaterLevelChosenByTheKindsOfTheSteps) {
  struct Case {
    std::initializer_list<std::int32_t> kinds;
    std::int32_t index;
  };
  // Index 1 is the water before the change and 2 the water after it. A 5 or 6 ahead of the 4
  // selects 2, while a 6 behind it does not; a 3 selects 2 even behind a 4.
  const Case cases[] = {{{4}, 1}, {{2, 4}, 1}, {{4, 6}, 1}, {{3}, 2}, {{4, 3}, 2},
                        {{6, 4}, 2}, {{5, 2, 4}, 2}, {{1, 2}, 1}};
  set_excavation_task();
  for (const Case& c : cases) {
    set_steps(c.kinds);
    EXPECT_EQ(excavation_water_level_index(), c.index) << "first kind " << *c.kinds.begin();
  }
  // With the water after the change at 4 m: 2 x 19 + 1 x 20.
  set_steps({6, 4});
  compute_excavation_unloading();
  EXPECT_FLOAT_EQ(task_model.rect_load_v[1][2], -58.0f);
  EXPECT_EQ(task_model.rect_load_v[1][1], 100.0f) << "a step of another kind keeps its load";
}

TEST(Excavation, AreasNotUnloadedOrAtTheSurfaceGetNoLoad) {
  set_excavation_task();
  set_steps({3, 4});
  TaskModel& m = task_model;
  // Flag 1 means unloaded. For other values the old load is overwritten with 0, not kept.
  m.rect_unload_flag[1][1] = 2;
  m.rect_load_v[1][1] = 55.0f;
  m.circ_unload_flag[1][2] = 0;  // never set counts as not unloaded
  m.circ_load_v[1][2] = 44.0f;
  m.rect_level[1] = 0.0f;
  compute_excavation_unloading();
  EXPECT_EQ(m.rect_load_v[1][1], 0.0f);
  EXPECT_EQ(m.circ_load_v[1][2], 0.0f);
  EXPECT_EQ(m.rect_load_v[1][2], 0.0f);
  // The weight is negated to become a load, and a weight of 0 must not end up as -0.
  EXPECT_FALSE(std::signbit(m.rect_load_v[1][2]));
  EXPECT_FLOAT_EQ(m.circ_load_v[1][1], -58.0f);
}

TEST(Excavation, ACornerOutsideTheMeshStopsThePhase) {
  set_excavation_task();
  set_steps({4});
  // The mesh is 20 m wide, so corners 2 and 3 now lie outside it. Rectangles are handled before
  // circles, which leaves the circle's load of 100 untouched.
  task_model.rect_corner_x[2][1] = 30.0f;
  task_model.rect_corner_x[3][1] = 30.0f;
  compute_excavation_unloading();
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_EQ(error_list.error_codes[1], 5044);
  EXPECT_EQ(task_model.circ_load_v[1][1], 100.0f) << "the phase returned at once";
}
