#include "input/pages/load_step_pages.h"

#include <algorithm>

#include "common/grid_clipboard.h"
#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "forms/cell_choice_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/load_step_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/page_frame.h"
#include "input/transfer/load_steps.h"
#include "input/transfer/point_tables.h"
#include "pictures/input/input_plans.h"
#include "pictures/overview_plan.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t activate_reason = 1;
constexpr int32_t change_reason = 2;
constexpr int32_t corner_numbers_shown = 10;

// What read_load_steps reads.
enum StepRead : int32_t { whole_page = 0, step_table = 1, rect_loads = 2, circ_loads = 3, rect_unloading = 4,
                          circ_unloading = 5 };
// What read_point_tables reads of the lists that name a step.
constexpr int32_t isolines_read = 2;
constexpr int32_t sections_read = 3;

void read_steps(StepRead part) {
  int32_t mode = part;
  read_load_steps(mode);
}

void show_step_panels() {
  int32_t mode = 2;
  update_input_widget_states(mode);
}

void draw_area_plan() {
  draw_load_area_plan();
  finish_page_picture(false);
}

// Picture 6 highlights loads, unloading or the groundwater by the step's
// kind; 0 for a step without a kind.
int32_t step_kind_group(int32_t kind) {
  if (step_carries_loads(kind)) return 1;
  if (step_unloads(kind)) return 3;
  return kind == 5 || kind == 6 ? 2 : 0;
}

void handle_step_table(int32_t reason) {
  ProgramState& ps = program_state;
  if (reason == change_reason) read_steps(step_table);
  show_input_help("[HELP Schritt]");
  if (const int32_t group = step_kind_group(task_model.load_step_kind[ps.active_row]); group > 0)
    show_input_picture(6, group);
  ps.selected_item = ps.active_row;
  int32_t unused = 0;
  draw_overview_plan(unused);
  finish_page_picture(false);
  show_step_panels();
}

// The buttons act on the step table's own current step (step 1 when none
// is chosen).
void handle_step_button(bool insert) {
  if (task_model.load_step_count <= 0) return;
  int32_t n = std::min(current_table_cell(load_steps_page_widgets.load_step_table).row, max_load_steps);
  insert ? insert_load_step(n) : delete_load_step(n);
  reread_without_undo([] {
    read_steps(whole_page);
    // The isoline settings and sections that follow the steps, as their
    // own row buttons read them back: the slots of rows a deletion vacated
    // hold what those rows show, and no later reading finds a change.
    for (int32_t lists : {isolines_read, sections_read}) read_point_tables(lists);
  });
  int32_t mode = 11;
  refresh_table_cell_states(mode);
  show_step_panels();
}

// Tables of a step that carries loads: uniform loads, linearly varying
// loads, loads of the circular areas.
bool handle_load_table(int32_t widget, int32_t reason, int32_t s) {
  ProgramState& ps = program_state;
  const TaskModel& t = task_model;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  if (widget == w.rect_load_table[s]) {
    take_table_action(widget);
    if (reason == activate_reason) read_steps(rect_loads);
    show_input_help("[HELP Belrec]");
    show_input_picture(7, ps.active_col);
    ps.selected_item = ps.active_row;
    // A horizontal load is directed by corner numbers: the plan shows them.
    const int32_t a = ps.active_row;
    const bool horizontal = a >= 1 && a <= t.rect_area_count && t.rect_load_h[a][s] != 0.0f;
    ps.dialog_state = horizontal ? corner_numbers_shown : 0;
    draw_area_plan();
    return true;
  }
  if (widget == w.rect_tri_load_table[s]) {
    take_table_action(widget);
    if (reason == activate_reason) read_steps(rect_loads);
    show_input_help("[HELP DBelrec]");
    constexpr int32_t groups[] = {1, 3, 4};
    if (ps.active_col >= 1 && ps.active_col <= 3) show_input_picture(40, groups[ps.active_col - 1]);
    ps.selected_item = ps.active_row;
    ps.dialog_state = corner_numbers_shown;
    draw_load_area_plan();
    ps.dialog_state = 0;
    finish_page_picture(false);
    return true;
  }
  if (widget == w.circ_load_table[s]) {
    take_table_action(widget);
    ps.selected_item = -ps.active_row;
    ps.dialog_state = 0;
    draw_area_plan();
    if (reason == activate_reason) read_steps(circ_loads);
    show_input_help("[HELP Belkre]");
    show_input_picture(8, 1);
    return true;
  }
  return false;
}

// One kind of area in an unloading step: its yes/no cells. sign is 1 for
// the rectangular areas, -1 for the circular ones (selected_item).
template <class Flags, class Encloses, class Toggles>
bool handle_unloading_cell(int32_t widget, int32_t s, int32_t area_count, const Toggles& toggles,
                           const Flags& flags, const Encloses& encloses, StepRead part, int32_t sign,
                           const char* help_key) {
  ProgramState& ps = program_state;
  bool found = false;
  for (int32_t a = 1; a <= area_count; ++a) found = found || toggles[s][a] == widget;
  if (!found) return false;
  read_steps(part);
  int32_t unused = 0;
  get_action_state(unused, unused, unused);
  ps.selected_item = sign * ps.active_row;
  ps.dialog_state = 0;
  draw_area_plan();
  // Any row of the area tables, as the kit reports it.
  static_assert(max_rect_input <= max_circles, "both area tables have the same rows");
  const int32_t k = std::clamp(ps.active_row, 1, max_rect_input);
  if (encloses[k] == 1) show_input_picture(9, flags[k][s]);
  if (encloses[k] == 0) show_input_picture(10, flags[k][s]);
  show_input_help(help_key);
  return true;
}

bool handle_unloading_cells(int32_t widget, int32_t s) {
  const TaskModel& t = task_model;
  const CellChoiceWidgets& c = cell_choice_widgets;
  return handle_unloading_cell(widget, s, t.rect_area_count, c.rect_unload_toggles, t.rect_unload_flag,
                               t.rect_encloses_unloaded, rect_unloading, 1, "[HELP Entrec]") ||
         handle_unloading_cell(widget, s, t.circ_area_count, c.circ_unload_toggles, t.circ_unload_flag,
                               t.circ_encloses_unloaded, circ_unloading, -1, "[HELP Entkre]");
}

}  // namespace

void handle_load_steps(std::int32_t& widget, std::int32_t& reason) {
  ProgramState& ps = program_state;
  const LoadStepsPageWidgets& w = load_steps_page_widgets;
  ps.active_widget = widget;
  if (widget == w.load_step_table) take_table_action(widget);
  ps.active_row = std::clamp(ps.active_row, 1, max_load_steps);

  if (widget == w.load_step_table) {
    handle_step_table(reason);
    return;
  }
  if (widget == w.insert_load_step_button || widget == w.delete_load_step_button) {
    handle_step_button(widget == w.insert_load_step_button);
    return;
  }
  for (int32_t s = 1; s <= task_model.load_step_count; ++s) {
    const int32_t kind = task_model.load_step_kind[s];
    if (step_carries_loads(kind) && handle_load_table(widget, reason, s)) return;
    if (step_unloads(kind) && handle_unloading_cells(widget, s)) return;
  }
}
