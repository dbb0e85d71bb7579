#pragma once
// Looks of the rows of the input tables (rows in use and the next free row
// white, the rest grey) and the commands that insert and delete a row at
// the current cell, each recorded as one undo group.
#include <cstdint>
#include <span>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

// Rows and columns a row table can have.
inline constexpr std::int32_t max_grid_rows = 200;
inline constexpr std::int32_t max_grid_columns = 10;
// Text of a cell of a row table's text column.
inline constexpr std::size_t grid_text_length = 255;

// Cell looks: background, second colour and third attribute.
inline constexpr std::int32_t cell_colour_white = 0xFFFFFF;
inline constexpr std::int32_t cell_colour_grey = 0xEEEEEE;

// Kit colours of the grey widget look.
inline constexpr std::int32_t grey_look_background_colour = 151;
inline constexpr std::int32_t grey_look_text_colour = 150;

using DescriptionLines = Table<FixedText<name_length>, description_slots>;

// A cell of a table; 0 where there is none.
struct TableCell {
  std::int32_t column = 0;
  std::int32_t row = 0;
};

// The cell last chosen in a table, as the kit keeps it for each table (the
// cell last acted on may lie in another table); 0 where none was chosen.
TableCell chosen_table_cell(std::int32_t table);
// The cell the row commands and the row buttons of a table act on: the
// chosen one, 0 counting as 1, so that a button pressed before any cell
// of its table was chosen acts on the first row.
TableCell current_table_cell(std::int32_t table);

// A table handle of 0 or below is ignored; attributes are written only
// when they change.
void white_grid_cell(std::int32_t table, std::int32_t column, std::int32_t row);
void grey_grid_cell(std::int32_t table, std::int32_t column, std::int32_t row);
// Rows 1 to min(rows_used + 1, row_limit) white, the rest up to the limit
// grey; with single_row > 0 only that row white and only the row after
// min(rows_used + 1, row_limit) grey. Returns 1.
std::int32_t set_grid_rows_editable(std::int32_t table, std::int32_t row_limit, std::int32_t rows_used,
                                    std::int32_t columns, std::int32_t single_row);
void clear_grid_cell(std::int32_t table, std::int32_t column, std::int32_t row);
// Places a widget in a table cell (0 takes the cell's widget out); the
// attributes are written only when they change.
void set_cell_widget(std::int32_t table, std::int32_t column, std::int32_t row, std::int32_t widget);
void grey_widget_look(std::int32_t widget);
// Mode 1: status 2 for a toggle that is on, 1 for one that is off.
void set_toggle_status(std::int32_t toggle, std::int32_t mode);

// The box of an insert into a table whose row_limit rows are in use.
void show_full_table(std::int32_t row_limit);

// The row at the current cell is doubled (insert) or removed (delete).
// A negative table handle works on the same table without recording undo.
// toggles[r] is the yes/no toggle embedded in row r of the choice column.
// special_column: k > 0 the choice column, -k makes column k the text
// column, 0 neither. Both return 1.
std::int32_t insert_grid_row(std::int32_t table, std::int32_t row_limit, std::int32_t& row_count,
                             std::int32_t columns, std::span<const std::int32_t> toggles,
                             std::int32_t special_column);
std::int32_t delete_grid_row(std::int32_t table, std::int32_t row_limit, std::int32_t& row_count,
                             std::int32_t columns, std::span<const std::int32_t> toggles,
                             std::int32_t special_column);

// The general-description table (one column of 25 lines).
void insert_text_row(std::int32_t text_table, DescriptionLines& lines, std::int32_t line_length);
void delete_text_row(std::int32_t text_table, DescriptionLines& lines, std::int32_t line_length);
