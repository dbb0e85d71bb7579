#pragma once
// The results window "Angaben und Ergebnisse", built hidden at start-up.
#include <cstdint>

struct ResultsWindowWidgets {
  std::int32_t results_window;
  std::int32_t results_tree;  // chapter tree of the report
  std::int32_t results_text;  // rich-text report widget
};

inline ResultsWindowWidgets results_window_widgets;
