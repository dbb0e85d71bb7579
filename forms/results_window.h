#pragma once
// The results window and the graphics window, built hidden at start-up.
#include <cstdint>
#include <string_view>

// The report text before any report exists: an empty RTF document.
extern const std::string_view empty_report_text;

// Fills results_window_widgets: an empty chapter tree and the empty report.
void build_results_window();
// The value the results window's own callback carries when the program
// placed the window for showing (a resize by the user carries 1).
inline constexpr std::int32_t results_window_placed = 3;
// Lays the results window's report viewer and chapter tree out for the
// window's size: the tree as wide as its longest entry needs, the report
// beside it over the rest of the width, both over the height; the report's
// caption goes with it. Just placed, the window first grows to the left
// where it is too narrow for both.
void lay_out_results_window(std::int32_t window, std::int32_t viewer, std::int32_t tree);
// Fills graphics_window_widgets.
void build_graphics_window();
