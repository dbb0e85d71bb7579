#include "export/export_dialog_handler.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "common/undo_readers.h"
#include "export/bearing_capacity_file.h"
#include "export/section_soil_profile.h"
#include "export/single_pile_file.h"
#include "forms/export_dialog_widgets.h"
#include "forms/input_widget_states.h"
#include "input/pages/page_frame.h"
#include "input/transfer/input_transfer.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "pictures/input/input_plans.h"
#include "task/input_check_run.h"
#include "task/task_command_paths.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"

namespace {

using std::int32_t;

ProgramState& ps = program_state;
TaskModel& model = task_model;
const ExportDialogWidgets& w = export_dialog_widgets;

constexpr int32_t single_pile_program = 1;
constexpr int32_t bearing_capacity_program = 2;
constexpr int32_t result_waiting = 0;
constexpr int32_t result_accepted = 1;
constexpr int32_t result_ended = 2;
constexpr int32_t main_window_closed = -1;
constexpr int32_t corners_shown = 10;
constexpr int32_t export_overlay = 11;

// The folder the browser returned last; blank until the first export.
BrowserText export_folder;

// Set while the refusal of a corner pair (5056) stands. It refuses "OK"
// within the dialog's life only: a dialog ended or opened anew starts
// without it, as nothing left in it can mend the pair (with the
// single-pile program the corner entries are not even shown).
bool corner_pair_refused = false;

void forget_corner_pair_refusal() {
  if (!corner_pair_refused) return;
  corner_pair_refused = false;
  ps.error_state = 0;
}

// The entry's handle or its select identifier.
bool acts_on(int32_t action, int32_t widget) { return action == widget || action == widget + select_id_offset; }

void update_export_widgets() {
  int32_t mode = 4;
  update_input_widget_states(mode);
}

void redraw_load_area_plan() {
  draw_load_area_plan();
  GFLUSHGRAPHICS();
}

// An area number above the count of its kind is set to the count, shown in
// the entry, and blocks no "OK".
void clamp_area_number(int32_t& number, int32_t count, int32_t entry, int32_t message) {
  if (number <= count) return;
  show_error_message(message);
  number = count;
  GMSETVALUESETTING_INTEGER(entry, number);
  ps.error_state = 0;
  corner_pair_refused = false;
}

bool diagonal(int32_t from, int32_t to) {
  return (from == 1 && to == 3) || (from == 3 && to == 1) || (from == 2 && to == 4) || (from == 4 && to == 2);
}

// The selection as it stands at "OK" names an area of the task, and for
// the bearing-capacity program a side of the rectangle: a number kept from
// an earlier opening may name an area deleted since, and a from-corner
// changed after the to-corner escapes the check of the pair. Otherwise a
// numbered message for the first fault, and the dialog stays open for the
// user to mend it. No area at all is no fault: "OK" then only closes.
bool selection_exportable() {
  const int32_t rect = model.export_rect_area;
  const int32_t circ = model.export_circ_area;
  if (rect != 0 && (rect < 0 || rect > table_count(model.rect_area_count, max_rect_input))) {
    show_error_message_value(5069, rect);
  } else if (circ != 0 && (circ < 0 || circ > table_count(model.circ_area_count, max_circles))) {
    show_error_message_value(5069, circ);
  } else if (model.export_target == bearing_capacity_program && rect != 0 &&
             !rect_corners_adjacent(model.export_from_corner, model.export_to_corner)) {
    show_error_message(5070);
  } else {
    return true;
  }
  // The message is answered; it must not refuse the next "OK".
  ps.error_state = 0;
  return false;
}

// "R" or "K" and the area number in two places: "R 5", "K12".
std::string area_tag() {
  const bool rect = model.export_rect_area != 0;
  char tag[16];
  std::snprintf(tag, sizeof tag, "%c%2d", rect ? 'R' : 'K', rect ? model.export_rect_area : model.export_circ_area);
  return tag;
}

// task_path names the export file while the writer runs and is the task's
// own again whichever way the export ends.
class TaskPathKept {
 public:
  TaskPathKept() : saved_(task_paths.task_path) {}
  ~TaskPathKept() { task_paths.task_path = saved_; }
  TaskPathKept(const TaskPathKept&) = delete;
  TaskPathKept& operator=(const TaskPathKept&) = delete;

 private:
  FixedText<path_length> saved_;
};

// The file beside the task, confirmed or changed in the browser, written
// by the writer of the target.
void export_area(int32_t target) {
  if (task_paths.task_path.empty()) {
    GMDISPLAYERRORBOX("Export-Fehler", cp1252("Es muss zuerst eine Aufgabe geöffnet werden."));
    return;
  }
  const bool single_pile = target != bearing_capacity_program;
  const std::string_view extension = single_pile ? ".znk" : ".tpx";
  const std::string_view extension_upper = single_pile ? ".ZNK" : ".TPX";
  {
    const TaskPathKept kept;
    const std::string task = task_paths.task_path.str();
    const std::string stem = task.size() > 4 ? task.substr(0, task.size() - 4) : std::string();
    task_paths.task_path.assign(stem + area_tag() + std::string(extension));

    BrowserText name;
    name.assign(task_paths.task_path);
    BrowserText folder = export_folder;
    const std::string path =
        chosen_path_to_write(name, folder, single_pile ? "*.znk|Ostrelin|*.*|Alle Dateien" : "*.tpx|Wendamar|*.*|Alle Dateien",
                             "Aufgabe speichern unter ...", extension, extension_upper);
    // Cancelled (or a path too long for the task path): no file, and the
    // browser's blank folder changes no setting.
    if (path.empty()) return;
    export_folder = folder;
    task_paths.task_path.assign(path);
    collect_input_texts_unmarked();
    // A writer's refusal has told the user why; it refuses this export
    // only and must not hold back the next one as an unmended fault.
    const int32_t found = ps.error_state;
    if (single_pile)
      export_columns_to_pile_task();
    else
      export_bearing_capacity_task();
    ps.error_state = found;
  }
  program_settings.program_roots[single_pile ? program_root_zenk : program_root_topl].assign(export_folder);
  save_settings();
}

}  // namespace

void handle_export_dialog(int32_t& event) {
  if (event == 0) {
    forget_corner_pair_refusal();
    GMDRAWWINDOW(w.dialog);
    update_export_widgets();
    show_input_help("[HELP Export]");
    return;
  }
  // An action of the dialog taken after it was closed (queued behind its
  // "OK") would start a loop that no widget of the dialog can end.
  if (event < 0 || !kit::window_shown(w.dialog)) return;

  // The action that brought the main program here is the loop's first; the
  // main program passes the widget, the action cell tells a select from an
  // activate (a button acts on its activate only).
  int32_t result = result_waiting;
  int32_t action = ps.current_action == event + select_id_offset ? ps.current_action : event;
  handle_export_dialog_event(action, result);
  int32_t target = model.export_target;
  while (result == result_waiting) {
    action = GMACTION(ps.current_action);
    handle_export_dialog_event(action, result);
    target = model.export_target;
  }
  forget_corner_pair_refusal();
  if (action == w.ok_button && result == result_accepted &&
      (model.export_rect_area != 0 || model.export_circ_area != 0))
    export_area(target);
  // The export writes no task file: unsaved input stays offered for saving.
  GMREMOVEWINDOW(w.dialog);
}

void handle_export_dialog_event(int32_t& action, int32_t& result) {
  reported_messages.reported_count = 0;
  // The dialog's values are recorded for undo, but no task file holds
  // them: they leave the modified state of the input as it was, so that
  // they neither ask for a save nor remove the last report.
  const int32_t modified = ps.input_modified;
  if (acts_on(action, w.target_combo)) {
    int32_t choice = model.export_target;
    read_list_choice_tracked(w.target_combo, 0, 0, choice, record_changes);
    if (choice != model.export_target) {
      model.export_target = choice;
      update_export_widgets();
    }
    ps.selected_item = 0;
    ps.dialog_state = 1;
    redraw_load_area_plan();
  }
  if (acts_on(action, w.rect_area_entry)) {
    read_int_value_field_tracked(w.rect_area_entry, model.export_rect_area, record_changes);
    update_export_widgets();
    clamp_area_number(model.export_rect_area, model.rect_area_count, w.rect_area_entry, 5054);
    ps.selected_item = model.export_rect_area;
    ps.dialog_state = corners_shown;
    redraw_load_area_plan();
  }
  if (acts_on(action, w.circ_area_entry)) {
    read_int_value_field_tracked(w.circ_area_entry, model.export_circ_area, record_changes);
    update_export_widgets();
    clamp_area_number(model.export_circ_area, model.circ_area_count, w.circ_area_entry, 5055);
    ps.selected_item = -model.export_circ_area;
    ps.dialog_state = 1;
    redraw_load_area_plan();
  }
  if (model.export_rect_area > 0 && model.export_circ_area > 0) {
    GMDISPLAYERRORBOX(cp1252("Fehler bei Auswahl der Lastflächen"),
                      cp1252("Es kann nur eine Lastfläche gewählt werden; Entweder rechteckige oder "
                             "kreisförmige Lastfläche."));
    model.export_rect_area = 0;
    model.export_circ_area = 0;
    GMSETVALUESETTING_INTEGER(w.rect_area_entry, 0);
    GMSETVALUESETTING_INTEGER(w.circ_area_entry, 0);
    update_export_widgets();
  }
  if (acts_on(action, w.from_corner_entry)) {
    read_int_value_field_tracked(w.from_corner_entry, model.export_from_corner, record_changes);
    ps.selected_item = model.export_rect_area;
    ps.dialog_state = export_overlay;
    redraw_load_area_plan();
  }
  if (acts_on(action, w.to_corner_entry)) {
    read_int_value_field_tracked(w.to_corner_entry, model.export_to_corner, record_changes);
    ps.error_state = 0;
    const int32_t from = model.export_from_corner;
    const int32_t to = model.export_to_corner;
    corner_pair_refused = (model.export_rect_area > 0 && from == to) || diagonal(from, to);
    if (corner_pair_refused) show_error_message(5056);
    ps.selected_item = model.export_rect_area;
    ps.dialog_state = export_overlay;
    redraw_load_area_plan();
  }
  if (acts_on(action, w.direction_entry)) {
    read_value_field_tracked(w.direction_entry, model.export_direction, record_changes);
    ps.selected_item = -model.export_circ_area;
    ps.dialog_state = export_overlay;
    redraw_load_area_plan();
  }
  if (action == w.ok_button) {
    result = result_accepted;
    if (model.export_target == 0) model.export_target = single_pile_program;
    if (ps.error_state == 1) {
      show_error_message(5057);
      result = result_ended;
    } else if (!selection_exportable()) {
      result = result_waiting;
    }
  }
  // The dialog's close box ends it as "abbrechen" does.
  if (action == w.cancel_button || action == w.dialog || action == main_window_closed) result = result_ended;
  report_refused_input();
  ps.input_modified = modified;
}
