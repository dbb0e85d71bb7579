#include "common/text_utils.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextUtils, TrimmedLength) {
  struct Case {
    std::string text;
    std::int32_t len;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"          ", 10, 0},
      {std::string(10, '\0'), 10, 0},
      {std::string(" \0 \0 ", 5), 5, 0},
      {"abc", 0, 0},
      {"abc", -4, 0},
      {std::string("abc\0      ", 10), 10, 3},
      {"a b       ", 10, 3},
      {std::string("a\0b", 3), 3, 3},
      {"abcdef", 4, 4},  // only the first len characters count
      {"G\xF6\xDF" "e  ", 6, 4},  // Windows-1252 bytes are characters like any other
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimmed_length(c.text.data(), c.len), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(trimmed_length_wrapper(c.text.data(), c.len), c.expected);
  }
}

TEST(TextUtils, ContainsSubstring) {
  struct Case {
    const char* searched;
    std::int32_t n;
    const char* sought;
    std::int32_t m;
    bool expected;
  };
  const Case cases[] = {
      {"Fehler", 6, "Fehler", 6, true},
      {"Fehle", 5, "Fehler", 6, false},    // sought longer than searched
      {"xx WordView", 11, "WordView", 8, true},  // ends at the last character
      {"xx WordVie", 10, "WordView", 8, false},
      {"C:\\WORD\\word.exe", 16, "Word", 4, false},  // case counts
      {"a %1 b", 6, "%1", 2, true},
      {"a % 1 b", 7, "%1", 2, false},     // blanks count
      {"Warnung: x", 10, "Warnung", 7, true},
      {"", 0, "a", 1, false},
      {"ab\xFC" "c", 4, "\xFC" "c", 2, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contains_substring(c.searched, c.sought, c.n, c.m), c.expected) << c.searched << " / " << c.sought;
  }
  // Only the first n characters are searched.
  EXPECT_FALSE(contains_substring("abcWord", "Word", 6, 4));
}

TEST(TextUtils, RepairUmlauts) {
  // Every row of the table, and bytes that are not listed stay.
  std::string text = "\xF5\xF7\xB3\xCD?\xAF\xA6\xBE\xDF\xDD" "Az\xC4\xE4";
  repair_umlauts(text.data(), static_cast<std::int32_t>(text.size()));
  EXPECT_EQ(text, "\xE4\xF6\xFC\xD6\xDC\xDF\xB0\xF3\xE1\xED" "Az\xC4\xE4");

  // 0xAF becomes ß and stays ß although ß is itself a byte of the table.
  std::string once = "\xAF\xAF";
  repair_umlauts(once.data(), 2);
  EXPECT_EQ(once, "\xDF\xDF");

  // Bytes after len are not touched; len 0 touches nothing.
  std::string part = "\xF5\xF5\xF5";
  repair_umlauts(part.data(), 2);
  EXPECT_EQ(part, "\xE4\xE4\xF5");
  repair_umlauts(part.data(), 0);
  EXPECT_EQ(part, "\xE4\xE4\xF5");

  // A path taken through code page 850: "C:\Projekte\Gebäude Süd?" etc.
  std::string path = "C:\\Projekte\\Geb\xF5ude S\xB3" "d\\Stra\xAF" "e.qvd";
  repair_umlauts(path.data(), static_cast<std::int32_t>(path.size()));
  EXPECT_EQ(path, cp1252("C:\\Projekte\\Gebäude Süd\\Straße.qvd"));
}

TEST(TextUtils, Utf8Literals) {
  EXPECT_EQ(cp1252("Gründung öffnen ß °"), "Gr\xFCndung \xF6" "ffnen \xDF \xB0");
  EXPECT_EQ(cp1252(""), "");
  FixedText<8> t;
  assign_utf8(t, "Säule");
  EXPECT_EQ(t.view(), "S\xE4ule   ");
  EXPECT_EQ(t.length(), 5);
  assign_utf8(t, "Überlänge ist zu lang");  // cut at the field's length
  EXPECT_EQ(t.view(), "\xDC" "berl\xE4ng");
}
