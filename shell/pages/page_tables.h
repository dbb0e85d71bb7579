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

struct PageTable {
  std::int32_t x, y, width, height;
  std::int32_t heading_column_width;
  std::string_view heads;  // joined by "|", UTF-8
  std::vector<std::int32_t> column_widths;
  std::int32_t rows;
  std::string_view row_titles = "*";  // numbered rows
  std::string_view tooltip = {};      // UTF-8
  bool text_table = false;
  bool change_callback = true;
};

// The table in the panel with its column widths and row heights, then its
// activate, select and (unless said otherwise) change callbacks: the
// handle, + select_id_offset, + change_id_offset.
std::int32_t create_page_table(std::int32_t parent, const PageTable& table);
