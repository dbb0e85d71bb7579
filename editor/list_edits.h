#pragma once
// What the editor's inserts and deletes share: the edit points following
// the data, and a list of items shown one a row in an input table (curve
// points, calculation points, sections), moved row by row with recorded
// writes.
#include <array>
#include <cstdint>
#include <span>

#include "task/task_data/limits.h"

// The edit points after `after` move one place up, (x, y) becomes point
// after + 1 and the selected one.
void insert_edit_point(std::int32_t after, float x, float y);
// Edit point `position` leaves the list; the selection stays.
void remove_edit_point(std::int32_t position);
// The selected edit point as the position an insert goes after; a
// selection past the last of `positions` inserts after the last.
std::int32_t insert_position(std::int32_t positions);
// The selected edit point when it is one of `positions`, else 0.
std::int32_t delete_position(std::int32_t positions);

// At `limit` items the table has no row left: "Eingabefehler" as the
// table's own insert says it, and true.
bool refuse_full_list(std::int32_t count, std::int32_t limit);

// One column of the table: the task field it shows, indexed by the item;
// a kind also has the choice list embedded in each row's cell.
struct ListColumn {
  std::span<float> real{};
  std::span<std::int32_t> whole{};  // whole numbers are shown as reals
  std::span<const std::int32_t> combos{};
};

// The cells of a task table as a column's field.
template <class T, std::size_t N>
std::span<T> list_cells(Table<T, N>& table) {
  return {table.data(), table.size()};
}
template <class T, std::size_t N>
std::span<const T> list_cells(const Table<T, N>& table) {
  return {table.data(), table.size()};
}

inline constexpr std::int32_t most_list_columns = 5;
// An item's values in column order, [1..columns].
using ListItem = std::array<float, most_list_columns + 1>;

struct ItemList {
  std::int32_t& count;
  std::int32_t limit;
  std::int32_t table;
  std::int32_t count_undo_kind;
  std::int32_t count_undo_row;  // the layer of a curve branch, else 0
  std::int32_t cell_mode;       // of refresh_table_cell_states for the table's rows (a section delete)
  std::int32_t columns;
  std::array<ListColumn, most_list_columns + 1> column;
};

// The items after `after` move one place up; the new item after + 1 gets
// `values` in the data, and in its row when write_row (else the caller
// writes it). The count's undo entry is pushed before it changes. The
// caller checks the limit and opens the undo group.
void insert_list_item(const ItemList& list, std::int32_t after, const ListItem& values, bool write_row);
// Item `item` leaves the list: the later items move down, the vacated
// last row shows 0 and kinds without a choice.
void delete_list_item(const ItemList& list, std::int32_t item);
