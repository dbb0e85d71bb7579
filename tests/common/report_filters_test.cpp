#include "common/report_filters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string comma(std::string line) {
  decimal_comma(line.data(), static_cast<std::int32_t>(line.size()));
  return line;
}

std::string coloured(std::string line, std::int32_t declared) {
  const auto length = static_cast<std::int32_t>(line.size());
  line.resize(static_cast<std::size_t>(declared), '#');
  colour_bold_for_program(line.data(), length, declared);
  return line;
}

std::string padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

}  // namespace

TEST(DecimalComma, ChangesPointsOfNumbersOnly) {
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"1.5 cm", "1,5 cm"},
      {"Abb. 3.2", "Abb. 3,2"},
      {"Schicht 3.", "Schicht 3."},
      {"Schicht 3. Lage", "Schicht 3. Lage"},
      {"s = 1.5 cm, Stufe 2. Last", "s = 1,5 cm, Stufe 2, Last"},
      {"1.5", "1,5"},
      {"a 0.5 b 12.0} c 12.} d", "a 0,5 b 12,0} c 12,} d"},
      {"Stufe 2.} 0.5", "Stufe 2.} 0,5"},  // the comma comes after the brace
      {"{\\f2\\fs22 Tiefe 10.25 m}", "{\\f2\\fs22 Tiefe 10,25 m}"},
      {"1.", "1."},
      {".5.", ".5."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(comma(c.line), c.expected) << c.line;
}

TEST(DecimalComma, LooksOnlyAtTheGivenLengthAndKeepsTrailingBlanks) {
  std::string line = "1.5 2.5";
  decimal_comma(line.data(), 3);
  EXPECT_EQ(line, "1,5 2.5");
  // The last non-blank character counts as the end of the line.
  EXPECT_EQ(comma("Wert 3.      "), "Wert 3.      ");
  FixedText<12> text("x 0.5");
  decimal_comma(text);
  EXPECT_EQ(text.str(), "x 0,5");
}

TEST(ColourBold, MarkedPassageBecomesColouredGroup) {
  EXPECT_EQ(coloured("Wert \x01x\x02", 40), padded("{\\cf6 Wert  x}", 40));
  // No closing mark: the group ends after the last character.
  EXPECT_EQ(coloured("\x01" "abc", 20), padded("{\\cf6  abc}", 20));
  // Only the first opening mark counts.
  EXPECT_EQ(coloured("a\x01" "b\x02" "c\x01" "d", 30), padded("{\\cf6 a b}c\x01" "d", 30));
}

TEST(ColourBold, LineWithoutMarkIsOnlyFilledUpWithBlanks) {
  EXPECT_EQ(coloured("{\\b Titel} Text", 30), padded("{\\b Titel} Text", 30));
}

TEST(ColourBold, FullLineIsCutAtItsDeclaredLengthAndStillClosed) {
  const std::string line = "\x01" + std::string(19, 'x');
  const std::string out = coloured(line, 20);
  ASSERT_EQ(out.size(), 20u);
  EXPECT_EQ(out.substr(0, 6), "{\\cf6 ");
  EXPECT_EQ(out.back(), '}');
  // A closing mark pushed beyond the end is lost; the group is closed anyway.
  const std::string cut = coloured("\x01" + std::string(14, 'y') + "\x02", 18);
  EXPECT_EQ(cut, "{\\cf6  yyyyyyyyyy}");
}
