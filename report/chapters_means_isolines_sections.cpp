#include "report/results_chapters.h"

void write_mean_settlements_chapter() {}
void write_isoline_pictures_chapter() {}
void overti() {}
