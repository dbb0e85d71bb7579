// Picture 5: a new load area is a copy of the selected one at the pointer,
// right after it; a delete removes the selected area. Both go through the
// area tables' own row insert and delete, so that loads, unloading flags,
// soil improvement and the isoline lists move with their areas.
#include <algorithm>
#include <cstdint>

#include "common/fixed_text.h"
#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "editor/list_edits.h"
#include "editor/point_inserts.h"
#include "input/pages/load_area_rows.h"
#include "input/pages/page_frame.h"
#include "input/transfer/area_lists.h"
#include "input/transfer/area_tables.h"
#include "input/transfer/level_cells.h"
#include "input/transfer/load_steps.h"
#include "input/transfer/recorded_writes.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t rect_kind = 1;
constexpr int32_t circ_kind = 2;

// An area of either kind by its number in its own table.
struct AreaRef {
  int32_t kind;
  int32_t number;
};

// Edit point s of picture 5: the rectangles' corners 1 come first, then the
// circles' centres; position 0 and every position up to the last rectangle
// name a rectangle.
AreaRef area_at(int32_t s) {
  const int32_t rects = task_model.rect_area_count;
  return s <= rects ? AreaRef{rect_kind, s} : AreaRef{circ_kind, s - rects};
}

int32_t area_count(int32_t kind) {
  return kind == rect_kind ? task_model.rect_area_count : task_model.circ_area_count;
}

// The cells of a table row of an area; the level cell shows `depth`.
struct AreaRow {
  int32_t kind;
  int32_t columns;
  int32_t level_column;
  float depth;
  Table<float, 10> cells;  // 1..columns
};

// Area `a` of the kind moved so that corner 1, resp. the centre, lies at
// (x, y).
AreaRow moved_copy(AreaRef a, float x, float y) {
  const TaskModel& t = task_model;
  const auto i = static_cast<std::size_t>(a.number);
  if (a.kind == circ_kind)
    return {circ_kind, 6, 4, t.circ_level[i],
            {0.0f, x, y, t.circ_radius[i], 0.0f, static_cast<float>(t.circ_divisions_radial[i]),
             static_cast<float>(t.circ_divisions_around[i])}};
  const auto dx = [&](std::size_t c) { return x + (t.rect_corner_x[c][i] - t.rect_corner_x[1][i]); };
  const auto dy = [&](std::size_t c) { return y + (t.rect_corner_y[c][i] - t.rect_corner_y[1][i]); };
  return {rect_kind, 9, 7, t.rect_level[i],
          {0.0f, x, y, dx(2), dy(2), dx(4), dy(4), 0.0f, static_cast<float>(t.rect_divisions_12[i]),
           static_cast<float>(t.rect_divisions_14[i])}};
}

// The first area of a task without any: a square of 1 m along the axes
// from (x, y), level 0, four divisions each way.
AreaRow first_area(float x, float y) {
  return {rect_kind, 9, 7, 0.0f, {0.0f, x, y, x + 1.0f, y, x, y + 1.0f, 0.0f, 4.0f, 4.0f}};
}

int32_t area_table(int32_t kind) {
  const LoadAreasPageWidgets& w = load_areas_page_widgets;
  return kind == rect_kind ? w.rect_area_table : w.circ_area_table;
}

// Fills the empty row `row` with the area, as recorded writes, and reads
// the table back into the data unrecorded; the area's rows of the step
// pages are emptied and read back.
void fill_area_row(const AreaRow& area, int32_t row) {
  const int32_t table = area_table(area.kind);
  for (int32_t c = 1; c <= area.columns; ++c) {
    if (c == area.level_column)
      write_level_cell_recorded(table, c, row, area.depth);
    else
      write_cell_recorded(table, c, row, area.cells[static_cast<std::size_t>(c)]);
  }
  // The stored depth is the copied one: the reader keeps it for a cell that
  // shows it, instead of converting the shown elevation back.
  TaskModel& t = task_model;
  if (area.kind == rect_kind)
    t.rect_level[static_cast<std::size_t>(row)] = area.depth;
  else
    t.circ_level[static_cast<std::size_t>(row)] = area.depth;
  reread_without_undo(area.kind == rect_kind ? read_rect_area_table : read_circ_area_table);
  // The copy takes the shape, not the loads: like an area the page inserts
  // it starts unloaded in every step, and never carries the loads its slot
  // held for another area.
  for (int32_t s = 1; s <= max_load_steps; ++s) show_area_step_row_recorded(area.kind, row, s, false);
  int32_t loads = area.kind == rect_kind ? 2 : 3;
  int32_t unloading = area.kind == rect_kind ? 4 : 5;
  reread_without_undo([&] {
    read_load_steps(loads);
    read_load_steps(unloading);
  });
}

// The first area of a kind: an empty list of the kind, shown as the list of
// every area ("A") while there was none, now names no area; each list's
// cell shows its list again.
void show_isoline_lists(int32_t kind) {
  for (int32_t i = 1; i <= std::clamp(task_model.isoline_count, 0, max_isolines); ++i)
    write_cell_text_recorded(evaluation_page_widgets.isoline_table, kind, i, isoline_list_text(kind, i).trimmed());
}

}  // namespace

bool insert_load_area(float x, float y) {
  const int32_t s = insert_position(edit_points.edit_point_count);
  const AreaRef picked = area_at(s);
  const int32_t count = area_count(picked.kind);
  // With nothing selected the copy is of rectangle 1, which goes in before
  // it; a task without areas gets a first one of its own.
  const bool first = count == 0;
  const AreaRow area = first ? first_area(x, y) : moved_copy({picked.kind, std::max(picked.number, 1)}, x, y);
  const int32_t row = picked.number + 1;
  // The editor leaves the item selected in the pages as it stood; the
  // tables' row routines select the row to fill next.
  const int32_t kept_item = program_state.selected_item;

  const int32_t entries = undo_buffer.undo_count;
  // A full table: the row routine tells the user and changes nothing.
  if (!first) insert_load_area_row(picked.kind, row);
  if (count >= max_rect_input) {
    program_state.selected_item = kept_item;
    return false;
  }
  // Entries recorded after a group are taken back with it: the new area's
  // cells join the row insert's group, so that one undo takes the whole
  // insert back. When that group recorded nothing, they form their own.
  const bool own_group = undo_buffer.undo_count == entries;
  if (own_group) begin_undo_group();
  fill_area_row(area, row);
  if (first) show_isoline_lists(area.kind);
  if (own_group) end_undo_group();
  program_state.selected_item = kept_item;
  insert_edit_point(s, x, y);
  return true;
}

void delete_load_area() {
  const int32_t s = delete_position(edit_points.edit_point_count);
  if (s == 0) return;
  const AreaRef picked = area_at(s);
  const int32_t kept_item = program_state.selected_item;
  delete_load_area_row(picked.kind, picked.number);
  program_state.selected_item = kept_item;
  remove_edit_point(s);
}
