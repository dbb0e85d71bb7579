#include "input/transfer/load_steps.h"

#include "common/fortran_format.h"
#include "common/grid_rows.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/cell_choice_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/load_step_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/point_tables.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// Undo kind that restores load_step_count.
constexpr int32_t undo_kind_step_count = 17;
constexpr int32_t yes_no_convention = 1;

// Tab titles of the step pages by kind.
constexpr const char* step_titles[] = {"Bel. s=0", "Bel. s<>0", "Ent. s=0", "Ent. s<>0", "GW s=0", "GW s<>0"};

void refresh_cells(int32_t mode) { refresh_table_cell_states(mode); }

// The corner cells first..first + 1 of row a: their numbers only while the
// load they direct acts, else empty.
void show_corners(int32_t table, int32_t first, int32_t a, bool acting, int32_t from, int32_t to) {
  if (!acting) {
    clear_cell_recorded(table, first, a);
    clear_cell_recorded(table, first + 1, a);
    return;
  }
  write_cell_recorded(table, first, a, static_cast<float>(from));
  write_cell_recorded(table, first + 1, a, static_cast<float>(to));
}

void read_step_table() {
  TaskModel& t = task_model;
  const int32_t table = load_steps_page_widgets.load_step_table;
  const int32_t old_count = t.load_step_count;
  t.load_step_count = 0;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    int32_t& kind = t.load_step_kind[s];
    read_cell_choice_tracked(table, 1, s, cell_choice_widgets.step_kind_combos[s], kind, true);
    if (kind == 0) break;
    t.load_step_count = s;
    show_step_title(s, kind);
  }
  // A kind chosen in a row after the steps makes no step: neither its cell
  // nor its combo keeps it.
  for (int32_t s = t.load_step_count + 1; s <= max_load_steps; ++s) {
    clear_grid_cell(table, 1, s);
    GMSETLISTENTRY(cell_choice_widgets.step_kind_combos[s], list_choose, 0);
    show_step_title(s, 0);
  }
  GMDRAWWIDGET(load_steps_page_widgets.load_step_tabs, 0);
  if (t.load_step_count != old_count) refresh_cells(11);
}

// Every step's page holds its loads, also where its kind hides them, so
// that a step whose kind changes back still has them.
void read_rect_loads() {
  TaskModel& t = task_model;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  bool horizontal_changed = false;
  for (int32_t s = 1; s <= t.load_step_count; ++s) {
    const int32_t uniform = w.rect_load_table[s];
    const int32_t tri = w.rect_tri_load_table[s];
    for (int32_t a = 1; a <= t.rect_area_count; ++a) {
      read_real_cell_tracked(uniform, 1, a, t.rect_load_v[a][s], record_changes);
      float& h = t.rect_load_h[a][s];
      const float old_h = h;
      read_real_cell_tracked(uniform, 2, a, h, record_changes);
      if (h != old_h) {
        horizontal_changed = true;
        if (h == 0.0f) show_corners(uniform, 3, a, false, 0, 0);
      }
      // Without a horizontal load its corners keep what the task holds.
      if (h != 0.0f) {
        read_int_cell_tracked(uniform, 3, a, t.rect_load_from_corner[a][s], record_changes);
        read_int_cell_tracked(uniform, 4, a, t.rect_load_to_corner[a][s], record_changes);
      }
      read_real_cell_tracked(tri, 1, a, t.rect_tri_load_v[a][s], record_changes);
      if (t.rect_tri_load_v[a][s] == 0.0f) {
        show_corners(tri, 2, a, false, 0, 0);
      } else {
        read_int_cell_tracked(tri, 2, a, t.rect_tri_from_corner[a][s], record_changes);
        read_int_cell_tracked(tri, 3, a, t.rect_tri_to_corner[a][s], record_changes);
      }
    }
  }
  if (horizontal_changed) refresh_cells(1);
  refresh_cells(3);
}

void read_circ_loads() {
  TaskModel& t = task_model;
  for (int32_t s = 1; s <= t.load_step_count; ++s) {
    for (int32_t a = 1; a <= t.circ_area_count; ++a)
      read_real_cell_tracked(load_step_page_widgets.circ_load_table[s], 1, a, t.circ_load_v[a][s],
                             record_changes);
  }
}

// flags[area][step], toggles[step][area]; a stored 0 counts as 2 (no).
template <class Flags, class Toggles>
void read_unload_toggles(Flags& flags, const Toggles& toggles, int32_t area_count) {
  const TaskModel& t = task_model;
  for (int32_t s = 1; s <= t.load_step_count; ++s) {
    if (!step_unloads(t.load_step_kind[s])) continue;
    for (int32_t a = 1; a <= area_count; ++a) {
      int32_t& flag = flags[a][s];
      if (flag == 0) flag = 2;
      read_toggle_tracked(toggles[s][a], flag, yes_no_convention, record_changes);
      show_yes_no(toggles[s][a], flag);
    }
  }
}

// The unloading toggle of area a on a step page: the area's flag, held in
// its cell; off for a row that shows no area.
void show_unload_flag(int32_t toggle, int32_t table, int32_t a, bool shown, int32_t flag) {
  write_yes_no_recorded(toggle, shown ? flag : 2);
  if (shown) set_cell_widget(table, 1, a, toggle);
}

// Item `from` of an area's row of steps goes to `to`, its old value
// recorded: the pages do not read back a step beyond the steps, the corners
// of a load that is 0 or the flags of a loading step, so only this entry
// gives those back on an undo.
template <class StepRow>
void move_step_item(StepRow& row, int32_t from, int32_t to, int32_t kind, int32_t area) {
  if (row[to] != row[from]) push_undo_entry(0, kind, to, area, static_cast<float>(row[to]), {});
  row[to] = row[from];
}

// Step `to` takes over everything of step `from`, in the task and on its
// page, every change recorded.
void move_step(int32_t from, int32_t to) {
  TaskModel& t = task_model;
  t.load_step_name[to] = t.load_step_name[from];
  const int32_t kind = t.load_step_kind[to] = t.load_step_kind[from];
  write_cell_choice_recorded(load_steps_page_widgets.load_step_table, 1, to,
                             cell_choice_widgets.step_kind_combos[to], kind);
  show_step_title(to, kind);
  for (int32_t a = 1; a <= t.rect_area_count; ++a) {
    move_step_item(t.rect_unload_flag[a], from, to, undo_kind_rect_unload_flag, a);
    move_step_item(t.rect_load_v[a], from, to, undo_kind_rect_load_v, a);
    move_step_item(t.rect_load_h[a], from, to, undo_kind_rect_load_h, a);
    move_step_item(t.rect_tri_load_v[a], from, to, undo_kind_rect_tri_load_v, a);
    move_step_item(t.rect_load_from_corner[a], from, to, undo_kind_rect_load_from_corner, a);
    move_step_item(t.rect_load_to_corner[a], from, to, undo_kind_rect_load_to_corner, a);
    move_step_item(t.rect_tri_from_corner[a], from, to, undo_kind_rect_tri_from_corner, a);
    move_step_item(t.rect_tri_to_corner[a], from, to, undo_kind_rect_tri_to_corner, a);
    show_area_step_row_recorded(1, a, to, true, true);
  }
  for (int32_t a = 1; a <= t.circ_area_count; ++a) {
    move_step_item(t.circ_unload_flag[a], from, to, undo_kind_circ_unload_flag, a);
    move_step_item(t.circ_load_v[a], from, to, undo_kind_circ_load_v, a);
    show_area_step_row_recorded(2, a, to, true);
  }
}

bool is_step_slot(int32_t n) { return n >= 1 && n <= max_load_steps; }

// The count goes into the group, so that an undo restores it.
void change_step_count(int32_t by) {
  TaskModel& t = task_model;
  push_undo_entry(0, undo_kind_step_count, 0, 0, static_cast<float>(t.load_step_count), {});
  t.load_step_count += by;
}

}  // namespace

bool step_carries_loads(std::int32_t kind) { return kind == 1 || kind == 2; }
bool step_unloads(std::int32_t kind) { return kind == 3 || kind == 4; }

// The short title of the kind, or the step's number for a step without one.
void show_step_title(std::int32_t s, std::int32_t kind) {
  const int32_t page = load_step_page_widgets.step_page_panel[s];
  if (kind >= 1 && kind <= load_step_kind_count)
    GMSETWIDGETPROP(page, step_titles[kind - 1]);
  else
    GMSETWIDGETPROP(page, format_integer(s, 2));
}

void show_area_step_row_recorded(std::int32_t kind, std::int32_t a, std::int32_t s, bool shown,
                                 bool every_corner) {
  const TaskModel& t = task_model;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  const CellChoiceWidgets& c = cell_choice_widgets;
  if (kind == 1) {
    const int32_t uniform = w.rect_load_table[s];
    const int32_t tri = w.rect_tri_load_table[s];
    if (shown) {
      write_cell_recorded(uniform, 1, a, t.rect_load_v[a][s]);
      write_cell_recorded(uniform, 2, a, t.rect_load_h[a][s]);
      write_cell_recorded(tri, 1, a, t.rect_tri_load_v[a][s]);
    } else {
      clear_cell_recorded(uniform, 1, a);
      clear_cell_recorded(uniform, 2, a);
      clear_cell_recorded(tri, 1, a);
    }
    show_corners(uniform, 3, a, shown && (every_corner || t.rect_load_h[a][s] != 0.0f),
                 t.rect_load_from_corner[a][s], t.rect_load_to_corner[a][s]);
    show_corners(tri, 2, a, shown && (every_corner || t.rect_tri_load_v[a][s] != 0.0f),
                 t.rect_tri_from_corner[a][s], t.rect_tri_to_corner[a][s]);
    show_unload_flag(c.rect_unload_toggles[s][a], w.rect_unload_table[s], a, shown, t.rect_unload_flag[a][s]);
  } else if (kind == 2) {
    if (shown)
      write_cell_recorded(w.circ_load_table[s], 1, a, t.circ_load_v[a][s]);
    else
      clear_cell_recorded(w.circ_load_table[s], 1, a);
    show_unload_flag(c.circ_unload_toggles[s][a], w.circ_unload_table[s], a, shown, t.circ_unload_flag[a][s]);
  }
}


void read_load_steps(int32_t& mode) {
  TaskModel& t = task_model;
  const CellChoiceWidgets& c = cell_choice_widgets;
  begin_undo_group();
  if (mode == 0 || mode == 1) read_step_table();
  if (mode == 0 || mode == 2) read_rect_loads();
  if (mode == 0 || mode == 3) read_circ_loads();
  if (mode == 0 || mode == 4) read_unload_toggles(t.rect_unload_flag, c.rect_unload_toggles, t.rect_area_count);
  if (mode == 0 || mode == 5) read_unload_toggles(t.circ_unload_flag, c.circ_unload_toggles, t.circ_area_count);
  end_undo_group();
  if (mode == 0) {
    int32_t step_part = 2;
    update_input_widget_states(step_part);
  }
  report_refused_input();
}

void insert_load_step(int32_t& n) {
  TaskModel& t = task_model;
  if (!is_step_slot(n)) return;
  if (t.load_step_count >= max_load_steps) {
    GMDISPLAYERRORBOX("Eingabefehler",
                      "Der Lastschritt" + format_integer(max_load_steps, 3) +
                          cp1252(" wird verwendet, daher kann keine weiterer eingefügt werden"));
    return;
  }
  if (n > t.load_step_count) return;
  begin_undo_group();
  // The new step n starts as a copy of the step it was put before.
  for (int32_t j = t.load_step_count + 1; j > n; --j) move_step(j - 1, j);
  change_step_count(1);
  follow_inserted_load_step(n);
  GMDRAWWIDGET(load_steps_page_widgets.load_step_tabs, 0);
  end_undo_group();
}

void delete_load_step(int32_t& n) {
  TaskModel& t = task_model;
  if (!is_step_slot(n)) return;
  if (n > t.load_step_count) {
    t.load_step_name[n].clear();
    t.load_step_kind[n] = 0;
    return;
  }
  begin_undo_group();
  for (int32_t j = n; j < t.load_step_count; ++j) move_step(j + 1, j);
  // The last step goes; its loads and flags stay on its page and in the task.
  const int32_t last = t.load_step_count;
  t.load_step_name[last].clear();
  t.load_step_kind[last] = 0;
  write_cell_choice_recorded(load_steps_page_widgets.load_step_table, 1, last,
                             cell_choice_widgets.step_kind_combos[last], 0);
  show_step_title(last, 0);
  change_step_count(-1);
  follow_deleted_load_step(n);
  GMDRAWWIDGET(load_steps_page_widgets.load_step_tabs, 0);
  end_undo_group();
}
