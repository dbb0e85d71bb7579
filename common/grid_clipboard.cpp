#include "common/grid_clipboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/text_dialogs.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "input/transfer/input_transfer.h"
#include "input/transfer/overview_tables.h"
#include "kit/gui/gui_kit.h"
#include "kit/number_text.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/project_texts.h"

namespace {

using std::int32_t;

WidgetKind kind_of(int32_t widget) {
  WidgetInfo info;
  GMENQWIDGETINFO(widget, info);
  return static_cast<WidgetKind>(info.type);
}

FixedText<clipboard_text_length>* first_cell() { return &grid_clipboard.clipboard_cells[1]; }

// The part of a block of columns x rows that the clipboard holds: whole
// rows, as many as fit.
void fit_block(int32_t& columns, int32_t& rows) {
  if (columns <= 0 || rows <= 0) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    return;
  }
  columns = std::min(columns, clipboard_cell_count);
  rows = std::min(rows, clipboard_cell_count / columns);
}

// A number as a general format of seven significant digits writes it.
std::string general_number_text(float value) {
  const float magnitude = std::fabs(value);
  if (magnitude >= 0.1f && magnitude < 1.0e7f) {
    int32_t integer_digits = 0;
    for (float limit = 1.0f; magnitude >= limit && integer_digits < 7; limit *= 10.0f) ++integer_digits;
    return format_fixed(value, 15, 7 - integer_digits);
  }
  return format_exponent(value, 15, 7);
}

// A number in free format, read as a typed one is (decimal point or
// comma, blanks around it), with the exponent also written as D. False when
// the text holds no such number.
bool read_free_number(std::string_view text, double& value) {
  std::string s(text);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'E';
  return kit::parse_number(s, value);
}

void copy_table_block(int32_t table, int32_t& first_column, int32_t& first_row, int32_t& columns,
                      int32_t& rows) {
  GMENQARRAYCELLS(table, first_column, first_row, columns, rows);
  fit_block(columns, rows);
  if (columns > 0 && rows > 0) GMENQTEXTARRAY_1(table, first_column, first_row, columns, rows, first_cell());
}

// Copies the active widget into the clipboard; false for a widget that the
// clipboard does not serve.
bool copy_active_widget(int32_t& first_column, int32_t& first_row, int32_t& columns, int32_t& rows) {
  const int32_t widget = program_state.active_widget;
  if (widget == 0) return false;
  switch (kind_of(widget)) {
    case WidgetKind::value_array:
      copy_table_block(widget, first_column, first_row, columns, rows);
      return true;
    case WidgetKind::text_entry:
      GMENQTEXTSETTING(widget, *first_cell());
      columns = 1;
      rows = 1;
      return true;
    case WidgetKind::value_entry: {
      double value = 0.0;
      GMENQVALUESETTING(widget, value);
      grid_clipboard.clipboard_value = static_cast<float>(value);
      first_cell()->assign(general_number_text(grid_clipboard.clipboard_value));
      columns = 1;
      rows = 1;
      return true;
    }
    default:
      return false;
  }
}

void clear_block(int32_t table, int32_t first_column, int32_t first_row, int32_t columns, int32_t rows) {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) GMCLEARARRAYCELL(table, first_column + c, first_row + r);
}

// Writes the clipboard into a table at the active cell; each target cell
// keeps the widget embedded in it, which writing a text may reset.
void paste_into_table(int32_t table, int32_t columns, int32_t rows, bool keep_embedded) {
  fit_block(columns, rows);
  if (columns == 0 || rows == 0) return;
  const int32_t column0 = std::max(program_state.active_col, 1);
  const int32_t row0 = std::max(program_state.active_row, 1);
  std::array<int32_t, clipboard_cell_count> embedded{};
  if (keep_embedded) {
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        CellAttribs attribs;
        GMENQCELLATTRIBS(table, column0 + c, row0 + r, attribs);
        embedded[static_cast<std::size_t>(r * columns + c)] = attribs.cell_widget;
      }
  }
  GMSETTEXTARRAY_1(table, column0, row0, columns, rows, first_cell());
  if (!keep_embedded) return;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      CellAttribs attribs;
      GMENQCELLATTRIBS(table, column0 + c, row0 + r, attribs);
      const int32_t widget = embedded[static_cast<std::size_t>(r * columns + c)];
      if (attribs.cell_widget == widget) continue;
      attribs.cell_widget = widget;
      GMSETCELLATTRIBS(table, column0 + c, row0 + r, attribs);
    }
}

// What a paste, a cut or a clear wrote into the widget goes into the task
// at once, recorded as typing there is: the widgets never show an input the
// task does not hold. The project title, the description lines and the
// tables of page "Listen", which the reading of the pages leaves to their
// own events, are read as those events read them (the profile columns
// written, from the active one on).
void take_into_task(int32_t widget, int32_t columns) {
  const TextsPageWidgets& texts = texts_page_widgets;
  const ListsPageWidgets& lists = lists_page_widgets;
  const auto is = [widget](int32_t handle) { return widget != 0 && widget == handle; };
  // One undo takes the paste back, and nothing typed before it.
  const int32_t before = undo_buffer.undo_serial_counter;
  if (is(texts.project_title_entry)) {
    read_text_entry_tracked(widget, project_texts.project_title, record_changes);
  } else if (is(texts.description_array)) {
    read_description_lines(widget);
  } else if (is(lists.layer_names_table) || is(lists.layer_values_table) || is(lists.profile_levels_table)) {
    const int32_t first = program_state.active_col;
    read_overview_tables(first, is(lists.profile_levels_table) ? first + std::max(columns, 1) - 1 : first);
  } else {
    read_input_widgets();
  }
  group_entries_since(before);
}

// Empties the block of the active table, or the active text entry, then
// takes it into the task data.
void clear_active_widget(int32_t first_column, int32_t first_row, int32_t columns, int32_t rows) {
  const int32_t widget = program_state.active_widget;
  if (widget != 0) {
    const WidgetKind kind = kind_of(widget);
    if (kind == WidgetKind::value_array) clear_block(widget, first_column, first_row, columns, rows);
    if (kind == WidgetKind::text_entry) GMSETTEXTSETTING(widget, "");
  }
  take_into_task(widget, columns);
  if (widget != 0) GMDRAWWIDGET(widget, 0);
}

}  // namespace

void get_action_state(int32_t&, int32_t&, int32_t&) {
  ActionStateRecord state;
  GMENQACTIONSTATE(state);
  program_state.active_widget = state.widget;
  program_state.active_col = state.column;
  program_state.active_row = state.row;
}

void copy_selection(int32_t& columns, int32_t& rows) {
  int32_t first_column = 0;
  int32_t first_row = 0;
  // A text table (the description lines, the layer names) is copied as a
  // number table is: a copy that left the clipboard as it was would have
  // the next paste write what was copied somewhere else before.
  const int32_t widget = program_state.active_widget;
  if (widget != 0 && kind_of(widget) == WidgetKind::text_array) {
    copy_table_block(widget, first_column, first_row, columns, rows);
    return;
  }
  copy_active_widget(first_column, first_row, columns, rows);
}

void copy_selected_cells(int32_t& first_column, int32_t& first_row, int32_t& columns, int32_t& rows) {
  const int32_t widget = program_state.active_widget;
  if (widget == 0 || kind_of(widget) != WidgetKind::value_array) return;
  copy_table_block(widget, first_column, first_row, columns, rows);
}

void paste_selection(int32_t columns, int32_t rows) {
  const int32_t widget = program_state.active_widget;
  GMSETACTIVEWIDGET(widget);
  // Nothing copied since the clipboard was emptied: nothing to paste, into
  // an entry no more than into a table.
  if (columns <= 0 || rows <= 0) {
    GMDRAWWIDGET(widget, 0);
    return;
  }
  switch (kind_of(widget)) {
    case WidgetKind::value_array:
      if (columns > max_paste_extent || rows > max_paste_extent) {
        GMDISPLAYERRORBOX("Fehler beim Copy/Paste", cp1252("Maximal 100x100 Felder können bearbeitet werden"));
        return;
      }
      paste_into_table(widget, columns, rows, true);
      break;
    case WidgetKind::text_array:
      paste_into_table(widget, columns, rows, false);
      break;
    case WidgetKind::text_entry:
      GMSETTEXTSETTING(widget, first_cell()->view());
      break;
    case WidgetKind::value_entry: {
      // A text that is no number leaves the entry as it is.
      double value = 0.0;
      if (!read_free_number(first_cell()->view(), value)) break;
      grid_clipboard.clipboard_value = static_cast<float>(value);
      GMSETVALUESETTING_REAL(widget, static_cast<double>(grid_clipboard.clipboard_value));
      break;
    }
    default:
      GMDRAWWIDGET(widget, 0);
      return;
  }
  take_into_task(widget, columns);
  GMDRAWWIDGET(widget, 0);
}

void cut_selection(int32_t& columns, int32_t& rows) {
  const int32_t widget = program_state.active_widget;
  if (widget == 0) return;
  int32_t first_column = 0;
  int32_t first_row = 0;
  int32_t cut_columns = columns;
  int32_t cut_rows = rows;
  if (copy_active_widget(first_column, first_row, cut_columns, cut_rows)) {
    columns = cut_columns;
    rows = cut_rows;
    const WidgetKind kind = kind_of(widget);
    if (kind == WidgetKind::value_array) clear_block(widget, first_column, first_row, columns, rows);
    if (kind == WidgetKind::text_entry) GMSETTEXTSETTING(widget, "");
  }
  take_into_task(widget, columns);
  GMDRAWWIDGET(widget, 0);
}

void clear_selected_cells() {
  int32_t first_column = 0;
  int32_t first_row = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  get_selected_range(first_column, first_row, columns, rows);
  clear_active_widget(first_column, first_row, columns, rows);
}

void clear_cell_range(int32_t first_column, int32_t first_row, int32_t columns, int32_t rows) {
  clear_active_widget(first_column, first_row, columns, rows);
}

void get_selected_range(int32_t& first_column, int32_t& first_row, int32_t& columns, int32_t& rows) {
  first_column = first_row = columns = rows = 0;
  const int32_t widget = program_state.active_widget;
  if (widget == 0 || kind_of(widget) != WidgetKind::value_array) return;
  GMENQARRAYCELLS(widget, first_column, first_row, columns, rows);
}

void track_active_cell() {
  ActionStateRecord state;
  GMENQACTIONSTATE(state);
}

void forget_active_cell() {
  program_state.active_widget = 0;
  program_state.active_row = 0;
  program_state.active_col = 0;
}
