#include "editor/edit_points.h"

void setup_edit_panel() {}
void collect_edit_points() { edit_points.edit_point_count = 0; }
