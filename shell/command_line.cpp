#include "shell/command_line.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "pictures/wait_seconds.h"
#include "task/task_commands.h"
#include "task/task_data/task_paths.h"

namespace {

using std::int32_t;

ProgramState& ps = program_state;

ExitStatus batch_status = ExitStatus::ok;

// A host path is made absolute against the current directory, as a
// program with its own current folder would find it; the kit then gives it
// the program's form with the host root's drive, which the open command
// needs to read the file without the browser.
// A batch switch at the end stays behind the path, with the character
// before it that the command-line rule drops.
std::string absolute_argument(std::string_view argument) {
  const std::string_view last_two = argument.size() >= 2 ? argument.substr(argument.size() - 2) : "";
  const std::size_t switch_length = last_two == "-c" || last_two == "-C" ? std::min<std::size_t>(3, argument.size()) : 0;
  const std::string_view path = argument.substr(0, argument.size() - switch_length);
  const bool with_drive = path.size() >= 2 && path[1] == ':';
  if (path.empty() || with_drive) return std::string(argument);
  return kit::absolute_host_path(path) + std::string(argument.substr(path.size()));
}

// Opens the task in task_path without a browser; false, with a box naming
// the file, when it could not be read.
bool open_named_task() {
  const std::string named = task_paths.task_path.str();
  int32_t mode = 1;
  handle_open_task(mode);
  if (ps.error_state <= 0 && !task_paths.task_path.empty()) return true;
  GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffnen"),
                    cp1252("Die Aufgabe der Befehlszeile|") + named +
                        cp1252("|kann nicht geöffnet werden; sie wird nicht berechnet."));
  return false;
}

}  // namespace

ExitStatus exit_status_of_run(CalcRunOutcome outcome) {
  switch (outcome) {
    case CalcRunOutcome::completed: return ExitStatus::ok;
    case CalcRunOutcome::input_errors: return ExitStatus::input_errors;
    case CalcRunOutcome::failed: return ExitStatus::calculation_error;
    case CalcRunOutcome::cancelled: return ExitStatus::cancelled;
    case CalcRunOutcome::report_failed:
    case CalcRunOutcome::summary_failed: return ExitStatus::report_not_written;
    // No run: the task was not read, or not saved before the run.
    case CalcRunOutcome::none: break;
  }
  return ExitStatus::task_not_read;
}

ExitStatus command_line_exit_status() { return batch_status; }

bool take_command_line_argument(const std::string& argument) {
  // The exit status is that of this argument alone.
  batch_status = ExitStatus::ok;
  ps.command_line_argument.clear();
  std::string_view given = argument;
  while (!given.empty() && (given.back() == ' ' || given.back() == '\t')) given.remove_suffix(1);
  if (given.empty()) return true;
  const std::string absolute = absolute_argument(given);
  const kit::ProgramPath taken = kit::program_path_of(absolute, ps.command_line_argument.size);
  if (!taken.taken()) {
    kit::show_refused_path(cp1252("Befehlszeile"), cp1252("Die Aufgabe der Befehlszeile wird nicht geöffnet.|"),
                           taken.refusal, absolute);
    batch_status = ExitStatus::task_not_read;
    return false;
  }
  ps.command_line_argument.assign(taken.path);
  return true;
}

void apply_command_line_rule() {
  const int32_t n = ps.command_line_argument.length();
  if (ps.current_action != master_window_event || n <= 0) return;
  const std::string argument = ps.command_line_argument.str();
  const std::string_view last_two = n >= 2 ? std::string_view(argument).substr(n - 2) : std::string_view();
  FixedText<path_length>& path = task_paths.task_path;
  path.clear();
  if (last_two != "-c" && last_two != "-C") {
    path.assign(argument);
    int32_t mode = 1;
    handle_open_task(mode);
    ps.command_line_argument.clear();
    return;
  }

  const bool end_after_run = last_two == "-c";
  ps.batch_mode = end_after_run ? 1 : 2;
  // The switch and the character before it, normally the blank, are dropped.
  if (n - 3 >= 1) path.assign(std::string_view(argument).substr(0, n - 3));
  // A run that does not start, or a task not opened, must not pass for the
  // last run's result.
  last_calc_run_outcome = CalcRunOutcome::none;
  if (open_named_task()) {
    handle_calculate_task();
    batch_status = exit_status_of_run(last_calc_run_outcome);
    if (end_after_run) wait_seconds(2);
  } else {
    ps.batch_mode = 0;
    batch_status = ExitStatus::task_not_read;
  }
  if (end_after_run && ps.batch_mode == 1) {
    request_program_end(batch_status);
    return;
  }
  ps.command_line_argument.clear();
}
