// What the soil-improvement dialogs let the user reach for an area, and the
// looks of the rows of their column tables.
#include "input/pages/improvement_widget_states.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/grid_rows.h"
#include "forms/improvement_dialog_widgets.h"
#include "kit/gui/model.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

// These tests open no dialog: they write task_model directly, call the state functions and read
// the result from the widget model. The widget passed to status must exist, as the pointer found
// is used unchecked.
struct ImprovementStates : page_fixture::PageHandlers {
  static int32_t status(int32_t widget) { return gui::find_widget(widget)->status; }
};

// The inputs are the task's own codes: improvement and improved are 2 for on and 1 for off, and
// fill_present is 1 for a fill and 2 for none. The expected statuses are given per group of
// widgets, and the test checks sample widgets from the groups.
struct StateCase {
  const char* name;
  int32_t improvement, improved, fill_present, count, kind;
  // Expected statuses: fill entries, column inputs, edge share entry,
  // overburden toggle, fill labels, column labels.
  int32_t fill_entry, column_input, edge_entry, overburden, fill_label, column_label;
};

// The switch and the area's own setting come first: with either off, the entries are hidden and
// their labels grey, whatever fill and columns the task holds. After that the fill and the columns
// are judged apart. A count of 0 outweighs the kind, so the last case hides the edge share entry
// although its columns are plastic.
TEST_F(ImprovementStates, GroupsFollowTheSwitchTheAreaAndItsColumnKind) {
  constexpr int32_t hidden = status_hidden, grey = status_greyed, on = status_active;
  const StateCase cases[] = {
      {"improvement off", 1, 2, 1, 3, 2, hidden, hidden, hidden, hidden, grey, grey},
      {"area not improved", 2, 1, 1, 3, 2, hidden, hidden, hidden, hidden, grey, grey},
      {"fill absent, plastic columns", 2, 2, 2, 3, 2, hidden, on, on, on, grey, on},
      {"fill, Es verbessert", 2, 2, 1, 3, 1, on, on, hidden, grey, on, on},
      {"fill, elastic columns", 2, 2, 1, 3, 3, on, on, hidden, grey, on, on},
      {"fill, no columns", 2, 2, 1, 0, 2, on, hidden, hidden, hidden, on, grey},
  };
  for (const bool rect : {true, false}) {
    for (const StateCase& c : cases) {
      SCOPED_TRACE(std::string(rect ? "rectangle: " : "circle: ") + c.name);
      TaskModel& t = task_model;
      int32_t area = rect ? 1 : -1;
      t.soil_improvement = c.improvement;
      (rect ? t.rect_improved[1] : t.circ_improved[1]) = c.improved;
      (rect ? t.rect_fill_present[1] : t.circ_fill_present[1]) = c.fill_present;
      (rect ? t.rect_column_count[1] : t.circ_column_count[1]) = c.count;
      (rect ? t.rect_column_kind[1] : t.circ_column_kind[1]) = c.kind;
      (rect ? t.rect_overburden[1] : t.circ_overburden[1]) = 1;
      set_improvement_widget_states(area);

      const ImprovementDialogView v = improvement_dialog_view(area);
      const ImprovementDialogHead& h = v.head;
      EXPECT_EQ(status(h.fill_bottom_entry), c.fill_entry);
      EXPECT_EQ(status(h.fill_poisson_label), c.fill_label);
      for (const int32_t w : {v.column_kind_combo, v.column_bottom_entry, v.widening_entries[0],
                              v.column_value_table, v.same_values_button})
        EXPECT_EQ(status(w), c.column_input) << w;
      // One label stands for its group here. Labels turn grey where the inputs beside them are
      // hidden, so the dialog keeps its layout readable.
      EXPECT_EQ(status(v.column_labels.back()), c.column_label);
      EXPECT_EQ(status(v.edge_share_entry), c.edge_entry);
      // A selectable toggle that is on has the status of one that is on.
      EXPECT_EQ(status(v.overburden_toggle), c.overburden == on ? status_chosen : c.overburden);
      // These widgets follow the general switch alone. In the case of an area not improved they
      // stay usable, which the count entry shows: it is active there, while the other column
      // inputs are hidden.
      const bool off = c.improvement == 1;
      EXPECT_EQ(status(h.fill_group_panel), off ? grey : on);
      EXPECT_EQ(status(v.column_values_caption), off ? grey : on);
      EXPECT_EQ(status(h.column_count_label), off ? grey : on);
      EXPECT_EQ(status(v.column_count_entry), off ? hidden : on);
      // A selectable toggle may be active or chosen depending on its state, so this only rules out
      // the wrong status: active with improvement off, hidden with it on.
      EXPECT_NE(status(h.fill_toggle), off ? on : hidden);
    }
  }
}

// Changing a toggle's status must not lose whether it is switched on, and a selectable toggle that
// is on has to end as chosen rather than active.
TEST_F(ImprovementStates, TheFillToggleKeepsItsStateWhenItBecomesSelectable) {
  const RectImprovementDialogWidgets& w = rect_improvement_dialog_widgets;
  task_model.soil_improvement = 2;
  GMSETTOGGLESWITCH(w.fill_toggle, 1);
  int32_t area = 1;
  set_improvement_widget_states(area);
  EXPECT_EQ(gui::find_widget(w.fill_toggle)->toggle_state, 1);
  EXPECT_EQ(status(w.fill_toggle), status_chosen);
}

// One area's columns and fill, with the cells expected to be grey. head and foot are the depths of
// the columns' top and bottom, compared with the layer bottoms and the fill's bottom.
struct LookCase {
  const char* name;
  int32_t layers;
  float head, foot;
  int32_t fill_present;
  float fill_bottom;
  int32_t kind, method;
  // Rows 1 to layers + 1: 'w' white, 'g' grey, in columns 1 to 3, 5 and 6;
  // then whether columns 4 and 7 are grey in every row.
  const char* rows;
  // These come from kind and method: kind 1 greys friction, and with method 1 the Poisson column
  // as well; kind 3 greys friction only; kind 2 greys neither.
  bool grey_poisson, grey_friction;
};

// Table row 1 belongs to the fill and row r to layer r - 1. With head 3 and foot 7, layer 1 (0 to
// 2 m) lies above the columns and is grey, while layers 2 and 3 are reached and white. Merely
// touching a bottom does not count: a foot at 5 leaves layer 3 grey. A fill down to 2.5 m with the
// head at 1 turns row 1 white and layer 1 grey, as the fill takes up that whole layer.
TEST_F(ImprovementStates, RowsOutsideTheColumnsAndUnusedValuesAreGrey) {
  // Layer bottoms at 2, 5 and 9 m.
  const LookCase cases[] = {
      {"head 3, foot 7, no fill", 3, 3.0f, 7.0f, 2, 0.0f, 2, 1, "ggww", false, false},
      {"head at a layer bottom", 3, 2.0f, 7.0f, 2, 0.0f, 2, 1, "ggww", false, false},
      {"foot at a layer bottom", 3, 3.0f, 5.0f, 2, 0.0f, 2, 1, "ggwg", false, false},
      {"fill reaching below the head", 3, 1.0f, 7.0f, 1, 2.5f, 2, 1, "wgww", false, false},
      {"fill above the head", 3, 3.0f, 7.0f, 1, 1.0f, 2, 1, "ggww", false, false},
      {"Es verbessert, integration", 3, 3.0f, 7.0f, 2, 0.0f, 1, 1, "ggww", true, true},
      {"Es verbessert, equations", 3, 3.0f, 7.0f, 2, 0.0f, 1, 2, "ggww", false, true},
      {"elastic columns", 3, 3.0f, 7.0f, 2, 0.0f, 3, 1, "ggww", false, true},
      {"no layers, fill below the head", 0, 1.0f, 7.0f, 1, 2.0f, 2, 1, "w", false, false},
      {"no layers, fill at the head", 0, 2.0f, 7.0f, 1, 2.0f, 2, 1, "g", false, false},
  };
  Table<float, 26> levels{};
  levels[1] = 2.0f;
  levels[2] = 5.0f;
  levels[3] = 9.0f;
  const auto grey = [](int32_t table, int32_t column, int32_t row) {
    return gui::cell_attribs(table, column, row).background_colour == cell_colour_grey;
  };
  // The cases of one dialog share its table without a reset, so they also check that grey cells
  // turn white again: row 4 is grey with the foot at 5 and white in the case after it.
  for (const bool rect : {true, false}) {
    for (const LookCase& c : cases) {
      SCOPED_TRACE(std::string(rect ? "rectangle: " : "circle: ") + c.name);
      TaskModel& t = task_model;
      // Area 2 and circle -2 use index 2 of their arrays, so a sign or index mixed up with area 1
      // would show.
      const std::size_t n = 2;
      int32_t area = rect ? 2 : -2;
      t.layer_count = c.layers;
      t.method = c.method;
      (rect ? t.rect_column_top[n] : t.circ_column_top[n]) = c.head;
      (rect ? t.rect_column_bottom[n] : t.circ_column_bottom[n]) = c.foot;
      (rect ? t.rect_fill_present[n] : t.circ_fill_present[n]) = c.fill_present;
      (rect ? t.rect_fill_bottom[n] : t.circ_fill_bottom[n]) = c.fill_bottom;
      (rect ? t.rect_column_kind[n] : t.circ_column_kind[n]) = c.kind;
      int32_t table = improvement_dialog_view(area).column_value_table;
      mark_improved_layers(table, area, levels);
      const std::string rows = c.rows;
      // With no layers one row remains, that of the fill.
      for (int32_t r = 1; r <= c.layers + 1; ++r) {
        const bool row_grey = rows[static_cast<std::size_t>(r - 1)] == 'g';
        for (const int32_t column : {1, 2, 3, 5, 6}) EXPECT_EQ(grey(table, column, r), row_grey) << r << "/" << column;
        // Columns 4 and 7 are grey for either of two reasons, the row lying outside the columns or
        // the value being unused by the kind and method.
        EXPECT_EQ(grey(table, 4, r), row_grey || c.grey_poisson) << r;
        EXPECT_EQ(grey(table, 7, r), row_grey || c.grey_friction) << r;
      }
    }
  }
}

// Marks the same table twice with unchanged input and compares the model's count of attribute
// writes. The first call may write as it needs to; the second has to find each look already in
// place and add nothing to the count.
TEST_F(ImprovementStates, ALookIsWrittenOnlyWhenItChanges) {
  TaskModel& t = task_model;
  t.layer_count = 3;
  t.rect_column_top[1] = 3.0f;
  t.rect_column_bottom[1] = 7.0f;
  t.rect_fill_present[1] = 2;
  t.rect_column_kind[1] = 2;
  Table<float, 26> levels{};
  levels[1] = 2.0f;
  levels[2] = 5.0f;
  levels[3] = 9.0f;
  int32_t area = 1;
  int32_t table = rect_improvement_dialog_widgets.column_value_table;
  mark_improved_layers(table, area, levels);
  // Taken after the first marking, so that only writes of the repeated call can raise the count.
  const int32_t writes = gui::find_widget(table)->table.attrib_writes;
  mark_improved_layers(table, area, levels);
  EXPECT_EQ(gui::find_widget(table)->table.attrib_writes, writes);
}

}  // namespace
