#pragma once
// Handles of the calculation page "Rechnen" of the input notebook, filled
// at start-up.
#include <cstdint>

struct CalculationPageWidgets {
  std::int32_t calc_graphics_frame;
  // "Start Berechnung"; during a run it is the cancel button, and its
  // handle is the callback identifier the point loop polls
  std::int32_t calc_start_button;
  std::int32_t calc_progress_bar;   // percent of the points done, then the report
  std::int32_t calc_point_counter;  // "Punkt " i
  std::int32_t calc_point_total;    // "von " N
};

inline CalculationPageWidgets calculation_page_widgets;
