// A choice in a combo box shown in a table cell, as the table hears of it.
#include <gtest/gtest.h>

#include <cstdint>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"

namespace gui = kit::gui;

namespace {

// Building a table starts the kit's menu anew, so each pass of the test has its own window and
// widgets.
struct Table {
  std::int32_t master = 0;
  std::int32_t table = 0;
  std::int32_t combo = 0;
  // A value array with a combo box in cell (2, 3).
  explicit Table(bool change_callback) {
    GMINITIALIZEMENU();
    master = GMCREATEMASTERWINDOW(66, 138, 885, 435, "Kolvane");
    const std::int32_t panel = GMCREATEPANEL(master, 0, 0, 885, 435, panel_plain);
    GMMANAGE();
    table = GMCREATEVALUEARRAY(panel, 10, 10, 400, 250, 3, 10, 25, 25, "a|b|c", "*");
    // The callback number is the table's own number plus an offset, which lets the test tell a
    // select from a change.
    GMDEFINESELECTCALLBACK(table, table + select_id_offset);
    if (change_callback) GMDEFINECHANGECALLBACK(table, table + change_id_offset);
    combo = GMCREATECOMBOBOX(table, 40, 110, 50, 200, "Art");
    GMSETLISTENTRY(combo, list_append, 0, "eins");
    GMSETLISTENTRY(combo, list_append, 0, "zwei");
    CellAttribs a;
    // The attributes are read first so that setting the widget leaves the cell's others as they
    // were.
    GMENQCELLATTRIBS(table, 2, 3, a);
    a.cell_widget = combo;
    GMSETCELLATTRIBS(table, 2, 3, a);
  }
};

std::int32_t next_action() {
  std::int32_t current = 0;
  return GMACTION(current);
}

}  // namespace

TEST(CellChoiceCallback, AChoiceInACellIsAChangeOfThatCellOfItsTable) {
  for (const bool change_callback : {true, false}) {
    SCOPED_TRACE(change_callback ? "with a change callback" : "with none");
    Table t(change_callback);
    // Makes (1, 7) the current cell, so that (2, 3) later can only come from the choice.
    ASSERT_TRUE(gui::select_cell(t.table, 1, 7));
    // Takes the select callback off the queue before the choice adds its own.
    EXPECT_EQ(next_action(), t.table + select_id_offset);
    ASSERT_TRUE(gui::choose_entry(t.combo, 2));
    EXPECT_EQ(next_action(), t.combo);
    // The combo box reports first, then its table, under its plain number if no change callback is
    // defined.
    EXPECT_EQ(next_action(), change_callback ? t.table + change_id_offset : t.table);
    ActionStateRecord st;
    GMENQACTIONSTATE(st);
    EXPECT_EQ(st.widget, t.table);
    EXPECT_EQ(st.column, 2);
    EXPECT_EQ(st.row, 3);
    // The cell chosen in is the table's current cell now.
    std::int32_t column = 0, row = 0, columns = 0, rows = 0;
    GMENQARRAYCELLS(t.table, column, row, columns, rows);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(gui::pending_callbacks().empty());
  }
}
