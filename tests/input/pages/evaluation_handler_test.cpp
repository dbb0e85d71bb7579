// Page "Auswertung" as the user works on it.
#include "input/pages/evaluation_page_handler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/cell_choice_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/marked_page_handlers.h"

namespace {

using std::int32_t;
using namespace page_fixture;

const EvaluationPageWidgets& page = evaluation_page_widgets;
const CellChoiceWidgets& choices = cell_choice_widgets;

struct EvaluationHandler : MarkedPageHandlers {
  // The example task (points (5, 5) and (45, 45), one isoline setting, a
  // section at y 25 of value kind 2) with sections at these x.
  void add_sections_y(const std::vector<float>& x) {
    TaskModel& t = task_model;
    t.section_y_count = static_cast<int32_t>(x.size());
    // The model counts rows from 1 and the vector from 0. The value kind is set to the row number,
    // which makes a row recognisable after it has moved.
    for (int32_t i = 1; i <= t.section_y_count; ++i) {
      t.section_y_coord[i] = x[static_cast<std::size_t>(i - 1)];
      t.section_y_load_step[i] = 1;
      t.section_y_value_kind[i] = i;
    }
    fill_task();
  }
};

TEST_F(EvaluationHandler, EachTableAndTheStiffnessShowTheirHelpAndPictureWithTheRowSelected) {
  add_sections_y({10.0f, 20.0f, 30.0f});
  struct Case {
    const char* what;
    std::function<bool()> act;
    const char* help_key;
    int32_t picture;
    int32_t group;
    // The sign tells the two section directions apart: row 3 parallel to y is recorded as -3,
    // while row 1 parallel to x is 1. The stiffness belongs to no row and gives 0.
    int32_t selected;
    // kept_dialog_state means that the handler leaves the state alone; the isoline table, its
    // choice and the stiffness set it to -1 instead.
    int32_t dialog_state;
    int32_t picture_id;
  };
  const std::vector<Case> cases = {
      {"point x", [] { return gui::select_cell(page.point_table, 1, 2); }, "[HELP BerPun]", 11, 1, 2, kept_dialog_state, point_plan},
      {"point result kind chosen",
       [] { return gui::choose_entry(choices.point_result_combos[1], 2); }, "[HELP BerPun]", 11, 3, 1, kept_dialog_state,
       point_plan},
      {"isoline areas", [] { return gui::select_cell(page.isoline_table, 2, 1); }, "[HELP Iso]", 13, 2, 1, -1,
       load_area_plan},
      {"isoline line count", [] { return gui::select_cell(page.isoline_table, 5, 1); }, "[HELP Iso1]", 13, 1, 1,
       -1, load_area_plan},
      {"isoline kind chosen", [] { return gui::choose_entry(choices.isoline_kind_combos[1], 1); }, "[HELP Iso1]",
       13, 2, 1, -1, load_area_plan},
      {"stiffness", [] { return gui::choose_entry(page.stiffness_combo, 2); }, "[HELP IsoArt]", 13, 1, 0, -1,
       load_area_plan},
      {"section parallel to x", [] { return gui::select_cell(page.section_x_table, 1, 1); }, "[HELP VSchnx]", 29, 2,
       1, kept_dialog_state, section_plan},
      {"section parallel to y, row 3", [] { return gui::select_cell(page.section_y_table, 1, 3); },
       "[HELP VSchny]", 29, 1, -3, kept_dialog_state, section_plan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The marks are set anew for every case, so a value left by the case before cannot pass for
    // one written by this handler.
    leave_marks();
    ASSERT_TRUE(c.act());
    take_events();
    EXPECT_EQ(shown().help_key, c.help_key);
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(program_state.selected_item, c.selected);
    EXPECT_EQ(program_state.dialog_state, c.dialog_state);
    EXPECT_EQ(shown().picture_id, c.picture_id);
  }
  // The choices are read with their rows at once.
  const TaskModel& t = task_model;
  // Choosing entry n of these lists stores n. The three values are those picked in the cases
  // above, and no further action was needed to get them into the model.
  EXPECT_EQ(t.point_result_kind[1], 2);
  EXPECT_EQ(t.isoline_settlement_kind[1], 1);
  EXPECT_EQ(t.load_area_stiffness, 2);
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// A row is chosen in the button's table (0: none), then a cell of another
// table, before the button. The kit keeps a chosen row, so the cases
// without one come first.
TEST_F(EvaluationHandler, TheRowButtonsActOnTheirOwnTablesRowOrRow1AndIdleOnAnEmptyTable) {
  // All cases work on one task, each starting from what the one before left. The two points become
  // three by the insert and two again by the delete; the isoline goes from 1 to 2 and back to 1.
  const TaskModel& t = task_model;
  struct Case {
    const char* what;
    int32_t button;
    int32_t table;
    int32_t chosen_row;
    std::function<bool()> done;
    // After a delete this is the row that was deleted. After an insert it is one more than the new
    // count: 4 for three points, 3 for two isolines. An idle button leaves the mark
    // kept_selection.
    int32_t selected;
    int32_t picture_id;  // 0: nothing drawn
    // Just the first isoline case sets this. Its undo is also needed by the later isoline cases,
    // which count on one isoline being there again.
    std::function<bool()> undone = nullptr;  // what one undo gives back (nullptr: not undone)
  };
  // An insert doubles the row it is placed before: with points at x 5 and 45, inserting before row
  // 1 gives 5, 5, 45, and deleting row 3 then leaves 5, 5.
  const std::vector<Case> cases = {
      {"no section y to insert before", page.insert_section_y_button, page.section_y_table, 0,
       [&t] { return t.section_y_count == 0; }, kept_selection, 0},
      {"no section y to delete", page.delete_section_y_button, page.section_y_table, 0,
       [&t] { return t.section_y_count == 0; }, kept_selection, 0},
      {"no isoline chosen: isoline 1 deleted", page.delete_isoline_button, page.isoline_table, 0,
       [&t] { return t.isoline_count == 0; }, 1, load_area_plan, [&t] { return t.isoline_count == 1; }},
      {"point before row 1", page.insert_point_button, page.point_table, 0,
       [&t] { return t.point_count == 3 && t.point_x[2] == 5.0f && t.point_x[3] == 45.0f; }, 4, 0},
      {"delete point 3", page.delete_point_button, page.point_table, 3,
       [&t] { return t.point_count == 2 && t.point_x[1] == 5.0f && t.point_x[2] == 5.0f; }, 3, point_plan},
      {"isoline before row 1", page.insert_isoline_button, page.isoline_table, 1,
       [&t] { return t.isoline_count == 2; }, 3, 0},
      {"delete isoline 2", page.delete_isoline_button, page.isoline_table, 2,
       [&t] { return t.isoline_count == 1; }, 2, load_area_plan},
      {"delete the only section x", page.delete_section_x_button, page.section_x_table, 1,
       [&t] { return t.section_x_count == 0; }, 1, section_plan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The triangle table of the mesh page is the other table touched before the button. Its
    // selected cell must not decide which row the button acts on.
    click_after_choosing(c.table, c.chosen_row, mesh_page_widgets.triangle_table, c.button);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(program_state.selected_item, c.selected);
    EXPECT_EQ(shown().picture_id, c.picture_id);
    // An empty std::function tests as false, so cases without an `undone` check skip the undo and
    // keep their change.
    if (c.undone) {
      undo_last_change();
      EXPECT_TRUE(c.undone());
    }
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Sections parallel to y at x 10, 20, 30 with value kinds 1, 2, 3: each
// row keeps its value kind through an insert, a delete and an undo.
TEST_F(EvaluationHandler, ASectionRowMovesWithItsValueKind) {
  add_sections_y({10.0f, 20.0f, 30.0f});
  const TaskModel& t = task_model;
  // Each row is written as x / value kind in the model / entry chosen in the row's combo box. The
  // last two must agree, so a row that moves in the model without its widget shows up as something
  // like "20/2/3".
  const auto sections = [&t] {
    std::vector<std::string> rows;
    for (int32_t i = 1; i <= t.section_y_count; ++i)
      rows.push_back(std::to_string(static_cast<int>(t.section_y_coord[i])) + "/" +
                     std::to_string(t.section_y_value_kind[i]) + "/" +
                     std::to_string(gui::find_widget(choices.section_y_kind_combos[i])->chosen));
    return rows;
  };
  // Row 2 is doubled together with its value kind, so both rows at x 20 have kind 2 and the row at
  // x 30 moves down to row 4 with its kind 3.
  click_after_choosing(page.section_y_table, 2, page.point_table, page.insert_section_y_button);
  EXPECT_EQ(sections(), (std::vector<std::string>{"10/1/1", "20/2/2", "20/2/2", "30/3/3"}));
  click_after_choosing(page.section_y_table, 1, page.point_table, page.delete_section_y_button);
  EXPECT_EQ(sections(), (std::vector<std::string>{"20/2/2", "20/2/2", "30/3/3"}));
  // Row 1 of the sections parallel to y is recorded with a minus sign.
  EXPECT_EQ(program_state.selected_item, -1);
  // One undo takes back the delete alone: the row at x 10 returns with its kind 1, and the row
  // inserted before it stays, which makes four rows.
  undo_last_change();
  EXPECT_EQ(sections(), (std::vector<std::string>{"10/1/1", "20/2/2", "20/2/2", "30/3/3"}));
}

}  // namespace
