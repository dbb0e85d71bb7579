#include "shell/pages/page_tables.h"

#include <algorithm>

#include "kit/gui/gui_kit.h"

void set_table_cell_sizes(std::int32_t table, const std::vector<std::int32_t>& column_widths,
                          std::int32_t rows) {
  const auto columns = static_cast<std::int32_t>(column_widths.size());
  if (columns == 0 || rows <= 0) return;
  CellAttribs attribs;
  GMENQCELLATTRIBS(table, 1, 1, attribs);
  attribs.height = page_table_row_height;
  if (columns == 1) {
    attribs.width = column_widths[0];
    GMSETCELLATTRIBS(table, 0, 0, attribs);
    return;
  }
  for (std::int32_t k = 1; k <= std::max(columns, rows); ++k) {
    const std::int32_t column = std::min(k, columns);
    attribs.width = column_widths[static_cast<std::size_t>(column - 1)];
    GMSETCELLATTRIBS(table, column, std::min(k, rows), attribs);
  }
}
