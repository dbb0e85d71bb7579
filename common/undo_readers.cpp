#include "common/undo_readers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "kit/gui/gui_kit.h"

namespace {

using std::int32_t;

// Largest float magnitude that converts to a 4-byte integer.
constexpr float int32_float_limit = 2147483520.0f;

// Rows of the widgets refused since the last report; 0 for a value entry.
std::vector<int32_t> refused_rows;

void note_refused(int32_t row) {
  if (std::find(refused_rows.begin(), refused_rows.end(), row) == refused_rows.end())
    refused_rows.push_back(row);
}

void refuse_cell(int32_t table, int32_t column, int32_t row, float kept) {
  GMSETCELLSETTING(table, column, row, static_cast<double>(kept));
  note_refused(row);
}

void refuse_entry(int32_t entry, float kept) {
  GMSETVALUESETTING_REAL(entry, static_cast<double>(kept));
  note_refused(0);
}

bool fits_int32(float number) { return std::fabs(number) <= int32_float_limit; }

// Marks the input modified and records the old state.
void record_change(int32_t widget, int32_t kind, int32_t column, int32_t row, float old_value,
                   std::string_view old_text = {}) {
  program_state.input_modified = 1;
  push_undo_entry(widget, kind, column, row, old_value, old_text);
}

int32_t cell_decimals(int32_t table, int32_t column, int32_t row) {
  CellAttribs attribs;
  GMENQCELLATTRIBS(table, column, row, attribs);
  return attribs.decimals;
}

int32_t entry_decimals(int32_t entry) {
  WidgetInfo info;
  GMENQWIDGETINFO(entry, info);
  return info.decimals;
}

// A value read that differs from the old one is a change only when it also
// differs from the old value as the widget shows it; that shown value is
// what gets recorded.
void compare_shown_value(int32_t widget, int32_t kind, int32_t column, int32_t row, float old_value,
                         float read, int32_t decimals) {
  const float rounded = round_to_decimals(old_value, decimals);
  if (read != rounded) record_change(widget, kind, column, row, rounded);
}

// Whether the first a_length bytes of a and b_length bytes of b differ once
// both are filled up with blanks to the same length. A NUL is fill like a
// blank: a widget does not hold the NUL of a text the program wrote.
bool padded_texts_differ(const char* a, int32_t a_length, const char* b, int32_t b_length) {
  const int32_t n = std::max(a_length, b_length);
  const auto fill = [](char c) { return c == '\0' ? ' ' : c; };
  for (int32_t i = 0; i < n; ++i) {
    const char ca = i < a_length ? fill(a[i]) : ' ';
    const char cb = i < b_length ? fill(b[i]) : ' ';
    if (ca != cb) return true;
  }
  return false;
}

// The caller's text takes the first text_length bytes of what was read.
void store_text(char* text, int32_t text_length, const FixedText<undo_old_text_length>& read) {
  const int32_t n = std::min<int32_t>(text_length, static_cast<int32_t>(undo_old_text_length));
  std::copy_n(read.data(), n, text);
  std::fill(text + n, text + std::max(text_length, n), ' ');
}

}  // namespace

float round_to_decimals(float value, int32_t decimals) {
  float f = 1.0f;
  for (int32_t i = 0; i < decimals; ++i) f *= 10.0f;
  const float s = value < 0.0f ? -1.0f : 1.0f;
  const float scaled = value * f + 0.5f * s;
  if (!(std::fabs(scaled) <= int32_float_limit)) return value;
  return static_cast<float>(static_cast<int32_t>(scaled)) / f;
}

int32_t truncate_to_int32(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -int32_float_limit, int32_float_limit));
}

void read_real_cell_tracked(int32_t table, int32_t column, int32_t row, float& value, int32_t mode) {
  const float old_value = value;
  FixedText<undo_old_text_length> text;
  float read = old_value;  // kept where there is no such cell
  GMENQCELLSETTING_REAL(table, column, row, text, read);
  if (!std::isfinite(read) || kit::cell_holds_non_number(table, column, row)) {
    refuse_cell(table, column, row, old_value);
    return;
  }
  if (mode == record_changes && read != old_value)
    compare_shown_value(table, undo_kind_real_cell, column, row, old_value, read,
                        cell_decimals(table, column, row));
  value = read;
}

void record_rewritten_number(int32_t table, int32_t column, int32_t row, float old_value) {
  FixedText<undo_old_text_length> text;
  float now = old_value;  // kept where there is no such cell
  GMENQCELLSETTING_REAL(table, column, row, text, now);
  if (now != old_value) record_change(table, undo_kind_real_cell, column, row, old_value);
}

void record_rewritten_value(int32_t entry, float old_value) {
  auto now = static_cast<double>(old_value);
  GMENQVALUESETTING(entry, now);
  if (static_cast<float>(now) != old_value) record_change(entry, undo_kind_value_entry, 0, 0, old_value);
}

void read_int_cell_tracked(int32_t table, int32_t column, int32_t row, int32_t& value, int32_t mode) {
  const int32_t old_value = value;
  FixedText<undo_old_text_length> text;
  auto number = static_cast<float>(old_value);
  GMENQCELLSETTING_REAL(table, column, row, text, number);
  if (!fits_int32(number) || kit::cell_holds_non_number(table, column, row)) {
    refuse_cell(table, column, row, static_cast<float>(old_value));
    return;
  }
  const int32_t read = truncate_to_int32(number);
  // The number typed is the change, not only its whole part: 7.9 over 7
  // is an edit. The cell then shows the whole number that is kept, so that
  // the next read finds nothing new.
  if (mode == record_changes && number != static_cast<float>(old_value))
    compare_shown_value(table, undo_kind_int_cell, column, row, static_cast<float>(old_value), number,
                        cell_decimals(table, column, row));
  if (static_cast<float>(read) != number) GMSETCELLSETTING(table, column, row, static_cast<double>(read));
  value = read;
}

void read_text_cell_tracked(int32_t table, int32_t column, int32_t row, char* text, int32_t mode,
                            int32_t text_length) {
  FixedText<undo_old_text_length> read;
  read.assign(std::string_view(text, static_cast<std::size_t>(std::max(text_length, 0))));
  float number = 0.0f;
  GMENQCELLSETTING_REAL(table, column, row, read, number);
  // A text that reads the same keeps its bytes (the mark of a default name).
  if (!padded_texts_differ(text, text_length, read.data(), static_cast<int32_t>(undo_old_text_length)))
    return;
  if (mode == record_changes)
    record_change(table, undo_kind_text_cell, column, row, 0.0f,
                  std::string_view(text, static_cast<std::size_t>(std::max(text_length, 0))));
  store_text(text, text_length, read);
}

void read_text_entry_tracked(int32_t entry, char* text, int32_t mode, int32_t text_length) {
  FixedText<undo_old_text_length> read;
  read.assign(std::string_view(text, static_cast<std::size_t>(std::max(text_length, 0))));
  GMENQTEXTSETTING(entry, read);
  const int32_t old_length = trimmed_length(text, text_length);
  const int32_t read_length = read.length();
  const bool differs =
      old_length != read_length || !std::equal(text, text + old_length, read.data());
  if (!differs) return;  // keeps its bytes, as a text cell does
  if (mode == record_changes)
    record_change(entry, undo_kind_text_entry, 0, 0, 0.0f,
                  std::string_view(text, static_cast<std::size_t>(std::max(text_length, 0))));
  store_text(text, text_length, read);
}

void read_value_field_tracked(int32_t entry, float& value, int32_t mode) {
  const float old_value = value;
  auto number = static_cast<double>(old_value);
  GMENQVALUESETTING(entry, number);
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
    refuse_entry(entry, old_value);
    return;
  }
  const auto read = static_cast<float>(number);
  if (mode == record_changes && read != old_value)
    compare_shown_value(entry, undo_kind_value_entry, 0, 0, old_value, read, entry_decimals(entry));
  value = read;
}

void read_int_value_field_tracked(int32_t entry, int32_t& value, int32_t mode) {
  const int32_t old_value = value;
  auto number = static_cast<double>(old_value);
  GMENQVALUESETTING(entry, number);
  if (!(std::fabs(number) <= static_cast<double>(int32_float_limit))) {
    refuse_entry(entry, static_cast<float>(old_value));
    return;
  }
  const auto typed = static_cast<float>(number);
  const int32_t read = truncate_to_int32(typed);
  // As for whole-number cells: a fraction typed over the number is an edit.
  if (mode == record_changes && typed != static_cast<float>(old_value))
    compare_shown_value(entry, undo_kind_value_entry, 0, 0, static_cast<float>(old_value), typed,
                        entry_decimals(entry));
  if (static_cast<float>(read) != typed) GMSETVALUESETTING_REAL(entry, static_cast<double>(read));
  value = read;
}

void report_refused_input() {
  if (refused_rows.empty()) return;
  std::string rows;
  std::int32_t counted = 0;
  for (const int32_t row : refused_rows) {
    if (row <= 0) continue;
    if (counted++ > 0) rows += ", ";
    rows += std::to_string(row);
  }
  std::string text;
  if (counted == 1)
    text = "In Zeile " + rows + " steht keine Zahl, die das Feld aufnehmen kann; der bisherige Wert bleibt.";
  else if (counted > 1)
    text = "In den Zeilen " + rows +
           " stehen keine Zahlen, die die Felder aufnehmen können; die bisherigen Werte bleiben.";
  else
    text = "Die Eingabe ist keine Zahl, die das Feld aufnehmen kann; der bisherige Wert bleibt.";
  refused_rows.clear();
  GMDISPLAYERRORBOX("Eingabefehler", cp1252(text));
}

void read_toggle_tracked(int32_t toggle, int32_t& state, int32_t yes_no, int32_t mode) {
  const int32_t old_state = state;
  // A toggle shows on for a 1 only: a 2, or a state the task brought from
  // elsewhere, is off as the toggle shows it, and no change while it stays.
  const int32_t old_on_off = old_state == 1 ? 1 : 0;
  int32_t read = old_on_off;
  GMENQTOGGLESWITCH(toggle, read);
  if (mode == record_changes && read != old_on_off)
    record_change(toggle, undo_kind_toggle, 0, 0, static_cast<float>(old_state));
  // An undo gives back the state as it was stored, not only as shown.
  int32_t undone = 0;
  if (undone_toggle_state(toggle, undone) && read == (undone == 1 ? 1 : 0)) {
    state = undone;
    return;
  }
  state = (yes_no == 1 && read == 0) ? 2 : read;
}

void read_list_choice_tracked(int32_t list, int32_t column, int32_t row, int32_t& choice, int32_t mode) {
  const int32_t old_choice = choice;
  int32_t read = old_choice;
  GMENQLISTSTATUS(list, read);
  if (mode == record_changes && read != old_choice)
    record_change(list, undo_kind_list, column, row, static_cast<float>(old_choice));
  choice = read;
}

void copy_value_to_cell(int32_t entry, float& value, int32_t table, int32_t row, int32_t column) {
  read_value_field_tracked(entry, value, record_changes);
  float cell_value = 0.0f;
  read_real_cell_tracked(table, column, row, cell_value, 0);
  GMSETCELLSETTING(table, column, row, static_cast<double>(value));
  read_real_cell_tracked(table, column, row, cell_value, record_changes);
  GMDRAWWIDGET(table, 0);
}
