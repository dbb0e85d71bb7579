#include "input/pages/button_rows.h"

#include "kit/gui/gui_kit.h"

std::int32_t current_table_row(std::int32_t table) {
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  GMENQARRAYCELLS(table, column, row, columns, rows);
  return row;
}
