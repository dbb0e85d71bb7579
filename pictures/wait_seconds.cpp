#include "pictures/wait_seconds.h"

#include "kit/system/clock.h"

void wait_seconds(std::int32_t n) {
  const kit::ClockReading start = kit::read_clock();
  const std::int64_t until_us = (start.seconds + n) * 1000000 + start.microseconds;
  for (;;) {
    const kit::ClockReading now = kit::read_clock();
    if (now.seconds * 1000000 + now.microseconds >= until_us) return;
  }
}
