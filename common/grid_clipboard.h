#pragma once
// The program's own clipboard for copy, cut, paste and delete in the
// tables, text entries and value entries of the input pages. Every
// operation works on the widget last acted on (active_widget, active_row,
// active_col of ProgramState, set by get_action_state).
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

inline constexpr std::int32_t clipboard_cell_count = 200;
inline constexpr std::size_t clipboard_text_length = 80;
// A paste into a table is refused beyond this many columns or rows.
inline constexpr std::int32_t max_paste_extent = 100;

struct GridClipboard {
  // 1..200, row by row of the block copied; emptied with the task defaults
  Table<FixedText<clipboard_text_length>, clipboard_cell_count + 1> clipboard_cells;
  float clipboard_value;  // number of a copied value entry
};

inline GridClipboard grid_clipboard;

// The three arguments are not used.
void get_action_state(std::int32_t& unused_1, std::int32_t& unused_2, std::int32_t& unused_3);
// Sizes are left unchanged when nothing was copied. A block of more than
// 200 cells is cut to the whole rows (and at most 200 columns) that fit,
// and the size returned is that of the part copied.
void copy_selection(std::int32_t& columns, std::int32_t& rows);
void copy_selected_cells(std::int32_t& first_column, std::int32_t& first_row, std::int32_t& columns,
                         std::int32_t& rows);
// Pastes the clipboard at the active cell; of a block larger than the
// clipboard only the part that it holds is written.
void paste_selection(std::int32_t columns, std::int32_t rows);
void cut_selection(std::int32_t& columns, std::int32_t& rows);
void clear_selected_cells();
void clear_cell_range(std::int32_t first_column, std::int32_t first_row, std::int32_t columns,
                      std::int32_t rows);
// The active table's selection (all 0 for any other widget).
void get_selected_range(std::int32_t& first_column, std::int32_t& first_row, std::int32_t& columns,
                        std::int32_t& rows);
// The Tab key: the cell last acted on is asked for and left as it is.
void track_active_cell();
// No widget is the one last acted on (its task gave way to another).
void forget_active_cell();
