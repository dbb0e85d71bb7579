#pragma once
// The results part of a calculation report.
#include <cstdint>

// Writes the result chapters into both report files, which the input part
// of the report left open; viewer is the results window's report widget.
void write_results_report(std::int32_t& viewer);
