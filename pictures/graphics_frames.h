#pragma once
// The graphics frame that pictures are drawn into.
#include <cstdint>

// Kind 6: the frame of the calculation page (grey background, world window
// kept).
void select_graphics_frame(std::int32_t kind, std::int32_t flag);
