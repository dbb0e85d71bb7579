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
// The isoline settings left without an area in either list leave the task
// and their table, the rows after them moving up, in the open undo group.
void drop_isolines_without_areas();
// The sections parallel to the x axis (axis 1) or to the y axis (axis 2);
// a value kind moves with its row.
void insert_section_row(std::int32_t axis);
void delete_section_row(std::int32_t axis);

// The isoline settings and sections that name load step n or a later one
// name the step after it (a step was inserted before step n), in the task
// and in their tables.
void follow_inserted_load_step(std::int32_t n);
// Load step n was deleted: the isoline settings and sections of step n
// leave the task and their tables, later steps are named one lower.
void follow_deleted_load_step(std::int32_t n);
