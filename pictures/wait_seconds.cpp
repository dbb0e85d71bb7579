/*
 * Waits for a target second computed once, timed as a phase.
 */
#include "pictures/wait_seconds.h"

#include "kit/system/clock.h"
#include "kit/system/phase_times.h"

void wait_seconds(std::int32_t n) {
  const kit::PhaseTime phase("wait");
  kit::wait_until_second(kit::read_clock().seconds + n);
}
