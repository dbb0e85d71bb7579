#pragma once
// A wait on the system clock.
#include <cstdint>

// Waits busily until n seconds have passed.
void wait_seconds(std::int32_t n);
