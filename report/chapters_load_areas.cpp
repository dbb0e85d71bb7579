#include "report/input_chapters.h"

// The load-area chapter follows with the report.
void write_load_areas_chapter() {}
