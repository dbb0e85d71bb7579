#pragma once
// Handles of the dialogs built hidden at start-up.
#include <cstdint>

// The hidden graphics window; its panel is the parent whose widgets get the
// program's font.
struct GraphicsWindowWidgets {
  std::int32_t graphics_window;
  std::int32_t graphics_panel;
};

inline GraphicsWindowWidgets graphics_window_widgets;
