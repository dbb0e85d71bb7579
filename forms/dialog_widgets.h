#pragma once
// Handles of the dialogs built hidden at start-up.
#include <cstdint>

// The footer window "Fußzeilen".
struct FooterWindowWidgets {
  std::int32_t footer_window;
  std::int32_t footer_entry;  // rich-text entry showing the task's footer lines
};

// The hidden graphics window; its panel is the parent whose widgets get the
// program's font.
struct GraphicsWindowWidgets {
  std::int32_t graphics_window;
  std::int32_t graphics_panel;
};

inline FooterWindowWidgets footer_window_widgets;
inline GraphicsWindowWidgets graphics_window_widgets;
