#pragma once
// The cell the buttons of a table act on. The cell last acted on may lie in
// any table; the kit keeps a current cell per table, set where the user
// chose a cell in it and moved by the row commands.
#include <cstdint>

struct TableCell {
  std::int32_t column = 0;
  std::int32_t row = 0;
};

// The table's current cell; 0 where none is chosen.
TableCell current_table_cell(std::int32_t table);
// The row of the table's current cell; 0 when none is chosen.
std::int32_t current_table_row(std::int32_t table);
