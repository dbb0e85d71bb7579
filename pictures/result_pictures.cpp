#include "pictures/result_pictures.h"

// The result pictures follow with the pictures.
void draw_result_contour_plan() {}
void show_max_settlements() {}
