// Saving the task: into the open task file (which also removes its
// report), or under a new name that becomes the open task.
#include <string>

#include "calculation/run_lock.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "report/input_report.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/recent_tasks.h"
#include "task/task_command_paths.h"
#include "task/task_commands.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"

namespace {

ProgramState& ps = program_state;

// Each command keeps what its browser returned for its next use.
struct BrowserState {
  BrowserText name;
  BrowserText folder;
  FilterText filter;
};
BrowserState save_browser;
BrowserState save_as_browser;

// Shows the browser with the name preset from task_path; the path chosen,
// empty when cancelled.
std::string choose_new_path(BrowserState& browser, FilterText& filter, ExtensionText& extension,
                            ExtensionText& extension_upper, std::string_view title) {
  browser.name.assign(task_paths.task_path);
  browser.filter = filter;
  return chosen_path_to_write(browser.name, browser.folder, browser.filter.trimmed(), title, extension.trimmed(),
                              extension_upper.trimmed(), task_paths.task_path.trimmed());
}

// The browser gives no folder when it was cancelled; the last folder stays then.
void keep_last_folder(const BrowserText& folder) {
  if (!folder.empty()) program_settings.program_roots[program_root_vaxo].assign(folder);
  save_settings();
}

enum class RemoveFailure { none, not_opened, not_deleted };

// A report file that another program holds cannot be opened for writing or
// not be deleted. A missing file is no failure, and nothing is created.
RemoveFailure remove_report_file(const std::string& path) {
  if (path.empty() || !kit::file_exists(path)) return RemoveFailure::none;
  std::FILE* probe = kit::open_file(path, "r+b");
  if (probe == nullptr) return RemoveFailure::not_opened;
  std::fclose(probe);
  return kit::remove_file(path) ? RemoveFailure::none : RemoveFailure::not_deleted;
}

bool report_failure_shown(RemoveFailure failure, const std::string& path) {
  switch (failure) {
    case RemoveFailure::none: return false;
    case RemoveFailure::not_opened:
      GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffenen"),
                        cp1252("Die Ergebnisdatei ist in Verwendung (vermutlich MS-Word) und kann daher nicht "
                               "beschrieben werden. || Schließen Sie die Anwendung, welche diese Datei verwendet"));
      break;
    case RemoveFailure::not_deleted:
      GMDISPLAYERRORBOX("Dateifehler", "Die Ergebnisdatei " + path +
                                           cp1252(" ist mit einem Textprogramm (wie Word, ...) geöffnet und "
                                                  "kann nicht beschrieben werden."));
      break;
  }
  ps.error_state = 1;
  return true;
}

// The report beside the task file and its work copy, named as the report
// writer names them: a saved task has no report.
void remove_report_files() {
  ps.report_available = 1;
  const std::string report = report_path_of(task_paths.task_path.str());
  task_paths.result_report_path.assign(report);
  if (report_failure_shown(remove_report_file(report), report)) return;
  const std::string work = report_work_copy_path();
  task_paths.work_report_path.assign(work);
  RemoveFailure work_failure = RemoveFailure::none;
  run_holding_data_folder_lock([&] { work_failure = remove_report_file(work); });
  if (report_failure_shown(work_failure, work)) return;
  ps.report_available = 0;
}

}  // namespace

void save_task(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper) {
  if (task_paths.task_path.empty()) {
    task_paths.task_path.assign(choose_new_path(save_browser, filter, extension, extension_upper, "Aufgabe speichern"));
    keep_last_folder(save_browser.folder);
    // Cancelled: the input stays as changed as it was.
    if (task_paths.task_path.empty()) return;
  }
  collect_input_texts();
  write_task_file();
  mark_input_saved();
  remove_report_files();
}

void save_task_as(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper,
                  std::int32_t& master_window, std::int32_t& status_bar) {
  const std::string chosen =
      choose_new_path(save_as_browser, filter, extension, extension_upper, "Aufgabe speichern unter ...");
  if (!chosen.empty()) {
    task_paths.task_path.assign(chosen);
    collect_input_texts();
    write_task_file();
    // The saved file is the open task from now on, as an opening makes it.
    end_former_task(FormerTask::replaced);
    reset_task_and_colour_scheme();
    read_task_file();
    enable_task_widgets();
    GMDRAWWINDOW(master_window);
    add_recent_task(0);
    mark_input_saved();
  }
  // No file chosen (cancelled or refused): the status bar goes on naming the
  // open task, which is still what the title names.
  if (!chosen.empty()) show_task_location(status_bar, save_as_browser.folder, save_as_browser.name);
  keep_last_folder(save_as_browser.folder);
  set_main_window_title(task_paths.task_path, master_window);
  save_settings();
}
