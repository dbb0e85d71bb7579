// Picking, dragging, clicking and panning in the editor's frame, and the
// insert, delete and undo icons.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "editor/graphic_editor_state.h"
#include "forms/layer_page_widgets.h"
#include "kit/gui/model.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/editor/point_edit_fixture.h"
#include "tests/input/transfer/task_difference.h"

namespace {

namespace gui = kit::gui;
using point_edit_fixture::PointEditUser;

struct EditGestures : PointEditUser {
  const TaskModel& t = task_model;
  const EditPoints& e = edit_points;
  const GraphicEditorState& g = graphic_editor_state;
  const WorldMapping& wm = world_mapping;

  static float cell(std::int32_t table, std::int32_t column, std::int32_t row) {
    return static_cast<float>(gui::cell_value(table, column, row));
  }
  float tolerance_x() const { return (wm.world_xmax - wm.world_xmin) / 400.0f; }
  float tolerance_y() const { return (wm.world_ymax - wm.world_ymin) / 300.0f; }
};

// The example's calculation points 1 (5, 5) and 2 (45, 45).
constexpr std::int32_t points_picture = 6;

TEST_F(EditGestures, APressPicksThePointWhereItIsDrawnWhateverTheOffsets) {
  struct Case {
    std::int32_t picture;
    float view_x0, offset_y;  // put on top of the picture's own mapping
  };
  // Picture 1 maps x and y by scales of their own.
  give_layer_curves();
  for (const Case c : {Case{1, 0.0f, 0.0f}, Case{points_picture, 30.0f, 20.0f}}) {
    SCOPED_TRACE(c.picture);
    open_on(c.picture, 1);
    ASSERT_GE(e.edit_point_count, 2);
    world_mapping.view_x0 += c.view_x0;
    world_mapping.offset_y += c.offset_y;
    const float x = point_x(2);
    const float y = point_y(2);
    const float to_x = x + 40.0f * tolerance_x();
    const float to_y = y - 40.0f * tolerance_y();
    press(x, y, 0);
    EXPECT_EQ(e.selected_edit_point, 2);
    EXPECT_EQ(program_state.point_drag_active, 1);
    EXPECT_EQ(gui::find_widget(ge.edit_frame)->cursor, cursor_drag);
    move(to_x, to_y);
    release(to_x, to_y, 100);
    EXPECT_EQ(gui::find_widget(ge.edit_frame)->cursor, cursor_normal);
    // The point lands under the pointer, on the grid.
    EXPECT_NEAR(point_x(2), to_x, 0.001f);
    EXPECT_NEAR(point_y(2), to_y, 0.001f);
    undo_by_icon();
    EXPECT_FLOAT_EQ(point_x(2), x);
    EXPECT_FLOAT_EQ(point_y(2), y);
    click(ge.edit_ok_button);
  }
}

TEST_F(EditGestures, OfTwoPointsInReachTheLaterIsPickedWithinAToleranceOfTheWindow) {
  task_model.point_x[2] = 5.1f;
  task_model.point_y[2] = 5.1f;
  open_on(points_picture, 0);
  click_at(5.05f, 5.05f);
  EXPECT_EQ(e.selected_edit_point, 2);

  // 1/400 of the window's width and 1/300 of its height, strictly; the
  // press shows the pick (a release away from every point pans).
  struct Case {
    float dx, dy;  // in tolerances
    std::int32_t picked;
  };
  task_model.point_x[2] = 45.0f;
  task_model.point_y[2] = 45.0f;
  click(ge.edit_fit_icon);
  for (const Case c : {Case{0.9f, 0.0f, 1}, Case{1.1f, 0.0f, 0}, Case{0.0f, 0.9f, 1}, Case{0.0f, 1.1f, 0}}) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    const float x = 5.0f + c.dx * tolerance_x();
    const float y = 5.0f + c.dy * tolerance_y();
    press(x, y, 0);
    EXPECT_EQ(e.selected_edit_point, c.picked);
    release(x, y, 10);
  }
  // Zoomed in, the same world distance lies out of reach.
  const float far = 0.9f * tolerance_x();
  click(ge.edit_zoom_in_icon);
  ASSERT_LT(tolerance_x(), far);
  press(5.0f + far, 5.0f, 0);
  EXPECT_EQ(e.selected_edit_point, 0);
  release(5.0f + far, 5.0f, 10);
  press(5.0f + 0.9f * tolerance_x(), 5.0f, 0);
  EXPECT_EQ(e.selected_edit_point, 1);
}

TEST_F(EditGestures, TheTimeAndTheTravelTellAClickFromAMove) {
  world_mapping.grid_step = 0.5f;
  task_model.point_x[1] = 5.1f;
  task_model.point_y[1] = 5.1f;
  show_task_data();
  open_on(points_picture, 0);
  const float limit = 2.0f * std::hypot(tolerance_x(), tolerance_y());

  // A click only shows, even when the pointer went elsewhere.
  press(5.1f, 5.1f, 0);
  release(9.0f, 9.0f, 34);
  EXPECT_EQ(e.selected_edit_point, 1);
  EXPECT_FLOAT_EQ(t.point_x[1], 5.1f);
  EXPECT_NEAR(entry_value(1), 5.1, 1e-6);
  EXPECT_NEAR(entry_value(2), 5.1, 1e-6);
  // So does a release that reads earlier than its press.
  press(5.1f, 5.1f, 500);
  release(9.0f, 9.0f, 100);
  EXPECT_FLOAT_EQ(t.point_x[1], 5.1f);
  // 0.35 s on the selected point moves it to the grid without travel.
  press(5.1f, 5.1f, 0);
  release(5.1f, 5.1f, 35);
  EXPECT_FLOAT_EQ(t.point_x[1], 5.0f);
  EXPECT_FLOAT_EQ(t.point_y[1], 5.0f);
  EXPECT_FLOAT_EQ(cell(evaluation_page_widgets.point_table, 1, 1), 5.0f);

  // Another point moves only beyond twice the tolerance diagonal.
  press(45.0f, 45.0f, 0);
  release(45.0f + 0.9f * limit, 45.0f, 100);
  EXPECT_EQ(e.selected_edit_point, 2);
  EXPECT_FLOAT_EQ(t.point_x[2], 45.0f);
  click_at(5.0f, 5.0f);
  press(45.0f, 45.0f, 0);
  release(45.0f + 2.0f, 45.0f, 100);
  EXPECT_FLOAT_EQ(t.point_x[2], 47.0f);
}

TEST_F(EditGestures, ADragShowsTheSnappedPositionInTheTwoEntriesOnly) {
  world_mapping.grid_step = 0.5f;
  open_on(points_picture, 0);
  const std::int32_t table = evaluation_page_widgets.point_table;
  press(5.0f, 5.0f, 0);
  // The press shows the point picked; the movements after it draw nothing.
  const std::int32_t table_draws = gui::find_widget(table)->draw_count;
  const std::uint64_t drawn = frame_revision();
  // Halves away from zero: -1.2 -> -1.0, -1.3 -> -1.5.
  move(-1.2f, -1.3f);
  EXPECT_DOUBLE_EQ(entry_value(1), -1.0);
  EXPECT_DOUBLE_EQ(entry_value(2), -1.5);
  EXPECT_EQ(frame_revision(), drawn);
  EXPECT_EQ(gui::find_widget(table)->draw_count, table_draws);
  EXPECT_FLOAT_EQ(t.point_x[1], 5.0f);
  EXPECT_FLOAT_EQ(cell(table, 1, 1), 5.0f);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  release(-1.2f, -1.3f, 100);
  EXPECT_FLOAT_EQ(t.point_x[1], -1.0f);
  EXPECT_FLOAT_EQ(t.point_y[1], -1.5f);
  EXPECT_FLOAT_EQ(cell(table, 2, 1), -1.5f);

  // Nothing dragged: a movement changes nothing.
  const std::uint64_t after = frame_revision();
  move(20.0f, 20.0f);
  EXPECT_DOUBLE_EQ(entry_value(1), -1.0);
  EXPECT_EQ(frame_revision(), after);
}

TEST_F(EditGestures, OnTheLevelsTheEntryShowsTheDepthOfTheSnappedLevel) {
  world_mapping.grid_step = 0.5f;
  // Position 2: the bottom of layer 1 at depth 20.
  task_model.profile_gw_before[1] = 5.0f;
  task_model.profile_gw_after[1] = 6.0f;
  show_task_data();
  open_on(3, 1);
  const float x = point_x(2);
  press(x, -20.0f, 0);
  move(x, -2.4f);
  EXPECT_DOUBLE_EQ(entry_value(2), 2.5);
  release(x, -2.4f, 100);
  EXPECT_FLOAT_EQ(t.profile_level[1][1], 2.5f);
}

TEST_F(EditGestures, APanShiftsTheWindowByThePointersTravelAndLeavesNoPointSelected) {
  open_on(points_picture, 0);
  click_at(45.0f, 45.0f);
  ASSERT_EQ(e.selected_edit_point, 2);
  const float width = wm.world_xmax - wm.world_xmin;
  const float xmin = wm.world_xmin;
  const float ymin = wm.world_ymin;
  press(20.0f, 30.0f, 0);
  release(20.0f + width / 10.0f, 30.0f, 100);
  EXPECT_NEAR(wm.world_xmin, xmin - width / 10.0f, width * 1e-4f);
  EXPECT_NEAR(wm.world_xmax - wm.world_xmin, width, width * 1e-4f);
  EXPECT_NEAR(wm.world_ymin, ymin, width * 1e-4f);
  // The press beside every point took the selection away.
  EXPECT_EQ(e.selected_edit_point, 0);
  EXPECT_FLOAT_EQ(t.point_x[2], 45.0f);
  EXPECT_FLOAT_EQ(point_x(2), 45.0f);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

// A rectangle is handled by its corner 1 alone, a circle by its centre and
// a section by its marker halfway across the window: a drag that starts
// anywhere else on them picks nothing and pans the view, and a drag of
// corner 1 takes the whole rectangle along, on the grid of 1 mm.
TEST_F(EditGestures, ADragAwayFromTheHandleOfAnAreaOrSectionPansAndCornerOneMovesTheArea) {
  TaskModel& task = task_model;
  const float x[] = {10.0f, 40.0f, 40.0f, 10.0f};
  const float y[] = {10.0f, 10.0f, 40.0f, 40.0f};
  for (std::int32_t c = 1; c <= 4; ++c) {
    task.rect_corner_x[c][1] = x[c - 1];
    task.rect_corner_y[c][1] = y[c - 1];
  }
  task.circ_area_count = 1;
  task.circ_center_x[1] = 70.0f;
  task.circ_center_y[1] = 20.0f;
  task.circ_radius[1] = 5.0f;
  show_task_data();
  ASSERT_FLOAT_EQ(wm.grid_step, 0.001f);
  ASSERT_GE(t.section_x_count, 1);

  struct Case {
    std::int32_t picture;
    const char* what;
    std::function<std::pair<float, float>()> at;
  };
  const Case cases[] = {
      {5, "corner 2", [] { return std::pair{40.0f, 10.0f}; }},
      {5, "corner 3", [] { return std::pair{40.0f, 40.0f}; }},
      {5, "corner 4", [] { return std::pair{10.0f, 40.0f}; }},
      {5, "inside", [] { return std::pair{25.0f, 25.0f}; }},
      {5, "circle's rim", [] { return std::pair{75.0f, 20.0f}; }},
      {7, "section off its marker",
       [this] { return std::pair{wm.world_xmin + (wm.world_xmax - wm.world_xmin) / 4.0f, t.section_x_coord[1]}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_on(c.picture, 0);
    const auto before = std::make_unique<TaskModel>(t);
    const auto [px, py] = c.at();
    const float travel = (wm.world_xmax - wm.world_xmin) / 10.0f;
    const float xmin = wm.world_xmin;
    const float ymin = wm.world_ymin;
    press(px, py, 0);
    EXPECT_EQ(e.selected_edit_point, 0);
    EXPECT_EQ(program_state.point_drag_active, 0);
    move(px + travel, py - travel);
    release(px + travel, py - travel, 100);
    EXPECT_NEAR(wm.world_xmin, xmin - travel, travel * 1e-3f);
    EXPECT_NEAR(wm.world_ymin, ymin + travel, travel * 1e-3f);
    EXPECT_EQ(task_difference::fields_that_differ(*before, t), "");
    EXPECT_EQ(undo_buffer.undo_count, 0);
    click(ge.edit_ok_button);
  }

  open_on(5, 1);
  press(10.0f, 10.0f, 0);
  ASSERT_EQ(e.selected_edit_point, 1);
  move(12.9774f, 12.9726f);
  EXPECT_NEAR(entry_value(1), 12.977, 1e-5);
  EXPECT_NEAR(entry_value(2), 12.973, 1e-5);
  release(12.9774f, 12.9726f, 100);
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_NEAR(t.rect_corner_x[c][1], x[c - 1] + 2.977f, 1e-4f) << c;
    EXPECT_NEAR(t.rect_corner_y[c][1], y[c - 1] + 2.973f, 1e-4f) << c;
  }
  EXPECT_NEAR(t.circ_center_x[1], 70.0f, 1e-6f);
  undo_by_icon();
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_FLOAT_EQ(t.rect_corner_x[c][1], x[c - 1]) << c;
    EXPECT_FLOAT_EQ(t.rect_corner_y[c][1], y[c - 1]) << c;
  }
}

TEST_F(EditGestures, AGestureThatMovesNothingLeavesTheInputUnmodified) {
  open_on(points_picture, 0);
  const std::int32_t undo_status = status_of(ge.edit_undo_icon);
  click_at(5.0f, 5.0f);
  // Held on the selected point: moved to where it stands.
  press(5.0f, 5.0f, 0);
  release(5.0f, 5.0f, 100);
  // Newly picked and released near its place.
  press(45.0f, 45.0f, 0);
  release(45.1f, 45.0f, 100);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(status_of(ge.edit_undo_icon), undo_status);

  drag(45.0f, 45.0f, 40.0f, 40.0f);
  EXPECT_EQ(program_state.input_modified, 1);
  EXPECT_EQ(status_of(ge.edit_undo_icon), status_active);
  // The undo icon takes the move back and greys itself with the buffer
  // empty.
  undo_by_icon();
  EXPECT_FLOAT_EQ(t.point_x[2], 45.0f);
  EXPECT_FLOAT_EQ(cell(evaluation_page_widgets.point_table, 1, 2), 45.0f);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(status_of(ge.edit_undo_icon), status_greyed);
}

TEST_F(EditGestures, WithoutAPointTheUndoIconTakesNothingBack) {
  open_on(points_picture, 0);
  drag(45.0f, 45.0f, 40.0f, 40.0f);
  // A press beside every point pans and leaves no point selected.
  click_at(20.0f, 30.0f);
  EXPECT_EQ(e.selected_edit_point, 0);
  undo_by_icon();
  EXPECT_FLOAT_EQ(t.point_x[2], 40.0f);
  click(ge.edit_ok_button);
  open_on(points_picture, 0);
  ASSERT_EQ(e.selected_edit_point, 0);
  undo_by_icon();
  EXPECT_FLOAT_EQ(t.point_x[2], 40.0f);
  EXPECT_GT(undo_buffer.undo_count, 0);
}

TEST_F(EditGestures, OnProfilesAndCurvesTheIconsAskForAPointAndWaitForIt) {
  struct Case {
    std::int32_t picture;
    std::int32_t item;  // picture 1: the layer, which names no point
    std::string box;
  };
  for (const Case& c : {Case{1, 1, "Profil einfügen oder löschen: Es muss zuerst ein Punkt markiert werden."},
                        Case{2, 0, "Profil einfügen oder löschen: Es muss zuerst ein Profil markiert werden."}}) {
    SCOPED_TRACE(c.picture);
    give_layer_curves();
    const auto last_box = [this] { return box_texts().empty() ? std::string() : box_texts().back(); };
    open_on(c.picture, c.item);
    const float x2 = point_x(2);
    const float y2 = point_y(2);
    const float mid_x = (point_x(1) + x2) / 2.0f;
    const float mid_y = (point_y(1) + y2) / 2.0f;

    click(ge.edit_insert_icon);
    EXPECT_EQ(last_box(), c.box);
    EXPECT_EQ(g.pending_point_op, insert_requested);
    // The press picks without dragging; its release arms the insert.
    press(x2, y2, 0);
    EXPECT_EQ(e.selected_edit_point, 2);
    EXPECT_EQ(program_state.point_drag_active, 0);
    release(x2, y2, 100);
    EXPECT_EQ(g.pending_point_op, insert_armed);
    EXPECT_EQ(e.selected_edit_point, 2);
    // The armed insert ignores the press; its release inserts.
    press(mid_x, mid_y, 0);
    EXPECT_EQ(e.selected_edit_point, 2);
    EXPECT_EQ(g.press_timer_running, 0);
    release(mid_x, mid_y, 10);
    EXPECT_EQ(g.pending_point_op, no_point_op);
    EXPECT_FLOAT_EQ(point_x(2), x2);
    EXPECT_FLOAT_EQ(point_y(2), y2);
    click(ge.edit_ok_button);

    const std::size_t boxes = responder.boxes().size();
    open_on(c.picture, c.item);
    click(ge.edit_delete_icon);
    EXPECT_EQ(responder.boxes().size(), boxes + 1);
    EXPECT_EQ(last_box(), c.box);
    EXPECT_EQ(g.pending_point_op, delete_requested);
    press(x2, y2, 0);
    EXPECT_EQ(g.pending_point_op, delete_requested);
    release(x2, y2, 10);
    EXPECT_EQ(g.pending_point_op, no_point_op);
    EXPECT_EQ(e.selected_edit_point, 2);
    click(ge.edit_ok_button);
  }
}

TEST_F(EditGestures, AnArmedInsertLeavesThePointDraggedBeforeWhereItStands) {
  open_on(points_picture, 0);
  drag(5.0f, 5.0f, 8.0f, 8.0f);
  ASSERT_FLOAT_EQ(t.point_x[1], 8.0f);
  click(ge.edit_insert_icon);
  EXPECT_EQ(g.pending_point_op, insert_armed);
  click_at(20.0f, 10.0f);
  EXPECT_EQ(g.pending_point_op, no_point_op);
  EXPECT_FLOAT_EQ(t.point_x[1], 8.0f);
  EXPECT_FLOAT_EQ(t.point_y[1], 8.0f);
  EXPECT_FLOAT_EQ(t.point_x[2] == 20.0f ? t.point_x[3] : t.point_x[2], 45.0f);

  // With a point selected the delete icon acts at once and asks nothing.
  const std::size_t boxes = responder.boxes().size();
  click(ge.edit_delete_icon);
  EXPECT_EQ(g.pending_point_op, no_point_op);
  EXPECT_EQ(responder.boxes().size(), boxes);
}

TEST_F(EditGestures, AStaleTableSelectionInsertsAfterTheLastPointOfItsList) {
  // The page readers leave the row after the last one selected.
  open_on(points_picture, 0);
  program_state.selected_item = t.point_count + 1;
  click(ge.edit_insert_icon);
  click_at(20.0f, 10.0f);
  EXPECT_LE(e.selected_edit_point, e.edit_point_count);
  ASSERT_LE(t.point_count, 3);
  EXPECT_FLOAT_EQ(t.point_x[1], 5.0f);
  EXPECT_FLOAT_EQ(t.point_x[2], 45.0f);
  if (t.point_count == 3) {
    EXPECT_FLOAT_EQ(t.point_x[3], 20.0f);
  }
  click(ge.edit_ok_button);

  // A rectangle past the rectangles is no circle.
  task_model.circ_area_count = 1;
  task_model.circ_center_x[1] = 60.0f;
  task_model.circ_center_y[1] = 20.0f;
  task_model.circ_radius[1] = 5.0f;
  show_task_data();
  open_on(5, 0);
  program_state.selected_item = 2;
  click(ge.edit_insert_icon);
  click_at(20.0f, 0.0f);
  EXPECT_EQ(t.circ_area_count, 1);
  EXPECT_FLOAT_EQ(t.circ_center_x[1], 60.0f);
  EXPECT_FLOAT_EQ(t.rect_corner_x[1][1], 10.0f);
}

TEST_F(EditGestures, TheIconsOfInsertAndDeleteAreGreyedOnTheLevels) {
  open_on(3, 1);
  EXPECT_EQ(status_of(ge.edit_insert_icon), status_greyed);
  EXPECT_EQ(status_of(ge.edit_delete_icon), status_greyed);
  EXPECT_FALSE(gui::click(ge.edit_insert_icon));
}

}  // namespace
