/*
 * Keeps combo boxes, cell texts and number cells of the input tables in step with the values
 * behind them. A choice goes from its code to the combo and from there, as the entry's text, into
 * the cell; the tracked and recorded functions also leave undo entries, while the show functions
 * do not. For a number cell the caller takes the old contents with read_number_cell and hands them
 * to record_number_cell once the cell may have changed.
 */
#include "input/transfer/cell_contents.h"

#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"

using std::int32_t;

ChoiceText choice_text(int32_t combo, int32_t code) {
  ChoiceText text;
  if (code > 0) GMENQLISTENTRY(combo, code, text);
  return text;
}

void read_cell_choice_tracked(int32_t table, int32_t column, int32_t row, int32_t combo, int32_t& code,
                              bool in_list) {
  const int32_t old_code = code;
  read_list_choice_tracked(combo, column, row, code, record_changes);
  if (code == old_code && !in_list) return;
  GMSETCELLSETTING(table, column, row, choice_text(combo, code).trimmed());
  if (code == old_code) return;
  // The cell already shows the new text, so the tracked read finds a difference from the old
  // entry's text and records it. Were the cell written after this read, that change would go
  // unnoticed.
  ChoiceText old_text = choice_text(combo, old_code);
  read_text_cell_tracked(table, column, row, old_text, record_changes);
}

void write_cell_choice_recorded(int32_t table, int32_t column, int32_t row, int32_t combo, int32_t code) {
  write_choice_recorded(combo, column, row, code);
  write_cell_text_recorded(table, column, row, choice_text(combo, code).trimmed());
}

void show_cell_choice(int32_t table, int32_t column, int32_t row, int32_t combo, int32_t code,
                      std::string_view text) {
  GMSETLISTENTRY(combo, list_choose, code);
  GMSETCELLSETTING(table, column, row, text);
  set_cell_widget(table, column, row, combo);
}

NumberCell read_number_cell(int32_t table, int32_t column, int32_t row) {
  NumberCell cell;
  FixedText<255> text;
  GMENQCELLSETTING_REAL(table, column, row, text, cell.value);
  cell.filled = !text.empty();
  return cell;
}

void show_number_cell(int32_t table, int32_t column, int32_t row, const NumberCell& cell) {
  if (cell.filled)
    GMSETCELLSETTING(table, column, row, static_cast<double>(cell.value));
  else
    clear_grid_cell(table, column, row);
}

void record_number_cell(int32_t table, int32_t column, int32_t row, const NumberCell& old, bool whole) {
  // An emptied cell reads as 0 as well: its 0 is recorded all the same, so
  // that an undo shows it again.
  if (old.filled && old.value == 0.0f && !read_number_cell(table, column, row).filled) {
    // The old 0 and the 0 read from the emptied cell compare equal, so a tracked read would see no
    // change; modified flag and undo entry are therefore set by hand.
    program_state.input_modified = 1;
    push_undo_entry(table, whole ? undo_kind_int_cell : undo_kind_real_cell, column, row, 0.0f, {});
    return;
  }
  if (!old.filled) {
    FixedText<255> empty;
    read_text_cell_tracked(table, column, row, empty, record_changes);
  } else if (whole) {
    int32_t value = truncate_to_int32(old.value);
    read_int_cell_tracked(table, column, row, value, record_changes);
  } else {
    record_rewritten_number(table, column, row, old.value);
  }
}
