#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/calculate_task.h"
#include "task/show_report.h"
#include "task/task_commands.h"
#include "task/task_data/project_texts.h"

namespace {

// This program's task files for the browsers.
struct TaskFileTexts {
  FilterText filter;
  ExtensionText extension;
  ExtensionText extension_upper;
  // Filled again on every call: a command may have changed them.
  void fill() {
    filter.assign("*.qvd|Setzung|*.*|Alle Dateien");
    extension.assign(".qvd");
    extension_upper.assign(".QVD");
  }
};

}  // namespace

void handle_calculate_task() {
  static TaskFileTexts texts;
  texts.fill();
  MainWindowWidgets& w = main_window_widgets;
  CalculationPageWidgets& c = calculation_page_widgets;
  std::int32_t help_picture = 17;
  calculate_task(texts.filter, texts.extension, texts.extension_upper, w.graphic_help_frame, help_picture,
                 w.master_window, w.help_text_entry, input_notebook_widgets.calculation_page, c.start_button,
                 c.pause_toggle, w.status_bar);
}

void handle_save_task() {
  static TaskFileTexts texts;
  texts.fill();
  // The title stays as it stood before the save, whatever the save took
  // from its entry into the file.
  const auto title = project_texts.project_title;
  save_task(texts.filter, texts.extension, texts.extension_upper);
  project_texts.project_title = title;
}

void handle_save_task_as() {
  static TaskFileTexts texts;
  texts.fill();
  save_task_as(texts.filter, texts.extension, texts.extension_upper, main_window_widgets.master_window,
               main_window_widgets.status_bar);
}

void handle_print_report() {
  static TaskFileTexts texts;
  texts.fill();
  print_report(texts.filter, texts.extension, texts.extension_upper);
}

void handle_show_report() {
  static TaskFileTexts texts;
  texts.fill();
  show_report(texts.filter, texts.extension, texts.extension_upper);
}
