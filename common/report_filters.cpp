#include "common/report_filters.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void decimal_comma(char* text, std::int32_t length) {
  const std::int32_t n = trimmed_length(text, length);
  if (n < 3) return;
  bool comma_set = false;
  // Positions counted from 1: position p is text[p - 1].
  for (std::int32_t p = 2; p <= n - 1; ++p) {
    char& c = text[p - 1];
    if (c != '.' || !is_digit(text[p - 2])) continue;
    const char next = text[p];
    if (is_digit(next)) {
      c = ',';
      comma_set = true;
    } else if (comma_set && (next == ' ' || next == '{' || next == '}')) {
      c = ',';
    }
  }
}

void colour_bold_for_program(char* text, std::int32_t length, std::int32_t declared_length) {
  if (declared_length <= 0) return;
  // This program puts no colour of its own into the line's groups, and it
  // keeps the line's inner RTF groups as they are: blanking their braces
  // would leave their control words acting on the rest of the paragraph.
  const std::int32_t kept = std::clamp(length, 0, std::min(declared_length, report_line_capacity));
  std::fill(text + kept, text + declared_length, ' ');

  const std::int32_t scan = trimmed_length(text, declared_length);
  char* open = std::find(text, text + scan, colour_mark_open);
  if (open == text + scan) return;
  *open = ' ';

  constexpr std::string_view prefix = "{\\cf6 ";
  const auto shift = static_cast<std::int32_t>(prefix.size());
  const std::int32_t moved = std::max(0, std::min(scan, declared_length - shift));
  std::copy_backward(text, text + moved, text + moved + std::min(shift, declared_length));
  std::copy_n(prefix.data(), std::min(shift, declared_length), text);

  bool closed = false;
  for (std::int32_t i = 0; i < declared_length; ++i) {
    if (text[i] == colour_mark_close) {
      text[i] = '}';
      closed = true;
    }
  }
  if (closed) return;
  // The group must be closed even in a full line, or the rest of the
  // report would take its colour.
  const std::int32_t last = trimmed_length(text, declared_length);
  text[std::min(last, declared_length - 1)] = '}';
}
