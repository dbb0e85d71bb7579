#include <cstdint>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "editor/editor_steps.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor.h"
#include "editor/graphic_editor_state.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/improvement_widget_states.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/area_tables.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "pictures/current_picture.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

using Counts = EditSnapshot::Counts;

// The kinds of items whose numbers the snapshot relies on.
constexpr int32_t Counts::*counted_kinds[] = {&Counts::layers,     &Counts::profiles,   &Counts::rects,
                                              &Counts::circles,    &Counts::points,     &Counts::sections_x,
                                              &Counts::sections_y};

Counts current_counts() {
  const TaskModel& t = task_model;
  return {t.layer_count, t.profile_count,   t.rect_area_count, t.circ_area_count,
          t.point_count, t.section_x_count, t.section_y_count};
}

bool is_area(int32_t item) {
  const TaskModel& t = task_model;
  return (item > 0 && item <= t.rect_area_count) || (item < 0 && -item <= t.circ_area_count);
}

// Calls copy(snapshot field, task field) for every item the snapshot keeps:
// taking the snapshot walks the current counts. Writing it back walks only
// the kinds that count as many items as at the snapshot and were not
// renumbered since, as only then are the items of those numbers the
// snapshot's (the levels also need the layers of the snapshot).
template <class Copy>
void each_snapshot_item(Copy copy, bool writing_back) {
  TaskModel& t = task_model;
  EditSnapshot& s = edit_snapshot;
  const ProgramState& ps = program_state;
  const Counts now = current_counts();
  const auto kept = [&](int32_t Counts::*kind) {
    return !writing_back || (now.*kind == s.snap_counts.*kind && s.snap_renumbered.*kind == 0);
  };
  const bool layers = kept(&Counts::layers);
  const int32_t L = ps.selected_item;
  if (ps.picture_id == 1 && L > 0 && L <= max_layers && layers) {
    copy(s.snap_load_count, t.layer_load_curve_points[L]);
    copy(s.snap_unload_count, t.layer_unload_curve_points[L]);
    for (int32_t i = 1; i <= s.snap_load_count && i <= max_curve_points; ++i) {
      copy(s.snap_load_sigma[L][i], t.layer_load_sigma[L][i]);
      copy(s.snap_load_strain[L][i], t.layer_load_strain[L][i]);
    }
    for (int32_t i = 1; i <= s.snap_unload_count && i <= max_curve_points; ++i) {
      copy(s.snap_unload_sigma[L][i], t.layer_unload_sigma[L][i]);
      copy(s.snap_unload_strain[L][i], t.layer_unload_strain[L][i]);
    }
  }
  if (kept(&Counts::profiles))
    for (int32_t p = 1; p <= t.profile_count; ++p) {
      if (layers)
        for (int32_t k = 0; k <= t.layer_count; ++k) copy(s.snap_profile_level[p][k], t.profile_level[p][k]);
      copy(s.snap_gw_before[p], t.profile_gw_before[p]);
      copy(s.snap_gw_after[p], t.profile_gw_after[p]);
      copy(s.snap_profile_x[p], t.profile_x[p]);
      copy(s.snap_profile_y[p], t.profile_y[p]);
    }
  const bool rects = kept(&Counts::rects);
  const bool circles = kept(&Counts::circles);
  if (rects)
    for (int32_t a = 1; a <= t.rect_area_count; ++a)
      for (int32_t c = 1; c <= rect_corner_count; ++c) {
        copy(s.snap_rect_corner_x[c][a], t.rect_corner_x[c][a]);
        copy(s.snap_rect_corner_y[c][a], t.rect_corner_y[c][a]);
      }
  if (circles)
    for (int32_t m = 1; m <= t.circ_area_count; ++m) {
      copy(s.snap_circ_center_x[m], t.circ_center_x[m]);
      copy(s.snap_circ_center_y[m], t.circ_center_y[m]);
      copy(s.snap_circ_level[m], t.circ_level[m]);
      copy(s.snap_circ_radius[m], t.circ_radius[m]);
    }
  if (kept(&Counts::points))
    for (int32_t i = 1; i <= t.point_count; ++i) {
      copy(s.snap_point_x[i], t.point_x[i]);
      copy(s.snap_point_y[i], t.point_y[i]);
    }
  if (kept(&Counts::sections_x))
    for (int32_t i = 1; i <= t.section_x_count; ++i) copy(s.snap_section_x_coord[i], t.section_x_coord[i]);
  if (kept(&Counts::sections_y))
    for (int32_t i = 1; i <= t.section_y_count; ++i) copy(s.snap_section_y_coord[i], t.section_y_coord[i]);
  if (ps.picture_id == 10 && is_area(ps.selected_item) && (ps.selected_item > 0 ? rects : circles)) {
    const AreaImprovement im = area_improvement(ps.selected_item);
    copy(s.snap_fill_top, im.fill_top);
    copy(s.snap_fill_bottom, im.fill_bottom);
    copy(s.snap_column_top, im.column_top);
    copy(s.snap_column_bottom, im.column_bottom);
  }
}

bool is_editor_entry(int32_t serial) {
  for (const auto& [after, last] : edit_snapshot.snap_editor_serials)
    if (serial > after && serial <= last) return true;
  return false;
}

// A main notebook page (and one of its own pages) to the front; the input
// page in use is the innermost.
void bring_to_front(int32_t page, int32_t subpage = 0) {
  GMSETWIDGETSTATUS(page, status_chosen);
  if (subpage != 0) GMSETWIDGETSTATUS(subpage, status_chosen);
  program_state.current_input_page = subpage != 0 ? subpage : page;
}

void choose_subpage_entry(int32_t n) { GMSETLISTENTRY(graphic_edit_dialog_widgets.edit_subpage_combo, list_choose, n); }

void show_switched_picture() {
  setup_edit_panel();
  int32_t unused = 0;
  reset_zoom_and_redraw(unused);
}

// "Bodenverbess.": the improvement dialog of the area selected, filled,
// shown and read back at once, with its vertical section in the editor.
void open_area_improvement(int32_t area) {
  ProgramState& ps = program_state;
  if (area == 0) {
    GMDISPLAYMESSAGEBOX("Bodenverbesserung", cp1252("Es muss zuerst eine Lastfläche gewählt werden."), icon_stop,
                        buttons_ok);
    return;
  }
  if (!is_area(area)) return;
  graphic_editor_state.title_buffer.assign(format_integer(area > 0 ? area : -area, 2));
  show_improvement_dialog(area);
  ps.picture_id = 10;
}

void switch_load_area(int32_t n) {
  const TaskModel& t = task_model;
  ProgramState& ps = program_state;
  const LoadAreasPageWidgets& la = load_areas_page_widgets;
  const int32_t areas = t.rect_area_count + t.circ_area_count;
  if (n <= areas) edit_points.selected_edit_point = n;
  if (n >= 1 && n <= t.rect_area_count) {
    ps.selected_item = n;
    GMREMOVEWINDOW(rect_improvement_dialog_widgets.improvement_dialog);
    ps.picture_id = 5;
  } else if (n > t.rect_area_count && n <= areas) {
    ps.selected_item = -(n - t.rect_area_count);
    GMREMOVEWINDOW(circ_improvement_dialog_widgets.improvement_dialog);
    ps.picture_id = 5;
  }
  if (ps.selected_item != 0) {
    choose_subpage_entry(n);
    bring_to_front(input_notebook_widgets.load_areas_page,
                   ps.selected_item > 0 ? la.rect_areas_page : la.circ_areas_page);
  }
  if (n > areas) open_area_improvement(ps.selected_item);
  ps.dialog_state = 1;
}

// Kinds whose count changed since the last look, other than by the
// editor's own insert or delete (which notes its counts itself), count as
// renumbered.
void watch_counts() {
  EditSnapshot& s = edit_snapshot;
  const Counts now = current_counts();
  for (const auto kind : counted_kinds)
    if (now.*kind != s.snap_seen_counts.*kind) s.snap_renumbered.*kind = 1;
  s.snap_seen_counts = now;
}

// The edit point that the selection on the pages names where one edit
// point stands for one item (a profile, a load area); elsewhere the point
// selected stays.
int32_t edit_point_of_selection() {
  const TaskModel& t = task_model;
  const int32_t item = program_state.selected_item;
  switch (program_state.picture_id) {
    case 2: return item >= 1 && item <= t.profile_count ? item : 0;
    case 5:
      if (item > 0 && item <= t.rect_area_count) return item;
      if (item < 0 && -item <= t.circ_area_count) return t.rect_area_count - item;
      return 0;
    default: return edit_points.selected_edit_point;
  }
}

// A page drew another picture or selected another item in the editor's
// frame: the side panel names what the picture shows, and the entries act
// on the point they show.
void follow_picture_in_editor() {
  const ProgramState& ps = program_state;
  const EditSnapshot& s = edit_snapshot;
  if (ps.picture_id == s.panel_picture && ps.selected_item == s.panel_item) return;
  EditPoints& e = edit_points;
  e.selected_edit_point = edit_point_of_selection();
  setup_edit_panel();
  refresh_graphic_edit();
  if (e.selected_edit_point > e.edit_point_count) e.selected_edit_point = 0;
  // The page the user is on stays in front.
  show_selected_edit_point(false);
  note_edit_panel();
}

}  // namespace

void take_edit_snapshot() {
  EditSnapshot& s = edit_snapshot;
  s.snap_load_count = 0;
  s.snap_unload_count = 0;
  each_snapshot_item([](auto& snap, const auto& value) { snap = value; }, false);
  s.snap_held = true;
  s.snap_counts = current_counts();
  s.snap_seen_counts = s.snap_counts;
  s.snap_renumbered = {};
  s.snap_undo_serial = undo_buffer.undo_serial_counter;
  s.snap_editor_serials.clear();
  setup_edit_panel();
  const int32_t frame = graphic_edit_dialog_widgets.edit_frame;
  GMDEFINEMOVECALLBACK(frame, frame + hover_id_offset);
}

void note_editor_counts() { edit_snapshot.snap_seen_counts = current_counts(); }

void note_edit_panel() {
  edit_snapshot.panel_picture = program_state.picture_id;
  edit_snapshot.panel_item = program_state.selected_item;
}

void follow_pages_beside_editor() {
  if (!edit_snapshot.snap_held) return;
  watch_counts();
  if (program_state.view_mode == 1) follow_picture_in_editor();
}

void drop_graphic_edit() {
  const ProgramState& ps = program_state;
  const bool open = ps.view_mode == 1 || kit::window_shown(graphic_edit_dialog_widgets.edit_window);
  edit_snapshot.snap_held = false;
  graphic_editor_state.pending_point_op = no_point_op;
  graphic_editor_state.press_timer_running = 0;
  edit_points.selected_edit_point = 0;
  if (!open) return;
  close_graphic_edit_window();
  reset_closed_editor_zoom();
}

void note_editor_entries(int32_t after, int32_t last) {
  if (last <= after) return;
  auto& serials = edit_snapshot.snap_editor_serials;
  if (!serials.empty() && serials.back().second == after)
    serials.back().second = last;
  else
    serials.emplace_back(after, last);
}

void switch_edit_page() {
  const InputNotebookWidgets& nb = input_notebook_widgets;
  int32_t n = 0;
  GMENQLISTSTATUS(graphic_edit_dialog_widgets.edit_page_combo, n);
  struct PageChoice {
    int32_t picture;
    int32_t page;
  };
  // "Schichten", "Profile", "Flächen", "Auswertung", "Listen".
  const PageChoice choices[] = {{1, nb.layers_page},
                                {2, nb.profiles_page},
                                {5, nb.load_areas_page},
                                {6, nb.evaluation_page},
                                {2, nb.profiles_page}};
  if (n >= 1 && n <= 5) {
    const PageChoice& c = choices[n - 1];
    program_state.picture_id = c.picture;
    bring_to_front(c.page);
  }
  show_switched_picture();
}

void switch_edit_subpage() {
  const TaskModel& t = task_model;
  ProgramState& ps = program_state;
  EditPoints& e = edit_points;
  int32_t n = 0;
  GMENQLISTSTATUS(graphic_edit_dialog_widgets.edit_subpage_combo, n);
  switch (n >= 1 ? ps.picture_id : 0) {
    case 1:
      ps.selected_item = n;
      if (n >= 1 && n <= t.layer_count) {
        choose_subpage_entry(n);
        bring_to_front(input_notebook_widgets.layers_page, layer_page_widgets.layer_page_panel[n]);
      }
      break;
    case 2:
    case 3: {
      const int32_t p = n - 1;
      ps.selected_item = p;
      choose_subpage_entry(n);
      if (p == 0) {
        ps.picture_id = 2;
        bring_to_front(input_notebook_widgets.profiles_page);
      } else if (p > 0 && p <= max_profiles) {
        ps.picture_id = 3;
        bring_to_front(input_notebook_widgets.profiles_page, profile_page_widgets.profile_page_panel[p]);
        // The level chosen stays when the new profile has it.
        if (e.selected_edit_point > t.layer_count + 3) e.selected_edit_point = 1;
      }
      break;
    }
    case 5:
    case 10:
      switch_load_area(n);
      break;
    case 6:
    case 7:
      if (n == 1 || n == 2) {
        const EvaluationPageWidgets& ev = evaluation_page_widgets;
        ps.picture_id = n == 1 ? 6 : 7;
        choose_subpage_entry(n);
        bring_to_front(input_notebook_widgets.evaluation_page, n == 1 ? ev.points_page : ev.sections_page);
      }
      break;
    default:
      break;
  }
  show_switched_picture();
}

void cancel_graphic_edit() {
  ProgramState& ps = program_state;
  // A window closed with its task has nothing to take back to.
  if (!edit_snapshot.snap_held) return;
  const int32_t answer = GMDISPLAYMESSAGEBOX(
      cp1252("Änderungen löschen"), cp1252("Sollen wirklich alle Änderungen rückgängig gemacht werden ?"),
      icon_information, buttons_yes_no);
  if (answer != answer_yes) return;
  const int32_t kept_item = ps.selected_item;
  // The editor's own changes go back through the undo buffer, its inserts
  // and deletes with the counts and items the snapshot does not keep; what
  // was typed on the input pages meanwhile stays, unless it was typed into
  // what the editor had changed.
  take_back_entries(edit_snapshot.snap_undo_serial, is_editor_entry);
  ps.selected_item = kept_item;
  // The geometry as at the snapshot, also where the pages changed it. What
  // this changes is changed input, also after a save meanwhile wrote the
  // edited geometry into the file.
  bool changed = false;
  each_snapshot_item(
      [&changed](const auto& snap, auto& value) {
        if (value == snap) return;
        value = snap;
        changed = true;
      },
      true);
  if (changed) ps.input_modified = 1;
  int32_t all = 0;
  fill_input_widgets(all);
  ps.selected_item = kept_item;
  close_graphic_edit_window();
}

void confirm_graphic_edit() {
  close_graphic_edit_window();
  if (program_state.active_widget > 0) GMDRAWWIDGET(program_state.active_widget);
}
