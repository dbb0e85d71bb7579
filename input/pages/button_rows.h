#pragma once
// The row the insert and delete buttons of a table act on. The cell last
// acted on may lie in any table; the kit keeps a current cell per table,
// set where the user chose a cell in it and moved by the row commands.
#include <cstdint>

// The row of the table's current cell; 0 when none is chosen.
std::int32_t current_table_row(std::int32_t table);
