#pragma once
// Formatted output in the manner of Fortran edit descriptors, as the
// report, the pictures and the text work files write their numbers:
//
//   Iw     an integer right-aligned in w columns
//   Fw.d   a number rounded to d decimals, right-aligned in w columns
//   Ew.d   (also Ew.dEe) 0.ddddE+xx, d digits, right-aligned in w columns
//   Aw, A  the first w characters of a text, right-aligned and padded on
//          the left when shorter; A alone takes the text's own length
//   nX     n blanks
//
// with repeat counts (3I5) and parenthesised groups (2(I3,1X)), separated by
// commas. A value that does not fit its field fills it with asterisks; a
// negative value between -1 and 0 drops its leading zero only when the
// field would otherwise be too narrow (-0.001234 in F8.6 gives "-.001234").
// Unlike Fortran, an F field shows no minus on a value that rounds to zero
// in it (-0.001 in F6.2 gives "  0.00").
// Values are 4-byte: the decimal rounding of a float is that of its exact
// binary value, as a 4-byte Fortran program prints it.
//
// Format texts are parsed here; no text ever reaches printf as a format.
// A format that cannot be parsed throws std::invalid_argument (format texts
// are the program's own literals). An item whose kind does not suit its
// descriptor (a text for I, a number for A) fills the field with asterisks.
// When more items are given than the format holds, the format is used again
// from its last top-level group (or from the start) on a new record: the
// records are joined with '\n', as a sequential file would hold them.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "common/fixed_text.h"

// One item of an output list: a 4-byte integer, a 4-byte float or a text
// of Windows-1252 bytes (not copied: the text must outlive the call).
class FortranItem {
 public:
  FortranItem(std::int32_t value) : value_(value) {}
  FortranItem(float value) : value_(value) {}
  // A double would silently widen 4-byte arithmetic: convert explicitly.
  FortranItem(double value) = delete;
  FortranItem(const char* text) : value_(std::string_view(text)) {}
  FortranItem(std::string_view text) : value_(text) {}
  FortranItem(const std::string& text) : value_(std::string_view(text)) {}
  template <std::size_t N>
  FortranItem(const FixedText<N>& text) : value_(text.view()) {}

  const std::variant<std::int32_t, float, std::string_view>& value() const { return value_; }

 private:
  std::variant<std::int32_t, float, std::string_view> value_;
};

// The record(s) that the format text, e.g. "(2F12.3,3I5)", makes of items.
// The outer parentheses may be left off ("F8.2").
std::string fortran_write(std::string_view format, std::initializer_list<FortranItem> items);

// Writes the record into columns first..last (counted from 1) of text, like
// a Fortran write into text(first:last): the columns after the record up to
// last become blanks; columns outside first..last are not touched. A record
// longer than the columns fills them with asterisks. Columns beyond len are
// never written.
void write_formatted(char* text, std::int32_t len, std::int32_t first, std::int32_t last,
                     std::string_view format, std::initializer_list<FortranItem> items);
template <std::size_t N>
void write_formatted(FixedText<N>& text, std::int32_t first, std::int32_t last, std::string_view format,
                     std::initializer_list<FortranItem> items) {
  write_formatted(text.data(), static_cast<std::int32_t>(N), first, last, format, items);
}

// Single fields.
std::string format_integer(std::int32_t value, std::int32_t width);
std::string format_fixed(float value, std::int32_t width, std::int32_t decimals);
std::string format_exponent(float value, std::int32_t width, std::int32_t decimals, std::int32_t exponent_digits = 0);
std::string format_text(std::string_view text, std::int32_t width);

// The 10-character field of a message placeholder: the value written with
// format (its parentheses included, e.g. "(I3)" or "(F8.2)"), left-aligned
// and padded with blanks. Only I, F and E descriptors of width 1 to 10 are
// honoured; any other format text gives 10 blanks. An integer written with
// F or E is taken as a float, a float written with I is rounded.
std::string format_message_field(std::string_view format, std::int32_t value);
std::string format_message_field(std::string_view format, float value);
