#pragma once
// Page "Auswertung": calculation points, isoline settings, the area
// stiffness and the two section tables; rows of the point and isoline
// tables inserted and deleted at the table's current cell.
#include <cstdint>

// Mode 0 all, 1 the points, 2 the isoline settings, 3 the sections.
void read_point_tables(std::int32_t& mode);
void insert_point_row();
void delete_point_row();
void insert_isoline_row();
void delete_isoline_row();
