// A wait on the system clock sleeps: it neither ends before its second nor
// keeps a processor busy while it waits.
#include "kit/system/clock.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(ClockWait, SleepsUntilTheWholeSecondAsked) {
  const std::int64_t until = kit::read_clock().seconds + 1;
  const std::clock_t cpu = std::clock();
  kit::wait_until_second(until);
  const kit::ClockReading after = kit::read_clock();
  EXPECT_GE(after.seconds, until);
  EXPECT_LT(static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC, 0.1);
}
