// The editor's parts working together as the user meets them: typed
// coordinates applied through the point edit, a circle picked by the
// pointer, a level typed on the vertical section, and "abbrechen" after
// inserts made with the pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/profile_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/editor_task.h"
#include "tests/input/transfer/task_difference.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

struct EditorUserPaths : editor_fixture::EditorUser {
  TaskModel& t = task_model;

  // The task with the slots past the profile and triangle counts taken
  // from `other`: only entries up to a count mean anything, and an undo of
  // an insert gives back the count, not what the slot after it held.
  std::unique_ptr<TaskModel> within_counts(const TaskModel& other) const {
    auto seen = std::make_unique<TaskModel>(t);
    for (int32_t p = t.profile_count + 1; p <= max_profiles; ++p) {
      seen->profile_level[p] = other.profile_level[p];
      seen->profile_gw_before[p] = other.profile_gw_before[p];
      seen->profile_gw_after[p] = other.profile_gw_after[p];
    }
    for (int32_t k = t.triangle_count + 1; k <= max_triangles; ++k) {
      seen->triangle_profile_1[k] = other.triangle_profile_1[k];
      seen->triangle_profile_2[k] = other.triangle_profile_2[k];
      seen->triangle_profile_3[k] = other.triangle_profile_3[k];
    }
    return seen;
  }
};

TEST_F(EditorUserPaths, TypedCoordinatesMoveTheAreaAndAPressPicksACircle) {
  editor_task::give_rectangle_and_circle();
  open_editor();
  choose_page(3);  // "Flächen"
  click_at(0.0f, 0.0f);
  ASSERT_EQ(edit_points.selected_edit_point, 1);
  EXPECT_EQ(program_state.selected_item, 1);

  // A new x for corner 1 takes the whole rectangle along.
  type_entry(1, "2");
  EXPECT_FLOAT_EQ(t.rect_corner_x[1][1], 2.0f);
  EXPECT_FLOAT_EQ(t.rect_corner_x[2][1], 7.0f);
  EXPECT_FLOAT_EQ(t.rect_corner_x[3][1], 7.0f);
  EXPECT_FLOAT_EQ(t.rect_corner_x[4][1], 2.0f);
  const int32_t table = load_areas_page_widgets.rect_area_table;
  EXPECT_DOUBLE_EQ(gui::cell_value(table, 3, 1), 7.0);
  type_entry(2, "1");
  EXPECT_FLOAT_EQ(t.rect_corner_y[4][1], 5.0f);
  // One undo per typed value.
  click(ge.edit_undo_icon);
  EXPECT_FLOAT_EQ(t.rect_corner_y[1][1], 0.0f);
  EXPECT_FLOAT_EQ(t.rect_corner_x[1][1], 2.0f);
  click(ge.edit_undo_icon);
  EXPECT_FLOAT_EQ(t.rect_corner_x[1][1], 0.0f);
  EXPECT_FLOAT_EQ(t.rect_corner_x[2][1], 5.0f);
  EXPECT_DOUBLE_EQ(gui::cell_value(table, 3, 1), 5.0);

  // The circle's centre, pressed: a negative item and the circles' page.
  click_at(20.0f, 10.0f);
  EXPECT_EQ(edit_points.selected_edit_point, 2);
  EXPECT_EQ(program_state.selected_item, -1);
  EXPECT_EQ(program_state.current_input_page, load_areas_page_widgets.circ_areas_page);
  EXPECT_DOUBLE_EQ(entry_value(3), 3.0);  // its radius
}

TEST_F(EditorUserPaths, ALevelTypedOnTheVerticalSectionGoesToItsArea) {
  t.soil_improvement = 2;
  t.rect_improved[1] = 2;
  t.rect_fill_present[1] = 1;
  t.rect_fill_top[1] = 0.5f;
  t.rect_fill_bottom[1] = 1.0f;
  editor_task::take_task_as_read();
  open_editor();
  choose_page(3);
  choose_subpage(1);  // rectangle 1
  choose_subpage(2);  // "Bodenverbess."
  ASSERT_EQ(program_state.picture_id, 10);
  ASSERT_EQ(edit_points.edit_point_count, 2);
  click_at(edit_points.edit_point_x[1], edit_points.edit_point_y[1]);
  ASSERT_EQ(edit_points.selected_edit_point, 1);
  type_entry(2, "2.5");
  EXPECT_FLOAT_EQ(t.rect_fill_top[1], 2.5f);
  EXPECT_FLOAT_EQ(edit_points.edit_point_y[1], -2.5f);
  EXPECT_DOUBLE_EQ(gui::held_value(rect_improvement_dialog_widgets.fill_top_entry), 2.5);
  click(ge.edit_undo_icon);
  EXPECT_FLOAT_EQ(t.rect_fill_top[1], 0.5f);
  EXPECT_DOUBLE_EQ(gui::held_value(rect_improvement_dialog_widgets.fill_top_entry), 0.5);
}

// "abbrechen" goes back to the last snapshot (the opening, a page switch,
// the fit icon), also after inserts: an area inserted and moved, a profile
// inserted with its new mesh and moved and a profile it moved renamed on
// its page; every task field comes back and no entry of the cancelled edits
// stays.
TEST_F(EditorUserPaths, CancelAfterInsertsGivesBackTheTaskAsAtTheSnapshot) {
  // The task as its pages give it: the editor reads them when it opens.
  editor_task::take_task_as_read();
  const auto opened = std::make_unique<TaskModel>(t);
  const int32_t undo_at_opening = undo_buffer.undo_count;
  const auto cancel = [&] {
    responder.answer(6);
    click(ge.edit_cancel_button);
    EXPECT_EQ(program_state.view_mode, 0);
    EXPECT_EQ(task_difference::fields_that_differ(*opened, *within_counts(*opened)), "");
    EXPECT_EQ(undo_buffer.undo_count, undo_at_opening);
  };

  open_editor();
  choose_page(3);  // "Flächen": the snapshot is taken here
  click_at(10.0f, 10.0f);  // rectangle 1
  click(ge.edit_insert_icon);
  click_at(60.0f, 10.0f);
  ASSERT_EQ(t.rect_area_count, 2);
  drag(60.0f, 10.0f, 62.0f, 12.0f);
  ASSERT_NEAR(t.rect_corner_x[1][2], 62.0f, 1e-3f);
  cancel();

  open_editor();
  choose_page(2);  // "Profile"
  click_at(50.0f, 0.0f);  // B2
  click(ge.edit_insert_icon);
  click_at(25.0f, 25.0f);
  ASSERT_EQ(t.profile_count, 5);
  EXPECT_EQ(t.profile_name[3].str().substr(0, 3), "Neu");
  drag(25.0f, 25.0f, 30.0f, 20.0f);
  ASSERT_NEAR(t.profile_x[3], 30.0f, 1e-3f);
  // A name typed on the page of the profile the insert moved to slot 4 was
  // typed into what the insert changed: it goes back with it.
  ASSERT_TRUE(gui::type_text(profile_page_widgets.profile_name_entry[4], "B3 neu"));
  editor_fixture::take_events();
  ASSERT_EQ(t.profile_name[4].trimmed(), "B3 neu");
  cancel();
}

}  // namespace
