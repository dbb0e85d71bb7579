/*
 * Asks the kit for a table's current cell and drops the table dimensions that come with it.
 */
#include "input/pages/button_rows.h"

#include "kit/gui/gui_kit.h"

TableCell current_table_cell(std::int32_t table) {
  TableCell cell;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  GMENQARRAYCELLS(table, cell.column, cell.row, columns, rows);
  return cell;
}

std::int32_t current_table_row(std::int32_t table) { return current_table_cell(table).row; }
