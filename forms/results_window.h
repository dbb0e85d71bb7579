#pragma once
// The results window and the graphics window, built hidden at start-up.
#include <string_view>

// The report text before any report exists: an empty RTF document.
extern const std::string_view empty_report_text;

// Fills results_window_widgets: an empty chapter tree and the empty report.
void build_results_window();
// Fills graphics_window_widgets.
void build_graphics_window();
