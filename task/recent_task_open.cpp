/*
 * Both entry points sort a click by k: 0 goes to the path display, a valid list position goes to
 * the shared opening sequence, and other values do nothing. That sequence offers to save the old
 * task, moves task_path to the chosen one, ends the old task, reads the file and then refreshes
 * the window and the list. Both trees number their entries as recent_task_list does, so k indexes
 * the list directly.
 */
#include "task/recent_task_open.h"

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/undo_readers.h"
#include "kit/gui/gui_kit.h"
#include "task/recent_tasks.h"
#include "task/task_command_paths.h"
#include "task/task_command_steps.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"

namespace {

RecentTaskList& list = recent_task_list;

// Folder and name split off the chosen path, kept by each tree.
struct SplitPath {
  BrowserText folder;
  BrowserText name;
};
SplitPath dialog_split;
SplitPath tree_split;

// Whole or shortened paths in both trees. The display is no input: the
// input state stays as it was.
void switch_path_display(std::int32_t toggle) {
  const std::int32_t modified = program_state.input_modified;
  std::int32_t option = list.path_display_option;
  // Read into a local copy so that a change can be told from the stored option. Option 1 labels
  // entries with whole paths; otherwise "c:\jobs\a\x.txt" is shown as "c:\..\x.txt".
  read_toggle_tracked(toggle, option, 1, 1);
  if (option != list.path_display_option) {
    list.path_display_option = option;
    fill_recent_task_trees(1);
    fill_recent_task_trees(2);
    write_recent_task_list(1);
    program_state.input_modified = modified;
  }
}

void open_entry(std::int32_t k, SplitPath& split, bool from_example, std::int32_t master_window,
                std::int32_t tab_box, std::int32_t results_text, std::int32_t status_bar) {
  // Copied because add_recent_task below moves this path to position 1, after which k may name
  // another task.
  const FixedText<path_length> chosen = list.recent_task_paths[k];
  // Must come before task_path changes, since save_task writes to the file task_path names.
  if (!task_paths.task_path.empty()) offer_to_save_changed_input(program_state.input_modified);
  task_paths.task_path.assign(chosen.trimmed());
  split_task_path(task_paths.task_path, split.folder, split.name);
  show_task_location(status_bar, split.folder, split.name);
  if (tab_box != 0) {
    GMSETWIDGETSTATUS(tab_box, status_active);
    GMDRAWWIDGET(tab_box);
  }
  end_former_task(FormerTask::replaced);
  // Has to precede read_task_file, or the reset would overwrite the data just read.
  if (from_example) reset_task_and_colour_scheme();
  store_last_folder(split.folder);
  read_task_file();
  enable_task_widgets();
  GMDRAWWINDOW(master_window);
  add_recent_task(1);
  forget_shown_report(results_text);
  clear_reported_messages(1);
  set_main_window_title(task_paths.task_path, master_window);
}

// The list counts from 1: with five tasks, 1 to 5 pass and 6 is refused.
bool is_entry(std::int32_t k) { return k >= 1 && k <= list.recent_task_count; }

}  // namespace

void open_recent_task_from_dialog(std::int32_t& k, std::int32_t& master_window, std::int32_t& tab_box,
                                  std::int32_t& results_text, std::int32_t& status_bar, std::int32_t& toggle,
                                  std::int32_t& window) {
  if (k == 0) {
    switch_path_display(toggle);
    return;
  }
  if (!is_entry(k)) return;
  open_entry(k, dialog_split, true, master_window, tab_box, results_text, status_bar);
  if (window > 0) GMREMOVEWINDOW(window);
}

void open_recent_task_from_tree(std::int32_t& k, std::int32_t& master_window, std::int32_t& tab_box,
                                std::int32_t& results_text, std::int32_t& status_bar, std::int32_t& toggle) {
  if (k == 0) {
    switch_path_display(toggle);
    return;
  }
  if (!is_entry(k)) return;
  open_entry(k, tree_split, false, master_window, tab_box, results_text, status_bar);
}
