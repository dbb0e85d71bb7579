#include "calculation/area_centres.h"

// The analysis at the area centres follows with the column phases.
void analyse_area_centres() {}
