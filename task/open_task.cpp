#include "task/open_task.h"

#include <string>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "task/recent_tasks.h"
#include "task/task_command_paths.h"
#include "task/task_command_steps.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"

namespace {

ProgramState& ps = program_state;

// Kept from one use of the command to the next; the folder starts as this
// program's last folder.
BrowserText browser_name;
BrowserText browser_folder;
bool browser_folder_set = false;
FilterText browser_filter;

// A batch run does not go on with a task it could not read. The reader's
// box of a damaged file names it already; a name with no file behind it is
// named here.
void show_task_not_read(const std::string& path) {
  GMDISPLAYERRORBOX(cp1252("Aufgabe nicht gelesen"),
                    "Die Aufgabe " + path + cp1252(" konnte nicht gelesen werden und wird nicht berechnet."));
}

}  // namespace

void open_task(std::int32_t& mode, FilterText& filter, FilterText& /*unused_filter*/,
               ExtensionText& /*unused_extension*/, ExtensionText& /*unused_extension_upper*/,
               std::int32_t& master_window, std::int32_t& tab_box, std::int32_t& results_text,
               std::int32_t& /*unused_1*/, std::int32_t& /*unused_2*/, std::int32_t& /*unused_3*/,
               std::int32_t& /*unused_4*/, std::int32_t& status_bar) {
  // What a cancel gives back: the input state the command found, or what a
  // save left; nothing once the task data were replaced.
  std::int32_t modified_before = ps.input_modified;
  bool data_replaced = false;
  bool asked = false;
  for (bool first_pass = true;; first_pass = false) {
    const std::int32_t remembered = ps.input_modified;
    const bool error_pending = ps.error_state == 1;
    const bool named = first_pass && mode == 1 && !error_pending &&
                       split_task_path(task_paths.task_path, browser_folder, browser_name);
    asked = false;
    if (named) {
      browser_folder_set = true;
    } else {
      if (!browser_folder_set) browser_folder = program_settings.program_roots[program_root_vaxo];
      browser_folder_set = true;
      // A pending error (a failed reading, input errors) makes the open task
      // count as not open, yet changed input is still offered for saving.
      const bool task_open = !task_paths.task_path.empty();
      if (task_open && !error_pending) read_input_widgets();
      ps.input_modified = 0;
      if (task_open && remembered != 0) {
        asked = true;
        ps.input_modified = remembered;
        if (offer_to_save_changed_input(remembered)) modified_before = ps.input_modified;
        ps.input_modified = 0;
      }
      if (error_pending) task_paths.task_path.clear();
      browser_filter = filter;
      if (asked) browser_name.clear();
      GMFILEBROWSER(browser_name, browser_folder, browser_filter.view(), 0, "Aufgabe modifizieren");
    }
    if (browser_name.empty()) {
      if (asked) browser_name.assign(task_paths.task_path.trimmed());
      if (!data_replaced) ps.input_modified = modified_before;
      break;
    }
    task_paths.task_path.assign(browser_folder.str() + "\\" + browser_name.str());
    if (asked && tab_box != 0) {
      GMSETWIDGETSTATUS(tab_box, status_active);
      GMDRAWWIDGET(tab_box);
    }
    end_former_task(FormerTask::replaced);
    reset_task_and_colour_scheme();
    data_replaced = true;
    store_last_folder(browser_folder);
    read_task_file();
    if (ps.error_state == 1) {
      if (ps.batch_mode == 0) continue;
      if (!kit::file_exists(task_paths.task_path.str())) show_task_not_read(task_paths.task_path.str());
      ps.batch_mode = 0;
      task_paths.task_path.clear();
      break;
    }
    if (!asked) enable_task_widgets();
    GMDRAWWINDOW(master_window);
    if (ps.batch_mode == 0) add_recent_task(1);
    forget_shown_report(results_text);
    break;
  }
  show_task_location(status_bar, browser_folder, browser_name);
  clear_reported_messages(1);
  set_main_window_title(task_paths.task_path, master_window);
  save_settings();
}
