#pragma once
#include <cstdint>
#include <string_view>

// The length of the first length characters of a text without trailing
// blanks (a NUL counts as a character here, unlike trimmed_length).
std::int32_t GTRUELEN(const char* text, std::int32_t length);

template <class Text>
  requires requires(const Text& t) { t.data(); Text::size; }
std::int32_t GTRUELEN(const Text& text) {
  return GTRUELEN(text.data(), static_cast<std::int32_t>(Text::size));
}

namespace kit {
// A fixed-length field without its fill: trailing blanks and NULs dropped.
std::string_view without_fill(std::string_view text);
}  // namespace kit
