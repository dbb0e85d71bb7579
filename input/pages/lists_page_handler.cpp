/*
 * Answers events of a page that shows the layers in two tables and the profiles in a third. The
 * handler notes the acting widget, reads the tables back into the task if one of them was acted
 * on, and then branches by widget handle to help, a picture or a change of layers. Activating the
 * profile table also carries its coordinates and levels over to the single profile pages. Buttons
 * carry no row of their own, so they work on the current cell of a table; for layers that is the
 * table remembered from an earlier event.
 */
#include "input/pages/lists_page_handler.h"

#include <algorithm>

#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/profile_page_widgets.h"
#include "input/pages/layer_profile_pages.h"
#include "input/pages/page_frame.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/level_cells.h"
#include "input/transfer/overview_tables.h"
#include "input/transfer/profiles.h"
#include "input/transfer/recorded_writes.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "pictures/input/curves.h"
#include "pictures/overview_plan.h"
#include "pictures/profile_plan.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t reason_activate = 1;
constexpr int32_t stiffness_moduli = 1;
constexpr int32_t stiffness_elastic = 3;
// Overview rows above a profile's levels: x and y.
constexpr int32_t coordinate_rows = 2;

// The layer table last acted on: its current row is the layer the layer
// buttons act on, whatever table was clicked since.
int32_t last_layer_table = 0;


// Columns 1 and 2 have the same help for every row, while columns 3 to 5 depend on the stiffness
// kind of the row's layer. A layer of any other kind leaves help and picture as they are.
void show_layer_value_help() {
  const ProgramState& ps = program_state;
  const int32_t column = ps.active_col;
  if (column == 1 || column == 2) {
    show_input_help("[HELP Kennw]");
    show_input_picture(19, column);
    return;
  }
  // The row check must come before the lookup, since the row is the index into the layer's
  // stiffness kinds.
  if (column < 3 || column > 5 || ps.active_row < 1 || ps.active_row > task_model.layer_count) return;
  const int32_t kind = task_model.layer_stiffness_kind[ps.active_row];
  if (kind == stiffness_moduli) {
    show_input_help("[HELP EsMod]");
    // Columns 3 to 5 become 1 to 3 here: column 4 gives 2.
    show_input_picture(21, column - 2);
  } else if (kind == stiffness_elastic) {
    show_input_help("[HELP EMod]");
    show_input_picture(39, column - 2);
  }
}

// Overview cell (p, row) into the stored value, then the profile page's
// widget shows the stored value; each change recorded.
void bring_coordinate_to_page(int32_t p, int32_t row, float& stored, int32_t entry) {
  read_real_cell_tracked(lists_page_widgets.profile_levels_table, p, row, stored, record_changes);
  write_value_recorded(entry, stored);
}

// Every profile page is brought in line with the overview. An unchanged
// level keeps its stored depth, so that activating the table alters none.
void bring_profile_pages_in_line() {
  const int32_t overview = lists_page_widgets.profile_levels_table;
  const ProfilePageWidgets& w = profile_page_widgets;
  TaskModel& t = task_model;
  for (int32_t p = 1; p <= std::min(t.profile_count, max_profiles); ++p) {
    bring_coordinate_to_page(p, 1, t.profile_x[p], w.profile_x_entry[p]);
    bring_coordinate_to_page(p, 2, t.profile_y[p], w.profile_y_entry[p]);
    for (int32_t r = 1; r <= level_table_row(t.layer_count); ++r) {
      float& depth = profile_row_depth(p, r);
      // The overview has x and y above the levels, so level row 1, the ground level, is read from
      // overview row 3. The depth is a reference into the task, so the write below shows what the
      // read left there.
      read_level_cell(overview, p, r + coordinate_rows, depth);
      write_level_cell_recorded(w.level_table[p], 1, r, depth);
    }
  }
  report_refused_input();
}

void show_profile_overview_cell(int32_t reason) {
  ProgramState& ps = program_state;
  // Done before drawing, so that the picture shows the values just read.
  if (reason == reason_activate) bring_profile_pages_in_line();
  const int32_t row = ps.active_row;
  if (row == 1 || row == 2) {
    show_input_help("[HELP KooPro]");
    show_input_picture(25, row);
  } else if (row > coordinate_rows) {
    show_level_row_help(row - coordinate_rows);
  }
  // Column p of the overview holds profile p, so the active column is the profile number.
  ps.selected_item = ps.active_col;
  if (row == 1 || row == 2)
    draw_profile_plan();
  else
    draw_profile_elevation();
  finish_page_picture(false);
}

}  // namespace

void handle_lists_tab(std::int32_t& widget, std::int32_t& reason) {
  const ListsPageWidgets& l = lists_page_widgets;
  ProgramState& ps = program_state;
  ps.active_widget = widget;
  // Widget 0 (the end of a shift) is none of the page's.
  const auto is = [&widget](int32_t handle) { return handle != 0 && widget == handle; };
  const bool layer_table = is(l.layer_names_table) || is(l.layer_values_table);
  const bool table = layer_table || is(l.profile_levels_table);
  if (table) take_table_action(widget);
  // A later button event has the button as its widget, so the table must be remembered here.
  if (layer_table) last_layer_table = widget;

  begin_undo_group();
  if (table) read_overview_tables();
  if (is(l.layer_names_table)) {
    show_input_help("[HELP Bez]");
    show_input_picture(18, 1);
    ps.selected_item = ps.active_row;
    ps.dialog_state = ps.active_row;
    int32_t unused = 0;
    draw_overview_plan(unused);
    finish_page_picture(false);
  } else if (is(l.layer_values_table)) {
    show_layer_value_help();
  } else if (is(l.insert_layer_button) || is(l.delete_layer_button)) {
    // One call serves both buttons: the first argument is true for insertion and false for
    // deletion.
    change_layer_slots(is(l.insert_layer_button), current_table_cell(last_layer_table).row);
    GMDRAWWIDGET(input_notebook_widgets.input_notebook);
  } else if (is(l.profile_levels_table)) {
    show_profile_overview_cell(reason);
  }
  end_undo_group();

  // Runs after the undo group above is closed, so the deletion is not part of that group.
  if (is(l.delete_profile_button)) {
    int32_t profile = current_table_cell(l.profile_levels_table).column;
    delete_profile(profile);
    GMDRAWWIDGET(input_notebook_widgets.input_notebook);
  }
}
