#include "editor/point_inserts.h"

#include <algorithm>

#include "common/undo_buffer.h"
#include "editor/list_edits.h"
#include "forms/cell_choice_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/undo_kinds.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// Rows of the point table: x, y, result kind, graphic kind, load step.
// The load step moves with its point like the other columns.
ItemList point_list() {
  TaskModel& t = task_model;
  const CellChoiceWidgets& c = cell_choice_widgets;
  ItemList l{t.point_count, max_points, evaluation_page_widgets.point_table, undo_kind_point_count, 0, 12, 5, {}};
  l.column[1].real = list_cells(t.point_x);
  l.column[2].real = list_cells(t.point_y);
  l.column[3] = {{}, list_cells(t.point_result_kind), list_cells(c.point_result_combos)};
  l.column[4] = {{}, list_cells(t.point_graphic_kind), list_cells(c.point_graphic_combos)};
  l.column[5].whole = list_cells(t.point_load_step);
  return l;
}

// Rows of a section table: coordinate, load step, value kind.
ItemList section_list(bool along_x) {
  TaskModel& t = task_model;
  const CellChoiceWidgets& c = cell_choice_widgets;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  ItemList l = along_x ? ItemList{t.section_x_count, max_sections, e.section_x_table, undo_kind_section_x_count, 0, 14, 3, {}}
                       : ItemList{t.section_y_count, max_sections, e.section_y_table, undo_kind_section_y_count, 0, 15, 3, {}};
  l.column[1].real = list_cells(along_x ? t.section_x_coord : t.section_y_coord);
  l.column[2].whole = list_cells(along_x ? t.section_x_load_step : t.section_y_load_step);
  l.column[3] = {{}, list_cells(along_x ? t.section_x_value_kind : t.section_y_value_kind),
                 list_cells(along_x ? c.section_x_kind_combos : c.section_y_kind_combos)};
  return l;
}

constexpr float first_kind = 1.0f;

float last_load_step() { return static_cast<float>(task_model.load_step_count); }
// A section of step 0 would end its table's list when the page is read,
// and the sections after it would be lost: before any step, step 1.
float section_load_step() { return std::max(last_load_step(), 1.0f); }

int32_t section_positions() { return task_model.section_x_count + task_model.section_y_count; }

}  // namespace

bool insert_calc_point(float x, float y) {
  const ItemList l = point_list();
  if (refuse_full_list(l.count, l.limit)) return false;
  const int32_t s = insert_position(l.count);
  begin_undo_group();
  insert_list_item(l, s, {0.0f, x, y, first_kind, first_kind, last_load_step()}, true);
  insert_edit_point(s, x, y);
  end_undo_group();
  return true;
}

void delete_calc_point() {
  const ItemList l = point_list();
  const int32_t s = delete_position(l.count);
  if (s == 0) return;
  begin_undo_group();
  delete_list_item(l, s);
  remove_edit_point(s);
  end_undo_group();
}

// Positions up to section_x_count are the sections parallel to x (given by
// their y), the rest those parallel to y (given by their x).
bool insert_section(float x, float y) {
  const int32_t x_count = task_model.section_x_count;
  const int32_t s = insert_position(section_positions());
  const bool along_x = s <= x_count;
  const ItemList l = section_list(along_x);
  if (refuse_full_list(l.count, l.limit)) return false;
  begin_undo_group();
  insert_list_item(l, along_x ? s : s - x_count, {0.0f, along_x ? y : x, section_load_step(), first_kind}, true);
  insert_edit_point(s, x, y);
  end_undo_group();
  return true;
}

void delete_section() {
  const int32_t x_count = task_model.section_x_count;
  const int32_t s = delete_position(section_positions());
  if (s == 0) return;
  const bool along_x = s <= x_count;
  const ItemList l = section_list(along_x);
  begin_undo_group();
  delete_list_item(l, along_x ? s : s - x_count);
  remove_edit_point(s);
  // The rows after the shorter list turn grey.
  int32_t mode = l.cell_mode;
  refresh_table_cell_states(mode);
  end_undo_group();
}
