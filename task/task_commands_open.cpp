/*
 * Connects the menu, toolbar and recent-task calls to the commands that create, open and delete
 * tasks, handing over filters, extensions and the handles kept in the shared widget blocks. Each
 * adapter runs its command to the end and then brings the texts page to the front, whatever the
 * outcome, as it takes no result back. Deleting goes further: task_path, compared before and after
 * the command, tells whether widgets are greyed and the title is reset. The title and the
 * activation of the task widgets are set by two functions that other commands can call as well.
 */
#include <initializer_list>
#include <string>

#include "common/program_state/program_state.h"
#include "forms/input_widget_states.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "forms/results_window_widgets.h"
#include "forms/task_prompt_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "task/delete_task.h"
#include "task/new_task.h"
#include "task/open_task.h"
#include "task/recent_task_open.h"
#include "task/task_commands.h"
#include "task/task_data/task_paths.h"

namespace {

// The browser filters and task-file extensions of this program, filled on
// each call.
struct CommandTexts {
  // Pattern and label alternate, parted by bars; full_filter offers *.* in addition to the *.qvd
  // of short_filter.
  FilterText full_filter;
  FilterText short_filter;
  ExtensionText extension;
  ExtensionText extension_upper;
};

// One static instance serves all the adapters here, so the reference stays valid after the return.
// The texts are handed on as modifiable objects; filling them anew keeps a change made by one
// command from reaching the next.
CommandTexts& command_texts() {
  static CommandTexts texts;
  texts.full_filter.assign("*.qvd|Setzung|*.*|Alle Dateien");
  texts.short_filter.assign("*.qvd|Setzung");
  texts.extension.assign(".qvd");
  texts.extension_upper.assign(".QVD");
  return texts;
}

void bring_texts_page_to_front() { GMSETWIDGETSTATUS(input_notebook_widgets.texts_page, 2); }

}  // namespace

void handle_new_task() {
  CommandTexts& t = command_texts();
  NewTaskPromptWidgets& p = new_task_prompt_widgets;
  create_new_task(t.full_filter, t.extension, t.extension_upper, main_window_widgets.master_window,
                  results_window_widgets.report_text, p.prompt_dialog, p.discard_button, p.save_first_button,
                  program_state.current_action, main_window_widgets.status_bar);
  bring_texts_page_to_front();
}

// mode is passed on by reference, so a value open_task writes to it reaches the caller. The texts
// page comes to the front even when the task could not be read; error_state tells the caller of
// that.
void handle_open_task(std::int32_t& mode) {
  CommandTexts& t = command_texts();
  ModifyTaskPromptWidgets& p = modify_task_prompt_widgets;
  // Copies of the two handles, so the command works on these and not on the entries of the widget
  // blocks.
  std::int32_t master_window = main_window_widgets.master_window;
  std::int32_t tab_box = input_notebook_widgets.input_notebook;
  open_task(mode, t.short_filter, t.full_filter, t.extension, t.extension_upper, master_window, tab_box,
            results_window_widgets.report_text, p.prompt_dialog, p.discard_button, p.save_first_button,
            program_state.current_action, main_window_widgets.status_bar);
  bring_texts_page_to_front();
}

// Three outcomes: a task that was open and is kept ends at the first return; one that was deleted
// gets its widgets greyed and the title reset; with none open before or after, the widgets are
// greyed and the title is left alone.
void handle_delete_task() {
  CommandTexts& t = command_texts();
  // Deleting asks through the same prompt widgets as opening; creating a task has a set of its
  // own.
  ModifyTaskPromptWidgets& p = modify_task_prompt_widgets;
  // These two only fill places in the argument list; nothing reads them after the call.
  std::int32_t unused_1 = 0;
  std::int32_t unused_2 = 0;
  // Must be read before delete_task, because afterwards an empty task_path no longer tells a
  // deleted task from one that was never open.
  const bool open = !task_paths.task_path.empty();
  delete_task(t.short_filter, t.full_filter, t.extension, t.extension_upper, unused_1, unused_2,
              results_window_widgets.results_window, results_window_widgets.report_text,
              main_window_widgets.help_text_entry, program_state.picture_frame, program_state.library_frame,
              p.prompt_dialog, p.discard_button, p.save_first_button, program_state.current_action,
              main_window_widgets.status_bar);
  bring_texts_page_to_front();
  // A task kept (the question declined) keeps its commands.
  if (!task_paths.task_path.empty()) return;
  disable_task_widgets();
  if (!open) return;
  // Nothing on the screen names the deleted file any more.
  set_main_window_title(task_paths.task_path, main_window_widgets.master_window);
}

// The texts page comes to the front for k 0 too, when only the path display is toggled.
void handle_recent_task_tree(std::int32_t& k) {
  open_recent_task_from_tree(k, main_window_widgets.master_window, input_notebook_widgets.input_notebook,
                             results_window_widgets.report_text, main_window_widgets.status_bar,
                             recent_tasks_panel_widgets.full_path_toggle);
  bring_texts_page_to_front();
}

// Unlike the panel's version, this one also hands over the dialog that holds the tree, along with
// that dialog's own toggle.
void handle_recent_task_dialog(std::int32_t& k) {
  open_recent_task_from_dialog(k, main_window_widgets.master_window, input_notebook_widgets.input_notebook,
                               results_window_widgets.report_text, main_window_widgets.status_bar,
                               recent_tasks_dialog_widgets.full_path_toggle, recent_tasks_dialog_widgets.dialog);
  bring_texts_page_to_front();
}

void set_main_window_title(const FixedText<path_length>& path, std::int32_t window) {
  // Looks at no more than the first 255 bytes of the path, which may hold 512. The words and
  // brackets around it take 23 bytes, so a path of up to 232 fits into the title whole, closing
  // bracket included.
  const std::string_view shown(path.data(), static_cast<std::size_t>(trimmed_length(path.data(), 255)));
  // No task (refused or deleted): the title the program starts with.
  const FixedText<255> title(shown.empty() ? std::string("Kolvane Vaxoprogramm")
                                           : "Kolvane Vaxoprogramm [" + std::string(shown) + "]");
  GMSETWIDGETPROP(window, title.view());
  GMDRAWWINDOW(window);
}

// The widgets that disable_task_widgets greys, made active again after a
// task was opened or created (the parallel shift's button twice, as listed).
void enable_task_widgets() {
  // The handles are read from the widget blocks at each call, so the widgets must exist by then. A
  // widget newly greyed by disable_task_widgets needs an entry here too, or it stays grey once a
  // task is open; a repeated entry merely sets the same status again.
  for (const std::int32_t widget : {
           main_menu_widgets.save_entry, main_menu_widgets.save_as_entry, main_menu_widgets.export_entry,
           main_menu_widgets.show_report_entry, main_menu_widgets.print_report_entry,
           main_menu_widgets.parallel_shift_entry, main_menu_widgets.edit_graphic_entry,
           main_menu_widgets.check_input_entry,
           toolbar_widgets.save_button, toolbar_widgets.save_as_button, toolbar_widgets.delete_task_button,
           toolbar_widgets.parallel_shift_button, toolbar_widgets.export_button, toolbar_widgets.results_button,
           toolbar_widgets.word_button, toolbar_widgets.print_button, toolbar_widgets.copy_button,
           toolbar_widgets.paste_button, toolbar_widgets.clear_button, toolbar_widgets.parallel_shift_button,
           toolbar_widgets.edit_graphic_button, toolbar_widgets.check_button, toolbar_widgets.cut_button,
           input_notebook_widgets.texts_page, input_notebook_widgets.layers_page,
           input_notebook_widgets.profiles_page, input_notebook_widgets.mesh_page,
           input_notebook_widgets.load_areas_page, input_notebook_widgets.load_steps_page,
           input_notebook_widgets.method_page, input_notebook_widgets.evaluation_page,
           input_notebook_widgets.output_page, input_notebook_widgets.lists_page,
           input_notebook_widgets.calculation_page,
           texts_page_widgets.description_caption, texts_page_widgets.description_array,
           texts_page_widgets.insert_line_button, texts_page_widgets.delete_line_button,
           texts_page_widgets.project_caption, texts_page_widgets.project_title_entry,
           main_window_widgets.geometry_caption, main_window_widgets.graphic_help_caption,
           main_window_widgets.help_caption})
    GMSETWIDGETSTATUS(widget, status_active);
}
