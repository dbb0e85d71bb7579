#pragma once
// Readers that move an input widget's content into the task data. Each
// keeps the caller's value as the old one, reads the widget, and with mode 1
// records the old value for undo and marks the input modified when the two
// differ; then the caller's variable takes what was read, whatever the mode.
#include <cstdint>

#include "common/fixed_text.h"

// The mode that records changes; any other only reads.
inline constexpr std::int32_t record_changes = 1;

// value rounded half away from zero to the given decimals, in 4 bytes. A
// value too large for a 4-byte integer once scaled has no digits left to
// round and is given back as it is.
float round_to_decimals(float value, std::int32_t decimals);
// value truncated towards zero, clamped to the 4-byte integer range.
std::int32_t truncate_to_int32(float value);

void read_real_cell_tracked(std::int32_t table, std::int32_t column, std::int32_t row, float& value,
                            std::int32_t mode);
// A whole number held in a number cell: as for value entries below (kind 2).
void read_int_cell_tracked(std::int32_t table, std::int32_t column, std::int32_t row,
                           std::int32_t& value, std::int32_t mode);
// text holds text_length bytes.
void read_text_cell_tracked(std::int32_t table, std::int32_t column, std::int32_t row, char* text,
                            std::int32_t mode, std::int32_t text_length);
template <std::size_t N>
void read_text_cell_tracked(std::int32_t table, std::int32_t column, std::int32_t row,
                            FixedText<N>& text, std::int32_t mode) {
  read_text_cell_tracked(table, column, row, text.data(), mode, static_cast<std::int32_t>(N));
}
void read_text_entry_tracked(std::int32_t entry, char* text, std::int32_t mode,
                             std::int32_t text_length);
template <std::size_t N>
void read_text_entry_tracked(std::int32_t entry, FixedText<N>& text, std::int32_t mode) {
  read_text_entry_tracked(entry, text.data(), mode, static_cast<std::int32_t>(N));
}
void read_value_field_tracked(std::int32_t entry, float& value, std::int32_t mode);
// A whole number held in a value entry: the number read truncated toward
// zero, recorded (kind 5) when the number read differs from the stored one
// as the entry shows it; a fraction read is put back as the whole number.
void read_int_value_field_tracked(std::int32_t entry, std::int32_t& value, std::int32_t mode);
// yes_no 0: state 1 on, 0 off; yes_no 1: state 1 on, 2 off.
void read_toggle_tracked(std::int32_t toggle, std::int32_t& state, std::int32_t yes_no,
                         std::int32_t mode);
void read_list_choice_tracked(std::int32_t list, std::int32_t column, std::int32_t row,
                              std::int32_t& choice, std::int32_t mode);

// A number cell that the program rewrote, recorded (kind 1) against the
// number it held before when it now holds another: that number as the cell
// held it, not rounded to the digits it showed, so that an undo gives the
// task every digit back.
void record_rewritten_number(std::int32_t table, std::int32_t column, std::int32_t row, float old_value);
// The same for a value entry (kind 5).
void record_rewritten_value(std::int32_t entry, float old_value);

// A number cell or value entry whose content its field cannot take (a text
// that is no number, a number beyond the 4-byte range of the field) is
// refused by the readers above: the caller's value stays, the widget gets it
// back and its row is noted (0 for an entry). report_refused_input shows one
// box "Eingabefehler" naming the rows noted since its last call, and nothing
// when none was; each page reader calls it once at its end.
void report_refused_input();

// Copies the value entry's number into a table cell, recording the change
// of the entry and of the cell.
void copy_value_to_cell(std::int32_t entry, float& value, std::int32_t table, std::int32_t row,
                        std::int32_t column);
