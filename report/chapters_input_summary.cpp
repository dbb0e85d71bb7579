#include "report/input_chapters.h"

// The input summary follows with the report.
void write_input_summary_chapter(std::int32_t& /*input_written*/) {}
