#pragma once
// A wait on the system clock.
#include <cstdint>

// Returns once the clock has passed n whole seconds beyond the whole second
// it read first: a wait of 2 lasts a little over 1 to 2 seconds.
void wait_seconds(std::int32_t n);
