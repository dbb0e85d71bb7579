#pragma once
// The interactive graphic editor.
#include <cstdint>

// Snapping grid of the editor in metres; 0 while unset (the editor then
// uses 0.001).
inline float grid_step = 0.0f;

// Event 0 opens or refreshes the editor's drawing.
void handle_graphic_edit_event(std::int32_t& event);
