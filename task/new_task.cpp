#include "task/new_task.h"

#include <fstream>
#include <string>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/rtf_launch.h"
#include "common/settings.h"
#include "common/text_dialogs.h"
#include "common/text_utils.h"
#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "input/transfer/input_transfer.h"
#include "pictures/overview_plan.h"
#include "task/recent_tasks.h"
#include "task/task_command_paths.h"
#include "task/task_command_steps.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"

namespace {

constexpr std::string_view footer_template = "c:\\ProgramData\\Kolvane\\kolfoot.rtf";
constexpr std::string_view footer_template_name = "kolfoot.rtf";

// Kept from one use of the command to the next.
BrowserText browser_name;
BrowserText browser_folder;
FilterText browser_filter;

// Lines 1 to 25 of the template become the footer lines; lines beyond the
// count keep what they held. On a user's first run the data folder has no
// template yet: the program folder's is copied in, as for a report, so that
// the user edits the one new tasks take. Where the copy cannot be made the
// program folder's is read; only without either the program ends.
void read_footer_template() {
  std::ifstream in;
  provide_report_template(footer_template, footer_template_name);
  if (!kit::open_stream(in, footer_template) &&
      !kit::open_stream(in, program_settings.prog_root.str() + std::string(footer_template_name))) {
    const std::string text = "Die Datei  " + std::string(footer_template) +
                             " kann nicht gelesen werden oder ist nicht vorhanden";
    throw FatalError("Fehler mit Datei", kit::cp1252_to_utf8(text));
  }
  std::int32_t count = 0;
  std::string line;
  while (count < max_footer_lines && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    footer_lines.footer_lines[++count].assign(line);
  }
  footer_lines.footer_line_count = count;
}

// The open task, as the widgets show it, written to a new file that becomes
// the open task. A cancel leaves everything as it was.
void copy_open_task(const ExtensionText& extension, const ExtensionText& extension_upper, std::int32_t master_window,
                    std::int32_t results_text, std::int32_t status_bar) {
  browser_name.assign(task_paths.task_path.trimmed());
  // The open task's own file is no other file: writing it asks nothing.
  const std::string path = chosen_path_to_write(browser_name, browser_folder, browser_filter.view(), "Aufgabe speichern",
                                                extension.trimmed(), extension_upper.trimmed(), task_paths.task_path.trimmed());
  // A path refused (its box is shown) leaves the open task as it was.
  if (path.empty()) return;
  task_paths.task_path.assign(path);
  collect_input_texts();
  write_task_file();
  // The copy is the task from now on, as the file holds it.
  end_former_task(FormerTask::replaced);
  forget_shown_report(results_text);
  show_task_location(status_bar, browser_folder, browser_name);
  set_main_window_title(task_paths.task_path, master_window);
}

// The example task under a new name; its file comes with the first save.
void start_example_task(const ExtensionText& extension, const ExtensionText& extension_upper,
                        std::int32_t master_window, std::int32_t results_text, std::int32_t status_bar) {
  // Its first save replaces the chosen file, also the open task's.
  const std::string path = chosen_path_to_write(browser_name, browser_folder, browser_filter.view(),
                                                "Neue Aufgabe speichern unter", extension.trimmed(),
                                                extension_upper.trimmed());
  if (path.empty()) return;
  task_paths.task_path.assign(path);
  add_recent_task(0);
  show_task_location(status_bar, browser_folder, browser_name);
  set_main_window_title(task_paths.task_path, master_window);
  enable_task_widgets();
  end_former_task(FormerTask::replaced);
  reset_task_and_colour_scheme();
  // An empty title is the folder's name when the file is read: the new
  // task has it from the start, so that its file gives back what it holds.
  std::int32_t title_length = static_cast<std::int32_t>(name_length);
  fill_project_name_from_folder(project_texts.project_title, title_length);
  show_project_title();
  std::int32_t unused = 0;
  draw_overview_plan(unused);
  program_settings.program_roots[program_root_vaxo] = browser_folder;
  save_settings();
  clear_reported_messages(0);
  forget_shown_report(results_text);
}

}  // namespace

void create_new_task(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper,
                     std::int32_t& master_window, std::int32_t& results_text, std::int32_t& /*unused_1*/,
                     std::int32_t& /*unused_2*/, std::int32_t& /*unused_3*/, std::int32_t& /*unused_4*/,
                     std::int32_t& status_bar) {
  read_footer_template();
  browser_filter = filter;
  const std::int32_t modified = program_state.input_modified;
  if (!task_paths.task_path.empty()) {
    read_input_widgets();
    const std::int32_t answer = GMDISPLAYMESSAGEBOX(
        "Daten speichern",
        cp1252("Geben Sie nachfolgend einen neuen Namen für die Aufgabe ein oder brechen Sie den Vorgang ab."),
        icon_question, buttons_ok);
    if (answer == answer_ok) {
      copy_open_task(extension, extension_upper, master_window, results_text, status_bar);
      return;
    }
    offer_to_save_changed_input(modified);
  }
  start_example_task(extension, extension_upper, master_window, results_text, status_bar);
}
