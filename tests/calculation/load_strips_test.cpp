/*
 * Checks how a rectangle's varying load in a load step is replaced by eight strips of constant
 * load, stored in the slots behind the input areas. Tests fill the shared task_model and
 * calc_work, split area by area and step by step, and read the strips back from the same tables.
 * rect_area_count_with_strips must hold the number of input areas before the first split, as new
 * strips are appended after it.
 */
#include "calculation/load_strips.h"

#include <gtest/gtest.h>

#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/program_state/program_state.h"
#include "tests/calculation/calc_task_fixture.h"

namespace {

// Area 1 over [0, 10] x [0, 8] with a uniform load of 50 and a varying
// load of 16 kN/m² between `from` and `to` in step 2 of two.
void set_split_task(std::int32_t from, std::int32_t to) {
  calc_test::set_ground();
  TaskModel& m = task_model;
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 8.0f);
  m.load_step_count = 2;
  // With no varying load in step 1, strips can come from step 2 alone.
  m.rect_tri_load_v[1].fill(0.0f);
  m.rect_load_v[1][2] = 50.0f;
  m.rect_tri_load_v[1][2] = 16.0f;
  // Two neighbouring corners name the side under full load; the load falls to zero at the opposite
  // side.
  m.rect_tri_from_corner[1][2] = from;
  m.rect_tri_to_corner[1][2] = to;
  calc_work.rect_area_count_with_strips = m.rect_area_count;
}

void split_all() {
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i)
    for (std::int32_t j = 1; j <= task_model.load_step_count; ++j) split_varying_load_into_strips(i, j);
}

}  // namespace

TEST(LoadStrips, EightStripsCarryTheLoadAtTheirMiddleLines) {
  struct Case {
    std::int32_t from, to;
    bool along_12;  // strips parallel to side 1-2 (stepping in y)
    float first_load;
  };
  // For pair 1-2 the middle of strip k carries 16 * (1 - (k - 0.5) / 8): 15 for k = 1, 13 for k =
  // 2, 1 for k = 8. Pair 2-1 must give the same strips.
  const Case cases[] = {{1, 2, true, 15.0f}, {2, 1, true, 15.0f}, {4, 3, true, 1.0f},
                        {1, 4, false, 15.0f}, {3, 2, false, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pair " << c.from << "-" << c.to);
    set_split_task(c.from, c.to);
    split_all();
    const TaskModel& m = task_model;
    const CalcWork& w = calc_work;
    ASSERT_EQ(w.rect_area_count_with_strips, 9);
    const float step = c.first_load == 15.0f ? -2.0f : 2.0f;
    for (std::int32_t k = 1; k <= 8; ++k) {
      // Slot 1 holds the area itself, so strip k sits in slot 1 + k.
      const std::int32_t n = 1 + k;
      EXPECT_FLOAT_EQ(m.rect_load_v[n][2], c.first_load + step * static_cast<float>(k - 1));
      EXPECT_EQ(m.rect_load_v[n][1], 0.0f);
      EXPECT_EQ(w.area_active[n][2], 1);
      EXPECT_EQ(w.area_active[n][1], 0);
      EXPECT_EQ(w.strip_parent[n][2], 1);
      EXPECT_EQ(w.strip_parent[n][1], 0);
      const float lo = static_cast<float>(k - 1), hi = static_cast<float>(k);
      if (c.along_12) {  // strip k spans y in [k-1, k]
        EXPECT_FLOAT_EQ(m.rect_corner_y[1][n], lo);
        EXPECT_FLOAT_EQ(m.rect_corner_y[4][n], hi);
        EXPECT_FLOAT_EQ(m.rect_corner_x[2][n], 10.0f);
      } else {  // strip k spans x in [1.25 (k-1), 1.25 k]
        EXPECT_FLOAT_EQ(m.rect_corner_x[1][n], 1.25f * lo);
        EXPECT_FLOAT_EQ(m.rect_corner_x[2][n], 1.25f * hi);
        EXPECT_FLOAT_EQ(m.rect_corner_y[4][n], 8.0f);
      }
    }
    // The area keeps its uniform load and counts as split in step 2 only.
    EXPECT_EQ(m.rect_load_v[1][2], 50.0f);
    EXPECT_EQ(w.area_active[1][1], 1);
    EXPECT_EQ(w.area_active[1][2], 0);
  }
}

TEST(LoadStrips, OppositeCornersMakeNoStripsButTheAreaCountsAsSplit) {
  // Diagonal corners, a repeated corner and 0-0 name no side, so there is no direction to step in.
  // The count stays at 1, yet the area is still inactive in step 2.
  for (const auto& pair : std::vector<std::pair<int, int>>{{1, 3}, {2, 4}, {2, 2}, {0, 0}}) {
    set_split_task(pair.first, pair.second);
    split_all();
    EXPECT_EQ(calc_work.rect_area_count_with_strips, 1);
    EXPECT_EQ(calc_work.area_active[1][2], 0);
  }
}

TEST(LoadStrips, StripsAreNumberedAreaByAreaAndStepByStep) {
  set_split_task(1, 2);
  TaskModel& m = task_model;
  calc_test::set_rect(2, 20.0f, 0.0f, 30.0f, 8.0f);
  for (std::int32_t i = 1; i <= 2; ++i)
    for (std::int32_t j = 1; j <= 2; ++j) {
      // The loads 88, 96, 168 and 176 differ, so a group built from the wrong area or step shows
      // up.
      m.rect_tri_load_v[i][j] = 8.0f * static_cast<float>(i * 10 + j);
      m.rect_tri_from_corner[i][j] = 1;
      m.rect_tri_to_corner[i][j] = 2;
    }
  // set_split_task counted one area only; with that count the first strip would overwrite area 2
  // in slot 2.
  calc_work.rect_area_count_with_strips = 2;
  split_all();
  // Two areas plus four groups of eight strips make 34; the groups start at slots 3, 11, 19 and
  // 27.
  ASSERT_EQ(calc_work.rect_area_count_with_strips, 34);
  const std::int32_t expected_parent[] = {1, 1, 2, 2};
  const std::int32_t expected_step[] = {1, 2, 1, 2};
  for (std::int32_t g = 0; g < 4; ++g) {
    const std::int32_t first = 3 + 8 * g;
    EXPECT_EQ(calc_work.strip_parent[first][expected_step[g]], expected_parent[g]);
    // strip 1 of the group carries 15/16 of the group's load
    const float q = 8.0f * static_cast<float>(expected_parent[g] * 10 + expected_step[g]);
    EXPECT_FLOAT_EQ(m.rect_load_v[first][expected_step[g]], q * 7.5f / 8.0f);
  }
}

TEST(LoadStrips, ColumnsAndWideningsOfAnImprovedArea) {
  set_split_task(1, 2);
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  m.rect_improved[1] = 2;
  m.rect_column_count[1] = 40;
  m.rect_column_kind[1] = 2;
  m.rect_col_d[1][1] = 0.6f;
  m.rect_widening_12[1] = 1.0f;
  m.rect_widening_23[1] = 2.0f;
  m.rect_widening_34[1] = 3.0f;
  m.rect_widening_41[1] = 4.0f;
  m.rect_fill_present[1] = 1;
  m.rect_fill_bottom[1] = 0.5f;
  split_all();
  const CalcWork& w = calc_work;
  for (std::int32_t k = 1; k <= 8; ++k) {
    const std::int32_t n = 1 + k;
    EXPECT_EQ(m.rect_column_count[n], 40);
    // Each strip keeps the area's whole count of 40, while the real-valued count is its share, 40
    // / 8 = 5.
    EXPECT_FLOAT_EQ(w.column_count_real[n], 5.0f);
    EXPECT_FLOAT_EQ(m.rect_col_d[n][1], 0.6f);
    EXPECT_EQ(m.rect_fill_present[n], 1);
    // The strips run along side 1-2, so only strip 1 touches that side and only strip 8 touches
    // side 3-4. Sides 2-3 and 4-1 border all eight, which therefore keep those widenings.
    EXPECT_FLOAT_EQ(m.rect_widening_12[n], k == 1 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(m.rect_widening_23[n], 2.0f);
    EXPECT_FLOAT_EQ(m.rect_widening_34[n], k == 8 ? 3.0f : 0.0f);
    EXPECT_FLOAT_EQ(m.rect_widening_41[n], 4.0f);
  }
  // the field of strip 1 is widened beyond side 1-2 and side 4-1
  EXPECT_FLOAT_EQ(w.column_field_y[1][2], -1.0f);
  EXPECT_FLOAT_EQ(w.column_field_x[1][2], -4.0f);

  // Without soil improvement the strips get no fill, columns or field.
  set_split_task(1, 2);
  m.soil_improvement = 1;
  m.rect_improved[1] = 2;
  m.rect_column_count[1] = 40;
  m.rect_fill_present[1] = 1;
  split_all();
  EXPECT_EQ(m.rect_column_count[2], 0);
  EXPECT_NE(m.rect_fill_present[2], 1);
  // The share is still 40 / 8 although the strip's own column count is 0.
  EXPECT_FLOAT_EQ(calc_work.column_count_real[2], 5.0f);
}

TEST(LoadStrips, ASlotKeepsNothingOfAnEarlierRun) {
  set_split_task(1, 2);
  // Slot 5 becomes strip 4 of step 2; leftovers in step 1 would load a step the strip does not
  // belong to.
  task_model.rect_load_v[5][1] = 99.0f;  // left in slot 5 by an earlier run
  task_model.rect_load_h[5][2] = 7.0f;
  calc_work.area_active[5][1] = 1;
  split_all();
  EXPECT_EQ(task_model.rect_load_v[5][1], 0.0f);
  EXPECT_EQ(task_model.rect_load_h[5][2], 0.0f);
  EXPECT_EQ(calc_work.area_active[5][1], 0);
}

TEST(LoadStrips, MoreStripsThanSlotsStopTheRunWithAMessage) {
  calc_test::set_ground(200.0f);
  TaskModel& m = task_model;
  m.load_step_count = 10;
  for (std::int32_t i = 1; i <= 7; ++i) {
    calc_test::set_rect(i, 0.0f, 10.0f * static_cast<float>(i), 10.0f, 10.0f * static_cast<float>(i) + 8.0f);
    for (std::int32_t j = 1; j <= 10; ++j) {
      m.rect_tri_load_v[i][j] = 8.0f;
      m.rect_tri_from_corner[i][j] = 1;
      m.rect_tri_to_corner[i][j] = 2;
    }
  }
  calc_work.rect_area_count_with_strips = 7;
  // Areas 1 to 6 use 60 splits, so the 68th is area 7 in step 8. That call and the two after it
  // must leave the count at 543, since split_all does not stop at an error.
  split_all();  // 70 splits, room for 67
  EXPECT_EQ(calc_work.rect_area_count_with_strips, 7 + 67 * 8);
  EXPECT_LE(calc_work.rect_area_count_with_strips, max_rect_slots);
  EXPECT_EQ(program_state.error_state, 1);
  ASSERT_GE(error_list.error_count, 1);
  EXPECT_EQ(error_list.error_codes[1], 5264);
  EXPECT_EQ(error_list.error_ivalues[1], 7);
}
