#include "input/transfer/method_page.h"

#include <cstddef>
#include <cstdint>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/input_widget_states.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/overview_tables.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "numerics/ground_model.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t improvement_off = 1;
constexpr int32_t improvement_on = 2;
constexpr int32_t no_fill = 2;

// Columns of the level in the two area tables.
constexpr int32_t rect_level_column = 7;
constexpr int32_t circ_level_column = 4;
// Rows of a profile level table: ground level, groundwater before and
// after, then the bottom of layer k in row 3 + k.
constexpr int32_t ground_level_row = 1;
constexpr int32_t gw_before_row = 2;
constexpr int32_t gw_after_row = 3;

void update_widget_states(int32_t mode) { update_input_widget_states(mode); }
void refresh_cells(int32_t mode) { refresh_table_cell_states(mode); }

// A whole-number item of an area takes a new value; its old one is
// recorded under the item's kind, so that one undo gives every area back
// its own value.
template <std::size_t N>
void set_area_item(Table<int32_t, N>& table, int32_t kind, int32_t area, int32_t value) {
  int32_t& item = table[static_cast<std::size_t>(area)];
  if (item == value) return;
  push_undo_entry(0, kind, 0, area, static_cast<float>(item), {});
  item = value;
}

// Without soil improvement no area keeps columns or a fill; whether an area
// is improved stays, so that switching on again finds the areas it had.
void clear_improvements() {
  TaskModel& t = task_model;
  for (int32_t i = 1; i <= t.rect_area_count; ++i) {
    set_area_item(t.rect_column_count, undo_kind_rect_column_count, i, 0);
    set_area_item(t.rect_fill_present, undo_kind_rect_fill_present, i, no_fill);
  }
  for (int32_t i = 1; i <= t.circ_area_count; ++i) {
    set_area_item(t.circ_column_count, undo_kind_circ_column_count, i, 0);
    set_area_item(t.circ_fill_present, undo_kind_circ_fill_present, i, no_fill);
  }
  refill_open_improvement_dialog();
}

void show_level(int32_t table, int32_t column, int32_t row, float depth) {
  GMSETCELLSETTING(table, column, row, static_cast<double>(convert_z_to_display(depth)));
}

// Only the display of the levels changes, so nothing is recorded.
void show_levels_again() {
  const TaskModel& t = task_model;
  for (int32_t p = 1; p <= t.profile_count; ++p) {
    const auto q = static_cast<std::size_t>(p);
    const int32_t table = profile_page_widgets.level_table[q];
    show_level(table, 1, ground_level_row, t.profile_level[q][0]);
    show_level(table, 1, gw_before_row, t.profile_gw_before[q]);
    show_level(table, 1, gw_after_row, t.profile_gw_after[q]);
    for (int32_t k = 1; k <= t.layer_count; ++k)
      show_level(table, 1, gw_after_row + k, t.profile_level[q][static_cast<std::size_t>(k)]);
    GMDRAWWIDGET(table, 0);
  }
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  for (int32_t i = 1; i <= t.rect_area_count; ++i)
    show_level(a.rect_area_table, rect_level_column, i, t.rect_level[static_cast<std::size_t>(i)]);
  GMDRAWWIDGET(a.rect_area_table, 0);
  for (int32_t i = 1; i <= t.circ_area_count; ++i)
    show_level(a.circ_area_table, circ_level_column, i, t.circ_level[static_cast<std::size_t>(i)]);
  GMDRAWWIDGET(a.circ_area_table, 0);
  // The overview shows the same levels; it is rewritten, not changed.
  const int32_t suppressed = undo_buffer.undo_suppressed;
  undo_buffer.undo_suppressed = 1;
  int32_t profile_overview = 2;
  fill_overview_tables(profile_overview);
  undo_buffer.undo_suppressed = suppressed;
  update_widget_states(3);
}

}  // namespace

void read_general_page() {
  TaskModel& t = task_model;
  const MethodPageWidgets& w = method_page_widgets;
  begin_undo_group();

  const int32_t method = t.method;
  read_list_choice_tracked(w.method_combo, 0, 0, t.method, record_changes);
  if (t.method != method) {
    update_widget_states(3);
    update_widget_states(1);
    refresh_cells(3);
  }

  const int32_t improvement = t.soil_improvement;
  read_list_choice_tracked(w.improvement_combo, 0, 0, t.soil_improvement, record_changes);
  if (t.soil_improvement != improvement) {
    if (improvement == improvement_on && t.soil_improvement == improvement_off) clear_improvements();
    // The division columns and the description follow the switch either way.
    refresh_cells(17);
    refresh_cells(18);
    update_widget_states(3);
  }

  read_text_entry_tracked(w.improvement_text_entry, t.improvement_text, record_changes);
  read_value_field_tracked(w.stress_ratio_entry, t.limit_stress_ratio, record_changes);
  read_value_field_tracked(w.strip_width_entry, t.strip_width, record_changes);

  const int32_t z_mode = t.z_mode;
  read_list_choice_tracked(w.z_mode_combo, 0, 0, t.z_mode, record_changes);
  if (t.z_mode != z_mode) show_levels_again();

  const float elevation = t.ground_elevation;
  read_value_field_tracked(w.ground_elevation_entry, t.ground_elevation, record_changes);
  if (t.ground_elevation != elevation) show_levels_again();

  end_undo_group();
  report_refused_input();
}
