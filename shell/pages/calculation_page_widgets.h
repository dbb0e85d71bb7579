#pragma once
// Handles of page "Rechnen", in creation order; every widget but the panel
// lies in calculation_panel.
#include <cstdint>

struct CalculationPageWidgets {
  std::int32_t calculation_panel;
  std::int32_t calc_graphics_frame;  // the run's result picture
  // "Start Berechnung"; during a run it is the cancel button, and its
  // handle is the callback identifier the point loop polls
  std::int32_t start_button;
  std::int32_t calculation_heading;
  std::int32_t pause_toggle;  // "nach Graphiken unterbrechen"
  std::int32_t progress_bar;  // percent of the points done, then the report
  std::int32_t point_caption;
  std::int32_t point_number_entry;  // "Punkt " i
  std::int32_t point_total_caption;
  std::int32_t point_total_entry;  // "von " N
};

inline CalculationPageWidgets calculation_page_widgets;
