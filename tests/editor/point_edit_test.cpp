// A point moved in the editor: the task data, the tables, entries and
// dialogs that show it, and its undo.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/model.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"
#include "tests/editor/point_edit_fixture.h"
#include "tests/input/pages/improvement_fixture.h"

namespace {

namespace gui = kit::gui;
using point_edit_fixture::PointEditUser;
using Pair = std::pair<float, float>;

// Adds float readers for table cells and entries to the editor user. `t` is a reference to the
// global task, so a test sees what the editor writes without fetching the task again.
struct PointEdit : PointEditUser {
  TaskModel& t = task_model;

  static float cell(std::int32_t table, std::int32_t column, std::int32_t row) {
    // The column comes before the row, as in cell_value. The cast lets a cell be compared with the
    // task's float fields in the same precision.
    return static_cast<float>(gui::cell_value(table, column, row));
  }
  static float held(std::int32_t entry) { return static_cast<float>(gui::held_value(entry)); }
};

// Dragging corner 1 from (0, 0) to (2, 1) shifts all four corners by (2, 1), so corner 3 goes from
// (10, 5) to (12, 6).
TEST_F(PointEdit, ARectangleMovesByItsFirstCornerAndKeepsItsShape) {
  const float x[] = {0.0f, 10.0f, 10.0f, 0.0f};
  const float y[] = {0.0f, 0.0f, 5.0f, 5.0f};
  // The task counts corners from 1, the local arrays from 0. Corner 3 has to be set here too,
  // because show_task_data only fills the widgets and never reads them back to derive it.
  for (std::int32_t c = 1; c <= 4; ++c) {
    t.rect_corner_x[c][1] = x[c - 1];
    t.rect_corner_y[c][1] = y[c - 1];
  }
  show_task_data();
  open_on(5, 1);
  drag_point(1, 2.0f, 1.0f);
  const float moved[4][2] = {{2.0f, 1.0f}, {12.0f, 1.0f}, {12.0f, 6.0f}, {2.0f, 6.0f}};
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_NEAR(t.rect_corner_x[c][1], moved[c - 1][0], 1e-3f) << c;
    EXPECT_NEAR(t.rect_corner_y[c][1], moved[c - 1][1], 1e-3f) << c;
  }
  // Columns 1 to 6: corners 1, 2 and 4.
  const std::int32_t table = load_areas_page_widgets.rect_area_table;
  const float shown[6] = {2.0f, 1.0f, 12.0f, 1.0f, 2.0f, 6.0f};
  for (std::int32_t col = 1; col <= 6; ++col) EXPECT_NEAR(cell(table, col, 1), shown[col - 1], 1e-3f) << col;

  undo_by_icon();
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_FLOAT_EQ(t.rect_corner_x[c][1], x[c - 1]) << c;
    EXPECT_FLOAT_EQ(t.rect_corner_y[c][1], y[c - 1]) << c;
  }
  // Column 3 is the x of corner 2: the undo has to rewrite the table as well as the data.
  EXPECT_FLOAT_EQ(cell(table, 3, 1), 10.0f);
  // show_task_data emptied the buffer, so a count of 0 after one undo means the whole move, all
  // corners together, was a single entry.
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

// Three forms of one level meet here: the data hold a depth, the picture draws it at minus the
// depth, and the table shows ground elevation minus depth. A depth of 3 is y = -3 in the picture
// and 97 in the table.
TEST_F(PointEdit, TheLevelsOfAProfileGoIntoTheirRowsAsElevations) {
  t.layer_count = 3;
  for (std::int32_t k = 2; k <= 3; ++k) {
    t.layer_name[k] = t.layer_name[1];
    t.layer_unit_weight[k] = t.layer_unit_weight[1];
  }
  // Levels run from index 0 to layer_count, so three layers take four depths.
  const float depths[] = {0.0f, 4.0f, 8.0f, 12.0f};
  for (std::int32_t k = 0; k <= 3; ++k) t.profile_level[1][k] = depths[k];
  t.profile_gw_before[1] = 2.0f;
  t.profile_gw_after[1] = 6.0f;
  t.z_mode = 2;
  t.ground_elevation = 100.0f;
  show_task_data();
  struct Case {
    std::int32_t position;
    std::int32_t row;
    float* stored;
    float depth;
  };
  // Edit points and table rows are ordered differently: the groundwater levels are points 5 and 6
  // but rows 2 and 3, while level 3 is point 4 and row 6. The new depths keep the levels in order,
  // 3 above the next at 4 and 14 below the one at 8.
  const Case cases[] = {{1, 1, &t.profile_level[1][0], 3.0f},
                        {4, 6, &t.profile_level[1][3], 14.0f},
                        {5, 2, &t.profile_gw_before[1], 3.5f},
                        {6, 3, &t.profile_gw_after[1], 9.0f}};
  const std::int32_t table = profile_page_widgets.level_table[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    open_on(3, 1);
    // `stored` points into the live task, so the old value must be copied before the drag.
    const float before = *c.stored;
    drag_point(c.position, point_x(c.position), -c.depth);
    // The overview's read of the table after the write keeps the depth.
    EXPECT_NEAR(*c.stored, c.depth, 1e-3f);
    EXPECT_NEAR(cell(table, 1, c.row), 100.0f - c.depth, 1e-3f);
    undo_by_icon();
    EXPECT_FLOAT_EQ(*c.stored, before);
    EXPECT_NEAR(cell(table, 1, c.row), 100.0f - before, 1e-3f);
    // The undo has restored the task and this closes the editor, so the next case starts from the
    // same levels.
    click(ge.edit_ok_button);
  }
}

// The levels of area 1 (fill 1..2 m, columns 2.5..8 m) and of area 2
// (columns 3..6 m, no fill).
void improve_two_areas() {
  // Area 1 comes from the example task; the lines below set area 2. They change the data only, so
  // a test calls show_task_data afterwards to bring the widgets up to it.
  TaskModel& t = task_model;
  improvement_fixture::improve_example_task();
  t.rect_improved[2] = 2;
  t.rect_column_count[2] = 2;
  t.rect_column_kind[2] = 1;
  t.rect_column_top[2] = 3.0f;
  t.rect_column_bottom[2] = 6.0f;
}

// Area 2 with a fill of 0.5..1 m as well.
void improve_two_areas_and_fill_2() {
  TaskModel& t = task_model;
  improve_two_areas();
  t.rect_fill_present[2] = 1;
  // Differs from the 1.0 of area 1, so a test can tell from the fill top entry which area the
  // dialog shows.
  t.rect_fill_top[2] = 0.5f;
  t.rect_fill_bottom[2] = 1.0f;
}

TEST_F(PointEdit, EachImprovementLevelGoesIntoItsAreaAndItsDialog) {
  improve_two_areas();
  show_task_data();
  // These values index both `entries` and `levels`, so all three must keep the same order.
  enum { fill_top, fill_bottom, column_top, column_bottom };
  const RectImprovementDialogWidgets& w = rect_improvement_dialog_widgets;
  const std::int32_t entries[] = {w.fill_top_entry, w.fill_bottom_entry, w.column_top_entry, w.column_bottom_entry};
  struct Case {
    std::int32_t area;
    std::int32_t position;
    std::int32_t level;
    float depth;
  };
  // Position and level are separate because area 2 has no fill: its point 1 is the column top,
  // which is point 3 in area 1.
  const Case cases[] = {{1, 1, fill_top, 1.5f},   {1, 2, fill_bottom, 3.0f}, {1, 3, column_top, 4.0f},
                        {1, 4, column_bottom, 9.0f}, {2, 1, column_top, 4.0f}, {2, 2, column_bottom, 7.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.position);
    // The dialog has to show the same area as the picture, since its entries are expected to
    // follow the drag.
    improvement_fixture::open_dialog(c.area);
    open_on(10, c.area);
    // The members refer to the task's own fields, so `stored` shows the drag and the undo without
    // calling area_improvement again.
    const AreaImprovement m = area_improvement(c.area);
    float* const levels[] = {&m.fill_top, &m.fill_bottom, &m.column_top, &m.column_bottom};
    float& stored = *levels[c.level];
    const float before = stored;
    drag_point(c.position, point_x(c.position), -c.depth);
    EXPECT_NEAR(stored, c.depth, 1e-3f);
    EXPECT_NEAR(held(entries[c.level]), c.depth, 1e-3f);
    undo_by_icon();
    EXPECT_FLOAT_EQ(stored, before);
    EXPECT_NEAR(held(entries[c.level]), before, 1e-3f);
    click(ge.edit_ok_button);
  }
}

// A head at the base of its area lies 0.002 m below it after the next
// read of the area's dialog, also when an undo gave it back or the editor
// put it there.
TEST_F(PointEdit, AHeadAtTheBaseGoesJustBelowItAtTheNextReadOfItsDialog) {
  improve_two_areas();           // area 2: base 1.5 m, columns 3..6 m
  t.rect_column_top[2] = 1.5f;  // as a task file may hold it
  show_task_data();
  const auto read_dialog = [] {
    std::int32_t n = 2;
    read_rect_improvement_dialog(n);
  };
  // Given back by an undo of a drag away from the base.
  open_on(10, 2);
  drag_point(1, point_x(1), -4.0f);
  ASSERT_NEAR(t.rect_column_top[2], 4.0f, 1e-3f);
  undo_by_icon();
  // The undo gives back 1.5 as it was; the shift to 1.5 + 0.002 = 1.502 comes only when the dialog
  // is opened and read below.
  ASSERT_FLOAT_EQ(t.rect_column_top[2], 1.5f);
  click(ge.edit_ok_button);
  improvement_fixture::open_dialog(2);
  EXPECT_FLOAT_EQ(t.rect_column_top[2], 1.502f);
  EXPECT_NEAR(held(rect_improvement_dialog_widgets.column_top_entry), 1.502f, 1e-6f);

  // Put onto the base in the editor while the dialog shows the area.
  open_on(10, 2);
  click_at(point_x(1), edit_points.edit_point_y[1]);
  ASSERT_EQ(edit_points.selected_edit_point, 1);
  // Typed rather than dragged, because the head must lie on the base exactly and a drag is only
  // checked to within 1e-3. The entry takes the depth as a positive number.
  type_entry(2, "1.5");
  ASSERT_EQ(t.rect_column_top[2], 1.5f);
  read_dialog();
  EXPECT_FLOAT_EQ(t.rect_column_top[2], 1.502f);
  // A second read must not add another 0.002: at 1.502 the head no longer lies at the base.
  read_dialog();
  EXPECT_FLOAT_EQ(t.rect_column_top[2], 1.502f);
  click(ge.edit_ok_button);
}

TEST_F(PointEdit, AnUndoRestoresTheEditedAreaWhateverTheDialogShowsByThen) {
  improve_two_areas_and_fill_2();
  show_task_data();
  improvement_fixture::open_dialog(1);
  open_on(10, 1);
  drag_point(1, point_x(1), -1.5f);
  ASSERT_NEAR(t.rect_fill_top[1], 1.5f, 1e-3f);
  // From here the entries hold area 2. The undo must find area 1 from what was edited, not from
  // the dialog, or it would put 1.0 into the wrong area.
  improvement_fixture::open_dialog(2);
  undo_by_icon();
  EXPECT_FLOAT_EQ(t.rect_fill_top[1], 1.0f);
  EXPECT_FLOAT_EQ(t.rect_fill_top[2], 0.5f);
  EXPECT_FLOAT_EQ(t.rect_fill_bottom[2], 1.0f);
  EXPECT_FLOAT_EQ(held(rect_improvement_dialog_widgets.fill_top_entry), 0.5f);
}

// A level dragged for one area leaves the open dialog of another area as it
// shows it, so that the next read of that dialog keeps its own area's
// values.
TEST_F(PointEdit, ALevelOfOneAreaLeavesTheDialogOfAnotherAsItIs) {
  improve_two_areas_and_fill_2();
  show_task_data();
  // The dialog shows area 2 while the picture edits area 1, so the drag has no entry of its own to
  // update.
  improvement_fixture::open_dialog(2);
  open_on(10, 1);
  drag_point(1, point_x(1), -1.5f);
  ASSERT_NEAR(t.rect_fill_top[1], 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(held(rect_improvement_dialog_widgets.fill_top_entry), 0.5f);
  click(ge.edit_ok_button);
  std::int32_t n = 2;
  // Copies the entries into area 2. Had the drag written its 1.5 into the fill top entry, area 2
  // would lose its 0.5 here.
  read_rect_improvement_dialog(n);
  EXPECT_FLOAT_EQ(t.rect_fill_top[2], 0.5f);
  EXPECT_NEAR(t.rect_fill_top[1], 1.5f, 1e-3f);
}

// This picture has a fixed set of points, four for area 1: fill top and bottom, column top and
// bottom. An insert therefore puts the selected level at the clicked depth, here 1 to 1.5, and the
// count stays 4.
TEST_F(PointEdit, OnTheImprovementAnInsertMovesTheLevelAndADeleteChangesNothing) {
  improve_two_areas();
  show_task_data();
  open_on(10, 1);
  const float x = point_x(1);
  click_at(x, -1.0f);
  ASSERT_EQ(edit_points.selected_edit_point, 1);
  click(ge.edit_insert_icon);
  click_at(x + 5.0f, -1.5f);
  EXPECT_NEAR(t.rect_fill_top[1], 1.5f, 1e-3f);
  EXPECT_EQ(edit_points.edit_point_count, 4);
  // Taken after the insert, so the comparison below concerns the delete alone.
  const std::int32_t entries = undo_buffer.undo_count;
  click(ge.edit_delete_icon);
  EXPECT_EQ(undo_buffer.undo_count, entries);
  EXPECT_NEAR(t.rect_fill_top[1], 1.5f, 1e-3f);
  EXPECT_EQ(edit_points.edit_point_count, 4);
}

TEST_F(PointEdit, EveryOtherPictureMovesItsPointInTheDataAndTheWidgetsThatShowIt) {
  give_layer_curves();
  t.section_y_count = 1;
  t.section_y_coord[1] = 20.0f;
  t.circ_area_count = 1;
  t.circ_center_x[1] = 60.0f;
  t.circ_center_y[1] = 20.0f;
  t.circ_radius[1] = 5.0f;
  t.section_y_load_step[1] = t.section_x_load_step[1];
  t.section_y_value_kind[1] = t.section_x_value_kind[1];
  // give_layer_curves has already filled the widgets, but the section and circle were added after
  // that and need a second fill.
  show_task_data();
  const LayerPageWidgets& l = layer_page_widgets;
  const ProfilePageWidgets& p = profile_page_widgets;
  const EvaluationPageWidgets& v = evaluation_page_widgets;
  // Returns a function that reads the row when called, so one case can look at the table before
  // the drag, after it and after the undo. Table and row are captured by value because they are
  // gone once row_of returns.
  const auto row_of = [](std::int32_t table, std::int32_t row) {
    return [table, row] { return Pair{cell(table, 1, row), cell(table, 2, row)}; };
  };
  struct Case {
    std::int32_t picture;
    std::int32_t position;
    Pair to;
    Pair expected;  // a section keeps only its coordinate
    std::function<Pair()> data;
    std::function<Pair()> shown;
  };
  // On picture 1 the points count through the loading curve and on into the unloading curve: with
  // three loading points, position 4 is unloading point 1. On picture 5 the circle's centre
  // follows the rectangle's point. A section has one coordinate, given twice to fill the pair.
  const Case cases[] = {
      {1, 2, {150.0f, 1.2f}, {150.0f, 1.2f}, [&] { return Pair{t.layer_load_sigma[1][2], t.layer_load_strain[1][2]}; },
       row_of(l.load_curve_table[1], 2)},
      {1, 4, {200.0f, 1.7f}, {200.0f, 1.7f},
       [&] { return Pair{t.layer_unload_sigma[1][1], t.layer_unload_strain[1][1]}; },
       row_of(l.unload_curve_table[1], 1)},
      {2, 2, {60.0f, 5.0f}, {60.0f, 5.0f}, [&] { return Pair{t.profile_x[2], t.profile_y[2]}; },
       [&] { return Pair{held(p.profile_x_entry[2]), held(p.profile_y_entry[2])}; }},
      {5, 2, {55.0f, 25.0f}, {55.0f, 25.0f}, [&] { return Pair{t.circ_center_x[1], t.circ_center_y[1]}; },
       row_of(load_areas_page_widgets.circ_area_table, 1)},
      {6, 1, {8.0f, 3.0f}, {8.0f, 3.0f}, [&] { return Pair{t.point_x[1], t.point_y[1]}; }, row_of(v.point_table, 1)},
      {7, 1, {0.0f, 30.0f}, {30.0f, 30.0f}, [&] { return Pair{t.section_x_coord[1], t.section_x_coord[1]}; },
       [&] { return Pair{cell(v.section_x_table, 1, 1), cell(v.section_x_table, 1, 1)}; }},
      {7, 2, {30.0f, 0.0f}, {30.0f, 30.0f}, [&] { return Pair{t.section_y_coord[1], t.section_y_coord[1]}; },
       [&] { return Pair{cell(v.section_y_table, 1, 1), cell(v.section_y_table, 1, 1)}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture << " " << c.position);
    // Picture 1 needs the layer as its item; the others are opened with nothing selected.
    open_on(c.picture, c.picture == 1 ? 1 : 0);
    const Pair before = c.data();
    // Moving the circle's centre must leave its radius alone; the other cases check the same at no
    // cost.
    const float radius = t.circ_radius[1];
    // A section keeps its place across the picture.
    const float to_x = c.picture == 7 && c.position == 1 ? point_x(1) : c.to.first;
    const float to_y = c.picture == 7 && c.position == 2 ? point_y(2) : c.to.second;
    drag_point(c.position, to_x, to_y);
    EXPECT_NEAR(c.data().first, c.expected.first, 1e-3f);
    EXPECT_NEAR(c.data().second, c.expected.second, 1e-3f);
    EXPECT_NEAR(c.shown().first, c.expected.first, 1e-3f);
    EXPECT_NEAR(c.shown().second, c.expected.second, 1e-3f);
    EXPECT_FLOAT_EQ(t.circ_radius[1], radius);
    // Moving a profile in the plan also brings up that profile's input page.
    if (c.picture == 2) {
      EXPECT_EQ(program_state.current_input_page, p.profile_page_panel[2]);
    }
    undo_by_icon();
    EXPECT_FLOAT_EQ(c.data().first, before.first);
    EXPECT_FLOAT_EQ(c.data().second, before.second);
    EXPECT_NEAR(c.shown().first, before.first, 1e-3f);
    EXPECT_NEAR(c.shown().second, before.second, 1e-3f);
    click(ge.edit_ok_button);
  }
}

}  // namespace
