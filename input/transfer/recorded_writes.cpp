/*
 * Puts program-made values into cells, entries, combo boxes and toggles so that they can be
 * undone. In the recorded writers the old content is fetched first, the widget is set, and the
 * recording step runs last with that old content in hand. None of them opens an undo group;
 * grouping is left to the caller.
 */
#include "input/transfer/recorded_writes.h"

#include "common/fixed_text.h"
#include "common/undo_readers.h"
#include "input/transfer/cell_contents.h"
#include "kit/gui/gui_kit.h"

namespace {
using std::int32_t;
constexpr int32_t read_only = 0;
constexpr int32_t yes_no_convention = 1;
}  // namespace

// A cell that was empty is recorded by its empty text, so that an undo
// empties it again instead of showing a 0.
void write_cell_recorded(int32_t table, int32_t column, int32_t row, float value) {
  const NumberCell old = read_number_cell(table, column, row);
  GMSETCELLSETTING(table, column, row, static_cast<double>(value));
  // The old cell goes in whole, not just its number, because only the cell tells an empty one from
  // one holding 0.
  record_number_cell(table, column, row, old, false);
}

void write_cell_text_recorded(int32_t table, int32_t column, int32_t row, std::string_view text) {
  FixedText<255> held;
  read_text_cell_tracked(table, column, row, held, read_only);
  GMSETCELLSETTING(table, column, row, text);
  // held still carries the text from before the write, which this second reading needs to notice a
  // change.
  read_text_cell_tracked(table, column, row, held, record_changes);
}

void clear_cell_recorded(int32_t table, int32_t column, int32_t row) {
  // Must precede the clearing, after which the former number could no longer be read from the
  // cell.
  const NumberCell old = read_number_cell(table, column, row);
  GMCLEARARRAYCELL(table, column, row);
  record_number_cell(table, column, row, old, false);
}

void write_value_recorded(int32_t entry, float value) {
  float held = 0.0f;
  read_value_field_tracked(entry, held, read_only);
  GMSETVALUESETTING_REAL(entry, static_cast<double>(value));
  record_rewritten_value(entry, held);
}

void write_text_recorded(int32_t entry, std::string_view text) {
  FixedText<255> held;
  read_text_entry_tracked(entry, held, read_only);
  GMSETTEXTSETTING(entry, text);
  read_text_entry_tracked(entry, held, record_changes);
}

void write_choice_recorded(int32_t combo, int32_t column, int32_t row, int32_t choice) {
  int32_t held = 0;
  read_list_choice_tracked(combo, column, row, held, read_only);
  GMSETLISTENTRY(combo, list_choose, choice, {});
  read_list_choice_tracked(combo, column, row, held, record_changes);
}

void write_toggle_recorded(int32_t toggle, int32_t state) {
  int32_t held = 0;
  read_toggle_tracked(toggle, held, yes_no_convention, read_only);
  // Only 1 switches on: states 0 and 2 both set 0.
  GMSETTOGGLESWITCH(toggle, state == 1 ? 1 : 0);
  read_toggle_tracked(toggle, held, yes_no_convention, record_changes);
}

void write_yes_no_recorded(int32_t toggle, int32_t state) {
  write_toggle_recorded(toggle, state);
  // Sets the switch to the same state again and adds the label, which the recorded write leaves
  // alone; state 2 gives 0 and "nein".
  show_yes_no(toggle, state);
}

void show_yes_no(int32_t toggle, int32_t state) {
  GMSETTOGGLESWITCH(toggle, state == 1 ? 1 : 0);
  GMSETWIDGETPROP(toggle, state == 1 ? "ja" : "nein");
}
