#include "task/calculate_task.h"

#include <string>
#include <string_view>

#include "calculation/run_calculation.h"
#include "common/help_texts.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "forms/results_window_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"
#include "pictures/library_pictures.h"
#include "pictures/overview_plan.h"
#include "report/input_report.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/task_command_paths.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"

namespace {

ProgramState& ps = program_state;
constexpr std::size_t info_text_length = 32768;  // the text field of the widget-information record

// Kept from one use to the next: the browser shows the name chosen last.
BrowserText browser_name;
BrowserText browser_folder;
FilterText browser_filter;

// A chosen task file that reads as a task becomes the open task; false
// when the browser was cancelled.
bool choose_task_file(FilterText& filter, std::int32_t status_bar) {
  browser_filter = filter;
  GMFILEBROWSER(browser_name, browser_folder, browser_filter.trimmed(), 0, "Aufgabe berechnen");
  const std::string path = chosen_task_path(browser_name, browser_folder);
  if (path.empty()) return false;
  task_paths.task_path.assign(path);
  show_task_location(status_bar, browser_folder, browser_name);
  // Reading the task loads the registry settings again: the folder must be
  // there first, or the former one comes back.
  store_last_task_folder(browser_folder);
  end_former_task(FormerTask::replaced);
  read_task_file();
  if (ps.error_state == 1) {
    // A file refused is no open task: nothing is saved into it or
    // calculated from it later, and what stands beside it is the user's.
    task_paths.task_path.clear();
    show_task_location(status_bar, browser_folder, BrowserText{});
    return true;
  }
  remove_report_beside(path, ReadOnlyReport::kept);
  enable_task_widgets();
  return true;
}

void label_start_button(std::int32_t start_button, std::string_view label) {
  WidgetInfo info;
  GMENQWIDGETINFO(start_button, info);
  info.text.assign(info_text_length, ' ');
  info.text.replace(0, label.size(), label);
  GMSETWIDGETPROP(start_button, info.text);
  GMDRAWWIDGET(start_button);
}

}  // namespace

bool named_like_its_report(std::string_view task) {
  if (!report_path_of(task).empty()) return false;
  show_error_message_box(5321, task);
  return true;
}

void start_calculation() {
  std::int32_t cancel = calculation_page_widgets.start_button;
  std::int32_t window = results_window_widgets.results_window;
  std::int32_t viewer = results_window_widgets.report_text;
  std::int32_t tree = results_window_widgets.section_tree;
  run_calculation(cancel, window, viewer, tree);
}

void calculate_task(FilterText& filter, ExtensionText& /*extension*/, ExtensionText& /*extension_upper*/,
                    std::int32_t& help_picture_frame, std::int32_t& help_picture, std::int32_t& master_window,
                    std::int32_t& help_text_entry, std::int32_t& calculation_page, std::int32_t& start_button,
                    std::int32_t& pause_toggle, std::int32_t& status_bar) {
  ps.error_state = 0;
  // A run that does not take place is no completed one.
  last_calc_run_outcome = CalcRunOutcome::none;
  if (task_paths.task_path.empty() && !choose_task_file(filter, status_bar)) return;

  GMDRAWWINDOW(master_window);
  set_main_window_title(task_paths.task_path, master_window);
  save_settings();
  // Refused before the save question too: a save would write into the file
  // that is not calculated. Changed input stays offered for saving.
  if (!task_paths.task_path.empty() && named_like_its_report(task_paths.task_path.trimmed())) return;
  // A report that cannot be written is found before the run, and the old
  // one stays the user's.
  if (!task_paths.task_path.empty() && read_only_report_refused(task_paths.task_path.trimmed())) {
    last_calc_run_outcome = CalcRunOutcome::report_failed;
    return;
  }

  // Only a change made before the command is offered for saving, not what
  // reading the widgets back finds.
  collect_input_texts_unmarked();
  // Input the user chose not to save at an earlier start (declined_at_calculation)
  // is not offered again: the question comes once for a change. It stays
  // unsaved, so that closing or opening another task still asks before it
  // is lost.
  bool unsaved = ps.batch_mode == 0 && ps.input_modified == declined_at_calculation;
  if (ps.input_modified != 0 && !unsaved) {
    std::int32_t answer = 6;
    if (ps.batch_mode == 0)
      answer = GMDISPLAYMESSAGEBOX("Daten speichern",
                                   cp1252("Die Eingabedaten wurden verändert.||Sollen die Daten zuvor "
                                          "gespeichert werden ?"),
                                   3, 3);
    ps.input_modified = 0;
    if (answer == 6)
      handle_save_task();
    else
      unsaved = true;
  }

  std::int32_t unused = 0;
  draw_overview_plan(unused);
  GFLUSHGRAPHICS();
  std::int32_t group = 0;
  std::int32_t library_path_length = static_cast<std::int32_t>(path_length);
  show_picture(help_picture_frame, program_settings.picture_file_path, help_picture, group, library_path_length);
  const std::string_view help_key = "[HELP Ergeb]";
  show_help_text(program_settings.help_file_path.view(), help_key, help_text_entry,
                 static_cast<std::int32_t>(path_length), static_cast<std::int32_t>(help_key.size()));

  GMSETWIDGETSTATUS(calculation_page, 2);
  label_start_button(start_button, "Abbruch Berechnung ");
  GMSETSTATUSBARTEXT(status_bar, 0, cp1252("Berechnung läuft ..."));
  clear_reported_messages(1);

  // A failed read, a numbered error while the widgets were read or a failed
  // save leaves error_state 1: nothing is calculated then.
  if (ps.error_state == 1) {
    ps.error_state = 0;
  } else {
    reported_messages.warnings_quiet = 1;
    start_calculation();
    reported_messages.warnings_quiet = 0;
    ps.input_modified = 0;
    GFLUSHGRAPHICS();
  }

  if (unsaved) ps.input_modified = declined_at_calculation;

  GMSETSTATUSBARTEXT(status_bar, 0, "Bereit");
  ps.pause_after_graphics = 2;
  GMSETTOGGLESWITCH(pause_toggle, 0);
  label_start_button(start_button, "Start Berechnung");
}
