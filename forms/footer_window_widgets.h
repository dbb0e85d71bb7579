#pragma once
// Handles of the window "Fußzeilen", in the order build_footer_window
// creates them.
#include <cstdint>

struct FooterWindowWidgets {
  std::int32_t footer_window;
  std::int32_t footer_panel;
  std::int32_t footer_text;  // rich text of the task's footer lines
};

inline FooterWindowWidgets footer_window_widgets;
