#pragma once
// Handles of the dialogs built hidden at start-up.
#include <cstdint>

// The footer window "Fußzeilen".
struct FooterWindowWidgets {
  std::int32_t footer_window;
  std::int32_t footer_entry;  // rich-text entry showing the task's footer lines
};

inline FooterWindowWidgets footer_window_widgets;
