/*
 * Inserts and deletes rows in the input tables and sets the white or grey look of their cells. A
 * row command finds the current cell, reads the rows from there to the last one in use out of the
 * widget, shifts them in memory and writes them back. It then reads the table again through the
 * tracked readers, with the old content to compare against, to fill one undo group. So the old
 * copy has to be taken before the shift, and recording has to come after the writing. The
 * description table takes the same path with its fixed set of text lines.
 */
#include "common/grid_rows.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"

namespace {

using std::int32_t;

// The attributes are read first and only three of them replaced, so the cell's other settings,
// such as its embedded widget and its decimals, survive a change of look.
void set_cell_look(int32_t table, int32_t column, int32_t row, int32_t background, int32_t second) {
  if (table <= 0) return;
  CellAttribs attribs;
  GMENQCELLATTRIBS(table, column, row, attribs);
  // Grey is a look only: either look leaves the cell editable.
  if (attribs.background_colour == background && attribs.second_colour == second && attribs.edit_mode == 0)
    return;
  attribs.background_colour = background;
  attribs.second_colour = second;
  attribs.edit_mode = 0;
  GMSETCELLATTRIBS(table, column, row, attribs);
}

// One row of a row table as the commands move it.
struct RowContent {
  // Slot 0 is unused because columns count from 1. The slots of the choice and text columns stay
  // 0, as read_row fills number columns only.
  Table<float, max_grid_columns + 1> numbers{};  // by column
  int32_t toggle_on = 0;                        // choice column: 1 on, 0 off
  FixedText<grid_text_length> text;             // text column
};

// The shape of one row table for the row commands.
struct RowTable {
  // The sign of the table argument is dropped here, so reading and writing work for a negative
  // handle too. Whether undo is recorded is decided in record_rows from the original argument.
  int32_t handle;  // above 0
  int32_t columns;
  int32_t choice_column;  // 0 none
  int32_t text_column;    // 0 none
  std::span<const int32_t> toggles;

  // One signed argument selects both special columns: 3 makes column 3 the choice column, -3 makes
  // it the text column, and the other member becomes 0. The column count is held to 0..10 because
  // RowContent has number slots for no more.
  RowTable(int32_t table, int32_t column_count, std::span<const int32_t> toggle_handles, int32_t special)
      : handle(std::abs(table)),
        columns(std::clamp(column_count, 0, max_grid_columns)),
        choice_column(special > 0 ? special : 0),
        text_column(special < 0 ? -special : 0),
        toggles(toggle_handles) {}

  bool is_number_column(int32_t c) const { return c != choice_column && c != text_column; }
  // Indexed directly by row number, so slot 0 of the span belongs to no row. A row outside the
  // span gives handle 0 instead of reading past its end.
  int32_t toggle(int32_t row) const {
    return row >= 0 && static_cast<std::size_t>(row) < toggles.size() ? toggles[static_cast<std::size_t>(row)] : 0;
  }
  // The number of decimals set for the cell itself decides, so cells of one column may differ.
  // record_row uses this to pick the integer or the real reader.
  bool is_integer_cell(int32_t c, int32_t row) const {
    CellAttribs attribs;
    GMENQCELLATTRIBS(handle, c, row, attribs);
    return attribs.decimals == 0;
  }

  // A default RowContent is the starting point, so whatever the row's columns do not supply stays
  // 0 or empty. The choice column is skipped in the loop because its state comes from the toggle,
  // not from the cell.
  RowContent read_row(int32_t row) const {
    RowContent content;
    for (int32_t c = 1; c <= columns; ++c) {
      if (c == text_column) {
        float unused = 0.0f;
        GMENQCELLSETTING_REAL(handle, c, row, content.text, unused);
      } else if (is_number_column(c)) {
        FixedText<grid_text_length> shown;
        GMENQCELLSETTING_REAL(handle, c, row, shown, content.numbers[static_cast<std::size_t>(c)]);
      }
    }
    if (choice_column > 0) GMENQTOGGLESWITCH(toggle(row), content.toggle_on);
    return content;
  }

  // Writes to the widget only and records nothing; record_row has to follow while the old content
  // is still at hand.
  void write_row(int32_t row, const RowContent& content) const {
    for (int32_t c = 1; c <= columns; ++c) {
      if (c == text_column) {
        GMCLEARARRAYCELL(handle, c, row);
        GMSETCELLSETTING(handle, c, row, content.text.view());
      } else if (c == choice_column) {
        const int32_t t = toggle(row);
        const bool on = content.toggle_on == 1;
        GMSETTOGGLESWITCH(t, on ? 1 : 0);
        GMSETWIDGETPROP(t, on ? "ja" : "nein");
        // The row's own toggle stays embedded in its cell.
        set_cell_widget(handle, c, row, t);
      } else {
        GMSETCELLSETTING(handle, c, row, static_cast<double>(content.numbers[static_cast<std::size_t>(c)]));
      }
    }
  }

  // Reads the row back through the undo-recording readers against its old
  // content, so that every cell the command changed is recorded.
  void record_row(int32_t row, const RowContent& old) const {
    for (int32_t c = 1; c <= columns; ++c) {
      if (c == text_column) {
        FixedText<grid_text_length> text = old.text;
        read_text_cell_tracked(handle, c, row, text, record_changes);
      } else if (c == choice_column) {
        // The tracked reader is given 1 for on and 2 for off, while RowContent holds 1 and 0, so
        // the old state is translated first.
        int32_t state = old.toggle_on == 1 ? 1 : 2;
        read_toggle_tracked(toggle(row), state, 1, record_changes);
      } else if (is_integer_cell(c, row)) {
        int32_t value = truncate_to_int32(old.numbers[static_cast<std::size_t>(c)]);
        read_int_cell_tracked(handle, c, row, value, record_changes);
      } else {
        record_rewritten_number(handle, c, row, old.numbers[static_cast<std::size_t>(c)]);
      }
    }
  }
};

// Rows 0..limit + 1 of a row table's content.
using RowCopies = std::vector<RowContent>;

// Takes the original table argument beside rt because rt.handle has lost the sign: a negative
// table returns here before an undo group is opened. old is indexed by row number and must cover
// first to last.
void record_rows(int32_t table, const RowTable& rt, int32_t first, int32_t last, const RowCopies& old) {
  if (table <= 0) return;
  begin_undo_group();
  for (int32_t r = first; r <= last; ++r) rt.record_row(r, old[static_cast<std::size_t>(r)]);
  end_undo_group();
}

// The current line of the description table, within its 25 lines.
int32_t current_line(int32_t text_table) {
  return std::min(current_table_cell(text_table).row, max_description_lines);
}

void read_lines(int32_t text_table, DescriptionLines& lines) {
  for (int32_t i = 1; i <= max_description_lines; ++i) {
    float unused = 0.0f;
    GMENQCELLSETTING_REAL(text_table, 1, i, lines[static_cast<std::size_t>(i)], unused);
  }
}

// Writes the lines into the table and records, in one undo group, every
// line that differs from the saved copy.
void write_and_record_lines(int32_t text_table, DescriptionLines& lines, DescriptionLines& saved,
                            int32_t line_length, int32_t current) {
  for (int32_t i = 1; i <= max_description_lines; ++i)
    GMSETCELLSETTING(text_table, 1, i, lines[static_cast<std::size_t>(i)].view());
  // The length given to the reader is bounded by name_length, the capacity of one line, whatever
  // the caller passes.
  const int32_t length = std::clamp(line_length, 0, static_cast<int32_t>(name_length));
  begin_undo_group();
  for (int32_t i = 1; i <= max_description_lines; ++i) {
    auto& line = saved[static_cast<std::size_t>(i)];
    // The saved line serves as both old value and buffer of the reader, and its content afterwards
    // is what the caller's lines receive. saved should therefore not be used as the old text after
    // this call.
    read_text_cell_tracked(text_table, 1, i, line.data(), record_changes, length);
    lines[static_cast<std::size_t>(i)] = line;
  }
  end_undo_group();
  GMDRAWWIDGET(text_table, 0);
  GMSETACTIVECELL(text_table, 1, current);
}

}  // namespace

TableCell chosen_table_cell(int32_t table) {
  TableCell cell;
  int32_t columns = 0;
  int32_t rows = 0;
  GMENQARRAYCELLS(table, cell.column, cell.row, columns, rows);
  return cell;
}

// Only the lower bound is applied. The row may lie beyond the rows in use, so the callers compare
// it with their count or cap it themselves.
TableCell current_table_cell(int32_t table) {
  const TableCell chosen = chosen_table_cell(table);
  return {std::max(chosen.column, 1), std::max(chosen.row, 1)};
}

void show_full_table(int32_t row_limit) {
  GMDISPLAYERRORBOX("Eingabefehler", "Die Zeile" + format_integer(row_limit, 3) +
                                         cp1252(" wird verwendet, daher kann keine weitere eingefügt werden"));
}

void white_grid_cell(int32_t table, int32_t column, int32_t row) {
  set_cell_look(table, column, row, cell_colour_white, 0);
}

void grey_grid_cell(int32_t table, int32_t column, int32_t row) {
  set_cell_look(table, column, row, cell_colour_grey, cell_colour_grey);
}

int32_t set_grid_rows_editable(int32_t table, int32_t row_limit, int32_t rows_used, int32_t columns,
                               int32_t single_row) {
  // With 4 rows used and a limit of 10, rows 1 to 5 are white and 6 to 10 grey. With all 10 used
  // there is no free row, and the limit keeps the white part at 10.
  const int32_t last_white = std::min(rows_used + 1, row_limit);
  const auto look_row = [&](int32_t row, bool white) {
    for (int32_t c = 1; c <= columns; ++c) white ? white_grid_cell(table, c, row) : grey_grid_cell(table, c, row);
  };
  // The short form touches at most two rows and relies on the others already having their look.
  // After a drop from 5 to 4 used rows, row 6 was the free white row and is the one turned grey.
  if (single_row > 0) {
    look_row(single_row, true);
    if (last_white + 1 <= row_limit) look_row(last_white + 1, false);
    return 1;
  }
  for (int32_t r = 1; r <= row_limit; ++r) look_row(r, r <= last_white);
  return 1;
}

void clear_grid_cell(int32_t table, int32_t column, int32_t row) { GMCLEARARRAYCELL(table, column, row); }

void set_cell_widget(int32_t table, int32_t column, int32_t row, int32_t widget) {
  CellAttribs attribs;
  GMENQCELLATTRIBS(table, column, row, attribs);
  if (attribs.cell_widget == widget) return;
  attribs.cell_widget = widget;
  GMSETCELLATTRIBS(table, column, row, attribs);
}

void grey_widget_look(int32_t widget) {
  GDEFINERGB(grey_look_background_colour, 0.828125f, 0.8125f, 0.78125f);
  GDEFINERGB(grey_look_text_colour, 0.0f, 0.0f, 0.0f);
  GMSETWIDGETPROP(widget, WidgetProp::background_colour, grey_look_background_colour);
  GMSETWIDGETPROP(widget, WidgetProp::text_colour, grey_look_text_colour);
}

void set_toggle_status(int32_t toggle, int32_t mode) {
  if (mode != 1) return;
  int32_t state = 0;
  GMENQTOGGLESWITCH(toggle, state);
  GMSETWIDGETSTATUS(toggle, state == 1 ? status_chosen : status_active);
}

// With rows A B C and the cell in row 2, the result is A B B C and row_count goes from 3 to 4. A
// full table shows the message and changes nothing. With the cell below the last row in use no row
// is moved, and the count still grows by one.
int32_t insert_grid_row(int32_t table, int32_t row_limit, int32_t& row_count, int32_t columns,
                        std::span<const int32_t> toggles, int32_t special_column) {
  const RowTable rt(table, columns, toggles, special_column);
  const auto [column, r0] = current_table_cell(rt.handle);
  const int32_t limit = std::clamp(row_limit, 0, max_grid_rows);
  int32_t count = std::clamp(row_count, 0, limit);
  if (count >= limit) {
    show_full_table(row_limit);
    return 1;
  }

  RowCopies work(static_cast<std::size_t>(limit) + 2);
  for (int32_t r = r0; r <= count; ++r) work[static_cast<std::size_t>(r)] = rt.read_row(r);
  const RowCopies old = work;
  // Runs from the bottom up so that each row is copied before it is overwritten; from the top, row
  // r0 would be repeated all the way down.
  for (int32_t r = count; r >= r0; --r) work[static_cast<std::size_t>(r) + 1] = work[static_cast<std::size_t>(r)];
  count += 1;
  // Row r0 still shows its own content in the table, so writing starts one row below it.
  for (int32_t r = r0 + 1; r <= count; ++r) rt.write_row(r, work[static_cast<std::size_t>(r)]);
  record_rows(table, rt, r0, count, old);

  GMDRAWWIDGET(rt.handle, 0);
  GMSETACTIVECELL(rt.handle, column, 1);
  GMSETACTIVECELL(rt.handle, column, r0);
  program_state.input_modified = 1;
  row_count = count;
  return 1;
}

// With rows A B C D and the cell in row 2, the result is A C D and row_count goes from 4 to 3. A
// cell below the last row in use, which includes any cell of an empty table, changes nothing.
int32_t delete_grid_row(int32_t table, int32_t row_limit, int32_t& row_count, int32_t columns,
                        std::span<const int32_t> toggles, int32_t special_column) {
  const RowTable rt(table, columns, toggles, special_column);
  const auto [column, r0] = current_table_cell(rt.handle);
  const int32_t limit = std::clamp(row_limit, 0, max_grid_rows);
  const int32_t old_count = std::clamp(row_count, 0, limit);
  if (r0 > old_count) return 1;

  GMSETACTIVECELL(rt.handle, column, row_limit);
  RowCopies work(static_cast<std::size_t>(limit) + 2);
  for (int32_t r = r0; r <= old_count; ++r) work[static_cast<std::size_t>(r)] = rt.read_row(r);
  const RowCopies old = work;
  for (int32_t r = r0; r < old_count; ++r) work[static_cast<std::size_t>(r)] = work[static_cast<std::size_t>(r) + 1];
  work[static_cast<std::size_t>(old_count)] = RowContent{};
  const int32_t count = old_count - 1;

  // The rows to keep are already in work, so the cells can be cleared down to the limit before the
  // shorter set is written back.
  for (int32_t r = r0; r <= limit; ++r)
    for (int32_t c = 1; c <= rt.columns; ++c) GMCLEARARRAYCELL(rt.handle, c, r);
  GMDRAWWIDGET(rt.handle, 0);
  for (int32_t r = r0; r <= count; ++r) rt.write_row(r, work[static_cast<std::size_t>(r)]);
  // The range ends at the old count, not the new one, so the row that fell free at the end is
  // recorded as well.
  record_rows(table, rt, r0, old_count, old);

  GMDRAWWIDGET(rt.handle, 0);
  GMSETACTIVECELL(rt.handle, column, r0);
  program_state.input_modified = 1;
  row_count = count;
  return 1;
}

// The new line is empty, unlike insert_grid_row, which doubles the row. The last line must be
// empty because the shift would push its text out. lines is refilled from the table even when the
// insert is refused.
void insert_text_row(int32_t text_table, DescriptionLines& lines, int32_t line_length) {
  const int32_t r0 = current_line(text_table);
  read_lines(text_table, lines);
  DescriptionLines saved = lines;
  if (!lines[max_description_lines].empty()) {
    GMDISPLAYERRORBOX("Eingabefehler",
                      cp1252("Die Zeile 25 ist nicht leer, daher kann keine Zeile eingefügt werden"));
    return;
  }
  for (int32_t i = max_description_lines - 1; i >= r0; --i)
    lines[static_cast<std::size_t>(i) + 1] = lines[static_cast<std::size_t>(i)];
  lines[static_cast<std::size_t>(r0)].clear();
  write_and_record_lines(text_table, lines, saved, line_length, r0);
}

void delete_text_row(int32_t text_table, DescriptionLines& lines, int32_t line_length) {
  const int32_t r0 = current_line(text_table);
  read_lines(text_table, lines);
  DescriptionLines saved = lines;
  // Runs from the top down, each line taking the one below it. With the cell in the last line the
  // loop does nothing and that line is just cleared.
  for (int32_t i = r0; i < max_description_lines; ++i)
    lines[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i) + 1];
  lines[max_description_lines].clear();
  write_and_record_lines(text_table, lines, saved, line_length, r0);
}
