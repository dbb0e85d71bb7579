#pragma once
// Inserting and deleting a row of an area table: every item of the areas
// after it (soil improvement, column values, loads and unloading flags of
// every step, nesting flag, isoline lists) moves with its row, in one undo
// group.
#include <cstdint>

// kind 1 the rectangular, 2 the circular areas; the row is the table's
// current row.
void insert_load_area_row(std::int32_t kind);
void delete_load_area_row(std::int32_t kind);
