/*
 * Converts text between Windows-1252 and UTF-8. Towards UTF-8, runs of ASCII are copied whole and
 * each remaining byte is mapped to its code point and encoded; the way back decodes and checks
 * each sequence, then looks for a single byte for it. Whatever cannot be decoded or represented
 * becomes a question mark, so neither direction reports an error.
 */
#include "kit/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kit {
namespace {
// Code points of the bytes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> high_c1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form needed, as no Windows-1252 character lies above 0xFFFF. The
// euro sign, 0x20AC, becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Bytes without an assigned character, such as 0x81, stand in the table as themselves and so
// survive a round trip; code point 0x80 is not in it and gives a question mark.
char byte_of(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < high_c1.size(); ++i)
    if (high_c1[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}
}  // namespace

std::size_t ascii_prefix_length(std::string_view text) {
  constexpr std::uint64_t high_bits = 0x8080808080808080u;
  std::size_t i = 0;
  // Eight bytes at a time, then the rest one by one.
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    // The word's position is not advanced, so the loop below finds the exact byte within it.
    if ((word & high_bits) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

std::string cp1252_to_utf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  while (!cp1252.empty()) {
    const std::size_t ascii = ascii_prefix_length(cp1252);
    out.append(cp1252.substr(0, ascii));
    if (ascii == cp1252.size()) break;
    const auto b = static_cast<unsigned char>(cp1252[ascii]);
    // The prefix ended at this byte, so it is at least 0x80 and the table index cannot be
    // negative.
    append_utf8(out, b < 0xA0 ? high_c1[b - 0x80] : char32_t{b});
    cp1252.remove_prefix(ascii + 1);
  }
  return out;
}

std::string utf8_to_cp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for C3 A9 it is 0x1F, giving 3, and the next byte
    // makes it 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms (C0 AF for "/", C0 80 for NUL), surrogates and code
    // points beyond Unicode are malformed too: decoding them would let a
    // text carry a separator or an end that its bytes do not show.
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (ok && extra > 0 && (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back('?');
      // Only one byte is skipped, so a valid character right after a broken lead byte is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(byte_of(cp));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}
}  // namespace kit
