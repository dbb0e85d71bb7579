// The events of the soil-improvement dialogs, taken as the event loop takes
// them: the dialog read into its area, help, help picture, drawing variant
// and picture; the copy of one row of the column table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/undo_buffer.h"
#include "forms/improvement_dialog_widgets.h"
#include "input/pages/improvement_widget_states.h"
#include "kit/gui/model.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/improvement_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using improvement_fixture::column_value;
using improvement_fixture::open_dialog;
using page_fixture::shown;
using page_fixture::take_events;

// The base SetUp has to run first: improve_example_task overwrites only some fields of task_model
// and takes the rest, such as the corners of area 1, as it finds them. It ends by filling the
// widgets, emptying the undo buffer and clearing input_modified, so a test starts with no undo
// entries.
struct ImprovementHandler : page_fixture::PageHandlers {
  void SetUp() override {
    page_fixture::PageHandlers::SetUp();
    improvement_fixture::improve_example_task();
  }
};

// The expected values of picture_id after an event. none is no picture of its own: it marks a
// field that must leave picture_id as it was.
constexpr int32_t section = 10;
constexpr int32_t plan = 5;
constexpr int32_t none = 0;

// One field of the dialogs with the looks expected in both of them. Pointers to members let a row
// name the field once, whichever dialog structure holds the widget. The state is the value of
// dialog_state after the event, and redraw is one of the three constants above.
struct LookCase {
  int32_t RectImprovementDialogWidgets::*rect;
  int32_t CircImprovementDialogWidgets::*circ;  // nullptr: the rectangle's only
  const char* rect_help;
  int32_t rect_picture, rect_group, rect_state, rect_redraw;
  const char* circ_help;
  int32_t circ_picture, circ_group, circ_state, circ_redraw;
};

using R = RectImprovementDialogWidgets;
using C = CircImprovementDialogWidgets;

// Runs the table once per dialog: 17 fields for the rectangle and 14 for the circle, which has a
// single widening entry and so skips the three rows with a nullptr.
TEST_F(ImprovementHandler, AFocusedFieldShowsItsHelpPictureAndLevel) {
  const LookCase cases[] = {
      {&R::fill_top_entry, &C::fill_top_entry, "[HELP VerbRe0]", 32, 5, 1, section, "[HELP VerbKr0]", 37, 5, 1, section},
      {&R::fill_bottom_entry, &C::fill_bottom_entry, "[HELP VerbRe0]", 32, 6, 2, section, "[HELP VerbKr0]", 37, 6, 2,
       section},
      {&R::fill_unit_weight_entry, &C::fill_unit_weight_entry, "[HELP VerbRe0]", 32, 7, 0, section, "[HELP VerbKr0]",
       37, 1, 0, section},
      {&R::fill_buoyant_weight_entry, &C::fill_buoyant_weight_entry, "[HELP VerbRe0]", 32, 8, 0, section,
       "[HELP VerbKr0]", 37, 1, 0, section},
      {&R::fill_modulus_load_entry, &C::fill_modulus_load_entry, "[HELP VerbRe1]", 32, 1, 0, section, "[HELP VerbKr1]",
       37, 1, 1, none},
      {&R::fill_modulus_unload_entry, &C::fill_modulus_unload_entry, "[HELP VerbRe1]", 32, 2, 0, section,
       "[HELP VerbKr1]", 37, 2, 1, none},
      {&R::fill_poisson_entry, &C::fill_poisson_entry, "[HELP VerbRe1]", 32, 9, 0, section, "[HELP VerbKr1]", 37, 9, 1,
       none},
      {&R::column_count_entry, &C::column_count_entry, "[HELP VerbRe2]", 34, 1, 1, plan, "[HELP VerbKr2]", 38, 1, 1,
       plan},
      {&R::column_kind_combo, &C::column_kind_combo, "[HELP VerbRe2a]", 42, 1, 1, plan, "[HELP VerbKr2a]", 42, 1, 1,
       plan},
      {&R::column_top_entry, &C::column_top_entry, "[HELP VerbRe3]", 34, 7, 3, section, "[HELP VerbKr3]", 38, 2, 3,
       section},
      {&R::column_bottom_entry, &C::column_bottom_entry, "[HELP VerbRe3]", 34, 8, 4, section, "[HELP VerbKr3]", 38, 3,
       4, section},
      {&R::widening_12_entry, &C::widening_entry, "[HELP VerbRe3]", 34, 2, 2, plan, "[HELP VerbKr3]", 38, 4, 4, plan},
      {&R::widening_23_entry, nullptr, "[HELP VerbRe3]", 34, 3, 3, plan, "", 0, 0, 0, 0},
      {&R::widening_34_entry, nullptr, "[HELP VerbRe3]", 34, 4, 4, plan, "", 0, 0, 0, 0},
      {&R::widening_41_entry, nullptr, "[HELP VerbRe3]", 34, 5, 5, plan, "", 0, 0, 0, 0},
      {&R::edge_share_entry, &C::edge_share_entry, "[HELP VerbRe5]", 44, 0, 5, plan, "[HELP VerbKr5]", 44, 0, 5, plan},
      {&R::overburden_toggle, &C::overburden_toggle, "[HELP VerbRe6]", 34, 15, 5, plan, "[HELP VerbKr6]", 34, 15, 5,
       plan},
  };
  // Both areas with a fill and plastic columns, so that every field is there.
  task_model.circ_improved[1] = 2;
  task_model.circ_fill_present[1] = 1;
  // The columns need a count above 0 and kind 2 here: with no columns their inputs are hidden, and
  // the edge share entry is hidden for kinds 1 and 3 too.
  task_model.circ_column_count[1] = 4;
  task_model.circ_column_kind[1] = 2;
  for (const bool rect : {true, false}) {
    for (const LookCase& c : cases) {
      if (!rect && c.circ == nullptr) continue;
      const int32_t widget = rect ? rect_improvement_dialog_widgets.*c.rect : circ_improvement_dialog_widgets.*c.circ;
      const std::string help = rect ? c.rect_help : c.circ_help;
      SCOPED_TRACE(help + " " + std::to_string(rect ? c.rect_group : c.circ_group) + (rect ? " rectangle" : " circle"));
      // Rectangles have positive area numbers and circles negative ones, so -1 is circle 1.
      // Opening the dialog sets selected_item, which is why the markers below are written after
      // it.
      open_dialog(rect ? 1 : -1);
      // Markers that no row expects: a 99 left in picture_id shows that nothing was redrawn, a 77
      // left in dialog_state that the handler did not set it, and a selected_item of 0 that it did
      // not select the dialog's area.
      program_state.picture_id = 99;
      program_state.dialog_state = 77;
      program_state.selected_item = 0;
      ASSERT_TRUE(gui::focus(widget));
      take_events();
      EXPECT_EQ(shown().help_key, help);
      EXPECT_EQ(shown().library_picture, rect ? c.rect_picture : c.circ_picture);
      EXPECT_EQ(shown().library_group, rect ? c.rect_group : c.circ_group);
      EXPECT_EQ(program_state.dialog_state, rect ? c.rect_state : c.circ_state);
      const int32_t redraw = rect ? c.rect_redraw : c.circ_redraw;
      // For example, focusing the load modulus of the fill redraws the section in the rectangle's
      // dialog (10) but leaves the 99 in the circle's.
      EXPECT_EQ(shown().picture_id, redraw == none ? 99 : redraw);
      EXPECT_EQ(program_state.selected_item, rect ? 1 : -1) << "the pictures show the dialog's area";
    }
  }
}

// The dialog stays open while other pages select other areas: a value typed
// into it goes into the area it was opened for.
TEST_F(ImprovementHandler, AValueTypedGoesIntoTheDialogsAreaWhateverIsSelected) {
  TaskModel& t = task_model;
  open_dialog(1);
  // Read after the dialog is open, so that the comparison below covers the typing alone.
  const float area_2_weight = t.rect_fill_unit_weight[2];
  program_state.selected_item = 2;  // a table row chosen on the load-area page
  ASSERT_TRUE(gui::type_value(rect_improvement_dialog_widgets.fill_unit_weight_entry, "21.5"));
  take_events();
  // 21.5 has an exact float value, so the typed text can be compared without a tolerance.
  EXPECT_EQ(t.rect_fill_unit_weight[1], 21.5f);
  EXPECT_EQ(t.rect_fill_unit_weight[2], area_2_weight);
}

TEST_F(ImprovementHandler, TheFillToggleAndTheColumnKindsShowTheirPictures) {
  const RectImprovementDialogWidgets& r = rect_improvement_dialog_widgets;
  open_dialog(1);
  // The fixture gives area 1 a fill (1), so this click switches it off (2).
  ASSERT_TRUE(gui::click(r.fill_toggle));
  take_events();
  EXPECT_EQ(task_model.rect_fill_present[1], 2);
  EXPECT_EQ(shown().library_picture, 32);
  EXPECT_EQ(shown().library_group, 3);
  EXPECT_EQ(shown().picture_id, section);

  // Indexed by the column kind; entry 0 is only a filler, as the kinds start at 1.
  const int32_t kind_pictures[] = {0, 43, 42, 41};
  // The area starts with kind 2, so beginning with 1 makes each of the three choices a real
  // change, and ending with 2 brings back the kind that the check after the loop needs.
  for (const int32_t kind : {1, 3, 2}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(gui::choose_entry(r.column_kind_combo, kind));
    take_events();
    EXPECT_EQ(task_model.rect_column_kind[1], kind);
    EXPECT_EQ(shown().library_picture, kind_pictures[kind]);
    EXPECT_EQ(shown().picture_id, plan);
  }
  // Plastic columns again: their share of edge columns is offered.
  EXPECT_NE(gui::held_value(r.edge_share_entry), 0.4);
}

// Types a value into the seven columns of the table in turn. Columns 1 to 4 share one help key and
// columns 5 to 7 another with an added 1, while the picture group differs from column to column.
TEST_F(ImprovementHandler, TheColumnTableShowsItsColumnsHelpAndPicture) {
  // Indexed by the table column, with a filler at 0; the groups do not rise with the columns, as
  // column 5 has 11 and column 4 has 13.
  const int32_t groups[] = {0, 6, 9, 10, 13, 11, 12, 14};
  for (const bool rect : {true, false}) {
    const int32_t area = rect ? 1 : -1;
    const int32_t table = improvement_dialog_view(area).column_value_table;
    // The circle is untouched by the fixture, so it needs improvement and a column count before
    // its dialog opens; without them its column table would be hidden.
    task_model.circ_improved[1] = 2;
    task_model.circ_column_count[1] = 2;
    open_dialog(area);
    for (int32_t column = 1; column <= 7; ++column) {
      SCOPED_TRACE(std::to_string(column) + (rect ? " rectangle" : " circle"));
      // A value other than the expected 0, so that the check below sees the handler reset it.
      program_state.dialog_state = 3;
      ASSERT_TRUE(gui::type_cell(table, column, 2, "0.8"));
      take_events();
      const std::string prefix = rect ? "[HELP VerbRe4" : "[HELP VerbKr4";
      EXPECT_EQ(shown().help_key, prefix + (column < 5 ? "]" : "1]"));
      EXPECT_EQ(shown().library_picture, 34);
      EXPECT_EQ(shown().library_group, groups[column]);
      EXPECT_EQ(program_state.dialog_state, 0);
      EXPECT_EQ(shown().picture_id, section);
      // Table row k + 1 shows layer row k, so what was typed in row 2 is found at index 1.
      EXPECT_FLOAT_EQ(column_value(area, column, 1), 0.8f);
    }
  }
}

// Posts the same event twice, once for an area beyond the count and once for a closed dialog. The
// checks at the end cover both: neither may store the 23 or record an undo entry.
TEST_F(ImprovementHandler, AnEventOfAClosedDialogOrOneBeyondTheAreasIsIgnored) {
  const RectImprovementDialogWidgets& r = rect_improvement_dialog_widgets;
  open_dialog(2);
  // Puts a value into the entry that differs from the task's, so an event wrongly taken would show
  // in area 2.
  GMSETVALUESETTING_REAL(r.fill_unit_weight_entry, 23.0);
  task_model.rect_area_count = 1;
  gui::post_identifier(r.fill_unit_weight_entry, r.fill_unit_weight_entry);
  take_events();
  // With area 2 valid again, the closed window is the only reason left to ignore the second event.
  task_model.rect_area_count = 2;
  GMREMOVEWINDOW(r.improvement_dialog);
  gui::post_identifier(r.fill_unit_weight_entry, r.fill_unit_weight_entry);
  take_events();
  EXPECT_NE(task_model.rect_fill_unit_weight[2], 23.0f);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

// One choice of source row and the diameter column's value in layer row 2. Source row 3 of the
// table is that layer row; row 5 lies past the four rows that three layers give.
struct CopyCase {
  const char* name;
  int32_t source_row;  // of the column table; 0 none chosen
  float d;
  bool copied;
};

TEST_F(ImprovementHandler, OneRowOfTheColumnTableIsCopiedIntoEveryLayerRowInOneGroup) {
  const CopyCase cases[] = {
      {"layer 2", 3, 0.8f, true},
      {"layer 2 with d 0", 3, 0.0f, false},
      {"beyond the layers", 5, 0.8f, false},
  };
  for (const bool rect : {true, false}) {
    for (const CopyCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (rect ? " rectangle" : " circle"));
      const int32_t area = rect ? 1 : -1;
      TaskModel& t = task_model;
      // Three layers give layer rows 0 to 3, shown as table rows 1 to 4.
      t.layer_count = 3;
      t.circ_improved[1] = 2;
      t.circ_column_count[1] = 2;
      for (int32_t column = 1; column <= 7; ++column)
        for (int32_t k = 0; k <= 3; ++k) column_value(area, column, k) = 0.0f;
      // Only layer row 2 gets values, a different one per column (20 in column 2 up to 70 in
      // column 7), so a copy into the wrong column would be noticed.
      for (int32_t column = 1; column <= 7; ++column)
        column_value(area, column, 2) = column == 1 ? c.d : 10.0f * static_cast<float>(column);
      open_dialog(area);
      const ImprovementDialogView v = improvement_dialog_view(area);
      // Cleared after the dialog is open, so that the entries counted below come from the copy
      // alone.
      undo_buffer.undo_count = 0;
      ASSERT_TRUE(gui::select_cell(v.column_value_table, 2, c.source_row));
      // A cell of another table is the last one acted on.
      program_state.active_row = 1;
      // The copy has to start from the cell chosen in this table. Taken from active_row it would
      // start at table row 1, whose diameter is 0, and the first case would copy nothing.
      ASSERT_TRUE(gui::click(v.same_values_button));
      take_events();
      for (int32_t k = 0; k <= 3; ++k)
        for (int32_t column = 1; column <= 7; ++column) {
          // Layer row 2 holds its values whether or not a copy took place; the other rows hold
          // them only after a copy and stay 0 otherwise.
          const float expected = c.copied || k == 2 ? (column == 1 ? c.d : 10.0f * static_cast<float>(column)) : 0.0f;
          EXPECT_EQ(column_value(area, column, k), expected) << k << "/" << column;
          EXPECT_EQ(gui::cell_value(v.column_value_table, column, k + 1), static_cast<double>(expected));
        }
      const int32_t entries = undo_buffer.undo_count;
      // The source row does not change, so a copy records the other three rows times seven
      // columns, 21 entries.
      EXPECT_EQ(entries, c.copied ? 3 * 7 : 0);
      if (!c.copied) continue;
      // Entries count from 1. One shared group is what lets the single undo below take back the
      // whole copy.
      for (int32_t i = 2; i <= entries; ++i)
        EXPECT_EQ(undo_buffer.undo_entries[static_cast<std::size_t>(i)].undo_group, undo_buffer.undo_entries[1].undo_group);
      ASSERT_TRUE(gui::click(v.same_values_button));
      take_events();
      EXPECT_EQ(undo_buffer.undo_count, entries) << "a second copy changes nothing";
      // After the undo, layer row 0 is back at 0 in the task and in its cell, while the source row
      // keeps its 40 in column 4.
      undo_last_change();
      EXPECT_EQ(column_value(area, 4, 0), 0.0f);
      EXPECT_EQ(gui::cell_value(v.column_value_table, 4, 1), 0.0);
      EXPECT_EQ(column_value(area, 4, 2), 40.0f);
    }
  }
}

}  // namespace
