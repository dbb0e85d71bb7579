/*
 * Shifts list entries up or down by one place to make or close a gap, once for the edit points and
 * once for the table-backed items of the task. An item moves as a row of floats: read from its
 * columns, then written to the neighbouring index in the data and in the table row. Positions
 * count from 1 and index 0 stays unused. Callers take a position from the selection first, then
 * change the item list and the edit points with the same position, so that both keep the same
 * order.
 */
#include "editor/list_edits.h"

#include <algorithm>

#include "common/grid_rows.h"
#include "common/index_check.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "editor/edit_points.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/recorded_writes.h"

namespace {

using std::int32_t;

constexpr int32_t max_edit_points = 1000;

template <class T>
T& at(std::span<T> cells, int32_t i) {
  // A negative index turns into a huge unsigned value here, so it lies past the size too.
  check_table_index(static_cast<std::size_t>(i), cells.size());
  return cells[static_cast<std::size_t>(i)];
}

ListItem item_values(const ItemList& l, int32_t i) {
  ListItem v{};
  for (int32_t c = 1; c <= l.columns; ++c) {
    const ListColumn& col = l.column[static_cast<std::size_t>(c)];
    // Whole numbers travel as floats, which hold them exactly up to 16777216.
    v[static_cast<std::size_t>(c)] = col.real.empty() ? static_cast<float>(at(col.whole, i)) : at(col.real, i);
  }
  return v;
}

// A kind's cell shows the text of its choice; no choice a single blank,
// and a code beyond the list leaves the text as it is.
void write_kind(const ItemList& l, int32_t c, int32_t i, int32_t code) {
  const int32_t combo = at(l.column[static_cast<std::size_t>(c)].combos, i);
  write_choice_recorded(combo, c, i, code);
  const ChoiceText text = choice_text(combo, code);
  if (code == 0)
    write_cell_text_recorded(l.table, c, i, " ");
  else if (!text.empty())
    write_cell_text_recorded(l.table, c, i, text.trimmed());
}

void set_item(const ItemList& l, int32_t i, const ListItem& v, bool write_row) {
  for (int32_t c = 1; c <= l.columns; ++c) {
    const ListColumn& col = l.column[static_cast<std::size_t>(c)];
    const float value = v[static_cast<std::size_t>(c)];
    if (!col.real.empty())
      at(col.real, i) = value;
    else
      at(col.whole, i) = truncate_to_int32(value);
    if (!write_row) continue;
    if (col.combos.empty())
      write_cell_recorded(l.table, c, i, value);
    else
      write_kind(l, c, i, truncate_to_int32(value));
  }
}

void change_count(const ItemList& l, int32_t by) {
  push_undo_entry(0, l.count_undo_kind, 0, l.count_undo_row, static_cast<float>(l.count), {});
  // The count is a reference, so this changes the task's own count although the list is const.
  l.count += by;
}

}  // namespace

void insert_edit_point(int32_t after, float x, float y) {
  EditPoints& e = edit_points;
  // In a full list point 1000 is overwritten, and the count stays at 1000.
  const int32_t last = std::min(e.edit_point_count, max_edit_points - 1);
  const int32_t s = std::clamp(after, 0, last);
  for (int32_t i = last; i > s; --i) {
    e.edit_point_x[i + 1] = e.edit_point_x[i];
    e.edit_point_y[i + 1] = e.edit_point_y[i];
  }
  e.edit_point_count = last + 1;
  e.selected_edit_point = s + 1;
  e.edit_point_x[s + 1] = x;
  e.edit_point_y[s + 1] = y;
}

void remove_edit_point(int32_t position) {
  EditPoints& e = edit_points;
  if (position < 1 || position > e.edit_point_count) return;
  for (int32_t i = position; i < e.edit_point_count; ++i) {
    e.edit_point_x[i] = e.edit_point_x[i + 1];
    e.edit_point_y[i] = e.edit_point_y[i + 1];
  }
  e.edit_point_count -= 1;
}

// With nothing selected this gives 0, and the new item becomes the first.
int32_t insert_position(int32_t positions) { return std::clamp(edit_points.selected_edit_point, 0, positions); }

int32_t delete_position(int32_t positions) {
  const int32_t s = edit_points.selected_edit_point;
  return s >= 1 && s <= positions ? s : 0;
}

bool refuse_full_list(int32_t count, int32_t limit) {
  if (count < limit) return false;
  show_full_table(limit);
  return true;
}

void insert_list_item(const ItemList& l, int32_t after, const ListItem& values, bool write_row) {
  // Runs from the end so that no item is overwritten before it is read: with 3 items and after =
  // 1, 3 goes to 4, then 2 to 3, and row 2 is free.
  for (int32_t i = l.count; i > after; --i) set_item(l, i + 1, item_values(l, i), true);
  change_count(l, 1);
  set_item(l, after + 1, values, write_row);
}

void delete_list_item(const ItemList& l, int32_t item) {
  for (int32_t i = item + 1; i <= l.count; ++i) set_item(l, i - 1, item_values(l, i), true);
  // The count must still be the old one here, as it names the vacated row.
  set_item(l, l.count, ListItem{}, true);
  change_count(l, -1);
}
