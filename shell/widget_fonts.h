#pragma once
// The program's font on every widget.
#include <cstdint>

// Adds the delta to font_size and gives every widget that has font
// attributes the size font_size and the face font_face.
void apply_font_to_widgets_e1(std::int32_t& parent_panel, std::int32_t& size_delta);
