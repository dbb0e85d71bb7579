#include "report/results_chapters.h"

void write_moduli_chapter() {}
void write_grid_settlements_chapter() {}
