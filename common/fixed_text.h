#pragma once
// Fixed-length texts: N bytes of Windows-1252, filled up on the right with
// blanks, no terminating NUL -- exactly as the task file and the other
// binary files hold them. A NUL in the tail counts as fill, like a blank.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/index_check.h"

// Position (from 1) of the last character of the first len characters of
// text that is neither blank nor NUL; 0 when there is none or len <= 0.
inline std::int32_t trimmed_length(const char* text, std::int32_t len) {
  for (std::int32_t i = len; i >= 1; --i) {
    const char c = text[i - 1];
    if (c != ' ' && c != '\0') return i;
  }
  return 0;
}

template <std::size_t N>
struct FixedText {
  static constexpr std::size_t size = N;
  std::array<char, N> bytes;

  FixedText() { clear(); }
  // From Windows-1252 bytes: cut at N, padded with blanks.
  explicit FixedText(std::string_view cp1252) { assign(cp1252); }

  void clear() { bytes.fill(' '); }
  void assign(std::string_view cp1252) {
    const std::size_t n = std::min(cp1252.size(), N);
    std::copy_n(cp1252.data(), n, bytes.data());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), ' ');
  }
  template <std::size_t M>
  void assign(const FixedText<M>& other) { assign(other.view()); }

  char* data() { return bytes.data(); }
  const char* data() const { return bytes.data(); }
  std::int32_t length() const { return trimmed_length(bytes.data(), static_cast<std::int32_t>(N)); }
  bool empty() const { return length() == 0; }
  // All N bytes, blanks included.
  std::string_view view() const { return {bytes.data(), N}; }
  // Up to the last character that is neither blank nor NUL.
  std::string_view trimmed() const { return {bytes.data(), static_cast<std::size_t>(length())}; }
  std::string str() const { return std::string(trimmed()); }

  char& operator[](std::size_t i) {
    check_table_index(i, N);
    return bytes[i];
  }
  char operator[](std::size_t i) const {
    check_table_index(i, N);
    return bytes[i];
  }
  friend bool operator==(const FixedText& a, const FixedText& b) { return a.bytes == b.bytes; }
};
