// The graphic editor on the example task, as an engineer uses it: open it
// by the menu entry, move a boring on the profile plan, insert a rectangle
// and take it back, "OK". The task then is the example with the boring
// moved, its widgets hold it, its pictures are those of a task entered with
// these data, and a save and read give it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "input/transfer/input_transfer.h"
#include "kit/graphics/frames.h"
#include "pictures/current_picture.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/editor/editor_fixture.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/support/test_env.h"

namespace {

using std::int32_t;
using editor_fixture::EditorUser;
using kit::graphics::PrimitiveList;
namespace gui = kit::gui;

struct EditorEndToEnd : EditorUser {};

// Pictures 2 and 5 as the main window's frame shows them.
std::pair<PrimitiveList, PrimitiveList> plans() {
  ProgramState& ps = program_state;
  ps.picture_id = 2;
  redraw_current_picture();
  const PrimitiveList profiles = kit::graphics::frame_primitives(ps.picture_frame);
  ps.picture_id = 5;
  redraw_current_picture();
  return {profiles, kit::graphics::frame_primitives(ps.picture_frame)};
}

TEST_F(EditorEndToEnd, MovesABoringAndTakesBackAnInsertedRectangle) {
  TaskModel& t = task_model;
  // The example as its file holds it (the file gives unset choices their
  // defaults), opened as an engineer opens a task.
  task_paths.task_path.assign((test_env::fresh_folder("editor_end_to_end") / "beispiel.qvd").string());
  write_task_file();
  read_task_file();
  ASSERT_EQ(program_state.error_state, 0);
  const auto before = std::make_unique<TaskModel>(t);
  ASSERT_EQ(t.rect_area_count, 1);

  open_editor();
  choose_page(2);  // "Profile"
  ASSERT_EQ(program_state.picture_id, 2);
  drag(50.0f, 0.0f, 45.0f, 5.0f);  // B2
  EXPECT_NEAR(t.profile_x[2], 45.0f, 1e-4f);
  EXPECT_NEAR(t.profile_y[2], 5.0f, 1e-4f);

  choose_page(3);  // "Flächen"
  ASSERT_EQ(program_state.picture_id, 5);
  click_at(10.0f, 10.0f);  // corner 1 of rectangle 1
  ASSERT_EQ(edit_points.selected_edit_point, 1);
  click(ge.edit_insert_icon);
  click_at(60.0f, 10.0f);
  ASSERT_EQ(t.rect_area_count, 2);
  EXPECT_NEAR(t.rect_corner_x[1][2], 60.0f, 1e-4f);
  click(ge.edit_undo_icon);
  EXPECT_EQ(t.rect_area_count, 1);
  click(ge.edit_ok_button);
  EXPECT_EQ(program_state.view_mode, 0);
  EXPECT_FALSE(gui::find_widget(ge.edit_window)->visible);

  // The example with B2 moved: one rectangle, the isoline list "A".
  auto expected = std::make_unique<TaskModel>(*before);
  // Read from the pages, the point with settlements at the surface alone
  // has no graphic (kind 1); the example holds 0.
  expected->point_graphic_kind[1] = 1;
  expected->profile_x[2] = t.profile_x[2];
  expected->profile_y[2] = t.profile_y[2];
  EXPECT_EQ(task_difference::fields_that_differ(*expected, t), "");
  EXPECT_EQ(gui::cell_text(evaluation_page_widgets.isoline_table, 1, 1), "A");

  // The widgets hold the task.
  int32_t all = 0;
  fill_input_widgets(all);
  read_input_widgets();
  EXPECT_EQ(task_difference::fields_that_differ(*expected, t), "");

  // The pictures of a task entered with these data directly.
  const auto edited = plans();
  t = *expected;
  fill_input_widgets(all);
  const auto direct = plans();
  EXPECT_EQ(edited.first, direct.first);
  EXPECT_EQ(edited.second, direct.second);

  // Saved and read back.
  write_task_file();
  t = *std::make_unique<TaskModel>();
  read_task_file();
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(task_difference::fields_that_differ(*expected, t), "");
}

}  // namespace
