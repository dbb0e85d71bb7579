#pragma once
// The interactive graphic editor.
#include <cstdint>

// Event 0 opens or refreshes the editor's drawing.
void handle_graphic_edit_event(std::int32_t& event);
