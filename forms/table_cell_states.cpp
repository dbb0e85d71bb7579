/*
 * Brings the colours, number formats and row states of the input tables into line with the task.
 * The mode selects either a helper that works cell by cell through format_cells or paint, or a
 * direct call of set_grid_rows_editable with a count from task_model. Mode 0 does not depend on
 * the task, while the other modes use its current counts, kinds and loads and have to run again
 * when these change. Tables, columns and rows are counted from 1.
 */
#include "forms/table_cell_states.h"

#include <functional>

#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// Because -1 means "leave it", format_cells cannot write -1 itself into either field.
constexpr int32_t keep = -1;  // a number format field left as it is

// Columns c0..c1 and rows r0..r1 of a table get these decimals and this
// cell flag (keep leaves a field).
void format_cells(int32_t table, int32_t c0, int32_t c1, int32_t r0, int32_t r1, int32_t decimals,
                  int32_t flag) {
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) {
      // The cell's present attributes are read first and written back as a whole, so whatever else
      // the record holds survives the change of these two fields.
      CellAttribs a;
      GMENQCELLATTRIBS(table, c, r, a);
      if (decimals != keep) a.decimals = decimals;
      if (flag != keep) a.cell_flag = flag;
      GMSETCELLATTRIBS(table, c, r, a);
    }
}


// Both looks are written explicitly, so a cell greyed by an earlier refresh turns white again as
// soon as its value applies.
void paint(int32_t table, int32_t column, int32_t row, bool white) {
  if (white)
    white_grid_cell(table, column, row);
  else
    grey_grid_cell(table, column, row);
}

void paint_columns(int32_t table, int32_t c0, int32_t c1, int32_t row, bool white) {
  for (int32_t c = c0; c <= c1; ++c) paint(table, c, row, white);
}

// Formats rows beyond the present counts too, so that a row taken into use later already has its
// format. Nothing here reads task_model.
void number_formats() {
  const LayerPageWidgets& l = layer_page_widgets;
  const LoadStepPageWidgets& s = load_step_page_widgets;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  // As in the calls further down, the numbers are the table's rows, the rows in use, the columns
  // and the selected item: here 24 of 25 rows, one column, no selection.
  set_grid_rows_editable(texts_page_widgets.description_array, 25, 24, 1, 0);
  format_cells(mesh_page_widgets.triangle_table, 1, 3, 1, max_triangles, 0, 1);
  for (int32_t k = 1; k <= max_layers; ++k) {
    format_cells(l.load_curve_table[k], 1, 2, 1, max_curve_points, keep, 1);
    format_cells(l.unload_curve_table[k], 1, 2, 1, max_curve_points, keep, 1);
  }
  for (int32_t p = 1; p <= max_profiles; ++p) format_cells(profile_page_widgets.level_table[p], 1, 1, 1, 23, 2, 1);
  // Columns 8 and 9, like 5 and 6 of the circular table, take whole numbers. They are the pairs
  // that modes 17 and 18 paint.
  format_cells(a.rect_area_table, 1, 7, 1, 50, 2, 1);
  format_cells(a.rect_area_table, 8, 9, 1, 50, 0, 1);
  format_cells(a.circ_area_table, 1, 4, 1, 50, 2, 1);
  format_cells(a.circ_area_table, 5, 6, 1, 50, 0, 1);
  for (int32_t t = 1; t <= max_load_steps; ++t) {
    // Passing keep changes only the flag here; the column's decimals stay as they were set before.
    format_cells(s.rect_load_table[t], 1, 2, 1, 50, keep, 1);
    format_cells(s.rect_load_table[t], 3, 4, 1, 50, 0, 1);
    format_cells(s.rect_tri_load_table[t], 1, 1, 1, 50, keep, 1);
    format_cells(s.rect_tri_load_table[t], 2, 3, 1, 50, 0, 1);
    format_cells(s.circ_load_table[t], 1, 1, 1, 50, keep, 1);
  }
  format_cells(e.point_table, 1, 2, 1, 100, keep, 1);
  format_cells(e.point_table, 5, 5, 1, 100, 0, 1);
  // The two area-list columns hold plain text; an area number typed alone
  // shows as typed.
  for (int32_t r = 1; r <= 10; ++r)
    for (int32_t c = 1; c <= 2; ++c) set_cell_widget(e.isoline_table, c, r, 0);
  format_cells(e.isoline_table, 1, 2, 1, 10, 0, keep);
  format_cells(e.isoline_table, 3, 3, 1, 10, 0, 0);
  format_cells(e.isoline_table, 5, 5, 1, 10, 0, 0);
  for (const int32_t table : {e.section_x_table, e.section_y_table}) {
    format_cells(table, 1, 1, 1, 10, keep, 1);
    format_cells(table, 2, 2, 1, 10, 0, 0);
  }
  format_cells(lists_page_widgets.layer_values_table, 1, 5, 1, 20, keep, 1);
  format_cells(lists_page_widgets.profile_levels_table, 1, 50, 1, 25, keep, 1);
  for (const int32_t table : {rect_improvement_dialog_widgets.column_value_table,
                              circ_improvement_dialog_widgets.column_value_table}) {
    format_cells(table, 1, 1, 1, 21, 2, 1);
    format_cells(table, 4, 7, 1, 21, 2, 1);
    format_cells(table, 2, 3, 1, 21, 3, 1);
  }
}

// Mode 1: the corners of a horizontal load apply only where there is one.
void horizontal_load_corners() {
  // The load arrays are indexed by area first and step second, while the tables are indexed by
  // step. Rows past the last area are left alone here; mode 3 greys them.
  const TaskModel& t = task_model;
  for (int32_t s = 1; s <= t.load_step_count; ++s)
    for (int32_t a = 1; a <= t.rect_area_count; ++a)
      paint_columns(load_step_page_widgets.rect_load_table[s], 3, 4, a, t.rect_load_h[a][s] != 0.0f);
}

// Three rows come before the layers. With 4 layers, rows 1 to 7 are white and 8 to 23 grey; 23
// rows leave room for 20 layers. Tables of profiles past the count are not touched.
void profile_levels() {
  const TaskModel& t = task_model;
  for (int32_t p = 1; p <= t.profile_count; ++p)
    for (int32_t r = 1; r <= 23; ++r) paint(profile_page_widgets.level_table[p], 1, r, r <= 3 + t.layer_count);
}

// Each cell is written once with its final look, so that a refresh of an
// unchanged task writes nothing.
void rect_step_tables() {
  const TaskModel& t = task_model;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    // Steps past the task's step count are painted as well, so their tables already look right
    // when a step is added.
    const int32_t load = w.rect_load_table[s], tri = w.rect_tri_load_table[s], unload = w.rect_unload_table[s];
    for (int32_t a = 1; a <= t.rect_area_count; ++a) {
      // A linearly varying load excludes the horizontal load; settlement
      // equations take none.
      const bool triangular = t.rect_tri_load_v[a][s] != 0.0f;
      // Column 1 is white in both tables for every existing area. If rect_tri_load_v is 5, columns
      // 2 to 4 of the load table are grey and columns 2 and 3 of the other table white; if it is
      // 0, those two turn grey and the method and the horizontal load decide the rest.
      paint(load, 1, a, true);
      paint(load, 2, a, t.method != 2 && !triangular);
      paint_columns(load, 3, 4, a, t.rect_load_h[a][s] != 0.0f && t.method != 2 && !triangular);
      paint(tri, 1, a, true);
      paint_columns(tri, 2, 3, a, triangular);
      paint(unload, 1, a, true);
    }
    for (int32_t a = t.rect_area_count + 1; a <= 50; ++a) {
      paint_columns(load, 1, 4, a, false);
      paint_columns(tri, 1, 3, a, false);
      paint(unload, 1, a, false);
      // Taking the choice widget out of the cell as well leaves nothing to choose in a row that
      // has no area.
      set_cell_widget(unload, 1, a, 0);
    }
  }
}

void circ_step_tables() {
  const TaskModel& t = task_model;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  for (int32_t s = 1; s <= max_load_steps; ++s)
    for (int32_t a = 1; a <= 50; ++a) {
      // One loop covers used and unused rows: with 3 areas, rows 1 to 3 are white and 4 to 50
      // grey.
      const bool exists = a <= t.circ_area_count;
      paint(w.circ_load_table[s], 1, a, exists);
      paint(w.circ_unload_table[s], 1, a, exists);
      if (!exists) set_cell_widget(w.circ_unload_table[s], 1, a, 0);
    }
}

void lists_page() {
  const TaskModel& t = task_model;
  const ListsPageWidgets& l = lists_page_widgets;
  // Only the existing layers' rows are editable in the two layer tables; in
  // the overview the cells of existing profiles in the rows x, y, the three
  // levels and the existing layer bottoms.
  for (int32_t k = 1; k <= 20; ++k) {
    const bool layer = k <= t.layer_count;
    paint(l.layer_names_table, 1, k, layer);
    paint_columns(l.layer_values_table, 1, 2, k, layer);
    // Kind 2 is a layer given by curves, which curve_tables handles, so columns 3 to 5 do not
    // apply to it. The kind is looked up only for existing layers, because the test of layer comes
    // first.
    paint_columns(l.layer_values_table, 3, 5, k, layer && t.layer_stiffness_kind[k] != 2);
  }
  // Five rows precede the layer bottoms, so 4 layers make rows 1 to 9 white, and 25 rows hold 20
  // layers. A cell needs both an existing row and an existing profile.
  for (int32_t r = 1; r <= 25; ++r)
    for (int32_t p = 1; p <= 50; ++p)
      paint(l.profile_levels_table, p, r, r <= 5 + t.layer_count && p <= t.profile_count);
}

// Modes 6 and 7: the point list of the compression curves of the layers
// given by curves; the selected layer alone when there is one.
void curve_tables(bool load) {
  const TaskModel& t = task_model;
  // A selection of 3 limits the loop to layer 3; 0, or a value above max_layers, makes it run over
  // all layer slots.
  const int32_t selected = program_state.selected_item;
  const bool one = selected >= 1 && selected <= max_layers;
  for (int32_t k = one ? selected : 1; k <= (one ? selected : max_layers); ++k) {
    // Layers of another kind are skipped, so their curve tables keep the look they had.
    if (t.layer_stiffness_kind[k] != 2) continue;
    if (load)
      set_grid_rows_editable(layer_page_widgets.load_curve_table[k], 10, t.layer_load_curve_points[k], 2, 0);
    else
      set_grid_rows_editable(layer_page_widgets.unload_curve_table[k], 10, t.layer_unload_curve_points[k], 2, 0);
  }
}

// Modes 17 and 18: the result grid of an improved area is fixed by its columns.
void division_columns(int32_t table, int32_t count, const Table<std::int32_t, rect_slots>* rect,
                      const Table<std::int32_t, circ_slots>* circ, int32_t c0) {
  // Exactly one of rect and circ has to be given: circ is dereferenced whenever rect is null. The
  // count must belong to the same kind of area.
  const TaskModel& t = task_model;
  for (int32_t a = 1; a <= count; ++a) {
    const int32_t improved = rect ? (*rect)[a] : (*circ)[a];
    // The two columns turn grey only if the area and the whole task both have the value 2; either
    // one alone leaves them white.
    paint_columns(table, c0, c0 + 1, a, !(improved == 2 && t.soil_improvement == 2));
  }
  GMDRAWWIDGET(table, 0);
}

}  // namespace

// The mode is taken by reference but only read. Modes 9 and 17 both cover columns 8 and 9 of the
// rectangular table, as 10 and 18 share 5 and 6 of the circular one and 12 and 16 share 4 and 5 of
// the point table, so the order of such calls matters.
void refresh_table_cell_states(std::int32_t& mode) {
  const TaskModel& t = task_model;
  const int32_t selected = program_state.selected_item;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  switch (mode) {
    case 0: number_formats(); break;
    case 1: horizontal_load_corners(); break;
    case 2: profile_levels(); break;
    case 3: rect_step_tables(); break;
    case 4: circ_step_tables(); break;
    case 5: lists_page(); break;
    case 6: curve_tables(true); break;
    case 7: curve_tables(false); break;
    case 8: set_grid_rows_editable(mesh_page_widgets.triangle_table, 150, t.triangle_count, 3, selected); break;
    case 9: set_grid_rows_editable(a.rect_area_table, 50, t.rect_area_count, 9, selected); break;
    case 10: set_grid_rows_editable(a.circ_area_table, 50, t.circ_area_count, 6, selected); break;
    case 11: set_grid_rows_editable(load_steps_page_widgets.load_step_table, 10, t.load_step_count, 1, 0); break;
    case 12: set_grid_rows_editable(e.point_table, 100, t.point_count, 5, selected); break;
    case 13: set_grid_rows_editable(e.isoline_table, 10, t.isoline_count, 5, selected); break;
    case 14: set_grid_rows_editable(e.section_x_table, 10, t.section_x_count, 3, selected); break;
    case 15: set_grid_rows_editable(e.section_y_table, 10, t.section_y_count, 3, selected); break;
    case 16:
      for (int32_t p = 1; p <= t.point_count; ++p) paint_columns(e.point_table, 4, 5, p, t.point_result_kind[p] != 1);
      break;
    case 17: division_columns(a.rect_area_table, t.rect_area_count, &t.rect_improved, nullptr, 8); break;
    case 18: division_columns(a.circ_area_table, t.circ_area_count, nullptr, &t.circ_improved, 5); break;
    case 20:
      // The rows depend on the layer count and not on the shape of the area, so both dialogs are
      // refreshed together.
      for (const int32_t table : {rect_improvement_dialog_widgets.column_value_table,
                                  circ_improvement_dialog_widgets.column_value_table})
        set_grid_rows_editable(table, 21, t.layer_count, 7, 0);
      break;
    default: break;
  }
}
