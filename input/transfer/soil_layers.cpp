#include "input/transfer/soil_layers.h"

#include <algorithm>
#include <span>
#include <string>

#include "common/fortran_format.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/input_widget_states.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/level_cells.h"
#include "input/transfer/overview_tables.h"
#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/layer_bottoms.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;
using Pages = LayerPageWidgets::Pages;

// Undo kinds of the items that have no widget of their own.
constexpr int32_t undo_kind_picture = 11;
constexpr int32_t undo_kind_layer_count = 14;
constexpr int32_t undo_kind_rect_column_values = 27;  // 27..33, in the order below
constexpr int32_t undo_kind_circ_column_values = 34;  // 34..40

// Pictures the undo of a changed stiffness kind brings back.
constexpr float picture_profiles = 1.0f;
constexpr float picture_curves = 8.0f;

// A value of a layer: its entry on the layer page and its column in the
// layer value table of page "Listen".
struct LayerValue {
  Table<float, layer_rows> TaskReals::*field;
  Pages LayerPageWidgets::*entry;
  int32_t column;
};
// The two unit weights come before the stiffness kind, the rest after it.
constexpr LayerValue layer_values[] = {
    {&TaskReals::layer_unit_weight, &LayerPageWidgets::unit_weight_entry, 1},
    {&TaskReals::layer_buoyant_weight, &LayerPageWidgets::buoyant_weight_entry, 2},
    {&TaskReals::layer_modulus_load, &LayerPageWidgets::modulus_load_entry, 3},
    {&TaskReals::layer_modulus_unload, &LayerPageWidgets::modulus_unload_entry, 4},
    {&TaskReals::layer_poisson, &LayerPageWidgets::poisson_entry, 5},
};
constexpr std::size_t weight_count = 2;

// One branch of a compression curve: column 1 of its table the stress,
// column 2 the strain.
struct CurveBranch {
  Table<int32_t, layer_rows> TaskIntegers::*points;
  Table2<float, layer_rows, curve_slots> TaskReals::*sigma;
  Table2<float, layer_rows, curve_slots> TaskReals::*strain;
  Pages LayerPageWidgets::*table;
  int32_t cell_states_mode;
  int32_t undo_kind_points;
};
constexpr CurveBranch load_branch{&TaskIntegers::layer_load_curve_points, &TaskReals::layer_load_sigma,
                                  &TaskReals::layer_load_strain, &LayerPageWidgets::load_curve_table, 6, 12};
constexpr CurveBranch unload_branch{&TaskIntegers::layer_unload_curve_points, &TaskReals::layer_unload_sigma,
                                    &TaskReals::layer_unload_strain, &LayerPageWidgets::unload_curve_table, 7, 13};
constexpr const CurveBranch* curve_branches[] = {&load_branch, &unload_branch};

// The column values of one layer row of an area.
using ColumnValue = float& (*)(int32_t area, int32_t row);
template <auto field>
float& column_value(int32_t area, int32_t row) {
  return (task_model.*field)[area][row];
}
constexpr ColumnValue rect_column_values[] = {
    &column_value<&TaskReals::rect_col_d>,           &column_value<&TaskReals::rect_col_unit_weight>,
    &column_value<&TaskReals::rect_col_buoyant_weight>, &column_value<&TaskReals::rect_col_friction>,
    &column_value<&TaskReals::rect_col_modulus_load>, &column_value<&TaskReals::rect_col_modulus_unload>,
    &column_value<&TaskReals::rect_col_poisson>,
};
constexpr ColumnValue circ_column_values[] = {
    &column_value<&TaskReals::circ_col_d>,           &column_value<&TaskReals::circ_col_unit_weight>,
    &column_value<&TaskReals::circ_col_buoyant_weight>, &column_value<&TaskReals::circ_col_friction>,
    &column_value<&TaskReals::circ_col_modulus_load>, &column_value<&TaskReals::circ_col_modulus_unload>,
    &column_value<&TaskReals::circ_col_poisson>,
};

bool is_layer_slot(int32_t k) { return k >= 1 && k <= max_layers; }

void refresh_cells(int32_t mode) { refresh_table_cell_states(mode); }
void update_layer_pages() {
  int32_t layer_pages = 1;
  update_input_widget_states(layer_pages);
}
void fill_overview(int32_t mode) { fill_overview_tables(mode); }

void read_layer_value(int32_t k, const LayerValue& v) {
  read_mirrored_value((layer_page_widgets.*v.entry)[k], (task_model.*v.field)[k],
                      lists_page_widgets.layer_values_table, v.column, k);
}

// The points are read from the top; a zero stress after the first row ends
// the curve (the first point is usually at zero stress).
void read_curve_branch(int32_t k, const CurveBranch& b) {
  TaskModel& t = task_model;
  int32_t& points = (t.*b.points)[k];
  const int32_t old_points = points;
  points = 0;
  const int32_t table = (layer_page_widgets.*b.table)[k];
  for (int32_t n = 1; n <= max_curve_points; ++n) {
    float& sigma = (t.*b.sigma)[k][n];
    read_real_cell_tracked(table, 1, n, sigma, record_changes);
    read_real_cell_tracked(table, 2, n, (t.*b.strain)[k][n], record_changes);
    if (sigma != 0.0f)
      points = n;
    else if (n > 1)
      break;
  }
  if (points != old_points) refresh_cells(b.cell_states_mode);
}

bool layer_slot_used(int32_t k) {
  const TaskModel& t = task_model;
  const int32_t kind = t.layer_stiffness_kind[k];
  return t.layer_unit_weight[k] > 0.0f || (kind == 1 && t.layer_modulus_load[k] > 0.0f) ||
         (kind == 2 && t.layer_load_curve_points[k] >= 1);
}

// Layer row `from` of the column values of every area with columns goes to
// row `to`, each old value recorded under its kind.
void copy_column_rows(int32_t area_count, std::span<const int32_t> column_counts,
                      std::span<const ColumnValue> values, int32_t first_kind, int32_t from, int32_t to) {
  const auto areas = std::min(area_count, static_cast<int32_t>(column_counts.size()) - 1);
  for (int32_t a = 1; a <= areas; ++a) {
    if (column_counts[static_cast<std::size_t>(a)] <= 0) continue;
    int32_t kind = first_kind;
    for (const ColumnValue value : values) {
      float& item = value(a, to);
      push_undo_entry(0, kind++, to, a, item, {});
      item = value(a, from);
    }
  }
}

// Slot `from` with everything indexed by the layer goes into slot `to`,
// with the widgets of page `to`.
void copy_layer_slot(int32_t from, int32_t to) {
  TaskModel& t = task_model;
  const LayerPageWidgets& l = layer_page_widgets;
  t.layer_name[to] = t.layer_name[from];
  write_text_recorded(l.layer_name_entry[to], t.layer_name[to].trimmed());
  set_page_title(l.layer_page_panel[to], t.layer_name[to]);
  for (const LayerValue& v : layer_values) {
    auto& field = t.*v.field;
    field[to] = field[from];
    write_value_recorded((l.*v.entry)[to], field[to]);
  }
  for (const CurveBranch* b : curve_branches) {
    auto& points = t.*b->points;
    push_undo_entry(0, b->undo_kind_points, 0, to, static_cast<float>(points[to]), {});
    points[to] = points[from];
  }
  t.layer_stiffness_kind[to] = t.layer_stiffness_kind[from];
  write_choice_recorded(l.stiffness_kind_combo[to], 0, 0, t.layer_stiffness_kind[to]);
  for (int32_t p = 1; p <= max_profiles; ++p) {
    auto& level = t.profile_level[p];
    level[to] = level[from];
    const int32_t table = profile_page_widgets.level_table[p];
    copy_level_cell(table, level_table_row(from), table, level_table_row(to), level[to]);
  }
  for (int32_t r = 1; r <= max_curve_points; ++r)
    for (const CurveBranch* b : curve_branches) {
      const int32_t table = (l.*b->table)[to];
      int32_t column = 1;
      for (auto* values : {&(t.*b->sigma), &(t.*b->strain)}) {
        (*values)[to][r] = (*values)[from][r];
        write_cell_recorded(table, column++, r, (*values)[to][r]);
      }
    }
  if (t.soil_improvement == 2) {
    copy_column_rows(t.rect_area_count, t.rect_column_count, rect_column_values, undo_kind_rect_column_values,
                     from, to);
    copy_column_rows(t.circ_area_count, t.circ_column_count, circ_column_values, undo_kind_circ_column_values,
                     from, to);
  }
}

// The last slot has no slot after it to take over in a deletion: its
// curves go as a free slot's would, or a curve left on its page would keep
// it in use, and the next reading would bring its layer back a second time.
void clear_curves_of_last_slot() {
  TaskModel& t = task_model;
  for (const CurveBranch* b : curve_branches) {
    const int32_t table = (layer_page_widgets.*b->table)[max_layers];
    for (int32_t r = 1; r <= max_curve_points; ++r) {
      int32_t column = 1;
      for (auto* values : {&(t.*b->sigma), &(t.*b->strain)}) {
        (*values)[max_layers][r] = 0.0f;
        write_cell_recorded(table, column++, r, 0.0f);
      }
    }
  }
}

// What an insertion and a deletion end with.
void finish_layer_change() {
  update_layer_pages();
  relabel_level_tables();
  fill_overview(1);
  fill_overview(2);
  end_undo_group();
  GMDRAWWIDGET(layer_page_widgets.layer_tab_box);
  // An open improvement dialog shows its area's rows as they are now.
  refill_open_improvement_dialog();
}

void record_layer_count() {
  push_undo_entry(0, undo_kind_layer_count, 0, 0, static_cast<float>(task_model.layer_count), {});
}

}  // namespace

void read_soil_layers() {
  TaskModel& t = task_model;
  const LayerPageWidgets& l = layer_page_widgets;
  const int32_t old_count = t.layer_count;
  bool names_changed = false;
  bool redraw = false;
  int32_t highest_used = 0;
  begin_undo_group();
  for (int32_t k = 1; k <= max_layers; ++k) {
    TaskName name = t.layer_name[k];
    read_text_entry_tracked(l.layer_name_entry[k], name, record_changes);
    if (name.trimmed() != t.layer_name[k].trimmed()) {
      t.layer_name[k] = name;
      set_page_title(l.layer_page_panel[k], name);
      write_cell_text_recorded(lists_page_widgets.layer_names_table, 1, k, name.trimmed());
      GMDRAWWIDGET(l.layer_tab_box);
      names_changed = true;
    }
    for (std::size_t i = 0; i < weight_count; ++i) read_layer_value(k, layer_values[i]);
    int32_t kind = t.layer_stiffness_kind[k];
    read_list_choice_tracked(l.stiffness_kind_combo[k], 0, 0, kind, record_changes);
    if (kind != t.layer_stiffness_kind[k]) {
      t.layer_stiffness_kind[k] = kind;
      update_layer_pages();
      if (kind == 1 || kind == 2)
        push_undo_entry(0, undo_kind_picture, 0, 0, kind == 1 ? picture_profiles : picture_curves, {});
    }
    for (std::size_t i = weight_count; i < std::size(layer_values); ++i) read_layer_value(k, layer_values[i]);
    // The curve tables of the other kinds are hidden but hold their curves
    // as well; reading them lets an undo give those curves back.
    for (const CurveBranch* b : curve_branches) read_curve_branch(k, *b);
    if (layer_slot_used(k)) highest_used = k;
  }
  // No used slot keeps the count: an empty page set says nothing.
  if (highest_used > 0) t.layer_count = highest_used;

  if (name_blank_items(t.layer_name, l.layer_page_panel, l.layer_name_entry, t.layer_count)) {
    names_changed = true;
    redraw = true;
  }
  const bool count_changed = t.layer_count != old_count;
  // An empty page set keeps the count, so an undo of the first layer needs
  // the count it had.
  if (count_changed) {
    push_undo_entry(0, undo_kind_layer_count, 0, 0, static_cast<float>(old_count), {});
    refresh_cells(2);
    refresh_cells(5);
  }
  const int32_t next = t.layer_count + 1;
  if (next <= max_layers && (count_changed || undo_buffer.undo_replaying == 1) && t.layer_name[next][0] == ' ') {
    mark_free_page(l.layer_page_panel[next]);
    redraw = true;
  }
  if (t.layer_count >= 1 && names_changed) relabel_level_tables();
  if (redraw) GMDRAWWIDGET(l.layer_tab_box);
  fill_overview(1);
  end_undo_group();
  report_refused_input();
}

void take_rows_after_curve_ends() {
  TaskModel& t = task_model;
  for (int32_t k = 1; k <= max_layers; ++k)
    for (const CurveBranch* b : curve_branches) {
      const int32_t table = (layer_page_widgets.*b->table)[k];
      for (int32_t n = (t.*b->points)[k] + 1; n <= max_curve_points; ++n) {
        (t.*b->sigma)[k][n] = read_number_cell(table, 1, n).value;
        (t.*b->strain)[k][n] = read_number_cell(table, 2, n).value;
      }
    }
}

void read_load_curve(std::int32_t& layer) {
  if (!is_layer_slot(layer)) return;
  read_curve_branch(layer, load_branch);
  report_refused_input();
}

void read_reload_curve(std::int32_t& layer) {
  if (!is_layer_slot(layer)) return;
  read_curve_branch(layer, unload_branch);
  report_refused_input();
}

void insert_soil_layer(std::int32_t& n) {
  TaskModel& t = task_model;
  if (!is_layer_slot(n)) return;
  if (t.layer_count >= max_layers) {
    GMDISPLAYERRORBOX("Eingabefehler", cp1252("Die Schicht" + format_integer(max_layers, 3) +
                                               " wird verwendet, daher kann keine weitere eingefügt werden"));
    return;
  }
  begin_undo_group();
  // The layer at slot n stays and is also at n + 1: the new layer starts as
  // a copy of it.
  for (int32_t i = max_layers; i > n; --i) copy_layer_slot(i - 1, i);
  record_layer_count();
  t.layer_count += 1;
  // The copy's bottom meets the one it was copied from: it moves below, as
  // the file's reader would move it, and so do the bottoms it then meets.
  for (int32_t p = 1; p <= t.profile_count; ++p)
    for (int32_t k = n + 1; k <= t.layer_count; ++k)
      if (keep_bottom_below(t.profile_level[p][k - 1], t.profile_level[p][k]))
        write_level_cell_recorded(profile_page_widgets.level_table[p], 1, level_table_row(k), t.profile_level[p][k]);
  if (t.layer_count + 1 <= max_layers) mark_free_page(layer_page_widgets.layer_page_panel[t.layer_count + 1]);
  finish_layer_change();
}

void delete_soil_layer(std::int32_t& n) {
  TaskModel& t = task_model;
  const LayerPageWidgets& l = layer_page_widgets;
  if (!begin_slot_deletion(n, t.layer_count, max_layers, copy_layer_slot)) return;
  clear_curves_of_last_slot();
  const int32_t last = t.layer_count;
  t.layer_name[last].clear();
  write_text_recorded(l.layer_name_entry[last], "");
  mark_free_pages(l.layer_page_panel, last, max_layers);
  record_layer_count();
  // The entries show 0; the page's next reading takes that into the slot.
  for (const LayerValue& v : layer_values) write_value_recorded((l.*v.entry)[last], 0.0f);
  // No entry: an undo reads every curve's count back from its table.
  t.layer_load_curve_points[last] = 0;
  t.layer_count -= 1;
  finish_layer_change();
}
