/*
 * Creates the tables of the input pages and sets their column widths and row heights by reading,
 * changing and writing back the record of single cells. The sizes go in straight after creation,
 * since the shortcut for one column needs cells that are still alike; the callbacks are registered
 * last.
 */
#include "shell/pages/page_tables.h"

#include <algorithm>

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"

namespace {

// Width and height into the cell's own record, so that its other
// attributes stay.
void set_cell_size(std::int32_t table, std::int32_t column, std::int32_t row, std::int32_t width,
                   std::int32_t height) {
  CellAttribs attribs;
  GMENQCELLATTRIBS(table, column, row, attribs);
  attribs.width = width;
  attribs.height = height;
  GMSETCELLATTRIBS(table, column, row, attribs);
}

}  // namespace

void set_table_cell_sizes(std::int32_t table, std::int32_t rows,
                          const std::vector<std::int32_t>& column_widths, std::int32_t row_height) {
  const auto columns = static_cast<std::int32_t>(column_widths.size());
  // Without columns there is no back() to read, and with rows 0 the diagonal would land in row 0,
  // outside the numbered rows.
  if (columns == 0 || rows <= 0) return;
  if (columns == 1) {
    set_cell_size(table, 0, 0, column_widths.front(), row_height);
    return;
  }
  // Down the diagonal for the columns (and their rows), then the last
  // column for the rows below it.
  for (std::int32_t k = 1; k <= columns; ++k)
    set_cell_size(table, k, std::min(k, rows), column_widths[static_cast<std::size_t>(k - 1)],
                  row_height);
  // Three columns and five rows: the diagonal has set (1,1), (2,2) and (3,3), so (3,4) and (3,5)
  // remain. With five columns and two rows the diagonal stayed in row 2 from column 2 on, and
  // nothing is left here.
  for (std::int32_t row = columns + 1; row <= rows; ++row)
    set_cell_size(table, columns, row, column_widths.back(), row_height);
}

std::int32_t create_page_table(std::int32_t parent, const PageTable& t) {
  const auto columns = static_cast<std::int32_t>(t.column_widths.size());
  const auto create = t.text_table ? GMCREATETEXTARRAY : GMCREATEVALUEARRAY;
  const std::int32_t table =
      create(parent, t.x, t.y, t.width, t.height, columns, t.rows, t.heading_column_width,
             table_heading_row_height, cp1252(t.heads), cp1252(t.row_titles), cp1252(t.tooltip));
  set_table_cell_sizes(table, t.rows, t.column_widths);
  GMDEFINECALLBACK(table, table);
  GMDEFINESELECTCALLBACK(table, table + select_id_offset);
  if (t.change_callback) GMDEFINECHANGECALLBACK(table, table + change_id_offset);
  return table;
}
