#include "editor/point_inserts.h"

bool insert_calc_point(float, float) { return false; }
void delete_calc_point() {}
bool insert_section(float, float) { return false; }
void delete_section() {}
