#include "report/results_report.h"

// The result chapters follow with the report.
void write_results_report(std::int32_t& /*viewer*/) {}
