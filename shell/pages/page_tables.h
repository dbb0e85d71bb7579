#pragma once
// The tables of the input pages: numbered rows in a heading column, the
// column heads in a heading row, every column its own width and every row
// the same height.
#include <cstdint>
#include <string_view>
#include <vector>

// Pixels.
inline constexpr std::int32_t table_heading_row_height = 25;
inline constexpr std::int32_t table_row_height = 22;

// Gives column k of the table the width column_widths[k - 1] and rows 1 to
// rows the height row_height, through the cell attributes, and leaves the
// other attributes of the cells as they are. The kit keeps one width per
// column and one height per row, so one cell of each column and of each
// further row is enough. A table of one column takes both in one step
// through cell (0, 0), which gives every cell the record of cell (1, 1):
// the tables get their sizes right after creation, while all cells are
// alike.
void set_table_cell_sizes(std::int32_t table, std::int32_t rows,
                          const std::vector<std::int32_t>& column_widths,
                          std::int32_t row_height = table_row_height);

struct PageTableColumn {
  std::string_view head;  // UTF-8
  std::int32_t width;
};

// A value table of the input pages in the panel, with the given columns,
// rows numbered from 1 in a heading column of heading_column_width pixels,
// the cell sizes set, and its activate, select and change callbacks (the
// handle, + select_id_offset, + change_id_offset). Tooltip in UTF-8.
std::int32_t create_page_table(std::int32_t panel, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height, std::int32_t rows,
                               std::int32_t heading_column_width,
                               const std::vector<PageTableColumn>& columns,
                               std::string_view tooltip);
