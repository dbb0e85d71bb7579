#include "input/transfer/profiles.h"

#include <optional>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/level_cells.h"
#include "input/transfer/overview_tables.h"
#include "input/transfer/recorded_writes.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "numerics/ground_model.h"
#include "pictures/profile_plan.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t undo_kind_profile_count = 15;
constexpr int32_t undo_kind_triangle_count = 16;

// The overview column of a profile: x and y, then the rows of its level
// table.
constexpr int32_t overview_x_row = 1;
constexpr int32_t overview_y_row = 2;
constexpr int32_t overview_row(int32_t level_row) { return level_row + 2; }

bool is_profile_slot(int32_t p) { return p >= 1 && p <= max_profiles; }

// Beyond the profiles and below the last layer a level table shows nothing
// until the user types there: such an empty cell gives no level.
bool level_given(int32_t p, int32_t row) {
  const TaskModel& t = task_model;
  const bool beyond = p > t.profile_count || row > level_table_row(t.layer_count);
  return !beyond || read_number_cell(profile_page_widgets.level_table[p], 1, row).filled;
}

bool profile_slot_used(int32_t p) {
  const TaskModel& t = task_model;
  if (t.profile_x[p] != 0.0f || t.profile_y[p] != 0.0f) return true;
  const int32_t row = level_table_row(t.layer_count);
  if (!level_given(p, row)) return false;
  const float bottom = profile_row_depth(p, row);
  return t.z_mode == 2 ? bottom != t.ground_elevation : bottom > 0.005f;
}

// The rows a profile's deletion moves: both groundwater levels, then the
// ground level and the bottoms of the layers.
template <typename Visit>
void for_each_moved_row(Visit visit) {
  visit(gw_before_row);
  visit(gw_after_row);
  for (int32_t k = 0; k <= task_model.layer_count; ++k) visit(level_table_row(k));
}

}  // namespace

void copy_profile_slot(std::int32_t from, std::int32_t to) {
  TaskModel& t = task_model;
  const ProfilePageWidgets& w = profile_page_widgets;
  t.profile_name[to] = t.profile_name[from];
  write_text_recorded(w.profile_name_entry[to], t.profile_name[to].trimmed());
  set_page_title(w.profile_page_panel[to], t.profile_name[to]);
  t.profile_x[to] = t.profile_x[from];
  write_value_recorded(w.profile_x_entry[to], t.profile_x[to]);
  t.profile_y[to] = t.profile_y[from];
  write_value_recorded(w.profile_y_entry[to], t.profile_y[to]);
  for_each_moved_row([&](int32_t row) {
    float& depth = profile_row_depth(to, row);
    depth = profile_row_depth(from, row);
    copy_level_cell(w.level_table[from], row, w.level_table[to], row, depth);
  });
}

namespace {

// The slot after the last profile shows zeros, its levels as shown levels
// of 0, so that it does not count as a profile when the page is read again;
// its name stays.
void clear_profile_slot(int32_t p) {
  TaskModel& t = task_model;
  const ProfilePageWidgets& w = profile_page_widgets;
  t.profile_x[p] = 0.0f;
  write_value_recorded(w.profile_x_entry[p], 0.0f);
  t.profile_y[p] = 0.0f;
  write_value_recorded(w.profile_y_entry[p], 0.0f);
  for_each_moved_row([&](int32_t row) {
    profile_row_depth(p, row) = convert_z_to_internal(0.0f);
    write_cell_recorded(w.level_table[p], 1, row, 0.0f);
  });
}

}  // namespace

// The reading of the table takes the row after the last triangle too,
// which would otherwise find a triangle of the old mesh in the task.
void show_mesh() {
  TaskModel& t = task_model;
  const int32_t table = mesh_page_widgets.triangle_table;
  Table<int32_t, triangle_slots>* corners[] = {&t.triangle_profile_1, &t.triangle_profile_2, &t.triangle_profile_3};
  for (int32_t row = 1; row <= max_triangles; ++row)
    for (int32_t c = 1; c <= 3; ++c) {
      int32_t& corner = (*corners[c - 1])[row];
      if (row <= t.triangle_count) {
        write_cell_recorded(table, c, row, static_cast<float>(corner));
      } else {
        corner = 0;
        clear_cell_recorded(table, c, row);
      }
    }
}

namespace {

void push_count(int32_t kind, int32_t count) { push_undo_entry(0, kind, 0, 0, static_cast<float>(count), {}); }

}  // namespace

void read_profiles(std::int32_t& mode) {
  TaskModel& t = task_model;
  const ProfilePageWidgets& w = profile_page_widgets;
  const int32_t overview = lists_page_widgets.profile_levels_table;
  const int32_t old_count = t.profile_count;
  bool changed = false;
  int32_t highest_used = 0;
  begin_undo_group();
  for (int32_t p = 1; p <= max_profiles; ++p) {
    TaskName name = t.profile_name[p];
    read_text_entry_tracked(w.profile_name_entry[p], name, record_changes);
    if (name.trimmed() != t.profile_name[p].trimmed()) {
      set_page_title(w.profile_page_panel[p], name);
      changed = true;
    }
    t.profile_name[p] = name;
    read_mirrored_value(w.profile_x_entry[p], t.profile_x[p], overview, p, overview_x_row);
    read_mirrored_value(w.profile_y_entry[p], t.profile_y[p], overview, p, overview_y_row);
    if (mode == 1) {
      int32_t in_callers_group = 0;
      sync_profile_levels(p, in_callers_group);
    }
    if (profile_slot_used(p)) highest_used = p;
  }
  // No used slot keeps the count: an empty page set says nothing.
  if (highest_used > 0) t.profile_count = highest_used;

  // An empty page set keeps the count, so an undo of the first profile
  // needs the count it had.
  if (t.profile_count != old_count) push_count(undo_kind_profile_count, old_count);
  end_undo_group();
  // The default names are the program's, not part of the user's change.
  if (name_blank_items(t.profile_name, w.profile_page_panel, w.profile_name_entry, t.profile_count)) changed = true;

  const bool count_changed = t.profile_count != old_count;
  if (count_changed) {
    int32_t lists_page = 5;
    refresh_table_cell_states(lists_page);
    int32_t level_tables = 2;
    refresh_table_cell_states(level_tables);
  }
  const int32_t next = t.profile_count + 1;
  if (next <= max_profiles && count_changed && undo_buffer.undo_replaying == 1 && t.profile_name[next][0] == ' ') {
    mark_free_pages(w.profile_page_panel, next, max_profiles);
    changed = true;
  }
  if (changed) GMDRAWWIDGET(w.profile_tab_box);
  report_refused_input();
}

void sync_profile_levels(std::int32_t& p, std::int32_t& mode) {
  if (!is_profile_slot(p)) return;
  const bool own_group = mode == 1;
  if (own_group) begin_undo_group();
  const int32_t table = profile_page_widgets.level_table[p];
  const int32_t overview = lists_page_widgets.profile_levels_table;
  for (int32_t row = 1; row <= level_table_rows; ++row) {
    if (!level_given(p, row)) continue;
    float& depth = profile_row_depth(p, row);
    const float stored = depth;
    const std::optional<float> typed = read_level_cell(table, 1, row, depth);
    const float shown = typed.value_or(convert_z_to_display(stored));
    // A level typed is always mirrored: with elevations one typed equal to
    // the old depth is no less a change. Otherwise compared with the depth:
    // with elevations the overview cell is written whatever it held; an
    // entry arises only where its content changes.
    if (typed || shown != stored) write_cell_recorded(overview, p, overview_row(row), shown);
  }
  if (own_group) {
    end_undo_group();
    report_refused_input();
  }
}

void show_profile_level_recorded(std::int32_t p, std::int32_t row, float depth) {
  write_level_cell_recorded(profile_page_widgets.level_table[p], 1, row, depth);
  write_level_cell_recorded(lists_page_widgets.profile_levels_table, p, overview_row(row), depth);
}

void clear_unshown_layer_levels() {
  for (int32_t p = 1; p <= max_profiles; ++p)
    for (int32_t k = 1; k <= max_layers; ++k)
      if (!level_given(p, level_table_row(k))) task_model.profile_level[p][k] = 0.0f;
}

void delete_profile(std::int32_t& n) {
  TaskModel& t = task_model;
  const ProfilePageWidgets& w = profile_page_widgets;
  if (!begin_slot_deletion(n, t.profile_count, max_profiles, copy_profile_slot)) return;
  const int32_t last = t.profile_count;
  clear_profile_slot(last);
  mark_free_pages(w.profile_page_panel, last, max_profiles);
  push_count(undo_kind_profile_count, t.profile_count);
  t.profile_count -= 1;
  GMDRAWWIDGET(w.profile_tab_box);
  program_state.selected_item = 0;
  draw_profile_plan();
  GFLUSHGRAPHICS();
  push_count(undo_kind_triangle_count, t.triangle_count);
  triangulate_profile_points();
  show_mesh();
  int32_t mesh_table = 8;
  refresh_table_cell_states(mesh_table);
  end_undo_group();
  int32_t profile_overview = 2;
  fill_overview_tables(profile_overview);
}
