#pragma once
// The results window "Angaben und Ergebnisse" and the hidden graphics
// window, built at start-up.
#include <cstdint>

struct ResultsWindowWidgets {
  std::int32_t results_window;
  std::int32_t results_panel;  // fills the window; carries the other four
  std::int32_t sections_label;
  std::int32_t report_label;
  std::int32_t section_tree;  // chapter tree of the report
  std::int32_t report_text;   // rich-text report
};

// Never shown: its panel is the parent whose widgets get the program's font.
struct GraphicsWindowWidgets {
  std::int32_t graphics_window;
  std::int32_t graphics_panel;
};

inline ResultsWindowWidgets results_window_widgets;
inline GraphicsWindowWidgets graphics_window_widgets;
