#pragma once
// The graphics frame that pictures are drawn into.
#include <cstdint>

// Kind 5: the frame of the numbered pictures (the graphic editor's while it
// is open); kind 6: the frame of the calculation page. Grey background, the
// world window kept.
void select_graphics_frame(std::int32_t kind, std::int32_t flag);
