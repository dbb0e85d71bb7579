#include "input/transfer/area_tables.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/fortran_format.h"
#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/cell_choice_widgets.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/load_step_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/level_cells.h"
#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// Rows of each load-area table: the input areas.
constexpr int32_t area_rows = max_rect_input;
// Room for the row titles of a column value table: the fill, then one
// title per layer row.
constexpr std::size_t row_labels_length = 1024;

void refresh_cells(int32_t mode) { refresh_table_cell_states(mode); }

void update_step_pages() {
  int32_t mode = 2;
  update_input_widget_states(mode);
}

// The unloading cell of an area carries its toggle on every step page while
// the area exists; the rows after the last area carry none.
void place_unload_toggles(const LoadStepPageWidgets::Pages& tables,
                          const Table2<int32_t, step_slots, rect_input_slots>& toggles, int32_t count) {
  for (int32_t s = 1; s <= max_load_steps; ++s)
    for (int32_t i = 1; i <= area_rows; ++i) set_cell_widget(tables[s], 1, i, i <= count ? toggles[s][i] : 0);
}

void derive_corner_3(int32_t i) {
  TaskModel& t = task_model;
  t.rect_corner_x[3][i] = t.rect_corner_x[4][i] - t.rect_corner_x[1][i] + t.rect_corner_x[2][i];
  t.rect_corner_y[3][i] = t.rect_corner_y[4][i] - t.rect_corner_y[1][i] + t.rect_corner_y[2][i];
}

// A moved corner of an area with plastic columns changes its share of edge
// columns; the new share is offered in the improvement dialog while that
// dialog shows this area. The write records nothing: undone as a widget
// entry, the old share would go to whatever area the dialog shows by then;
// the dialog's next read records it as the area's own item. The share is
// taken over every area that existed before this read, not only those read
// so far.
void offer_edge_share(int32_t i, int32_t known_count) {
  TaskModel& t = task_model;
  derive_corner_3(i);
  const int32_t counted = t.rect_area_count;
  t.rect_area_count = std::max(known_count, i);
  float share = 0.0f;
  int32_t kind = 1;
  compute_edge_column_share(kind, i, share);
  const bool dialog_shows_it = improvement_dialog_shows(i);
  t.rect_area_count = counted;
  if (dialog_shows_it) {
    GMSETVALUESETTING_REAL(rect_improvement_dialog_widgets.edge_share_entry, share);
    GMDRAWWIDGET(rect_improvement_dialog_widgets.edge_share_entry);
  }
}

// Columns 1 to 6 of a rectangle row: x and y of corners 1, 2 and 4.
void read_rect_corners(int32_t table, int32_t i, int32_t known_count) {
  TaskModel& t = task_model;
  constexpr int32_t corners[] = {1, 2, 4};
  for (int32_t k = 0; k < 3; ++k) {
    const auto corner = static_cast<std::size_t>(corners[k]);
    for (int32_t axis = 0; axis < 2; ++axis) {
      float& stored = axis == 0 ? t.rect_corner_x[corner][i] : t.rect_corner_y[corner][i];
      float read = stored;
      read_real_cell_tracked(table, 2 * k + axis + 1, i, read, record_changes);
      const bool moved = read != stored;
      stored = read;
      if (moved && t.rect_column_kind[i] == 2) offer_edge_share(i, known_count);
    }
  }
}

bool at_origin(float x, float y) { return x == 0.0f && y == 0.0f; }

// A row that holds no area keeps nothing of one in the data: the rows
// after it move up when an area is deleted, and an undo of an insert frees
// a row again, which would otherwise keep the level and divisions of an
// area no longer there.
bool free_row(float& level, int32_t& divisions_1, int32_t& divisions_2) {
  level = 0.0f;
  divisions_1 = 0;
  divisions_2 = 0;
  return false;
}

// The level and the two grid divisions of an area, in this column and the
// two after it.
void read_level_and_divisions(int32_t table, int32_t column, int32_t i, float& level, int32_t& divisions_1,
                              int32_t& divisions_2) {
  read_level_cell(table, column, i, level);
  read_int_cell_tracked(table, column + 1, i, divisions_1, record_changes);
  read_int_cell_tracked(table, column + 2, i, divisions_2, record_changes);
}

// What tells the two load-area tables apart: the table, the cell-state
// modes of its rows, of its tables on the step pages and of its division
// columns, and its unloading cells on the step pages.
struct AreaTableKind {
  int32_t table;
  int32_t rows_mode, steps_mode, divisions_mode;
  const LoadStepPageWidgets::Pages& unload_tables;
  const Table2<int32_t, step_slots, rect_input_slots>& toggles;
};

// Reads the rows of a load-area table from the top, as one undo group, up
// to the first that holds no area: read_row(i, count before the read) reads
// row i and tells whether it holds one. Of the row after the last area it
// reads only the cells that tell so: its empty level cell would read as a
// change wherever levels are shown as elevations.
template <typename ReadRow>
void read_area_rows(int32_t& count, const AreaTableKind& kind, ReadRow read_row) {
  begin_undo_group();
  const int32_t before = count;
  count = 0;
  for (int32_t i = 1; i <= area_rows && read_row(i, before); ++i) count = i;
  update_step_pages();
  if (count != before) {
    program_state.selected_item = std::min(count + 1, area_rows);
    refresh_cells(kind.rows_mode);
    refresh_cells(kind.steps_mode);
  }
  refresh_cells(kind.divisions_mode);
  place_unload_toggles(kind.unload_tables, kind.toggles, count);
  end_undo_group();
  report_refused_input();
}

}  // namespace

void read_mesh_table() {
  TaskModel& t = task_model;
  const int32_t table = mesh_page_widgets.triangle_table;
  const int32_t before = t.triangle_count;
  t.triangle_count = 0;
  for (int32_t r = 1; r <= max_triangles; ++r) {
    read_int_cell_tracked(table, 1, r, t.triangle_profile_1[r], record_changes);
    read_int_cell_tracked(table, 2, r, t.triangle_profile_2[r], record_changes);
    read_int_cell_tracked(table, 3, r, t.triangle_profile_3[r], record_changes);
    if (t.triangle_profile_1[r] == 0 && t.triangle_profile_2[r] == 0 && t.triangle_profile_3[r] == 0) break;
    t.triangle_count = r;
  }
  if (t.triangle_count != before) {
    program_state.selected_item = std::min(t.triangle_count + 1, max_triangles);
    refresh_cells(8);
  }
  report_refused_input();
}

void read_rect_area_table() {
  TaskModel& t = task_model;
  const AreaTableKind kind{load_areas_page_widgets.rect_area_table, 9, 3, 17,
                           load_step_page_widgets.rect_unload_table, cell_choice_widgets.rect_unload_toggles};
  read_area_rows(t.rect_area_count, kind, [&](int32_t i, int32_t known_count) {
    read_rect_corners(kind.table, i, known_count);
    derive_corner_3(i);
    // An area is given by corners 1, 2 and 4; corner 3 may well lie at the
    // origin.
    if (at_origin(t.rect_corner_x[1][i], t.rect_corner_y[1][i]) &&
        at_origin(t.rect_corner_x[2][i], t.rect_corner_y[2][i]) &&
        at_origin(t.rect_corner_x[4][i], t.rect_corner_y[4][i]))
      return free_row(t.rect_level[i], t.rect_divisions_12[i], t.rect_divisions_14[i]);
    read_level_and_divisions(kind.table, 7, i, t.rect_level[i], t.rect_divisions_12[i], t.rect_divisions_14[i]);
    return true;
  });
}

void read_circ_area_table() {
  TaskModel& t = task_model;
  const AreaTableKind kind{load_areas_page_widgets.circ_area_table, 10, 4, 18,
                           load_step_page_widgets.circ_unload_table, cell_choice_widgets.circ_unload_toggles};
  read_area_rows(t.circ_area_count, kind, [&](int32_t i, int32_t) {
    read_real_cell_tracked(kind.table, 1, i, t.circ_center_x[i], record_changes);
    read_real_cell_tracked(kind.table, 2, i, t.circ_center_y[i], record_changes);
    read_real_cell_tracked(kind.table, 3, i, t.circ_radius[i], record_changes);
    // A circle centred at the origin is an area as long as it has a radius.
    if (at_origin(t.circ_center_x[i], t.circ_center_y[i]) && t.circ_radius[i] == 0.0f)
      return free_row(t.circ_level[i], t.circ_divisions_radial[i], t.circ_divisions_around[i]);
    read_level_and_divisions(kind.table, 4, i, t.circ_level[i], t.circ_divisions_radial[i],
                             t.circ_divisions_around[i]);
    return true;
  });
}

void set_improvement_row_labels() {
  const TaskModel& t = task_model;
  const std::string fill = cp1252("Schüttung");
  // Twenty names of 80 characters would not fit: each is cut so that the
  // fill and twenty labels always do.
  const std::size_t label_room = (row_labels_length - fill.size() - max_layers) / max_layers;
  std::string labels = fill;
  for (int32_t k = 1; k <= max_layers; ++k) {
    labels += '|';
    if (k <= t.layer_count) {
      const auto name = t.layer_name[static_cast<std::size_t>(k)].trimmed();
      labels += name.substr(0, std::min(name.size(), label_room));
    } else {
      labels += format_integer(k, 2);
    }
  }
  GMSETWIDGETPROP(rect_improvement_dialog_widgets.column_value_table, labels);
  GMSETWIDGETPROP(circ_improvement_dialog_widgets.column_value_table, labels);
}
