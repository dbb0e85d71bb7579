#pragma once
// Side windows of the main window.
#include <cstdint>

// Moves the window to the right edge of the screen, discards the queued
// callbacks and queues the window's own resize callback, which lays out its
// contents for the new size; showing it is the caller's step.
void place_side_window(std::int32_t window);
