#include "editor/point_edit.h"

#include <algorithm>
#include <cstdlib>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_pointer.h"
#include "editor/edit_points.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/point_inserts.h"
#include "forms/profile_page_widgets.h"
#include "input/pages/improvement_widget_states.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/overview_tables.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "numerics/ground_model.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// A point given by two columns of a table row: the data and the row's
// columns 1 and 2.
void write_pair(int32_t table, int32_t row, const EditPosition& p, float& x, float& y) {
  x = p.x;
  y = p.y;
  write_cell_recorded(table, 1, row, p.x);
  write_cell_recorded(table, 2, row, p.y);
}

// A level (a depth) and its cell, which shows the level in the task's
// convention.
void write_level(int32_t table, int32_t row, float depth, float& stored) {
  stored = depth;
  write_cell_recorded(table, 1, row, convert_z_to_display(depth));
}

void apply_curve_point(int32_t s, const EditPosition& p) {
  const CurvePoint point = curve_point(s);
  if (point.sigma != nullptr) write_pair(point.table, point.row, p, *point.sigma, *point.strain);
}

void apply_profile(int32_t s, const EditPosition& p) {
  TaskModel& t = task_model;
  const ProfilePageWidgets& w = profile_page_widgets;
  t.profile_x[s] = p.x;
  t.profile_y[s] = p.y;
  write_value_recorded(w.profile_x_entry[s], p.x);
  write_value_recorded(w.profile_y_entry[s], p.y);
}

void apply_profile_level(int32_t s, const EditPosition& p) {
  const ProfileLevel level = profile_level_point(s);
  if (level.depth != nullptr) write_level(level.table, level.row, -p.y, *level.depth);
}

// A rectangle moves by its corner 1 and keeps its shape; corner 3 has no
// column of its own.
void apply_load_area(int32_t s, const EditPosition& p) {
  TaskModel& t = task_model;
  const LoadAreasPageWidgets& w = load_areas_page_widgets;
  if (s > t.rect_area_count) {
    const int32_t m = s - t.rect_area_count;
    write_pair(w.circ_area_table, m, p, t.circ_center_x[m], t.circ_center_y[m]);
    return;
  }
  const float dx = p.x - t.rect_corner_x[1][s];
  const float dy = p.y - t.rect_corner_y[1][s];
  for (int32_t c = 1; c <= rect_corner_count; ++c) {
    t.rect_corner_x[c][s] += dx;
    t.rect_corner_y[c][s] += dy;
  }
  t.rect_corner_x[1][s] = p.x;
  t.rect_corner_y[1][s] = p.y;
  int32_t column = 1;
  for (const int32_t c : {1, 2, 4}) {
    write_cell_recorded(w.rect_area_table, column++, s, t.rect_corner_x[c][s]);
    write_cell_recorded(w.rect_area_table, column++, s, t.rect_corner_y[c][s]);
  }
}

void apply_calc_point(int32_t s, const EditPosition& p) {
  TaskModel& t = task_model;
  write_pair(evaluation_page_widgets.point_table, s, p, t.point_x[s], t.point_y[s]);
}

// Sections parallel to x are given by their y, those parallel to y (after
// them in the list) by their x.
void apply_section(int32_t s, const EditPosition& p) {
  TaskModel& t = task_model;
  const EvaluationPageWidgets& w = evaluation_page_widgets;
  if (s > t.section_x_count) {
    const int32_t j = s - t.section_x_count;
    t.section_y_coord[j] = p.x;
    write_cell_recorded(w.section_y_table, 1, j, p.x);
  } else {
    t.section_x_coord[s] = p.y;
    write_cell_recorded(w.section_x_table, 1, s, p.y);
  }
}

// One soil-improvement level of an area, with its own undo kind for either
// kind of area and its entry in the area's dialog.
struct ImprovementLevel {
  float* depth = nullptr;
  int32_t rect_kind = 0;
  int32_t circ_kind = 0;
  int32_t entry = 0;
};

// Positions as the edit points list them: the fill's top and bottom when
// there is a fill, then the columns' head and foot.
ImprovementLevel improvement_level(int32_t area, int32_t s) {
  const AreaImprovement m = area_improvement(area);
  if (m.improved != 2) return {};
  const ImprovementDialogView v = improvement_dialog_view(area);
  int32_t columns_from = 1;
  if (m.fill_present == 1) {
    columns_from = 3;
    if (s == 1) return {&m.fill_top, undo_kind_rect_fill_top, undo_kind_circ_fill_top, v.head.fill_top_entry};
    if (s == 2)
      return {&m.fill_bottom, undo_kind_rect_fill_bottom, undo_kind_circ_fill_bottom, v.head.fill_bottom_entry};
  }
  if (m.column_count > 0) {
    if (s == columns_from)
      return {&m.column_top, undo_kind_rect_column_top, undo_kind_circ_column_top, v.column_top_entry};
    if (s == columns_from + 1)
      return {&m.column_bottom, undo_kind_rect_column_bottom, undo_kind_circ_column_bottom, v.column_bottom_entry};
  }
  return {};
}

// The level is recorded as the item of its own area, so that an undo
// restores that area whatever the dialog shows by then; the dialog's entry
// follows only while it shows this area.
void apply_improvement_level(int32_t s, const EditPosition& p) {
  const int32_t area = program_state.selected_item;
  if (!is_improvement_area(area)) return;
  const ImprovementLevel level = improvement_level(area, s);
  const float depth = -p.y;
  if (level.depth == nullptr || *level.depth == depth) return;
  push_undo_entry(0, area > 0 ? level.rect_kind : level.circ_kind, 0, std::abs(area), *level.depth, {});
  *level.depth = depth;
  if (improvement_dialog_shows(area)) {
    GMSETVALUESETTING_REAL(level.entry, static_cast<double>(convert_z_to_display(depth)));
    GMDRAWWIDGET(level.entry);
  }
}

void apply_to_picture(int32_t s, const EditPosition& p) {
  switch (program_state.picture_id) {
    case 1: apply_curve_point(s, p); break;
    case 2: apply_profile(s, p); break;
    case 3: apply_profile_level(s, p); break;
    case 5: apply_load_area(s, p); break;
    case 6: apply_calc_point(s, p); break;
    case 7: apply_section(s, p); break;
    case 10: apply_improvement_level(s, p); break;
    default: break;
  }
}

// The insert of the picture; false when it refused. Pictures without an
// insert of their own take the position like a move.
bool insert_on_picture(const EditPosition& p) {
  switch (program_state.picture_id) {
    case 1: return insert_curve_point(p.x, p.y);
    case 2: return insert_profile(p.x, p.y);
    case 5: return insert_load_area(p.x, p.y);
    case 6: return insert_calc_point(p.x, p.y);
    case 7: return insert_section(p.x, p.y);
    default: return true;
  }
}

// Soil-improvement levels have no delete: there it changes nothing.
void delete_on_picture() {
  switch (program_state.picture_id) {
    case 1: delete_curve_point(); break;
    case 2: delete_selected_profile(); break;
    case 5: delete_load_area(); break;
    case 6: delete_calc_point(); break;
    case 7: delete_section(); break;
    default: break;
  }
}

bool selects_a_point(const EditPoints& e) {
  return e.selected_edit_point >= 1 && e.selected_edit_point <= e.edit_point_count;
}

}  // namespace

EditPosition pointer_world_position() {
  ActionStateRecord a;
  GMENQACTIONSTATE(a);
  return {screen_to_world_x(a.x), screen_to_world_y(a.y)};
}

EditPosition snapped(const EditPosition& p) { return {snap_to_grid(p.x), snap_to_grid(p.y)}; }

void show_edit_position(const EditPosition& p) {
  const GraphicEditDialogWidgets& w = graphic_edit_dialog_widgets;
  GMSETVALUESETTING_REAL(w.edit_value_entry[1], static_cast<double>(p.x));
  GMSETVALUESETTING_REAL(w.edit_value_entry[2], static_cast<double>(picture_shows_depths() ? -p.y : p.y));
  GMDRAWWIDGET(w.edit_value_entry[1]);
  GMDRAWWIDGET(w.edit_value_entry[2]);
}

void apply_point_edit(std::int32_t& mode) {
  EditPoints& e = edit_points;
  if (mode == point_insert) {
    // A selection past the end of the list (after a delete, or a stale
    // table selection) inserts after the last point, never past the table.
    e.selected_edit_point = std::clamp(e.selected_edit_point, 0, e.edit_point_count);
  } else if (!selects_a_point(e)) {
    return;
  }

  EditPosition p;
  if (mode == point_move || mode == point_insert) {
    p = snapped(pointer_world_position());
  } else {
    p = {e.edit_point_x[e.selected_edit_point], e.edit_point_y[e.selected_edit_point]};
  }
  if (mode == point_delete) {
    delete_on_picture();
    return;
  }
  if (mode == point_insert && !insert_on_picture(p)) return;

  show_edit_position(p);
  begin_undo_group();
  if (selects_a_point(e)) apply_to_picture(e.selected_edit_point, p);
  end_undo_group();
  int32_t profiles = 2;
  fill_overview_tables(profiles);
}
