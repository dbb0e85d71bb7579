#pragma once
// Side windows of the main window.
#include <cstdint>

// Moves the window to the right edge of the screen and discards the queued
// callbacks; showing it is the caller's step.
void place_side_window(std::int32_t window);
