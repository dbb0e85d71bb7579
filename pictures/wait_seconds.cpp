#include "pictures/wait_seconds.h"

#include "kit/system/clock.h"

void wait_seconds(std::int32_t n) {
  kit::wait_until_second(kit::read_clock().seconds + n);
}
