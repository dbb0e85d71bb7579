#include "input/pages/input_tab_change.h"

#include <cstdint>

#include "common/program_state/program_state.h"
#include "forms/cell_choice_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/pages/page_frame.h"
#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/input/curves.h"
#include "pictures/input/input_plans.h"
#include "pictures/overview_plan.h"
#include "pictures/profile_plan.h"
#include "pictures/report/report_plans.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "task/input_check.h"
#include "task/input_check_run.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

ProgramState& ps = program_state;
constexpr int32_t flag_on = 1;
constexpr int32_t flag_off = 2;

// The index 1..count whose page is `page`, the last that matches; 0 none.
// The count is taken only as far as the table reaches.
template <std::size_t N>
int32_t index_of_page(const Table<int32_t, N>& pages, int32_t count, int32_t page) {
  int32_t found = 0;
  const int32_t last = table_count(count, static_cast<int32_t>(N) - 1);
  for (int32_t i = 1; i <= last; ++i)
    if (pages[static_cast<std::size_t>(i)] == page) found = i;
  return found;
}

int32_t profile_of_page(int32_t page) {
  return index_of_page(profile_page_widgets.profile_page_panel, task_model.profile_count, page);
}

// The check part of a main page left; 0 for a page that has none.
int32_t check_part_of(int32_t page) {
  const InputNotebookWidgets& n = input_notebook_widgets;
  if (page == 0) return 0;
  if (page == n.layers_page) return check_part_layers;
  if (page == n.profiles_page || profile_of_page(page) > 0) return check_part_profiles;
  if (page == n.mesh_page) return check_part_mesh;
  if (page == n.load_areas_page) return check_part_load_areas;
  if (page == n.load_steps_page) return check_part_load_steps;
  if (page == n.method_page) return check_part_method;
  if (page == n.evaluation_page || page == evaluation_page_widgets.sections_page) return check_part_evaluation;
  if (page == n.output_page) return check_part_output;
  return 0;
}

// An error brings the page left back to the front; the page entered is
// served all the same.
void check_page_left() {
  const int32_t part = check_part_of(ps.current_input_page);
  if (part == 0) return;
  const int32_t page = part == check_part_profiles ? input_notebook_widgets.profiles_page : ps.current_input_page;
  ps.error_state = 0;
  check_input_data(part, page);
}

bool is_main_page(int32_t page) {
  const InputNotebookWidgets& n = input_notebook_widgets;
  for (const int32_t main : {n.layers_page, n.profiles_page, n.mesh_page, n.load_areas_page, n.load_steps_page,
                             n.method_page, n.evaluation_page, n.output_page})
    if (page == main) return true;
  return false;
}

void draw_overview() {
  int32_t unused = 0;
  draw_overview_plan(unused);
}

void enter_layers() {
  const TaskModel& t = task_model;
  GMSETWIDGETSTATUS(ps.current_layer_page, status_chosen);
  show_input_help("[HELP Bez]");
  show_input_picture(18, 1);
  const int32_t i = index_of_page(layer_page_widgets.layer_page_panel, t.layer_count, ps.current_layer_page);
  const bool curves = i > 0 && t.layer_stiffness_kind[static_cast<std::size_t>(i)] == 2;
  if (curves) {
    ps.selected_item = i;
    draw_compression_curves();
  } else {
    draw_overview();
  }
  finish_page_picture(curves);
}

void enter_profiles(int32_t page) {
  if (profile_of_page(page) > 0) ps.current_profile_page = page;
  GMSETWIDGETSTATUS(ps.current_profile_page, status_chosen);
  show_input_help("[HELP BezPro]");
  show_input_picture(24, 1);
  if (const int32_t p = profile_of_page(ps.current_profile_page); p > 0) ps.selected_item = p;
  draw_profile_plan();
  finish_page_picture(true);
}

// The group of the step kinds' picture: 1 loading, 3 unloading, 2 the
// kinds 5 and 6; 0 another kind.
int32_t step_kind_group(int32_t kind) {
  if (kind == 1 || kind == 2) return 1;
  if (kind == 3 || kind == 4) return 3;
  if (kind == 5 || kind == 6) return 2;
  return 0;
}

// Picture 9 for an area that encloses the unloaded one, 10 for one that
// does not, with the unloading flag as the group.
void show_unloading_picture(int32_t encloses, int32_t flag) {
  if (encloses == 1) show_input_picture(9, flag);
  if (encloses == 0) show_input_picture(10, flag);
}

// flags[area][step], toggles[step][area]: a flag never set counts as "no",
// and every toggle of the step shows its flag.
template <class Flags, class Toggles>
void show_unloading_flags(Flags& flags, const Toggles& toggles, int32_t count, int32_t capacity, int32_t s) {
  const auto step = static_cast<std::size_t>(s);
  for (int32_t a = 1; a <= table_count(count, capacity); ++a) {
    const auto area = static_cast<std::size_t>(a);
    int32_t& flag = flags[area][step];
    if (flag == 0) flag = flag_off;
    show_yes_no(toggles[step][area], flag == flag_on ? flag_on : flag_off);
  }
}

void show_step_help(int32_t s) {
  TaskModel& t = task_model;
  const auto step = static_cast<std::size_t>(s);
  switch (step_kind_group(t.load_step_kind[step])) {
    case 1:
      if (t.rect_area_count >= 1) {
        show_input_help("[HELP Belrec]");
        show_input_picture(7, 1);
      } else {
        show_input_help("[HELP Belkre]");
        show_input_picture(8, 1);
      }
      break;
    case 3: {
      // The picture shows the flag as stored, before it is made a "no".
      if (t.rect_area_count >= 1) {
        show_input_help("[HELP Entrec]");
        show_unloading_picture(t.rect_encloses_unloaded[1], t.rect_unload_flag[1][step]);
      } else {
        show_input_help("[HELP Entkre]");
        show_unloading_picture(t.circ_encloses_unloaded[1], t.circ_unload_flag[1][step]);
      }
      const CellChoiceWidgets& c = cell_choice_widgets;
      show_unloading_flags(t.rect_unload_flag, c.rect_unload_toggles, t.rect_area_count, max_rect_input, s);
      show_unloading_flags(t.circ_unload_flag, c.circ_unload_toggles, t.circ_area_count, max_circles, s);
      break;
    }
    case 2:
      show_input_help("[HELP Schritt]");
      show_input_picture(6, 2);
      break;
    default: break;
  }
}

// The plan of the load areas, for the pages of areas and steps.
void draw_areas_plan() {
  draw_load_area_plan();
  finish_page_picture(true);
}

void set_selection(int32_t item, int32_t state) {
  ps.selected_item = item;
  ps.dialog_state = state;
}

// Help, help picture and picture of the page entered; pages that are none
// of these (method, calculation, the pages of layers, profiles and steps
// beyond their counts) get nothing.
void enter_page(int32_t page) {
  const InputNotebookWidgets& n = input_notebook_widgets;
  const LoadAreasPageWidgets& la = load_areas_page_widgets;
  const EvaluationPageWidgets& ev = evaluation_page_widgets;
  const TaskModel& t = task_model;
  if (page == n.texts_page) {
    show_input_help("[HELP AllgemText]");
    show_input_picture(17, 0);
    draw_overview();
    finish_page_picture(false);
  } else if (page == n.layers_page ||
             index_of_page(layer_page_widgets.layer_page_panel, t.layer_count, page) > 0) {
    enter_layers();
  } else if (page == n.profiles_page || profile_of_page(page) > 0) {
    enter_profiles(page);
  } else if (page == n.mesh_page) {
    show_input_help("[HELP Netz]");
    show_input_picture(1, 1);
    draw_mesh_plan(1);
    finish_page_picture(false);
  } else if (page == n.load_areas_page || page == la.rect_areas_page) {
    show_input_help("[HELP Recht]");
    show_input_picture(3, 1);
    draw_areas_plan();
    if (page == n.load_areas_page) GMSETWIDGETSTATUS(la.rect_areas_page, status_chosen);
  } else if (page == la.circ_areas_page) {
    show_input_help("[HELP Kreis]");
    show_input_picture(4, 1);
    draw_areas_plan();
  } else if (page == n.load_steps_page || page == load_steps_page_widgets.step_kinds_page) {
    show_input_help("[HELP Schritt]");
    if (const int32_t group = step_kind_group(t.load_step_kind[1]); group > 0) show_input_picture(6, group);
    set_selection(0, 0);
    draw_areas_plan();
  } else if (const int32_t s = index_of_page(load_step_page_widgets.step_page_panel, t.load_step_count, page);
             s > 0) {
    show_step_help(s);
    set_selection(0, 0);
    draw_areas_plan();
  } else if (page == n.evaluation_page || page == ev.points_page) {
    show_input_help("[HELP BerPun]");
    show_input_picture(11, 1);
    if (page == n.evaluation_page) GMSETWIDGETSTATUS(ev.points_page, status_chosen);
    set_selection(1, 0);
    draw_calc_point_plan();
    finish_page_picture(true);
  } else if (page == ev.isolines_page) {
    show_input_help("[HELP Iso]");
    show_input_picture(11, 1);
    set_selection(1, -1);
    draw_areas_plan();
  } else if (page == ev.sections_page) {
    show_input_help("[HELP VSchnx]");
    show_input_picture(29, 2);
    ps.selected_item = 1;
    draw_section_line_plan();
    finish_page_picture(true);
  } else if (page == n.output_page) {
    show_input_help("[HELP Ausg1]");
    show_input_picture(17, 1);
    set_selection(0, 0);
    draw_overview();
    finish_page_picture(false);
    int32_t output_part = 7;
    update_input_widget_states(output_part);
  } else if (page == n.lists_page) {
    show_input_help("[HELP Bez]");
    show_input_picture(18, 1);
    set_selection(0, 0);
    draw_profile_plan();
    finish_page_picture(true);
  }
}

}  // namespace

void handle_input_tab_change() {
  ActionStateRecord state;
  GMENQACTIONSTATE(state);
  const int32_t page = state.value;
  ps.keep_zoomed_window = 0;
  world_mapping.zoom_factor = 1.0f;
  // Copy and paste act on a widget of the page shown: until the user
  // enters one there, on none, and never on the page left.
  ps.active_widget = 0;
  check_page_left();
  if (is_main_page(page)) ps.current_input_page = page;
  enter_page(page);
}
