#include "editor/point_inserts.h"

bool insert_curve_point(float, float) { return false; }
void delete_curve_point() {}
bool insert_profile(float, float) { return false; }
void delete_selected_profile() {}
