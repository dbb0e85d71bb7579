#include "report/input_chapters.h"

// The load-step and evaluation chapters follow with the report.
void write_load_steps_chapter() {}
void write_evaluation_points_chapter() {}
