#include "common/text_utils.h"

#include <array>
#include <cstring>

#include "kit/codepage.h"

std::int32_t trimmed_length_wrapper(const char* text, std::int32_t len) { return trimmed_length(text, len); }

bool contains_substring(const char* searched, const char* sought, std::int32_t n, std::int32_t m) {
  if (m > n) return false;
  if (m <= 0) return true;
  for (std::int32_t i = 0; i + m <= n; ++i) {
    if (std::memcmp(searched + i, sought, static_cast<std::size_t>(m)) == 0) return true;
  }
  return false;
}

namespace {
// Byte found -> the letter it stands for, see repair_umlauts.
constexpr std::array<std::array<unsigned char, 2>, 10> umlaut_repairs = {{
    {0xF5, 0xE4},  // ä
    {0xF7, 0xF6},  // ö
    {0xB3, 0xFC},  // ü
    {0xCD, 0xD6},  // Ö
    {0x3F, 0xDC},  // "?" -> Ü; a path holds no question mark of its own
    {0xAF, 0xDF},  // ß
    {0xA6, 0xB0},  // °
    {0xBE, 0xF3},  // ó
    {0xDF, 0xE1},  // á
    {0xDD, 0xED},  // í
}};
}  // namespace

void repair_umlauts(char* text, std::int32_t len) {
  for (std::int32_t i = 0; i < len; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    for (const auto& [found, letter] : umlaut_repairs) {
      if (byte == found) {
        text[i] = static_cast<char>(letter);
        break;
      }
    }
  }
}

std::string cp1252(std::string_view utf8) { return kit::utf8_to_cp1252(utf8); }
