#pragma once
// Filters that change one line of report text in place before it is
// written: numbers get the decimal comma of the German interface, and a
// passage marked with 0x01 ... 0x02 becomes a coloured RTF group.
#include <cstdint>

#include "common/fixed_text.h"

// Capacity of a report paragraph line.
inline constexpr std::int32_t report_line_capacity = 1040;

// Marks of a passage to be coloured.
inline constexpr char colour_mark_open = '\x01';
inline constexpr char colour_mark_close = '\x02';

// A point between two digits becomes a comma; once a comma was set in the
// line, a point after a digit and before a blank or a brace becomes one
// too. The first and the last non-blank character are never changed.
void decimal_comma(char* text, std::int32_t length);
template <std::size_t N>
void decimal_comma(FixedText<N>& text) {
  decimal_comma(text.data(), static_cast<std::int32_t>(N));
}

// The first 0x01 of the line opens "{\cf6 " in front of the whole line;
// 0x02 closes it. The line is filled up with blanks from length to
// declared_length; it never grows beyond declared_length.
void colour_bold_for_program(char* text, std::int32_t length, std::int32_t declared_length);
