#pragma once
// The table conventions of the input pages.
#include <cstdint>
#include <vector>

// Heading row of the page tables, and the height of every row.
inline constexpr std::int32_t page_table_heading_height = 25;
inline constexpr std::int32_t page_table_row_height = 22;

// Gives column k of the table the width column_widths[k - 1] and every one
// of its rows the row height, through the attributes of cell (1, 1): the
// kit keeps a width per column and a height per row, so cell (k, k) sets
// both for column and row k, and the last column or row carries on where
// the other runs out; a single column takes all in one step.
void set_table_cell_sizes(std::int32_t table, const std::vector<std::int32_t>& column_widths,
                          std::int32_t rows);
