/*
 * Checks that a fixed-length text cuts long input and blank-fills short input.
 */
#include "common/fixed_text.h"

#include <gtest/gtest.h>

TEST(FixedText, PadsAndCuts) {
  FixedText<5> t("abcdefg");
  EXPECT_EQ(t.view(), "abcde");
  t.assign("ab");
  EXPECT_EQ(t.view(), "ab   ");
  EXPECT_EQ(t.length(), 2);
}
