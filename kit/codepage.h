#pragma once
// Windows-1252 <-> UTF-8. The program holds every text as Windows-1252
// bytes, as its files do; the kit converts at its boundary to Unicode, and
// literals written in UTF-8 in the source are converted once.
#include <string>
#include <string_view>

namespace kit {
// Every byte maps to one code point; the five bytes that Windows-1252 leaves
// undefined map to the C1 controls of the same value, so the round trip is
// lossless.
std::string cp1252_to_utf8(std::string_view cp1252);
// The number of bytes before the first one beyond ASCII (all of them when
// there is none): such a stretch is the same text in both codes.
std::size_t ascii_prefix_length(std::string_view text);
// Code points outside Windows-1252 become "?", and so does every byte of
// malformed UTF-8 (truncated, overlong, surrogate or beyond U+10FFFF), which
// is never decoded.
std::string utf8_to_cp1252(std::string_view utf8);
}  // namespace kit
