// The wait of the batch mode counts whole seconds of the clock.
#include "pictures/wait_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "kit/system/clock.h"

namespace {

// A clock that moves on by a tenth of a second at every reading.
struct SteppingClock {
  std::int64_t tenths;
  kit::ClockReading last{};
  kit::ClockReading read() {
    last = {tenths / 10, static_cast<std::int32_t>(tenths % 10) * 100000};
    ++tenths;
    return last;
  }
};

TEST(WaitSeconds, ReturnsOnceTheClockPassedTheWholeSecondsAsked) {
  constexpr std::int64_t midnight = 20802 * std::int64_t{86400};  // 2026-12-15 00:00:00 UTC
  struct Case {
    const char* name;
    std::int64_t start_tenths;
    std::int32_t n;
    std::int64_t returns_tenths;
  };
  const Case cases[] = {
      {"over midnight", (midnight - 1) * 10, 2, (midnight + 1) * 10},
      {"late in its second", (midnight + 43200) * 10 + 9, 2, (midnight + 43202) * 10},
      {"no wait: the next reading", midnight * 10 + 5, 0, midnight * 10 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteppingClock clock{c.start_tenths};
    kit::set_clock_source([&clock] { return clock.read(); });
    wait_seconds(c.n);
    kit::set_clock_source({});
    EXPECT_EQ(clock.last.seconds * 10 + clock.last.microseconds / 100000, c.returns_tenths);
  }
}

}  // namespace
