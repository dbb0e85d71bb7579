/*
 * Serves the evaluation page: its four tables, the stiffness combo and the row buttons. A table or
 * combo event reads the tables back, picks help and help picture, sets the selection and draws the
 * matching plan. The row buttons are described by records built on each call, which
 * press_row_button follows for insertion and deletion alike. The drawing routines take no
 * arguments, so selected_item has to be set in program_state before draw_plan.
 */
#include "input/pages/evaluation_page_handler.h"

#include <algorithm>
#include <array>

#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "forms/table_cell_states.h"
#include "input/pages/page_frame.h"
#include "input/transfer/point_tables.h"
#include "pictures/input/input_plans.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// What read_point_tables reads.
constexpr int32_t point_read = 1;
constexpr int32_t isoline_read = 2;
constexpr int32_t section_read = 3;
constexpr int32_t isoline_plan = -1;

void read_tables(int32_t mode) { read_point_tables(mode); }

// The picture of a sub-page: points, isoline areas or sections.
enum class Plan { points, isolines, sections };

void draw_plan(Plan plan) {
  // draw_load_area_plan also serves the load area and load step pages, so -1 is stored first to
  // mark the isoline picture; the other two plans leave dialog_state as it is.
  if (plan == Plan::isolines) program_state.dialog_state = isoline_plan;
  if (plan == Plan::points)
    draw_calc_point_plan();
  else if (plan == Plan::isolines)
    draw_load_area_plan();
  else
    draw_section_line_plan();
  finish_page_picture(false);
}

// The tables of the page, each with its help and picture.
void handle_table(int32_t widget) {
  ProgramState& ps = program_state;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  take_table_action(widget);
  const int32_t row = ps.active_row;
  const int32_t column = ps.active_col;
  if (widget == e.point_table) {
    read_tables(point_read);
    show_input_picture(11, column);
    show_input_help("[HELP BerPun]");
    ps.selected_item = row;
    draw_plan(Plan::points);
  } else if (widget == e.isoline_table) {
    read_tables(isoline_read);
    // Column 5 shares group 1 with the stiffness combo. A column outside 1 to 5 gets group 2 and
    // leaves the help as it was.
    show_input_picture(13, column == 5 ? 1 : 2);
    if (column == 1 || column == 2) show_input_help("[HELP Iso]");
    if (column >= 3 && column <= 5) show_input_help("[HELP Iso1]");
    ps.selected_item = row;
    draw_plan(Plan::isolines);
  } else if (widget == e.section_x_table) {
    read_tables(section_read);
    show_input_picture(29, 2);
    show_input_help("[HELP VSchnx]");
    ps.selected_item = row;
    draw_plan(Plan::sections);
  } else {
    read_tables(section_read);
    show_input_picture(29, 1);
    show_input_help("[HELP VSchny]");
    // A section parallel to the y axis is selected by its negative row.
    ps.selected_item = -row;
    draw_plan(Plan::sections);
  }
}

// The insert and delete buttons of one table.
struct RowButtons {
  int32_t insert_button;
  int32_t delete_button;
  int32_t table;
  // A reference into task_model, so that press_row_button sees the count as it stands after the
  // row command.
  const int32_t& count;
  int32_t row_limit;
  void (*insert_row)();
  void (*delete_row)();
  int32_t read_mode;
  int32_t cell_mode;
  Plan plan;
  int32_t selection_sign;  // -1: sections parallel to y
};

// The records hold functions without arguments, so these four bind the direction: 1 for the x
// table, 2 for the y table.
void insert_section_x_row() { insert_section_row(1); }
void delete_section_x_row() { delete_section_row(1); }
void insert_section_y_row() { insert_section_row(2); }
void delete_section_y_row() { delete_section_row(2); }

// Each button acts on its own table's current row and only on a table that
// holds a row.
void press_row_button(const RowButtons& b, bool insert) {
  ProgramState& ps = program_state;
  if (b.count < 1) return;
  // Fetched before the row command, which may move the current cell; a deletion needs the old row
  // for its selection below.
  const int32_t row = current_table_cell(b.table).row;
  insert ? b.insert_row() : b.delete_row();
  reread_without_undo([&b] { read_tables(b.read_mode); });
  // One past the last row, held at the limit: 3 rows with room for more give 4, a full table gives
  // row_limit. An insertion ends with this selection and draws no plan; a deletion replaces it, so
  // deleting row 2 of the y sections selects -2.
  ps.selected_item = std::min(b.count + 1, b.row_limit);
  int32_t mode = b.cell_mode;
  refresh_table_cell_states(mode);
  if (insert) return;
  ps.selected_item = b.selection_sign * row;
  draw_plan(b.plan);
}

}  // namespace

void handle_evaluation_settings(std::int32_t& widget, std::int32_t&) {
  ProgramState& ps = program_state;
  const TaskModel& t = task_model;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  ps.active_widget = widget;
  if (widget == e.point_table || widget == e.isoline_table || widget == e.section_x_table ||
      widget == e.section_y_table) {
    handle_table(widget);
    return;
  }
  if (widget == e.stiffness_combo) {
    read_tables(isoline_read);
    show_input_picture(13, 1);
    show_input_help("[HELP IsoArt]");
    ps.selected_item = 0;
    draw_plan(Plan::isolines);
    return;
  }
  const std::array<RowButtons, 4> buttons = {{
      {e.insert_point_button, e.delete_point_button, e.point_table, t.point_count, max_points, insert_point_row,
       delete_point_row, point_read, 12, Plan::points, 1},
      {e.insert_isoline_button, e.delete_isoline_button, e.isoline_table, t.isoline_count, max_isolines,
       insert_isoline_row, delete_isoline_row, isoline_read, 13, Plan::isolines, 1},
      {e.insert_section_x_button, e.delete_section_x_button, e.section_x_table, t.section_x_count, max_sections,
       insert_section_x_row, delete_section_x_row, section_read, 14, Plan::sections, 1},
      {e.insert_section_y_button, e.delete_section_y_button, e.section_y_table, t.section_y_count, max_sections,
       insert_section_y_row, delete_section_y_row, section_read, 15, Plan::sections, -1},
  }};
  // A widget that matches no record has only become the active widget.
  for (const RowButtons& b : buttons)
    if (widget == b.insert_button || widget == b.delete_button) press_row_button(b, widget == b.insert_button);
}
