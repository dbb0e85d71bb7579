#pragma once
// The zoom of the pictures.
#include <cstdint>

// 1 doubles and -1 halves the zoom factor; 0 resets it to 1.0, shows the
// pictures in the graphic editor's frame (view_mode 1) and keeps the world
// window (keep_zoomed_window 1).
void set_zoom(std::int32_t& step);
