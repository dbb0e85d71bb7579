#pragma once
// Operations on fixed-length Windows-1252 texts that the whole program
// shares, and the conversion of UTF-8 literals in the source.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_text.h"

// trimmed_length under the name some report and picture routines call.
std::int32_t trimmed_length_wrapper(const char* text, std::int32_t len);

// Whether the first m bytes of sought occur as a contiguous run inside the
// first n bytes of searched; exact comparison (case and blanks count).
// False when m exceeds n; an empty text sought (m <= 0) is always found
// when n >= 0.
bool contains_substring(const char* searched, const char* sought, std::int32_t n, std::int32_t m);

// Repairs, in place in the first len bytes, the letters that a Windows-1252
// text taken for code page 850 and converted back has lost (0xF5 -> ä,
// "?" -> Ü, ...). Each byte is looked up once.
void repair_umlauts(char* text, std::int32_t len);

// A literal written in UTF-8 in the source, as the Windows-1252 bytes the
// program holds; characters outside Windows-1252 become "?".
std::string cp1252(std::string_view utf8);

// Sets a fixed text from a UTF-8 literal (cut at N bytes, blank-padded).
template <std::size_t N>
void assign_utf8(FixedText<N>& text, std::string_view utf8) {
  text.assign(cp1252(utf8));
}
