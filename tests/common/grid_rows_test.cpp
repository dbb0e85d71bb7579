/*
 * Checks how table rows are coloured, inserted, deleted and put back by undo, for number, text and
 * toggle columns. A fresh window in each test also resets the undo buffer and program state, which
 * are global. The row functions take no row argument: they work on the table's current cell, so a
 * test selects a cell first. Results are read back from the GUI model, and the caller's row count
 * is changed through the argument passed in.
 */
#include "common/grid_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "kit/graphics/graphics.h"
#include "tests/common/input_widgets_fixture.h"

namespace gui = kit::gui;
using input_fixture::take_callbacks;

namespace {

// A table of load areas: column 1 an integer, column 2 a real, column 3 a
// yes/no choice with one toggle per row.
struct RowWidgets : input_fixture::Window {
  static constexpr std::int32_t limit = 50;
  std::int32_t table = value_table(*this, 3, limit, 2);
  std::int32_t insert_button = GMCREATEPUSHBUTTON(panel, 600, 10, 80, 25, "einfügen");
  // Indexed by row number from 1, hence one element more than the limit; element 0 stays 0.
  std::array<std::int32_t, limit + 1> toggles{};
  std::int32_t count = 4;

  RowWidgets() {
    for (std::int32_t r = 1; r <= limit; ++r) {
      // Attributes are read, changed and written back, so that the cell keeps its other settings.
      // Column 1 thereby loses the two decimals value_table gave the whole table.
      CellAttribs a;
      GMENQCELLATTRIBS(table, 1, r, a);
      a.decimals = 0;
      GMSETCELLATTRIBS(table, 1, r, a);
      // Unused rows get a toggle too, so a row that comes into use by an insert already has one.
      toggles[static_cast<std::size_t>(r)] = GMCREATETOGGLEBUTTON(table, 0, 0, 10, 10, "nein", 0);
      GMENQCELLATTRIBS(table, 3, r, a);
      a.cell_widget = toggles[static_cast<std::size_t>(r)];
      GMSETCELLATTRIBS(table, 3, r, a);
    }
    // Rows 1 to 4 become 1/1.5/ja, 2/3.0/nein, 3/4.5/ja and 4/6.0/nein; the expected values below
    // follow from these.
    for (std::int32_t r = 1; r <= count; ++r) set_row(r, r, r * 1.5f, r % 2 == 1);
  }
  void set_row(std::int32_t r, std::int32_t n, float x, bool yes) {
    GMSETCELLSETTING(table, 1, r, static_cast<double>(n));
    GMSETCELLSETTING(table, 2, r, static_cast<double>(x));
    GMSETTOGGLESWITCH(toggles[static_cast<std::size_t>(r)], yes ? 1 : 0);
    GMSETWIDGETPROP(toggles[static_cast<std::size_t>(r)], yes ? "ja" : "nein");
  }
  // The user puts the cursor into a row and clicks the row button.
  void act_on_row(std::int32_t row) {
    // A failing ASSERT leaves just this helper: the calling test records the failure and goes on.
    ASSERT_TRUE(gui::select_cell(table, 2, row));
    ASSERT_TRUE(gui::click(insert_button));
    take_callbacks();
  }
  double number(std::int32_t c, std::int32_t r) const { return gui::cell_value(table, c, r); }
  bool yes(std::int32_t r) const { return gui::find_widget(toggles[static_cast<std::size_t>(r)])->toggle_state == 1; }
  std::string label(std::int32_t r) const { return gui::find_widget(toggles[static_cast<std::size_t>(r)])->text; }
};

}  // namespace

TEST(GridRows, RowsInUseAndTheNextOneAreWhiteTheRestGrey) {
  input_fixture::Window w;
  const std::int32_t table = value_table(w, 2, 200, 2);
  // With 4 rows in use out of 200 and a last argument of 0, the whole table is coloured: 1 to 5
  // white, 6 to 200 grey.
  set_grid_rows_editable(table, 200, 4, 2, 0);
  for (std::int32_t r : {1, 5}) EXPECT_EQ(gui::cell_attribs(table, 2, r).background_colour, cell_colour_white) << r;
  for (std::int32_t r : {6, 200}) {
    EXPECT_EQ(gui::cell_attribs(table, 1, r).background_colour, cell_colour_grey) << r;
    EXPECT_EQ(gui::cell_attribs(table, 1, r).second_colour, cell_colour_grey) << r;
  }
  // Unchanged looks are not written again.
  const std::int32_t writes = gui::find_widget(table)->table.attrib_writes;
  set_grid_rows_editable(table, 200, 4, 2, 0);
  EXPECT_EQ(gui::find_widget(table)->table.attrib_writes, writes);

  // With all 200 rows in use there is no next row, and the last one must still turn white.
  set_grid_rows_editable(table, 200, 200, 2, 0);
  EXPECT_EQ(gui::cell_attribs(table, 2, 200).background_colour, cell_colour_white);

  // One row: only it turns white and only the row after the used ones grey.
  set_grid_rows_editable(table, 200, 4, 2, 0);
  // Rows 6 to 200 are grey at this point. Naming row 8 whitens that row alone, so row 7 stays grey
  // although 9 rows are now in use.
  set_grid_rows_editable(table, 200, 9, 2, 8);
  EXPECT_EQ(gui::cell_attribs(table, 1, 8).background_colour, cell_colour_white);
  EXPECT_EQ(gui::cell_attribs(table, 1, 7).background_colour, cell_colour_grey);
  EXPECT_EQ(gui::cell_attribs(table, 1, 10).background_colour, cell_colour_grey);
  white_grid_cell(0, 1, 1);  // no table: ignored
}

// Grey is a look: a locked cell becomes editable under either look, and the
// number cell's display flag stays.
TEST(GridRows, EitherLookUnlocksTheCellAndKeepsItsNumberFlag) {
  input_fixture::Window w;
  const std::int32_t table = value_table(w, 2, 10, 2);
  for (const bool white : {true, false}) {
    SCOPED_TRACE(white ? "white" : "grey");
    CellAttribs a;
    GMENQCELLATTRIBS(table, 1, 3, a);
    a.edit_mode = 1;
    a.cell_flag = 1;
    // The cell already has the colours about to be asked for, so skipping the write on equal
    // colours alone would leave it locked.
    a.background_colour = white ? cell_colour_white : cell_colour_grey;
    a.second_colour = white ? 0 : cell_colour_grey;
    GMSETCELLATTRIBS(table, 1, 3, a);
    white ? white_grid_cell(table, 1, 3) : grey_grid_cell(table, 1, 3);
    EXPECT_EQ(gui::cell_attribs(table, 1, 3).edit_mode, 0);
    EXPECT_EQ(gui::cell_attribs(table, 1, 3).cell_flag, 1);
    EXPECT_TRUE(gui::type_cell(table, 1, 3, "2.5"));
  }
}

TEST(GridRows, InsertDoublesTheCurrentRowAndOneUndoRevertsIt) {
  RowWidgets w;
  w.act_on_row(2);
  // The current row is 2 and the toggles sit in column 3. Column 1 goes from 1, 2, 3, 4 to 1, 2,
  // 2, 3, 4, and column 2 moves along with it.
  insert_grid_row(w.table, w.limit, w.count, 3, w.toggles, 3);
  EXPECT_EQ(w.count, 5);
  EXPECT_EQ(w.number(1, 2), 2.0);
  EXPECT_EQ(w.number(1, 3), 2.0);
  EXPECT_EQ(w.number(2, 3), 3.0);
  EXPECT_EQ(w.number(1, 4), 3.0);
  EXPECT_EQ(w.number(2, 5), 6.0);
  EXPECT_FALSE(w.yes(2));
  EXPECT_FALSE(w.yes(3));
  // The "ja" of old row 3 has moved to row 4, and its label with it.
  EXPECT_TRUE(w.yes(4));
  EXPECT_EQ(w.label(4), "ja");
  EXPECT_EQ(w.label(3), "nein");
  // Toggle widgets stay in their rows; just their state and label move. Otherwise the array would
  // no longer match the table.
  EXPECT_EQ(gui::cell_attribs(w.table, 3, 5).cell_widget, w.toggles[5]);
  EXPECT_EQ(program_state.input_modified, 1);

  // Rows 3 to 5 changed; row 2 did not. Toggles are recorded without a cell.
  ASSERT_GT(undo_buffer.undo_count, 0);
  // Undo entries are counted from 1.
  for (std::int32_t i = 1; i <= undo_buffer.undo_count; ++i) {
    const UndoEntry& e = undo_buffer.undo_entries[static_cast<std::size_t>(i)];
    if (e.undo_kind == undo_kind_toggle) continue;
    // The row is the cell number divided by 10000, so 30002 would give row 3.
    const std::int32_t row = e.undo_cell / 10000;
    EXPECT_GE(row, 3);
    EXPECT_LE(row, 5);
  }
  // All entries of the insert form one group, so a single undo empties the buffer.
  undo_last_change();
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(w.number(1, 3), 3.0);
  EXPECT_EQ(w.number(2, 4), 6.0);
  EXPECT_EQ(w.number(1, 5), 0.0);
  EXPECT_TRUE(w.yes(3));
  EXPECT_FALSE(w.yes(4));
}

TEST(GridRows, InsertBelowTheUsedRowsAddsOneRowAndShiftsNothing) {
  RowWidgets w;
  // Row 9 lies below the 4 rows in use. The count still grows by just one, and the new row 5 is
  // blank instead of a copy.
  w.act_on_row(9);
  insert_grid_row(w.table, w.limit, w.count, 3, w.toggles, 3);
  EXPECT_EQ(w.count, 5);
  for (std::int32_t r = 1; r <= 4; ++r) EXPECT_EQ(w.number(1, r), r);
  EXPECT_EQ(gui::cell_text(w.table, 1, 5), "");
}

TEST(GridRows, DeleteMovesTheRowsBelowUp) {
  RowWidgets w;
  w.act_on_row(2);
  // Rows 3 and 4 move up to 2 and 3, toggles included, and the old last row is cleared.
  delete_grid_row(w.table, w.limit, w.count, 3, w.toggles, 3);
  EXPECT_EQ(w.count, 3);
  EXPECT_EQ(w.number(1, 2), 3.0);
  EXPECT_EQ(w.number(1, 3), 4.0);
  EXPECT_TRUE(w.yes(2));
  EXPECT_FALSE(w.yes(3));
  // The text is compared because an empty cell also reads as the number 0.
  EXPECT_EQ(gui::cell_text(w.table, 1, 4), "");
  EXPECT_EQ(gui::cell_text(w.table, 2, 4), "");
  undo_last_change();
  for (std::int32_t r = 1; r <= 4; ++r) EXPECT_EQ(w.number(2, r), r * 1.5) << r;
  EXPECT_TRUE(w.yes(3));

  // Undo restored the cells but not the caller's count, which is still 3. Row 7 is not in use, so
  // this delete must change nothing and record nothing.
  w.act_on_row(7);
  const std::int32_t entries = undo_buffer.undo_count;
  delete_grid_row(w.table, w.limit, w.count, 3, w.toggles, 3);
  EXPECT_EQ(w.count, 3);
  EXPECT_EQ(undo_buffer.undo_count, entries);
}

TEST(GridRows, FullTableIsToldWithTheLimitInThreeColumns) {
  struct Case {
    std::int32_t limit;
    const char* text;
  };
  // The limit is right-aligned in three places straight after "Zeile": 50 brings its own blank,
  // 200 leaves none.
  const Case cases[] = {
      {50, "Die Zeile 50 wird verwendet, daher kann keine weitere eingefügt werden"},
      {200, "Die Zeile200 wird verwendet, daher kann keine weitere eingefügt werden"},
  };
  for (const Case& c : cases) {
    input_fixture::Window w;
    const std::int32_t table = value_table(w, 1, c.limit, 2);
    // The responder records the message boxes for as long as the scope lives, so that their
    // wording can be compared.
    gui::ScriptedResponder responder;
    gui::ResponderScope scope(responder);
    std::int32_t count = c.limit;
    ASSERT_TRUE(gui::select_cell(table, 1, 2));
    insert_grid_row(table, c.limit, count, 1, {}, 0);
    ASSERT_EQ(responder.boxes().size(), 1u);
    EXPECT_EQ(responder.boxes()[0].title, "Eingabefehler");
    EXPECT_EQ(responder.boxes()[0].text, c.text);
    EXPECT_EQ(count, c.limit);
  }
}

TEST(GridRows, NegativeHandleMovesRowsWithoutUndo) {
  RowWidgets w;
  w.act_on_row(1);
  // A negated handle means the same table without undo recording. Doubling row 1 gives 1, 1, 2, 3,
  // 4, and the delete leads back to 1, 2, 3, 4.
  insert_grid_row(-w.table, w.limit, w.count, 3, w.toggles, 3);
  EXPECT_EQ(w.count, 5);
  EXPECT_EQ(w.number(1, 2), 1.0);
  delete_grid_row(-w.table, w.limit, w.count, 3, w.toggles, 3);
  EXPECT_EQ(w.count, 4);
  EXPECT_EQ(w.number(1, 2), 2.0);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST(GridRows, TextColumnMovesWithItsRow) {
  input_fixture::Window w;
  const std::int32_t table = value_table(w, 2, 10, 2);
  GMSETCELLSETTING(table, 1, 1, 1.0);
  GMSETCELLSETTING(table, 2, 1, std::string_view("Ton"));
  GMSETCELLSETTING(table, 1, 2, 2.0);
  GMSETCELLSETTING(table, 2, 2, std::string_view("Kies"));
  std::int32_t count = 2;
  ASSERT_TRUE(gui::select_cell(table, 1, 1));
  // Here -2 goes with the text in column 2, and the toggle list is empty.
  insert_grid_row(table, 10, count, 2, {}, -2);
  EXPECT_EQ(gui::cell_text(table, 2, 2), "Ton");
  EXPECT_EQ(gui::cell_text(table, 2, 3), "Kies");
  undo_last_change();
  EXPECT_EQ(gui::cell_text(table, 2, 2), "Kies");
  EXPECT_EQ(gui::cell_text(table, 2, 3), "");
}

TEST(GridRows, DescriptionLinesAreInsertedAndDeleted) {
  input_fixture::Window w;
  const std::int32_t table = GMCREATETEXTARRAY(w.panel, 0, 0, 400, 400, 1, 25, 25, 25, "", "*");
  for (std::int32_t i = 1; i <= 4; ++i) GMSETCELLSETTING(table, 1, i, "Zeile " + std::to_string(i));
  DescriptionLines lines;
  ASSERT_TRUE(gui::select_cell(table, 1, 2));
  // Unlike a number row, a text row is inserted blank: "Zeile 2" to "Zeile 4" move to rows 3 to 5.
  // The lines start out empty, so what they hold afterwards was taken from the table.
  insert_text_row(table, lines, 80);
  EXPECT_EQ(gui::cell_text(table, 1, 2), "");
  EXPECT_EQ(gui::cell_text(table, 1, 3), "Zeile 2");
  EXPECT_EQ(gui::cell_text(table, 1, 5), "Zeile 4");
  EXPECT_EQ(lines[5].str(), "Zeile 4");
  EXPECT_EQ(lines[2].str(), "");

  // The cursor is still in row 2, so the blank row goes.
  delete_text_row(table, lines, 80);
  EXPECT_EQ(gui::cell_text(table, 1, 2), "Zeile 2");
  EXPECT_EQ(lines[4].str(), "Zeile 4");
  EXPECT_EQ(gui::cell_text(table, 1, 5), "");

  // Insert and delete are separate groups: one undo brings back the blank row and leaves the
  // insert in place.
  undo_last_change();
  EXPECT_EQ(gui::cell_text(table, 1, 3), "Zeile 2");
  EXPECT_EQ(gui::cell_text(table, 1, 2), "");

  // Text in the last row would be pushed out of the table, so the insert is refused and the rows
  // stay as they are.
  GMSETCELLSETTING(table, 1, 25, std::string_view("voll"));
  gui::ScriptedResponder responder;
  gui::ResponderScope scope(responder);
  insert_text_row(table, lines, 80);
  ASSERT_EQ(responder.boxes().size(), 1u);
  EXPECT_EQ(responder.boxes()[0].text, "Die Zeile 25 ist nicht leer, daher kann keine Zeile eingefügt werden");
  EXPECT_EQ(gui::cell_text(table, 1, 3), "Zeile 2");
}

TEST(GridRows, GreyWidgetLookAndToggleStatus) {
  input_fixture::Window w;
  const std::int32_t entry = GMCREATETEXTENTRY(w.panel, 0, 0, 100, 25, "", 0, text_editable);
  grey_widget_look(entry);
  EXPECT_EQ(gui::find_widget(entry)->background_colour, grey_look_background_colour);
  EXPECT_EQ(gui::find_widget(entry)->text_colour, grey_look_text_colour);
  // Exact comparison works because dividing such small integers by 256 is exact in binary floating
  // point.
  EXPECT_EQ(kit::graphics::colour_definition(grey_look_background_colour),
            (kit::graphics::Rgb{212.0f / 256.0f, 208.0f / 256.0f, 200.0f / 256.0f}));

  const std::int32_t toggle = GMCREATETOGGLEBUTTON(w.panel, 0, 50, 100, 25, "ja", 1);
  // The toggle is switched on. Status "chosen" needs both the argument 1 and a switched-on toggle;
  // once it is off, 1 gives "active" as well.
  set_toggle_status(toggle, 0);
  EXPECT_EQ(gui::find_widget(toggle)->status, status_active);
  set_toggle_status(toggle, 1);
  EXPECT_EQ(gui::find_widget(toggle)->status, status_chosen);
  GMSETTOGGLESWITCH(toggle, 0);
  set_toggle_status(toggle, 1);
  EXPECT_EQ(gui::find_widget(toggle)->status, status_active);
}
