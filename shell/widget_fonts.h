#pragma once
// The program's font on every widget.
#include <cstdint>

// Adds the step to font_size and gives every widget that has a font the
// size font_size and the face font_face. The panel is where a probe widget
// may be made; the kit tells how far the widgets reach without one.
void apply_font_to_widgets(std::int32_t& parent_panel, std::int32_t& step);
