#include "common/fixed_text.h"

#include <gtest/gtest.h>

TEST(FixedText, PadsAndCuts) {
  FixedText<5> t("abcdefg");
  EXPECT_EQ(t.view(), "abcde");
  t.assign("ab");
  EXPECT_EQ(t.view(), "ab   ");
  EXPECT_EQ(t.length(), 2);
}

#include "kit/codepage.h"

TEST(Codepage, RoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(kit::utf8_to_cp1252(kit::cp1252_to_utf8(all)), all);
  EXPECT_EQ(kit::utf8_to_cp1252("Größe €"), "Gr\xF6\xDF" "e \x80");
  EXPECT_EQ(kit::cp1252_to_utf8("\xE4\xF6\xFC"), "äöü");
  EXPECT_EQ(kit::utf8_to_cp1252("\xE4x"), "?x");  // a lone lead byte
  EXPECT_EQ(kit::utf8_to_cp1252("\xE2\x82"), "??");  // cut sequence
}

// Malformed UTF-8 is replaced byte by byte, never decoded into the
// character it would spell: no "/" or NUL can enter a path or a text.
TEST(Codepage, MalformedUtf8IsReplacedNotDecoded) {
  const struct {
    const char* what;
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      {"overlong slash", "a\xC0\xAF" "b", "a??b"},
      {"overlong NUL", "\xC0\x80", "??"},
      {"three-byte overlong slash", "\xE0\x80\xAF", "???"},
      {"four-byte overlong", "\xF0\x80\x80\xAF", "????"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"stray continuation", "\x80x", "?x"},
      {"smallest two-byte form", "\xC2\xA0", "\xA0"},
      {"a character outside the code page", "\xD0\x96", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::utf8_to_cp1252(c.utf8), c.cp1252) << c.what;
}

// Long stretches of ASCII go over whole: around them every byte beyond
// ASCII converts as it does alone, wherever it stands in a word of eight.
TEST(Codepage, StretchesOfAsciiConvertAsEachByteAlone) {
  for (std::size_t before = 0; before <= 17; ++before)
    for (const char high : {'\x80', '\xE4', '\xFF'}) {
      const std::string text = std::string(before, 'a') + high + std::string(9, 'b') + high + "c";
      std::string expected;
      for (const char c : text) expected += kit::cp1252_to_utf8(std::string_view(&c, 1));
      EXPECT_EQ(kit::cp1252_to_utf8(text), expected) << before;
      EXPECT_EQ(kit::ascii_prefix_length(text), before) << before;
    }
  EXPECT_EQ(kit::ascii_prefix_length(std::string(20, 'x')), 20u);
  EXPECT_EQ(kit::ascii_prefix_length(""), 0u);
}
