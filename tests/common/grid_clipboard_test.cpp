/*
 * Tests copy, cut, paste and clear between a table, a text entry and value entries. The clipboard
 * functions take no widget; they act on the active one, so each test first selects, types or
 * focuses, then calls take_action_state(), and then uses the clipboard. The contents travel
 * through the global grid_clipboard, whose cells count from 1 and run row by row, while the
 * block's columns and rows are handed back to the caller and passed on to the paste.
 */
#include "common/grid_clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "common/program_state/program_state.h"
#include "tests/common/input_widgets_fixture.h"

namespace gui = kit::gui;

namespace {

// The member initialisers run after the Window base is built, so panel already exists when the
// widgets are created on it.
struct ClipboardWidgets : input_fixture::Window {
  std::int32_t table = value_table(*this, 10, 40, 2);
  std::int32_t text_entry = GMCREATETEXTENTRY(panel, 10, 500, 200, 25, "", 80, text_editable);
  std::int32_t value_entry = GMCREATEVALUEENTRY_REAL(panel, 10, 540, 80, 25, 0.0, 12, 3, 0.0, 0.0);
  std::int32_t other_value_entry = GMCREATEVALUEENTRY_REAL(panel, 10, 580, 80, 25, 0.0, 12, 3, 0.0, 0.0);
};

// The widget the user acted on last becomes the active one, as the page
// handlers record it.
void take_action_state() {
  std::int32_t a = 0, b = 0, c = 0;
  // The three results are dropped. The call is made for its effect on the recorded active widget,
  // without which the clipboard functions would act on the previous one.
  get_action_state(a, b, c);
}

// Each cell holds row * 100 + column, so a value tells where it came from: 203 is row 2, column 3.
// This is unambiguous below 100 columns.
void fill(std::int32_t table, std::int32_t columns, std::int32_t rows) {
  for (std::int32_t r = 1; r <= rows; ++r)
    for (std::int32_t c = 1; c <= columns; ++c) GMSETCELLSETTING(table, c, r, r * 100.0 + c);
}

}  // namespace

TEST(GridClipboard, BlockCopiedFromATableIsPastedAtTheActiveCellKeepingEmbeddedWidgets) {
  ClipboardWidgets w;
  fill(w.table, 3, 2);
  const std::int32_t toggle = GMCREATETOGGLEBUTTON(w.table, 0, 0, 10, 10, "ja", 1);
  CellAttribs a;
  // Attributes are read, changed in one field and written back, so that the cell keeps its other
  // settings.
  GMENQCELLATTRIBS(w.table, 6, 11, a);
  a.cell_widget = toggle;
  GMSETCELLATTRIBS(w.table, 6, 11, a);

  ASSERT_TRUE(gui::select_cells(w.table, 1, 1, 3, 2));
  take_action_state();
  std::int32_t columns = 0, rows = 0;
  copy_selection(columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 2);

  // The 3 x 2 block lands on columns 5 to 7 and rows 10 to 11. The cell with the toggle, column 6
  // and row 11, lies inside it and must take the value 202 and still keep its widget.
  ASSERT_TRUE(gui::select_cell(w.table, 5, 10));
  take_action_state();
  paste_selection(columns, rows);
  for (std::int32_t r = 0; r < 2; ++r)
    for (std::int32_t c = 0; c < 3; ++c)
      EXPECT_EQ(gui::cell_value(w.table, 5 + c, 10 + r), (r + 1) * 100.0 + c + 1);
  // Column 8 is the first one to the right of the pasted block.
  EXPECT_EQ(gui::cell_text(w.table, 8, 10), "");
  EXPECT_EQ(gui::cell_attribs(w.table, 6, 11).cell_widget, toggle);
}

TEST(GridClipboard, SelectionBeyond200CellsIsCutToTheRowsThatFit) {
  ClipboardWidgets w;
  fill(w.table, 10, 30);
  ASSERT_TRUE(gui::select_cells(w.table, 1, 1, 10, 30));
  take_action_state();
  std::int32_t columns = 0, rows = 0;
  cut_selection(columns, rows);
  // 10 x 30 is 300 cells, but the clipboard holds 200. Whole rows are kept, 200 / 10 = 20, and the
  // caller gets this reduced count back.
  EXPECT_EQ(columns, 10);
  EXPECT_EQ(rows, 20);
  // Cell 200 is the last of row 20: (20 - 1) * 10 + 10.
  EXPECT_EQ(grid_clipboard.clipboard_cells[200].str(), "2010.00");
  // Only what the clipboard holds was emptied.
  EXPECT_EQ(gui::cell_text(w.table, 10, 20), "");
  EXPECT_EQ(gui::cell_value(w.table, 1, 21), 2101.0);

  // A paste asked for more than the clipboard holds writes only its cells.
  ASSERT_TRUE(gui::select_cell(w.table, 1, 1));
  take_action_state();
  // 10 x 25 asks for 250 cells. The 50 beyond the clipboard, rows 21 to 25, must be left as they
  // are and not emptied.
  paste_selection(10, 25);
  EXPECT_EQ(gui::cell_value(w.table, 10, 20), 2010.0);
  EXPECT_EQ(gui::cell_value(w.table, 1, 21), 2101.0);
  EXPECT_EQ(gui::cell_value(w.table, 5, 25), 2505.0);
}

TEST(GridClipboard, PasteOfMoreThan100RowsIsRefused) {
  ClipboardWidgets w;
  fill(w.table, 1, 3);
  // The responder has to be in scope before the paste, as it takes the error box and records it
  // for the checks below.
  gui::ScriptedResponder responder;
  gui::ResponderScope scope(responder);
  ASSERT_TRUE(gui::select_cell(w.table, 1, 1));
  take_action_state();
  // A text that differs from the table's contents, so a paste that went ahead would show. The
  // 101.0 expected at the end is fill's value for row 1, column 1, not the number of rows asked
  // for.
  grid_clipboard.clipboard_cells[1].assign("9");
  paste_selection(1, 101);
  // An assertion that ends the test, because the next lines index the first box.
  ASSERT_EQ(responder.boxes().size(), 1u);
  EXPECT_EQ(responder.boxes()[0].kind, gui::BoxKind::error);
  EXPECT_EQ(responder.boxes()[0].title, "Fehler beim Copy/Paste");
  EXPECT_EQ(responder.boxes()[0].text, "Maximal 100x100 Felder können bearbeitet werden");
  EXPECT_EQ(gui::cell_value(w.table, 1, 1), 101.0);
}

TEST(GridClipboard, TextEntryCopiedIntoATableFillsOnlyTheActiveCell) {
  ClipboardWidgets w;
  ASSERT_TRUE(gui::type_text(w.text_entry, "Schluff"));
  take_action_state();
  std::int32_t columns = 0, rows = 0;
  copy_selection(columns, rows);
  // A single entry counts as a block of one cell, so the paste must leave the neighbours to the
  // right and below empty.
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(rows, 1);
  ASSERT_TRUE(gui::select_cell(w.table, 2, 2));
  take_action_state();
  paste_selection(columns, rows);
  EXPECT_EQ(gui::cell_text(w.table, 2, 2), "Schluff");
  EXPECT_EQ(gui::cell_text(w.table, 3, 2), "");
  EXPECT_EQ(gui::cell_text(w.table, 2, 3), "");
}

TEST(GridClipboard, CutAndClearOfATextEntry) {
  ClipboardWidgets w;
  ASSERT_TRUE(gui::type_text(w.text_entry, "Halle 3"));
  take_action_state();
  std::int32_t columns = 0, rows = 0;
  cut_selection(columns, rows);
  EXPECT_EQ(gui::shown_text(w.text_entry), "");
  EXPECT_EQ(grid_clipboard.clipboard_cells[1].str(), "Halle 3");
  // The text entry is still the active widget after the cut, so the text returns to it without
  // another take_action_state().
  paste_selection(columns, rows);
  EXPECT_EQ(gui::shown_text(w.text_entry), "Halle 3");

  // Unlike a cut, clearing leaves the clipboard as it was.
  clear_selected_cells();
  EXPECT_EQ(gui::shown_text(w.text_entry), "");
  EXPECT_EQ(grid_clipboard.clipboard_cells[1].str(), "Halle 3");
}

TEST(GridClipboard, ValueEntryIsCopiedAsItsNumber) {
  ClipboardWidgets w;
  ASSERT_TRUE(gui::type_value(w.value_entry, "2.5"));
  take_action_state();
  std::int32_t columns = 0, rows = 0;
  cut_selection(columns, rows);
  EXPECT_EQ(gui::held_value(w.value_entry), 2.5);  // a cut leaves the value
  EXPECT_EQ(grid_clipboard.clipboard_value, 2.5f);
  // The number is also kept as text, right-aligned with six decimals. trimmed() leaves the leading
  // blanks in place.
  EXPECT_EQ(std::string(grid_clipboard.clipboard_cells[1].trimmed()), "       2.500000");

  // Pasted into a second entry that starts at 0: the first still holds 2.5 after the cut and would
  // pass even if nothing were pasted.
  ASSERT_TRUE(gui::focus(w.other_value_entry));
  take_action_state();
  paste_selection(columns, rows);
  EXPECT_EQ(gui::held_value(w.other_value_entry), 2.5);

  // ... and into a value cell it reads as the number.
  ASSERT_TRUE(gui::select_cell(w.table, 1, 1));
  take_action_state();
  paste_selection(columns, rows);
  EXPECT_EQ(gui::cell_value(w.table, 1, 1), 2.5);
}

TEST(GridClipboard, ValueEntryReadsFreeFormatAndIgnoresTextThatIsNoNumber) {
  ClipboardWidgets w;
  ASSERT_TRUE(gui::focus(w.value_entry));
  take_action_state();
  // One comma between digits reads as a decimal point and D as an exponent, so "1,5D2" is 150. Two
  // separators, a leading comma, two signs or trailing letters refuse the whole text; "1.5x" does
  // not become 1.5.
  struct Case {
    const char* text;
    double shown;
  };
  // A refused text leaves the value of the row before.
  const Case cases[] = {{" 1.5E2 ", 150.0}, {"+0.25", 0.25}, {"3D1", 30.0},  {"abc", 30.0},    {"", 30.0},
                        {"1.5x", 30.0},     {"12,5", 12.5},  {"-0,75", -0.75}, {"1,5D2", 150.0}, {"1,2,3", 150.0},
                        {"1.2,3", 150.0},   {",5", 150.0},   {"+-1", 150.0},  {"nan", 150.0}};
  for (const Case& c : cases) {
    // Only the cell's text is set, not clipboard_value, so the number shown must have been read
    // from the text. The order of the cases matters, since a refused one expects the value left by
    // its predecessor.
    grid_clipboard.clipboard_cells[1].assign(c.text);
    paste_selection(1, 1);
    EXPECT_EQ(gui::held_value(w.value_entry), c.shown) << c.text;
  }
}

TEST(GridClipboard, WithoutAnActiveWidgetNothingChanges) {
  ClipboardWidgets w;
  fill(w.table, 2, 2);
  program_state.active_widget = 0;
  grid_clipboard.clipboard_cells[1].assign("alt");
  // Arbitrary counts that no copy here would give, to show that without an active widget even the
  // output arguments stay untouched.
  std::int32_t columns = 7, rows = 8;
  copy_selection(columns, rows);
  cut_selection(columns, rows);
  clear_selected_cells();
  clear_cell_range(1, 1, 2, 2);
  EXPECT_EQ(columns, 7);
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(grid_clipboard.clipboard_cells[1].str(), "alt");
  EXPECT_EQ(gui::cell_value(w.table, 2, 2), 202.0);
}

TEST(GridClipboard, KeptRangeIsClearedAndSelectionReadWithoutEffect) {
  ClipboardWidgets w;
  fill(w.table, 3, 3);
  ASSERT_TRUE(gui::select_cells(w.table, 2, 1, 2, 3));
  take_action_state();
  std::int32_t c0 = 0, r0 = 0, columns = 0, rows = 0;
  // Gives the first column and row, then the number of columns and rows: 2, 1, 2, 3 for the block
  // selected above.
  get_selected_range(c0, r0, columns, rows);
  EXPECT_EQ(c0, 2);
  EXPECT_EQ(r0, 1);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(gui::cell_value(w.table, 2, 1), 102.0);

  std::int32_t k0 = 0, kr = 0, kc = 0, kn = 0;
  copy_selected_cells(k0, kr, kc, kn);
  // The second cell of the block is row 1, column 3, because the copy starts at column 2.
  EXPECT_EQ(grid_clipboard.clipboard_cells[2].str(), "103.00");
  // Clears columns 2 to 3 and rows 1 to 3 from the numbers kept earlier; column 1 lies outside and
  // keeps its 301.
  clear_cell_range(c0, r0, columns, rows);
  EXPECT_EQ(gui::cell_text(w.table, 2, 1), "");
  EXPECT_EQ(gui::cell_text(w.table, 3, 3), "");
  EXPECT_EQ(gui::cell_value(w.table, 1, 3), 301.0);
}
