#include "input/transfer/overview_tables.h"

#include <algorithm>

#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/level_cells.h"

#include "common/fortran_format.h"
#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/undo_readers.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/profiles.h"
#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"
#include "numerics/ground_model.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t layer_value_columns = 5;
constexpr int32_t overview_rows = 5 + max_layers;
// Overview rows above the levels: x and y.
constexpr int32_t level_row_offset = 2;
constexpr int32_t stiffness_modulus = 1;
constexpr int32_t stiffness_elastic = 3;

// Column c of the layer value table: the stored value and its entry on
// the layer page.
struct LayerValueColumn {
  Table<float, layer_rows> TaskReals::*value;
  LayerPageWidgets::Pages LayerPageWidgets::*entry;
};

constexpr LayerValueColumn layer_value_columns_of[layer_value_columns + 1] = {
    {nullptr, nullptr},
    {&TaskReals::layer_unit_weight, &LayerPageWidgets::unit_weight_entry},
    {&TaskReals::layer_buoyant_weight, &LayerPageWidgets::buoyant_weight_entry},
    {&TaskReals::layer_modulus_load, &LayerPageWidgets::modulus_load_entry},
    {&TaskReals::layer_modulus_unload, &LayerPageWidgets::modulus_unload_entry},
    {&TaskReals::layer_poisson, &LayerPageWidgets::poisson_entry},
};

// The layer value table shows the moduli of a layer given by moduli, the
// Poisson ratio of one given by an elastic modulus; a layer without a
// stiffness kind shows neither.
bool shows_layer_value(int32_t column, int32_t kind) {
  if (column <= 2) return true;
  if (column <= 4) return kind == stiffness_modulus || kind == stiffness_elastic;
  return kind == stiffness_elastic;
}

float& layer_value(int32_t column, int32_t k) { return (task_model.*layer_value_columns_of[column].value)[k]; }

int32_t layer_value_entry(int32_t column, int32_t k) {
  return (layer_page_widgets.*layer_value_columns_of[column].entry)[k];
}

// Rows `first` to 20 of both layer tables.
void clear_layer_rows(int32_t first) {
  const ListsPageWidgets& l = lists_page_widgets;
  for (int32_t k = first; k <= max_layers; ++k) {
    GMSETCELLSETTING(l.layer_names_table, 1, k, " ");
    for (int32_t c = 1; c <= layer_value_columns; ++c) clear_grid_cell(l.layer_values_table, c, k);
  }
}

// The rows after the layers show nothing, as after a full reading: a row
// that a deletion vacated does not go on showing the layer it held.
void fill_layer_tables() {
  const ListsPageWidgets& l = lists_page_widgets;
  const TaskModel& t = task_model;
  clear_layer_rows(std::max(t.layer_count, 0) + 1);
  for (int32_t k = 1; k <= t.layer_count; ++k) {
    GMSETCELLSETTING(l.layer_names_table, 1, k, t.layer_name[k].view());
    for (int32_t c = 1; c <= layer_value_columns; ++c)
      if (shows_layer_value(c, t.layer_stiffness_kind[k]))
        GMSETCELLSETTING(l.layer_values_table, c, k, static_cast<double>(layer_value(c, k)));
  }
  GMDRAWWIDGET(l.layer_names_table);
}

void clear_profile_overview() {
  const int32_t table = lists_page_widgets.profile_levels_table;
  for (int32_t r = 1; r <= overview_rows; ++r)
    for (int32_t p = 1; p <= max_profiles; ++p) clear_grid_cell(table, p, r);
}

void fill_profile_overview() {
  const int32_t table = lists_page_widgets.profile_levels_table;
  const TaskModel& t = task_model;
  for (int32_t p = 1; p <= t.profile_count; ++p) {
    GMSETCELLSETTING(table, p, 1, static_cast<double>(t.profile_x[p]));
    GMSETCELLSETTING(table, p, 2, static_cast<double>(t.profile_y[p]));
    for (int32_t r = 1; r <= 3 + t.layer_count; ++r)
      GMSETCELLSETTING(table, p, r + level_row_offset,
                       static_cast<double>(convert_z_to_display(profile_row_depth(p, r))));
  }
}

void read_layer_names() {
  const int32_t table = lists_page_widgets.layer_names_table;
  TaskModel& t = task_model;
  for (int32_t k = 1; k <= t.layer_count; ++k) {
    FixedText<name_length> name = t.layer_name[k];
    read_text_cell_tracked(table, 1, k, name, record_changes);
    if (!(name == t.layer_name[k])) write_text_recorded(layer_page_widgets.layer_name_entry[k], name.view());
    t.layer_name[k] = name;
  }
  for (int32_t k = 1; k <= t.layer_count; ++k)
    GMSETWIDGETPROP(layer_page_widgets.layer_page_panel[k], page_tab_title(t.layer_name[k], k));
}

// A cell that does not show the layer's value (the moduli of a layer given
// by curves) holds nothing of it, or another layer's value after a row
// moved: it is not taken.
void read_layer_values() {
  const int32_t table = lists_page_widgets.layer_values_table;
  const TaskModel& t = task_model;
  for (int32_t k = 1; k <= t.layer_count; ++k) {
    for (int32_t c = 1; c <= layer_value_columns; ++c) {
      if (!shows_layer_value(c, t.layer_stiffness_kind[k])) continue;
      if (c == 5 && t.soil_improvement != 1) continue;
      float& stored = layer_value(c, k);
      float v = stored;
      read_real_cell_tracked(table, c, k, v, record_changes);
      if (v != stored) write_value_recorded(layer_value_entry(c, k), v);
      stored = v;
    }
  }
}

void read_profile_coordinate(int32_t p, int32_t row, float& stored, int32_t entry) {
  float v = stored;
  read_real_cell_tracked(lists_page_widgets.profile_levels_table, p, row, v, record_changes);
  if (v != stored) write_value_recorded(entry, v);
  stored = v;
}

// An unchanged level keeps its stored depth: converting the shown level
// back need not give the depth exactly.
void read_profile_column(int32_t p) {
  const ProfilePageWidgets& w = profile_page_widgets;
  TaskModel& t = task_model;
  read_profile_coordinate(p, 1, t.profile_x[p], w.profile_x_entry[p]);
  read_profile_coordinate(p, 2, t.profile_y[p], w.profile_y_entry[p]);
  for (int32_t r = 1; r <= 3 + t.layer_count; ++r) {
    const int32_t overview = lists_page_widgets.profile_levels_table;
    if (const auto level = read_level_cell(overview, p, r + level_row_offset, profile_row_depth(p, r)))
      write_cell_recorded(w.level_table[p], 1, r, *level);
  }
}

}  // namespace

void fill_overview_tables(std::int32_t& mode) {
  if (mode == -1) clear_layer_rows(1);
  // The level tables of the profile pages first, so that what is written
  // below is what the pages show.
  for (int32_t p = 1; p <= task_model.profile_count; ++p) {
    int32_t profile = p;
    int32_t ungrouped = 0;
    sync_profile_levels(profile, ungrouped);
  }
  if (mode == 1 || mode == -1) fill_layer_tables();
  if (mode == -2) clear_profile_overview();
  if (mode == 2 || mode == -2) fill_profile_overview();
  std::int32_t lists = 5;
  refresh_table_cell_states(lists);
  GMDRAWWIDGET(lists_page_widgets.layer_names_table);
}

void read_overview_tables(int32_t first_profile, int32_t last_profile) {
  read_layer_names();
  read_layer_values();
  for (int32_t p = std::max(first_profile, 1); p <= std::min(last_profile, task_model.profile_count); ++p)
    read_profile_column(p);
  report_refused_input();
}

void read_overview_tables() {
  const int32_t p = program_state.active_col;
  read_overview_tables(p, p);
}
