// Pages "Verfahren" and "Netz" as the user works on them.
#include "input/pages/method_mesh_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/main_window/method_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "tests/input/pages/marked_page_handlers.h"

namespace {

using std::int32_t;
using namespace page_fixture;

// Bound as references, so a test reads the widget handles as they stand when it runs, not a copy
// taken at program start.
const MethodPageWidgets& method = method_page_widgets;
const MeshPageWidgets& mesh = mesh_page_widgets;

// Reads the triangle table from its cells, not from the task arrays, so that a test can hold what
// the user sees against what is stored.
struct MethodMeshHandler : MarkedPageHandlers {
  // Rows 1..rows of the triangle table as "p1 p2 p3", empty cells blank.
  std::vector<std::string> triangle_rows(int32_t rows) const {
    std::vector<std::string> out;
    // Table rows count from 1 and the vector from 0, so row r is found at index r - 1. An empty
    // row keeps its two separators and reads as two spaces, which is the text the tests compare
    // with.
    for (int32_t r = 1; r <= rows; ++r)
      out.push_back(gui::cell_text(mesh.triangle_table, 1, r) + " " + gui::cell_text(mesh.triangle_table, 2, r) +
                    " " + gui::cell_text(mesh.triangle_table, 3, r));
    return out;
  }
  void load_example() {
    int32_t mode = 1;
    init_task_defaults(mode);
    // Cleared after the defaults are set, so that the undo at the end of a case finds only what
    // its button recorded.
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
  }
};

TEST_F(MethodMeshHandler, EachMethodFieldShowsItsHelpAndPictureAndRedrawsThePlanWithoutSelection) {
  struct Case {
    const char* what;
    // `act` works the widget as the user would; `stored` is asked only after the events are taken,
    // when the handler has had its turn.
    std::function<bool()> act;
    const char* help_key;
    int32_t picture;
    int32_t group;
    std::function<bool()> stored;
  };
  const TaskModel& t = task_model;
  // The cases run in order on one task: the level is typed while the z mode is 2 from the case
  // before, and the last case sets it back to 1. The numbers typed have exact float values, so ==
  // holds.
  const std::vector<Case> cases = {
      {"Setzungsgleichungen", [] { return gui::choose_entry(method.method_combo, 2); }, "[HELP Gsp0]", 17, 0,
       [&t] { return t.method == 2; }},
      {"mit Bodenverbesserungen", [] { return gui::choose_entry(method.improvement_combo, 2); }, "[HELP Gsp1]", 31,
       0, [&t] { return t.soil_improvement == 2; }},
      {"description", [] { return gui::focus(method.improvement_text_entry); }, "[HELP Gsp1]", 31, 0,
       [] { return true; }},
      {"stress ratio", [] { return gui::type_value(method.stress_ratio_entry, "1.5"); }, "[HELP Gsp2]", 17, 1,
       [&t] { return t.limit_stress_ratio == 1.5f; }},
      {"strip width", [] { return gui::type_value(method.strip_width_entry, "2.5"); }, "[HELP Gsp2]", 12, 1,
       [&t] { return t.strip_width == 2.5f; }},
      {"z als NN", [] { return gui::choose_entry(method.z_mode_combo, 2); }, "[HELP Gsp3]", 28, 2,
       [&t] { return t.z_mode == 2; }},
      {"NN level", [] { return gui::type_value(method.ground_elevation_entry, "200"); }, "[HELP Gsp3]", 28, 3,
       [&t] { return t.ground_elevation == 200.0f; }},
      {"z nach unten", [] { return gui::choose_entry(method.z_mode_combo, 1); }, "[HELP Gsp3]", 28, 1,
       [&t] { return t.z_mode == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marked anew for each case: the case before left the very values expected here (plan 5,
    // selection 0, state 0), and a handler that did nothing would pass.
    leave_marks();
    ASSERT_TRUE(c.act());
    take_events();
    EXPECT_TRUE(c.stored());
    EXPECT_EQ(shown().help_key, c.help_key);
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(shown().picture_id, load_area_plan);
    EXPECT_EQ(program_state.selected_item, 0);
    EXPECT_EQ(program_state.dialog_state, 0);
  }
  // The streamed text is evaluated only when the check fails, so front() is not called while there
  // are no boxes.
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Nine profiles, four of them at the corners: the mesh over them has 12
// triangles. The table held 20 rows typed before.
TEST_F(MethodMeshHandler, AGeneratedMeshReplacesTheRowsTypedAndOneUndoGivesThemBack) {
  TaskModel& t = task_model;
  const std::array<std::array<float, 2>, 9> at = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {30, 20},
                                                   {70, 30}, {55, 60}, {20, 70}, {80, 80}}};
  t.profile_count = 9;
  for (int32_t p = 1; p <= 9; ++p) {
    t.profile_x[p] = at[static_cast<std::size_t>(p - 1)][0];
    t.profile_y[p] = at[static_cast<std::size_t>(p - 1)][1];
    t.profile_level[p][1] = 20.0f;
  }
  // More rows than the new mesh has, so that rows 13 to 20 must be emptied and not just
  // overwritten.
  t.triangle_count = 20;
  for (int32_t r = 1; r <= 20; ++r) {
    t.triangle_profile_1[r] = 1;
    // Gives 2 to 8, so the corner never equals the 1 and 9 beside it; row 7 gets 2, row 20 gets 8.
    t.triangle_profile_2[r] = 2 + r % 7;
    t.triangle_profile_3[r] = 9;
  }
  fill_task();
  // One row more than was typed, to include the empty row after the last.
  const std::vector<std::string> typed = triangle_rows(21);

  leave_marks();
  ASSERT_TRUE(gui::click(mesh.generate_mesh_button));
  take_events();
  // Nine points with four on the outline give 2 * 9 - 4 - 2 = 12 triangles, whichever way the
  // diagonals run. The loops below rely on this count, so a different one ends the test.
  ASSERT_EQ(t.triangle_count, 12);
  const std::vector<std::string> rows = triangle_rows(21);
  // Checks that table and task agree, without fixing which triangles the generator picks or their
  // order.
  for (int32_t r = 1; r <= 12; ++r)
    EXPECT_EQ(rows[static_cast<std::size_t>(r - 1)],
              std::to_string(t.triangle_profile_1[r]) + " " + std::to_string(t.triangle_profile_2[r]) + " " +
                  std::to_string(t.triangle_profile_3[r]));
  for (int32_t r = 13; r <= 21; ++r) EXPECT_EQ(rows[static_cast<std::size_t>(r - 1)], "  ") << "row " << r;
  EXPECT_EQ(shown().picture_id, mesh_plan);
  EXPECT_EQ(program_state.input_modified, 1);

  undo_last_change();
  EXPECT_EQ(triangle_rows(21), typed);
  EXPECT_EQ(t.triangle_count, 20);
  // Row 20 lies beyond the 12 new triangles, so its 8 shows that the emptied rows came back too.
  EXPECT_EQ(t.triangle_profile_2[20], 2 + 20 % 7);
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

TEST_F(MethodMeshHandler, ACellOfTheTriangleTableSelectsItsTriangle) {
  leave_marks();
  // The example has two triangles, so row 3 is the first free one, and its three corners raise the
  // count to 3.
  ASSERT_TRUE(gui::type_cell(mesh.triangle_table, 1, 3, "2"));
  ASSERT_TRUE(gui::type_cell(mesh.triangle_table, 2, 3, "3"));
  ASSERT_TRUE(gui::type_cell(mesh.triangle_table, 3, 3, "4"));
  take_events();
  EXPECT_EQ(task_model.triangle_count, 3);
  EXPECT_EQ(task_model.triangle_profile_3[3], 4);
  EXPECT_EQ(shown().help_key, "[HELP Netz]");
  EXPECT_EQ(shown().library_picture, 1);
  EXPECT_EQ(shown().library_group, 1);
  EXPECT_EQ(shown().picture_id, mesh_plan);
  EXPECT_EQ(program_state.selected_item, 3);
}

// The example task's mesh: 1 2 3 and 1 3 4. A row is chosen in the triangle
// table (0: none), then a cell of another table, before the button. The
// kit keeps a chosen row, so the cases without one come first.
TEST_F(MethodMeshHandler, TheRowButtonsActOnTheTriangleTablesOwnRow) {
  struct Case {
    int32_t button;
    int32_t chosen_row;
    std::vector<std::string> rows;
    bool redrawn;
  };
  // An insert doubles the row it acts on and moves the rest down: at row 2, "1 3 4" appears twice.
  // A delete moves the rows below up.
  const std::vector<Case> cases = {
      {mesh.delete_triangle_button, 0, {"1 3 4", "  ", "  ", "  "}, true},  // nothing chosen: row 1
      {mesh.insert_triangle_button, 0, {"1 2 3", "1 2 3", "1 3 4", "  "}, false},
      {mesh.insert_triangle_button, 2, {"1 2 3", "1 3 4", "1 3 4", "  "}, false},
      {mesh.delete_triangle_button, 1, {"1 3 4", "  ", "  ", "  "}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.button == mesh.insert_triangle_button ? "insert" : "delete") << " row "
                                    << c.chosen_row);
    load_example();
    // The last cell chosen is in row 3 of the other table, so a button that went by the latest
    // selection would miss the row expected here.
    click_after_choosing(mesh.triangle_table, c.chosen_row, evaluation_page_widgets.point_table, c.button);
    EXPECT_EQ(triangle_rows(4), c.rows);
    const int32_t count = task_model.triangle_count;
    EXPECT_EQ(count, static_cast<int32_t>(std::count_if(c.rows.begin(), c.rows.end(),
                                                        [](const std::string& r) { return r != "  "; })));
    // After an insert the 0 set by the marks must still stand, which shows that no plan was drawn.
    EXPECT_EQ(shown().picture_id, c.redrawn ? mesh_plan : 0);
    // The selection ends one past the last triangle: 2 after a delete, 4 after an insert.
    EXPECT_EQ(program_state.selected_item, count + 1);
    // What the button recorded goes with one undo.
    undo_last_change();
    EXPECT_EQ(triangle_rows(2), (std::vector<std::string>{"1 2 3", "1 3 4"}));
    EXPECT_EQ(task_model.triangle_count, 2);
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

}  // namespace
