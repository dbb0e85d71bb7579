#include "editor/point_inserts.h"

bool insert_load_area(float, float) { return false; }
void delete_load_area() {}
