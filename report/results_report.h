#pragma once
// The results part of a calculation report.
#include <cstdint>

// Writes the result chapters into both report files, which the input part
// of the report left open; viewer is the results window's report widget.
// A results file that cannot be read whole lists message 5965
// (results_read_failed() then holds): the report is incomplete.
void write_results_report(std::int32_t& viewer);
