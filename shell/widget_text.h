#pragma once
// Text widgets filled from the program's fixed-length texts.
#include <cstdint>
#include <string_view>

// Puts the first length characters of text (all of it when shorter) into
// the text widget.
void set_widget_text(std::int32_t widget, std::string_view text, std::int32_t length);
