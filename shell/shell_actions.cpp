/*
 * Carries out the shell's own actions for the event loop. An edit button needs two events: the
 * hover takes the marked cells and arms the button, and the click acts only while that button is
 * still armed. These steps share edit_button_state, where a finished copy or cut stays noted until
 * a paste or until another button is armed. The report actions depend on input_modified and
 * report_available in program_state, and the RTF dialog passes its commands between the registry,
 * program_settings and the entries.
 */
#include "shell/shell_actions.h"

#include <initializer_list>
#include <string_view>

#include "calculation/run_lock.h"
#include "common/fixed_text.h"
#include "common/grid_clipboard.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor.h"
#include "forms/results_window_widgets.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "pictures/current_picture.h"
#include "report/input_report.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/side_window.h"
#include "shell/widget_text.h"
#include "task/task_data/task_paths.h"

namespace {

// armed is one of the three fields zeroed here, so it must be set last. With only one button armed
// at a time, a click on clear or cut cannot meet an extent that a later hover over another button
// has captured.
void arm_only(std::int32_t& armed) {
  EditButtonState& b = edit_button_state;
  b.pending_copy = b.pending_clear = b.pending_cut = 0;
  armed = 1;
}

// Valid only after a hover over clear or cut: a hover over copy renews the extent but leaves the
// first column and row of an earlier capture.
void clear_captured_range() {
  const EditButtonState& b = edit_button_state;
  clear_cell_range(b.captured_first_column, b.captured_first_row, b.captured_extent.columns,
                   b.captured_extent.rows);
}

void disarm_all() {
  EditButtonState& b = edit_button_state;
  b.pending_copy = b.pending_clear = b.pending_cut = 0;
}

// Deleted without being created first; a report path that names the task
// file itself is never one the report writer made.
void delete_report_file(const FixedText<path_length>& path) {
  if (path.length() == 0) return;
  if (path.trimmed() == task_paths.task_path.trimmed()) return;
  kit::remove_file(path.trimmed());
}

void set_rtf_command_choice(std::string_view choice) {
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, "RtfCommand", 1, choice, status);
}

// The text goes into the program's own setting as well as into the entry. The setting is emptied
// first, so that nothing of the former command can remain behind a shorter one.
void show_stored_rtf_command(std::string_view name, FixedText<path_length>& command,
                             std::int32_t entry) {
  command.clear();
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, registry_key, name, type, command, status);
  set_widget_text(entry, command.view(), static_cast<std::int32_t>(path_length));
}

}  // namespace

void press_results_button() {
  const ResultsWindowWidgets& w = results_window_widgets;
  place_side_window(w.results_window);
  GMDRAWWINDOW(w.results_window);
  // The window is already on show, so with a current report there is nothing more to do. An
  // input_modified of -1 passes the second test, but apply_stale_report_rule has then set
  // report_available to 0, so the question still comes.
  if (program_state.report_available != 0 && program_state.input_modified != 1) return;
  const std::int32_t answer = GMDISPLAYMESSAGEBOX(
      "Eingabeliste", cp1252("Eventuell vorhandene Ergebnisse werden überschrieben"), icon_information,
      buttons_ok_cancel);
  if (answer != answer_ok) return;
  // Written holding the data folder, as a run writes its report there.
  write_holding_data_folder_lock(calculation_page_widgets.start_button, [&w] {
    program_state.output_device = 2;
    std::int32_t mode = 1;
    std::int32_t viewer = w.report_text;
    std::int32_t tree = w.section_tree;
    write_input_report(mode, viewer, tree);
    program_state.output_device = 0;
  });
}

void hover_copy_button() {
  EditButtonState& b = edit_button_state;
  if (b.pending_copy != 0) return;
  // The cells go into the grid clipboard at the hover; the click only marks the copy as done.
  copy_selection(b.clipboard_extent.columns, b.clipboard_extent.rows);
  b.captured_extent = b.clipboard_extent;
  arm_only(b.pending_copy);
}

void click_copy_button() {
  EditButtonState& b = edit_button_state;
  // A second click finds 2 rather than 1 and does nothing.
  if (b.pending_copy != 1) return;
  disarm_all();
  // Set after disarm_all, which would otherwise wipe the mark.
  b.pending_copy = 2;
}

void hover_clear_button() {
  EditButtonState& b = edit_button_state;
  if (b.pending_clear != 0) return;
  get_selected_range(b.captured_first_column, b.captured_first_row, b.captured_extent.columns,
                     b.captured_extent.rows);
  arm_only(b.pending_clear);
}

void click_clear_button() {
  if (edit_button_state.pending_clear != 1) return;
  clear_captured_range();
  disarm_all();
}

void hover_cut_button() {
  EditButtonState& b = edit_button_state;
  if (b.pending_cut != 0) return;
  // The hover copies the block and notes where it stood; the click then only has to empty that
  // range.
  copy_selected_cells(b.captured_first_column, b.captured_first_row, b.clipboard_extent.columns,
                      b.clipboard_extent.rows);
  b.captured_extent = b.clipboard_extent;
  arm_only(b.pending_cut);
}

void click_cut_button() {
  if (edit_button_state.pending_cut != 1) return;
  clear_captured_range();
  disarm_all();
  edit_button_state.pending_cut = 2;
}

void click_paste_button() {
  EditButtonState& b = edit_button_state;
  if (b.pending_copy == 2 || b.pending_cut == 2) b.clipboard_extent = b.captured_extent;
  paste_selection(b.clipboard_extent.columns, b.clipboard_extent.rows);
  // The extents survive this, so a further paste uses clipboard_extent as it stands.
  disarm_all();
}

void open_graphic_editor() {
  GMDRAWWINDOW(graphic_edit_dialog_widgets.edit_window);
  program_state.view_mode = 1;
  redraw_current_picture();
  std::int32_t open = 0;
  handle_graphic_edit_event(open);
}

void apply_stale_report_rule() {
  if (program_state.input_modified != 1 || program_state.report_available != 1) return;
  delete_report_file(task_paths.result_report_path);
  run_holding_data_folder_lock([] { delete_report_file(task_paths.work_report_path); });
  // Both flags change even when the work copy had to stay, so its deletion is not tried again at
  // the next event.
  program_state.report_available = 0;
  // With -1 this rule does not fire again, while the test for a nonzero value in calculate_task
  // still sees the change; 0 would pass the input off as unchanged.
  program_state.input_modified = -1;
}

void switch_rtf_default_call() {
  const RtfCallDialogWidgets& w = rtf_call_dialog_widgets;
  std::int32_t default_call = 0;
  GMENQTOGGLESWITCH(w.default_call_toggle, default_call);
  const std::int32_t status = default_call == 1 ? status_greyed : status_active;
  // Switching the toggle off loads the registry's commands afresh, so text typed into the entries
  // but not yet stored is replaced.
  if (default_call == 0) {
    show_stored_rtf_command("RtfOpen", program_settings.rtf_open_command, w.open_command_entry);
    show_stored_rtf_command("RtfPrnt", program_settings.rtf_print_command, w.print_command_entry);
  }
  for (const std::int32_t widget :
       {w.open_command_label, w.open_command_entry, w.print_command_label, w.print_command_entry})
    GMSETWIDGETSTATUS(widget, status);
  if (default_call == 0) {
    GMDRAWWIDGET(w.open_command_entry);
    GMDRAWWIDGET(w.print_command_entry);
  }
  // The stored digit is the reverse of the toggle: on stores "0", off stores "1".
  set_rtf_command_choice(default_call == 1 ? "0" : "1");
}

void store_rtf_commands() {
  store_rtf_open_command(rtf_call_dialog_widgets.open_command_entry);
  store_rtf_print_command(rtf_call_dialog_widgets.print_command_entry);
}

void read_pause_toggle(std::int32_t& toggle) {
  std::int32_t state = 0;
  GMENQTOGGLESWITCH(toggle, state);
  // The toggle's 0 becomes 2, the same pair that calculate_task leaves behind after a run.
  program_state.pause_after_graphics = state == 1 ? 1 : 2;
}
