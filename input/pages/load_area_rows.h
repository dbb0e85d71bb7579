#pragma once
// Inserting and deleting a row of an area table: every item of the areas
// after it (soil improvement, column values, loads and unloading flags of
// every step, nesting flag, isoline lists) moves with its row, and the step
// pages and the isoline table show the moved data, all in one undo group.
#include <cstdint>

// kind 1 the rectangular, 2 the circular areas. Both leave a table that
// holds no area alone; the kit's action must name no table cell (a button,
// a graphics frame), so that the table's row routine takes `row` too.
//
// An empty area goes in before `row` (below 1: before row 1).
void insert_load_area_row(std::int32_t kind, std::int32_t row);
// The area of `row` goes; a row below 1 deletes nothing.
void delete_load_area_row(std::int32_t kind, std::int32_t row);
