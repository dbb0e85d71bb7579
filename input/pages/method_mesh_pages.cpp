/*
 * Handles the events of two input pages. Each handler notes the widget acted on, reads its page
 * into the task model and only then decides by that widget what else to do. A settings field gets
 * its help section and picture from a lookup table, and the load area plan is redrawn. On the mesh
 * page the event shows a triangle, inserts or deletes a row, or builds the mesh anew from the
 * profile points; row commands are read back from the table, while a new mesh is written into it.
 */
#include "input/pages/method_mesh_pages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/table_cell_states.h"
#include "input/pages/page_frame.h"
#include "input/transfer/area_tables.h"
#include "input/transfer/method_page.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "numerics/ground_model.h"
#include "pictures/input/input_plans.h"
#include "pictures/report/report_plans.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t mesh_cell_mode = 8;
constexpr int32_t mesh_columns = 3;
constexpr int32_t mesh_in_frame = 1;
// The z-mode combo highlights the group of the mode just read.
constexpr int32_t group_of_z_mode = -1;

// One row of the lookup in handle_method_settings. The group is the part highlighted in the
// picture: 0 for none, or group_of_z_mode when it is known only after the page was read.
struct MethodField {
  int32_t widget;
  std::string_view help_key;
  int32_t picture;
  int32_t group;
};

void draw_mesh_picture() {
  draw_mesh_plan(mesh_in_frame);
  finish_page_picture(false);
}

void refresh_mesh_cells() {
  int32_t mode = mesh_cell_mode;
  refresh_table_cell_states(mode);
}

// After a row command: the re-read records nothing, the row after the mesh
// is selected and the rows in use stay editable.
void reread_mesh_rows() {
  reread_without_undo(read_mesh_table);
  // With 5 triangles row 6 is selected; a full table has no row after the mesh, so its last row is
  // taken.
  program_state.selected_item = std::min(task_model.triangle_count + 1, max_triangles);
  refresh_mesh_cells();
}

// The mesh over the profiles replaces the table in one undo group, with
// the count before it, so that one undo gives back the rows typed.
void generate_mesh() {
  TaskModel& t = task_model;
  const int32_t table = mesh_page_widgets.triangle_table;
  begin_undo_group();
  // Pushed before the triangulation, which sets the new count; afterwards the old one could no
  // longer be recorded.
  push_undo_entry(0, undo_kind_triangle_count, 0, 0, static_cast<float>(t.triangle_count), {});
  triangulate_profile_points();
  // Runs over the whole table, not just the new mesh: if 8 triangles become 5, rows 1 to 5 take
  // the new corners and rows 6 to 8 are cleared of the old ones.
  for (int32_t r = 1; r <= max_triangles; ++r) {
    const std::array<int32_t, mesh_columns> corners = {t.triangle_profile_1[r], t.triangle_profile_2[r],
                                                       t.triangle_profile_3[r]};
    for (int32_t c = 1; c <= mesh_columns; ++c) {
      if (r <= t.triangle_count)
        write_cell_recorded(table, c, r, static_cast<float>(corners[static_cast<std::size_t>(c - 1)]));
      else
        clear_cell_recorded(table, c, r);
    }
  }
  end_undo_group();
  refresh_mesh_cells();
  GMDRAWWIDGET(table, 0);
  draw_mesh_picture();
}

}  // namespace

void handle_method_settings(std::int32_t& widget, std::int32_t&) {
  ProgramState& ps = program_state;
  const MethodPageWidgets& w = method_page_widgets;
  ps.active_widget = widget;
  read_general_page();
  // The code of practice has no help of its own.
  const std::array<MethodField, 7> fields = {{
      {w.method_combo, "[HELP Gsp0]", 17, 0},
      {w.improvement_combo, "[HELP Gsp1]", 31, 0},
      {w.improvement_text_entry, "[HELP Gsp1]", 31, 0},
      {w.stress_ratio_entry, "[HELP Gsp2]", 17, 1},
      {w.strip_width_entry, "[HELP Gsp2]", 12, 1},
      {w.z_mode_combo, "[HELP Gsp3]", 28, group_of_z_mode},
      {w.ground_elevation_entry, "[HELP Gsp3]", 28, 3},
  }};
  const auto field = std::ranges::find(fields, widget, &MethodField::widget);
  // A widget without an entry has had its page read all the same; help, picture and plan stay as
  // they are.
  if (field == fields.end()) return;
  show_input_help(field->help_key);
  show_input_picture(field->picture, field->group == group_of_z_mode ? task_model.z_mode : field->group);
  ps.selected_item = 0;
  ps.dialog_state = 0;
  draw_load_area_plan();
  finish_page_picture(false);
}

void handle_triangle_mesh(std::int32_t& widget, std::int32_t&) {
  ProgramState& ps = program_state;
  TaskModel& t = task_model;
  const MeshPageWidgets& w = mesh_page_widgets;
  ps.active_widget = widget;
  if (widget == w.triangle_table) take_table_action(widget);
  // Comes before the branches, so that a row command or a new mesh starts from the corners as
  // typed.
  read_mesh_table();

  if (widget == w.generate_mesh_button) {
    generate_mesh();
  } else if (widget == w.triangle_table) {
    show_input_help("[HELP Netz]");
    show_input_picture(1, 1);
    ps.selected_item = ps.active_row;
    draw_mesh_picture();
  } else if (widget == w.insert_triangle_button) {
    insert_grid_row(w.triangle_table, max_triangles, t.triangle_count, mesh_columns, {}, 0);
    reread_mesh_rows();
  } else if (widget == w.delete_triangle_button) {
    delete_grid_row(w.triangle_table, max_triangles, t.triangle_count, mesh_columns, {}, 0);
    reread_mesh_rows();
    draw_mesh_picture();
  }
}
