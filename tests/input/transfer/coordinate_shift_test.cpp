// The whole task moved in plan and in depth, in the data and the widgets,
// as one undoable change.
#include "input/transfer/coordinate_shift.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/ground_pages_fixture.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using namespace ground_pages;
using std::int32_t;

void shift(float dx, float dy, float dz) { shift_coordinates(dx, dy, dz); }

// Two layers and two profiles typed in with elevations; a rectangle, a
// circle, two points and a section each way, shown as the pages show them.
struct CoordinateShift : ::testing::Test {
  // Declared first, so it is constructed before the copy and before the constructor body types
  // anything, and destroyed after the other members.
  transfer_fixture::Program program;
  TaskModel before;
  const LoadAreasPageWidgets& areas = load_areas_page_widgets;
  const EvaluationPageWidgets& evaluation = evaluation_page_widgets;

  CoordinateShift() {
    new_task();
    // From here a level is typed and shown as an elevation but stored as a depth below 200: typing
    // 200 stores 0, and a stored depth of 2 shows as 198.
    use_elevations(200.0f);
    type_layer(1, {"Sand", "18"});
    type_layer(2, {"Kies", "20"});
    // The five levels are the ground, the groundwater before and after, then the bottoms of layers
    // 1 and 2. They land in rows 1 to 5 of the profile's level table.
    type_profile(1, {"B1", "0", "0", {"200", "198", "197", "196", "193"}});
    type_profile(2, {"B2", "50", "0", {"201", "199", "198", "197", "194"}});
    TaskModel& t = task_model;
    // profile_count is 2, so this slot lies outside the task in use. The shift has to leave its 4
    // alone.
    t.profile_level[3][0] = 4.0f;  // beyond the profiles
    t.rect_area_count = 1;
    const float corners[][2] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
    for (int32_t c = 1; c <= 4; ++c) {
      t.rect_corner_x[c][1] = corners[c - 1][0];
      t.rect_corner_y[c][1] = corners[c - 1][1];
    }
    t.rect_level[1] = 2.0f;
    t.rect_fill_top[1] = 0.5f;
    t.rect_column_top[1] = 1.0f;
    // The columns are x and y of corners 1, 2 and 4, then the level, 200 - 2 = 198. Corner 3 lives
    // in the data alone, so only the model can show whether it moved.
    const float rect_row[] = {10, 10, 40, 10, 10, 40, 198};
    for (int32_t c = 1; c <= 7; ++c) GMSETCELLSETTING(areas.rect_area_table, c, 1, rect_row[c - 1]);
    t.circ_area_count = 1;
    t.circ_center_x[1] = 60.0f;
    t.circ_center_y[1] = 60.0f;
    t.circ_radius[1] = 5.0f;
    t.circ_level[1] = 1.0f;
    // Centre, radius and the level as an elevation, 200 - 1 = 199, matching the depth stored
    // above.
    const float circ_row[] = {60, 60, 5, 199};
    for (int32_t c = 1; c <= 4; ++c) GMSETCELLSETTING(areas.circ_area_table, c, 1, circ_row[c - 1]);
    t.point_count = 2;
    for (int32_t i = 1; i <= 2; ++i) {
      t.point_x[i] = t.point_y[i] = i == 1 ? 5.0f : 45.0f;
      GMSETCELLSETTING(evaluation.point_table, 1, i, t.point_x[i]);
      GMSETCELLSETTING(evaluation.point_table, 2, i, t.point_y[i]);
    }
    t.section_x_count = t.section_y_count = 1;
    // The coordinate of a section parallel to x is a y value, so it moves with dy: 25 - 5 = 20.
    // The one parallel to y moves with dx: 30 + 10 = 40.
    t.section_x_coord[1] = 25.0f;
    t.section_y_coord[1] = 30.0f;
    GMSETCELLSETTING(evaluation.section_x_table, 1, 1, 25.0);
    GMSETCELLSETTING(evaluation.section_y_table, 1, 1, 30.0);
    // The tests count undo entries from zero and read the modified flag, so what the set-up
    // recorded is dropped first. The copy comes last, to hold the finished task.
    forget_changes();
    before = task_model;
  }

  double cell(int32_t table, int32_t column, int32_t row) const { return gui::cell_value(table, column, row); }
  int32_t level_table(int32_t p) const { return profile_page_widgets.level_table[p]; }
};

TEST_F(CoordinateShift, ShiftingByNothingRecordsNothing) {
  shift(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_TRUE(same_task(task_model, before));
}

TEST_F(CoordinateShift, PlanCoordinatesMoveAndLevelsGoDownInOneClosedGroup) {
  shift(10.0f, -5.0f, 1.0f);
  const TaskModel& t = task_model;
  const TaskModel& b = before;
  // With dz = 1 the stored depth grows and the elevation shown falls: ground 0 becomes 1 and 200
  // becomes 199. Radius, fill top and column top are expected to keep their values, as are slots
  // beyond the counts.
  const std::tuple<const char*, double, double> checks[] = {
      {"x of profile 1", t.profile_x[1], 10},
      {"its entry", gui::held_value(profile_page_widgets.profile_x_entry[1]), 10},
      {"y of profile 2", gui::held_value(profile_page_widgets.profile_y_entry[2]), -5},
      {"ground level of profile 1", t.profile_level[1][0], 1},
      {"shown", cell(level_table(1), 1, 1), 199},
      {"groundwater before of profile 2", cell(level_table(2), 1, 2), 198},
      {"bottom of layer 2 of profile 1", cell(level_table(1), 1, 5), 192},
      {"a layer row beyond the layers", t.profile_level[1][3], b.profile_level[1][3]},
      {"a profile beyond the profiles", t.profile_level[3][0], 4},
      {"corner 1", t.rect_corner_x[1][1], 20},
      {"corner 3, which has no column", t.rect_corner_x[3][1], 50},
      {"and its y", t.rect_corner_y[3][1], 35},
      {"x4 shown", cell(areas.rect_area_table, 5, 1), 20},
      {"y4 shown", cell(areas.rect_area_table, 6, 1), 35},
      {"rectangle level shown", cell(areas.rect_area_table, 7, 1), 197},
      {"fill top", t.rect_fill_top[1], 0.5},
      {"column top", t.rect_column_top[1], 1},
      {"circle centre x shown", cell(areas.circ_area_table, 1, 1), 70},
      {"circle centre y", t.circ_center_y[1], 55},
      {"radius", t.circ_radius[1], 5},
      {"radius shown", cell(areas.circ_area_table, 3, 1), 5},
      {"circle level shown", cell(areas.circ_area_table, 4, 1), 198},
      {"point 2 x shown", cell(evaluation.point_table, 1, 2), 55},
      {"point 2 y", t.point_y[2], 40},
      {"section parallel to x, by dy", cell(evaluation.section_x_table, 1, 1), 20},
      {"section parallel to y, by dx", t.section_y_coord[1], 40},
  };
  // The floats were widened to double for the table; the comparison narrows both sides to float
  // again and allows a few units in the last place.
  for (const auto& [what, got, want] : checks) EXPECT_FLOAT_EQ(got, want) << what;
  EXPECT_EQ(gui::cell_text(level_table(1), 1, 6), "") << "a row beyond the layers stays empty";
  EXPECT_TRUE(one_group_after(0));
  EXPECT_EQ(undo_buffer.undo_group_open, 0);
}

TEST_F(CoordinateShift, OneUndoTakesTheWholeShiftBack) {
  // The same shift as in the test above, so a single undo has to bring back data and widgets
  // together.
  shift(10.0f, -5.0f, 1.0f);
  undo_last_change();
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(cell(level_table(2), 1, 5), 194.0);
  EXPECT_EQ(gui::held_value(profile_page_widgets.profile_x_entry[2]), 50.0);
  EXPECT_EQ(cell(areas.rect_area_table, 7, 1), 198.0);
  EXPECT_EQ(cell(areas.circ_area_table, 2, 1), 60.0);
  EXPECT_EQ(cell(evaluation.point_table, 2, 1), 5.0);
  EXPECT_EQ(cell(evaluation.section_y_table, 1, 1), 30.0);
  const TaskModel& t = task_model;
  // Whole tables are compared, which includes the slots beyond the counts, such as the 4 stored
  // for profile 3.
  EXPECT_EQ(t.profile_x, before.profile_x);
  EXPECT_EQ(t.profile_level, before.profile_level);
  EXPECT_EQ(t.rect_corner_x, before.rect_corner_x);
  EXPECT_EQ(t.rect_corner_y, before.rect_corner_y);
  EXPECT_EQ(t.circ_level, before.circ_level);
  EXPECT_EQ(t.point_y, before.point_y);
  EXPECT_EQ(t.section_x_coord, before.section_x_coord);
}

TEST_F(CoordinateShift, TheProfileOverviewShowsTheMovedProfiles) {
  shift(10.0f, -5.0f, 1.0f);
  // This table has one column per profile and the rows x, y, ground, two groundwater levels, then
  // the layer bottoms. Row 7 is therefore the bottom of layer 2: 193 - 1 = 192.
  const int32_t overview = lists_page_widgets.profile_levels_table;
  EXPECT_EQ(cell(overview, 1, 1), 10.0);
  EXPECT_EQ(cell(overview, 2, 3), 200.0);
  EXPECT_EQ(cell(overview, 1, 7), 192.0);
}

}  // namespace
