#pragma once
// The main window's stored geometry ("winsize") and state ("wintype").
#include <cstdint>

// Reads "winsize" into main_window_x/y/width/height (x moved by 4 and kept
// at least 50, y moved by -8 and kept at least 100); width and height come
// back as 640 by 480 when the stored size is smaller.
void read_window_size(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height);
// The four numbers of "winsize"; false (a blank value reading as zeros)
// when it is missing or does not hold four whole numbers.
bool read_stored_window_geometry(std::int32_t (&numbers)[4]);
// Maximises the window when "wintype" starts with "1" or is blank, makes it
// normal when it starts with "0".
void apply_window_state(std::int32_t window);
