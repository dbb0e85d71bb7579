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
