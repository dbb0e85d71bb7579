#pragma once
// What the program writes into table cells besides plain numbers.
//
// A choice shown in a cell: the combo box placed in the cell holds the code
// (entry n is code n, 0 none) and the cell's text is the text of the chosen
// entry. The kit leaves the cell's text alone when the user chooses, so the
// program keeps the two together.
//
// A number cell may also be empty; a recorded change of an empty cell is
// recorded by its (empty) text, so that an undo empties it again instead of
// showing a 0.
#include <cstdint>
#include <string_view>

#include "common/fixed_text.h"

using ChoiceText = FixedText<80>;

// The text of entry `code` of the combo; blank for 0.
ChoiceText choice_text(std::int32_t combo, std::int32_t code);
// Reads the combo into code with recording; a changed code gives the cell
// the new entry's text, recorded against the old entry's text. A row of
// the list (in_list) also gets its text back unrecorded when it was
// emptied while the row lay after the list.
void read_cell_choice_tracked(std::int32_t table, std::int32_t column, std::int32_t row,
                              std::int32_t combo, std::int32_t& code, bool in_list);
// The program chooses code: the combo and the cell's text as recorded
// writes.
void write_cell_choice_recorded(std::int32_t table, std::int32_t column, std::int32_t row,
                                std::int32_t combo, std::int32_t code);
// Puts combo, cell text and the combo's place in the cell, unrecorded.
void show_cell_choice(std::int32_t table, std::int32_t column, std::int32_t row, std::int32_t combo,
                      std::int32_t code, std::string_view text);

struct NumberCell {
  float value = 0.0f;
  bool filled = false;  // holds a number
};

NumberCell read_number_cell(std::int32_t table, std::int32_t column, std::int32_t row);
void show_number_cell(std::int32_t table, std::int32_t column, std::int32_t row, const NumberCell& cell);
// Reads the cell with recording against what it held before (whole: a
// whole-number cell); a number cell's former number is recorded as it was
// held, not rounded to the digits it showed.
void record_number_cell(std::int32_t table, std::int32_t column, std::int32_t row, const NumberCell& old,
                        bool whole);
