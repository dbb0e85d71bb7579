#include "pictures/wait_seconds.h"

#include "kit/system/clock.h"

void wait_seconds(std::int32_t n) {
  const std::int64_t until = kit::read_clock().seconds + n;
  while (kit::read_clock().seconds < until) kit::pause_between_readings();
}
