#pragma once
// The triangle table of page "Netz" and the two load-area tables.
void read_mesh_table();
void read_rect_area_table();
void read_circ_area_table();
// Row titles of the column value tables of both soil-improvement dialogs.
void set_improvement_row_labels();
