#include "input/transfer/coordinate_shift.h"

#include "common/undo_buffer.h"
#include "forms/profile_page_widgets.h"
#include "input/pages/lists_page_handler.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/overview_tables.h"
#include "input/transfer/recorded_writes.h"
#include "numerics/ground_model.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// Adds the offset to a value and shows it in a table cell.
void shift_cell(float& value, float offset, int32_t table, int32_t column, int32_t row) {
  value += offset;
  write_cell_recorded(table, column, row, value);
}

// Adds the offset to a depth and shows the level in a table cell.
void shift_level_cell(float& depth, float offset, int32_t table, int32_t column, int32_t row) {
  depth += offset;
  write_cell_recorded(table, column, row, convert_z_to_display(depth));
}

void shift_profiles(float dx, float dy, float dz) {
  TaskModel& t = task_model;
  const ProfilePageWidgets& w = profile_page_widgets;
  for (int32_t p = 1; p <= t.profile_count; ++p) {
    const int32_t table = w.level_table[p];
    for (const int32_t row : {level_table_row(0), gw_before_row, gw_after_row})
      shift_level_cell(profile_row_depth(p, row), dz, table, 1, row);
    for (int32_t k = 1; k <= t.layer_count; ++k)
      shift_level_cell(t.profile_level[p][k], dz, table, 1, level_table_row(k));
    t.profile_x[p] += dx;
    write_value_recorded(w.profile_x_entry[p], t.profile_x[p]);
    t.profile_y[p] += dy;
    write_value_recorded(w.profile_y_entry[p], t.profile_y[p]);
  }
}

// Corner 3 has no column: it moves with the others all the same.
void shift_rect_areas(float dx, float dy, float dz) {
  TaskModel& t = task_model;
  const int32_t table = load_areas_page_widgets.rect_area_table;
  for (int32_t a = 1; a <= t.rect_area_count; ++a) {
    for (int32_t c = 1; c <= rect_corner_count; ++c) {
      t.rect_corner_x[c][a] += dx;
      t.rect_corner_y[c][a] += dy;
    }
    int32_t column = 1;
    for (const int32_t c : {1, 2, 4}) {
      write_cell_recorded(table, column++, a, t.rect_corner_x[c][a]);
      write_cell_recorded(table, column++, a, t.rect_corner_y[c][a]);
    }
    shift_level_cell(t.rect_level[a], dz, table, 7, a);
  }
}

void shift_circ_areas(float dx, float dy, float dz) {
  TaskModel& t = task_model;
  const int32_t table = load_areas_page_widgets.circ_area_table;
  for (int32_t a = 1; a <= t.circ_area_count; ++a) {
    shift_cell(t.circ_center_x[a], dx, table, 1, a);
    shift_cell(t.circ_center_y[a], dy, table, 2, a);
    shift_level_cell(t.circ_level[a], dz, table, 4, a);
  }
}

void shift_evaluation(float dx, float dy) {
  TaskModel& t = task_model;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  for (int32_t i = 1; i <= t.point_count; ++i) {
    shift_cell(t.point_x[i], dx, e.point_table, 1, i);
    shift_cell(t.point_y[i], dy, e.point_table, 2, i);
  }
  // A section parallel to x lies at a y, one parallel to y at an x.
  for (int32_t i = 1; i <= t.section_x_count; ++i) shift_cell(t.section_x_coord[i], dy, e.section_x_table, 1, i);
  for (int32_t i = 1; i <= t.section_y_count; ++i) shift_cell(t.section_y_coord[i], dx, e.section_y_table, 1, i);
}

}  // namespace

void shift_coordinates(float& dx, float& dy, float& dz) {
  begin_undo_group();
  shift_profiles(dx, dy, dz);
  shift_rect_areas(dx, dy, dz);
  shift_circ_areas(dx, dy, dz);
  shift_evaluation(dx, dy);
  // The profile overview of page "Listen" shows the moved profiles too: an
  // edit there would otherwise take a profile back to where it was.
  int32_t profile_overview = 2;
  fill_overview_tables(profile_overview);
  int32_t no_widget = 0;
  int32_t refresh = 9;
  handle_lists_tab(no_widget, refresh);
  // Whatever the page handler leaves open, the shift is one group.
  end_undo_group();
}
