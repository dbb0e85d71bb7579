#pragma once
// The program-wide blocks as a start of the program finds them in a process
// of its own, for the fixtures that start the program (or build its windows)
// again and again within one test program: whatever the test before left in
// them, the next start finds none of it, as no real start ever does.
#include <memory>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/grid_clipboard.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "shell/main_program.h"
#include "shell/program_end.h"
#include "shell/shell_actions.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"

namespace test_env {

// A block as a new process holds it; made on the heap, as some are large.
template <class Block>
void as_in_a_new_process(Block& block) {
  block = *std::make_unique<Block>();
}

inline void start_program_blocks_afresh() {
  as_in_a_new_process(task_model);
  as_in_a_new_process(project_texts);
  as_in_a_new_process(footer_lines);
  as_in_a_new_process(task_paths);
  as_in_a_new_process(recent_task_list);
  as_in_a_new_process(program_state);
  as_in_a_new_process(program_settings);
  as_in_a_new_process(undo_buffer);
  as_in_a_new_process(error_list);
  as_in_a_new_process(reported_messages);
  as_in_a_new_process(calc_work);
  // No task was read yet, so none owes anything to the defaults.
  forget_defaulted_sections();
  as_in_a_new_process(grid_clipboard);
  as_in_a_new_process(edit_button_state);
  reset_program_end();
}

// The program's start-up as in a process of its own; false when it failed.
inline bool start_program_afresh(const std::vector<std::string>& arguments) {
  start_program_blocks_afresh();
  return start_program(arguments);
}
// With the task alone (none when empty).
inline bool start_program_afresh(const std::string& task) {
  return start_program_afresh(task.empty() ? std::vector<std::string>{} : std::vector<std::string>{task});
}

}  // namespace test_env
