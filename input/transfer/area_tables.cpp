#include "input/transfer/area_tables.h"

void read_mesh_table() {}
void read_rect_area_table() {}
void read_circ_area_table() {}
void set_improvement_row_labels() {}
