/*
 * Feeds the clock a fixed reading and checks the date and time of day derived from it, then how
 * GTRUELEN counts.
 */
#include "kit/system/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "kit/system/text_length.h"

TEST(Clock, DateAndTimeComeFromOneSource) {
  setenv("TZ", "UTC", 1);
  tzset();
  // 2024-12-31 23:59:59.57 UTC
  kit::set_clock_source([] { return kit::ClockReading{1735689599, 570000}; });
  EXPECT_EQ(kit::read_clock().seconds, 1735689599);
  const kit::DateTime d = kit::current_date_time();
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 31);
  EXPECT_EQ(d.hour, 23);
  EXPECT_EQ(d.minute, 59);
  EXPECT_EQ(d.second, 59);
  EXPECT_EQ(d.hundredths, 57);
  // 23 * 360000 + 59 * 6000 + 59 * 100 + 57 = 8639957.
  EXPECT_EQ(kit::time_of_day_hundredths(), 8639957);
  // An empty source brings back the running clock, also for later tests.
  kit::set_clock_source({});
  EXPECT_GT(kit::read_clock().seconds, 1735689599);
}

TEST(TextLength, CountsWithoutTrailingBlanks) {
  EXPECT_EQ(GTRUELEN("ab  ", 4), 2);
  EXPECT_EQ(GTRUELEN("    ", 4), 0);
  EXPECT_EQ(GTRUELEN(" a", 2), 2);
  EXPECT_EQ(GTRUELEN("a", 0), 0);
}
