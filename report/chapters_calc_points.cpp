#include "report/results_chapters.h"

void write_calc_point_settlements_chapter() {}
