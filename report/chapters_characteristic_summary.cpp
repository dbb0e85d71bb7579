#include "report/results_chapters.h"

void write_characteristic_settlements_chapter() {}
void write_results_summary_chapter(std::int32_t& /*input_written*/) {}
void write_summary_area_step_tables() {}
void write_summary_result_pictures() {}
