// The two sub-pages of page "Flächen" as the user works in them: help and
// picture of the column, the soil-improvement button of the current row,
// and opening the soil-improvement dialog.
#include "input/pages/load_area_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "forms/improvement_dialog_widgets.h"
#include "input/transfer/input_transfer.h"
#include "task/task_data/area_improvement.h"
#include "tests/input/transfer/task_difference.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/load_area_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using page_fixture::shown;
using page_fixture::take_events;

// Picture id that a click in either table must leave in shown().picture_id.
constexpr int32_t load_area_plan = 5;

// Adds to the fixture's task the callbacks that select_cell and type_cell cannot stand for, since
// those work on cells the table has.
struct LoadAreaHandler : load_area_fixture::LoadAreaTask {
  // A click in the table beside its cells, in a column the table lacks.
  void act_beside_cells(int32_t kind, int32_t column, int32_t row, int32_t id_offset) {
    ActionStateRecord state;
    state.widget = table(kind);
    state.column = column;
    state.row = row;
    // The offset chooses the callback: select_id_offset for a selection, change_id_offset for a
    // change, 0 for an activation. It is only posted here, so the caller has to run take_events()
    // before checking its effects.
    gui::post_action(table(kind) + id_offset, state);
  }
};

TEST_F(LoadAreaHandler, EachColumnShowsItsHelpAndPictureTheLastOnlyItsPictureUnlessSelected) {
  // Three areas make row 2, which the cases act on, a row with an area in both tables.
  give_areas(3);
  enum Act { select, change, select_beside, activate_beside, change_beside };
  struct Case {
    int32_t kind;
    int32_t column;
    Act act;
    std::string key;  // "" the help shown before stays
    int32_t picture;
    int32_t group;
  };
  // Columns 10 of table 1 and 7 of table 2 lie just past the cells: selecting there changes the
  // help, while activating or changing there leaves "[HELP Netz]" and shows only picture 30 or 36.
  // Column 0 is expected to act like column 1, for example help Kreis with picture 4 and group 5
  // in table 2.
  const std::vector<Case> cases = {
      {1, 1, select, "[HELP Recht]", 3, 1},          {1, 2, change, "[HELP Recht]", 3, 3},
      {1, 3, select, "[HELP Recht]", 3, 2},          {1, 4, select, "[HELP Recht]", 3, 3},
      {1, 5, change, "[HELP Recht1]", 3, 1},         {1, 6, select, "[HELP Recht1]", 3, 4},
      {1, 7, select, "[HELP Recht1]", 3, 5},         {1, 8, select, "[HELP Recht2]", 3, 6},
      {1, 9, change, "[HELP Recht2]", 3, 7},         {1, 10, select_beside, "[HELP Recht3]", 30, 10},
      {1, 10, activate_beside, "", 30, 10},          {1, 10, change_beside, "", 30, 10},
      {1, 0, select_beside, "[HELP Recht]", 3, 1},   {2, 1, select, "[HELP Kreis]", 4, 5},
      {2, 2, change, "[HELP Kreis]", 4, 4},          {2, 3, select, "[HELP Kreis]", 4, 6},
      {2, 4, select, "[HELP Kreis]", 4, 1},          {2, 5, change, "[HELP Kreis1]", 4, 2},
      {2, 6, select, "[HELP Kreis1]", 4, 3},         {2, 7, select_beside, "[HELP Kreis2]", 36, 10},
      {2, 7, activate_beside, "", 36, 10},           {2, 0, select_beside, "[HELP Kreis]", 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " column " + std::to_string(c.column) + " act " +
                 std::to_string(c.act));
    // Each case starts from marks that no handler result in the list equals, so a callback that
    // does nothing fails the picture and dialog checks instead of passing on what the previous
    // case left.
    program_settings.last_help_key.assign("[HELP Netz]");
    program_state.last_library_picture = 0;
    program_state.picture_id = 0;
    program_state.dialog_state = 0;
    const int32_t row = 2;
    switch (c.act) {
      case select: ASSERT_TRUE(gui::select_cell(table(c.kind), c.column, row)); break;
      case change:
        // The cell's own text is typed back: the change callback runs, but the task keeps its
        // value. The check after the loop that nothing was recorded for undo depends on this.
        ASSERT_TRUE(gui::type_cell(table(c.kind), c.column, row, gui::cell_text(table(c.kind), c.column, row)));
        break;
      case select_beside: act_beside_cells(c.kind, c.column, row, select_id_offset); break;
      case activate_beside: act_beside_cells(c.kind, c.column, row, 0); break;
      case change_beside: act_beside_cells(c.kind, c.column, row, change_id_offset); break;
    }
    take_events();
    EXPECT_EQ(shown().help_key, c.key.empty() ? "[HELP Netz]" : c.key);
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(shown().picture_id, load_area_plan);
    // Rectangles are selected by their positive row, circles by the negative one: row 2 gives 2 in
    // table 1 and -2 in table 2.
    EXPECT_EQ(program_state.selected_item, c.kind == 1 ? row : -row);
    EXPECT_EQ(program_state.dialog_state, 1);
  }
  EXPECT_EQ(undo_buffer.undo_count, 0);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

TEST_F(LoadAreaHandler, TheImprovementButtonNamesTheAreaOfTheRowAndShowsWhetherItIsImproved) {
  // With 25 areas, row 25 is the last that has one and row 26 the first without, which is the
  // boundary where the button disappears.
  give_areas(25);
  struct Case {
    int32_t kind;
    int32_t soil_improvement;
    int32_t row;
    int32_t status;
    std::string label;
    int32_t background;
    int32_t foreground;
  };
  // The number is padded to two places, so row 7 reads " 7" and row 25 reads "25". Row 2 expects
  // other colours than rows 7 and 25, so the areas given by the fixture must differ there in their
  // improvement. With soil_improvement at 1 the button is hidden even for a row that has an area.
  const std::vector<Case> cases = {
      {1, 2, 2, status_active, "Bodenverbess. Lastfl.  2 bearbeiten", 0xADADAD, 0xFFFF00},
      {1, 2, 7, status_active, "Bodenverbess. Lastfl.  7 bearbeiten", 0xF0F0F0, 0x000000},
      {1, 2, 25, status_active, "Bodenverbess. Lastfl. 25 bearbeiten", 0xF0F0F0, 0x000000},
      {1, 2, 26, status_hidden, "", 0, 0},
      {1, 1, 2, status_hidden, "", 0, 0},
      {2, 2, 2, status_active, "Bodenverbess. Lastfl.  2 bearbeiten", 0xADADAD, 0xFFFF00},
      {2, 2, 7, status_active, "Bodenverbess. Lastfl.  7 bearbeiten", 0xF0F0F0, 0x000000},
      {2, 2, 26, status_hidden, "", 0, 0},
      {2, 1, 7, status_hidden, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " row " + std::to_string(c.row));
    // Set before the row is selected, because the button is brought up to date by the events of
    // that selection.
    task_model.soil_improvement = c.soil_improvement;
    ASSERT_TRUE(gui::select_cell(table(c.kind), 1, c.row));
    take_events();
    const gui::Widget& button = *gui::find_widget(improvement_button(c.kind));
    EXPECT_EQ(button.status, c.status);
    // The empty label and zero colours of the hidden cases are fillers and are not compared.
    if (c.status != status_active) continue;
    // The button's text may carry blanks after the label. The start has to match exactly and the
    // rest may hold only spaces; a text that ends with the label also passes, because the search
    // then gives npos.
    EXPECT_EQ(button.text.substr(0, c.label.size()), c.label);
    EXPECT_EQ(button.text.find_first_not_of(' ', c.label.size()), std::string::npos);
    EXPECT_EQ(button.info_background, c.background);
    EXPECT_EQ(button.info_second_background, c.background);
    EXPECT_EQ(button.info_foreground, c.foreground);
  }
}

// The areas' improvement as the dialogs write it back: the opening's
// read-back finds nothing to change.
void give_dialog_values(int32_t count) {
  for (int32_t a = 1; a <= count; ++a) {
    // Positive numbers address rectangles, negative ones circles. The list holds copies and m is
    // const, yet the assignments reach the task, because the members of AreaImprovement refer to
    // its fields.
    for (const AreaImprovement& m : {area_improvement(a), area_improvement(-a)}) {
      m.fill_present = 1;
      m.improved = 2;
      m.column_kind = 1;
      m.overburden = 2;
    }
  }
  // The widgets are filled after the task has its values; otherwise they would still show the old
  // ones and the read-back would find differences.
  int32_t mode = 0;
  fill_input_widgets(mode);
}

TEST_F(LoadAreaHandler, TheImprovementButtonOpensTheDialogOfItsOwnTablesRowKeepingTheModifiedState) {
  give_areas(25);
  give_dialog_values(25);
  struct Case {
    int32_t kind;
    int32_t row;
    int32_t modified;
    std::string title;
    std::string help;
  };
  // The number fills two places directly after the word, so the titles end in "fläche 7" and
  // "fläche25". Both tables are opened with the modified mark at 0 and at 1, to show that opening
  // neither sets nor clears it.
  const std::vector<Case> cases = {
      {1, 7, 0, "Bodenverbesserung rechteckige Lastfläche 7", "[HELP VerbRe1]"},
      {1, 25, 1, "Bodenverbesserung rechteckige Lastfläche25", "[HELP VerbRe1]"},
      {2, 7, 1, "Bodenverbesserung kreisförmige Lastfläche 7", "[HELP VerbKr1]"},
      {2, 12, 0, "Bodenverbesserung kreisförmige Lastfläche12", "[HELP VerbKr1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " row " + std::to_string(c.row));
    ASSERT_TRUE(gui::select_cell(table(c.kind), 1, c.row));
    // A cell of the other table is the last one acted on.
    ASSERT_TRUE(gui::select_cell(table(3 - c.kind), 2, 1));
    take_events();
    // Set only after the events of both selections have run, so that a different value afterwards
    // can come only from the click on the button.
    program_state.input_modified = c.modified;
    ASSERT_TRUE(gui::click(improvement_button(c.kind)));
    take_events();
    EXPECT_EQ(gui::find_widget(dialog(c.kind))->text, c.title);
    EXPECT_TRUE(gui::find_widget(dialog(c.kind))->visible);
    // Selecting in the other table left its row 1 here. The button has to replace it with the row
    // of its own table, for example -12 for circle 12.
    EXPECT_EQ(program_state.selected_item, c.kind == 1 ? c.row : -c.row);
    EXPECT_EQ(program_state.input_modified, c.modified);
    EXPECT_EQ(shown().help_key, c.help);
    EXPECT_EQ(shown().library_picture, 32);
    EXPECT_EQ(shown().library_group, 0);
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// An area with values the dialog shows otherwise (a fill flag and a column
// kind out of their lists, as a file from elsewhere may hold them): the
// opening's read-back changes the task, which is then marked as changed.
TEST_F(LoadAreaHandler, TheImprovementDialogOpenedOnValuesItRepairsMarksTheTask) {
  give_areas(3);
  for (const int32_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    const int32_t area = kind == 1 ? 2 : -2;
    area_improvement(area).fill_present = 0;
    area_improvement(area).column_kind = 7;
    program_state.input_modified = 0;
    // The copy is taken after the odd values are in place and before the dialog opens, so the
    // difference found below is the one made by the opening.
    const auto before = std::make_unique<TaskModel>(task_model);
    ASSERT_TRUE(gui::select_cell(table(kind), 1, 2));
    take_events();
    ASSERT_TRUE(gui::click(improvement_button(kind)));
    take_events();
    ASSERT_TRUE(gui::find_widget(dialog(kind))->visible);
    EXPECT_NE(task_difference::fields_that_differ(*before, task_model), "");
    EXPECT_EQ(program_state.input_modified, 1);
  }
}

TEST_F(LoadAreaHandler, TheImprovementButtonWithoutAnAreaInItsRowOnlyTellsSo) {
  give_areas(3);
  const std::string box =
      "Lastfläche: Es muss zuerst eine Lastfläche mit Bodenverbesserung in der Tabelle ausgewählt werden.";
  for (const int32_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    // 99 is no row of the three areas, so the check below shows that the button left the selection
    // alone.
    const int32_t selected = program_state.selected_item = 99;
    // No row chosen yet.
    gui::post_identifier(improvement_button(kind) + select_id_offset, improvement_button(kind));
    take_events();
    // The row after the last area.
    ASSERT_TRUE(gui::select_cell(table(kind), 1, 4));
    take_events();
    // The callback is posted directly instead of clicking, because a row without an area is one
    // for which the button can be hidden.
    gui::post_identifier(improvement_button(kind) + select_id_offset, improvement_button(kind));
    // Selecting row 4 has changed the selection, so the mark is set again before the queued button
    // callback runs.
    program_state.selected_item = selected;
    take_events();
    EXPECT_EQ(program_state.selected_item, selected);
    EXPECT_FALSE(gui::find_widget(dialog(kind))->visible);
  }
  // Two tables, each pressed once without a row and once on row 4, give four identical boxes.
  EXPECT_EQ(box_texts(), std::vector<std::string>(4, box));
}

}  // namespace
