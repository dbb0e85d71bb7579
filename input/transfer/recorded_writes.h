#pragma once
// Changes the program makes to an editable widget, recorded as ordinary
// undo entries of that widget: the widget is read without recording, set,
// and read again with recording, so that an undo puts its old content back
// and the input counts as modified when the content changed. A number is
// recorded as the widget held it, with the digits it did not show.
#include <cstdint>
#include <string_view>

void write_cell_recorded(std::int32_t table, std::int32_t column, std::int32_t row, float value);
// text in Windows-1252.
void write_cell_text_recorded(std::int32_t table, std::int32_t column, std::int32_t row,
                              std::string_view text);
// Empties a number cell; its former number is recorded.
void clear_cell_recorded(std::int32_t table, std::int32_t column, std::int32_t row);
void write_value_recorded(std::int32_t entry, float value);
void write_text_recorded(std::int32_t entry, std::string_view text);
// Entry `choice` of a combo box (0 none); column and row only go into the
// undo entry.
void write_choice_recorded(std::int32_t combo, std::int32_t column, std::int32_t row,
                           std::int32_t choice);
// A toggle: state 1 on, anything else off.
void write_toggle_recorded(std::int32_t toggle, std::int32_t state);
// A yes/no toggle: state 1 on with the label "ja", 2 off with "nein".
void write_yes_no_recorded(std::int32_t toggle, std::int32_t state);

// Shows a yes/no toggle's state, unrecorded: 1 on with the label "ja",
// anything else off with "nein".
void show_yes_no(std::int32_t toggle, std::int32_t state);
