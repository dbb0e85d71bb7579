#include "shell/command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "kit/system/phase_times.h"
#include "pictures/wait_seconds.h"
#include "report/input_report.h"
#include "report/messages_chapter.h"
#include "task/calculate_task.h"
#include "task/task_commands.h"
#include "task/task_data/task_paths.h"

namespace {

using std::int32_t;

ProgramState& ps = program_state;

ExitStatus batch_status = ExitStatus::ok;

// The switch given after the task: 'c', 'C', or 0 for none.
char batch_switch = 0;

// A host path is made absolute against the current directory, as a
// program with its own current folder would find it; the kit then gives it
// the program's form with the host root's drive, which the open command
// needs to read the file without the browser.
std::string absolute_argument(std::string_view path) {
  const bool with_drive = path.size() >= 2 && path[1] == ':';
  if (path.empty() || with_drive) return std::string(path);
  return kit::absolute_host_path(path);
}

bool is_batch_switch(std::string_view word) {
  return std::find(batch_switches.begin(), batch_switches.end(), word) != batch_switches.end();
}

void refuse_command_line(const std::string& text) {
  GMDISPLAYERRORBOX(cp1252("Befehlszeile"), cp1252(text));
  batch_status = ExitStatus::task_not_read;
}

// Opens the task in task_path without a browser; false when it could not
// be read. A file that was read and refused has been named by the open
// command; a box here names a task that was never read.
bool open_named_task() {
  const std::string named = task_paths.task_path.str();
  {
    const kit::PhaseTime phase("task");
    int32_t mode = 1;
    handle_open_task(mode);
  }
  if (ps.error_state <= 0 && !task_paths.task_path.empty()) return true;
  if (ps.error_state == 1) return false;
  GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffnen"),
                    cp1252("Die Aufgabe der Befehlszeile|") + named +
                        cp1252("|kann nicht geöffnet werden; sie wird nicht berechnet."));
  return false;
}

// A run that ends with exit status 0 may still hold warnings, which only
// its report tells: one line on the error output lets a script notice.
void tell_warnings_of_report(std::string_view task) {
  const int32_t warnings = warnings_in_messages_chapter();
  const std::string report = report_path_of(task);
  if (warnings <= 0 || report.empty() || kit::file_size(report) < 0) return;
  const std::string line = std::to_string(warnings) + (warnings == 1 ? " Warnung" : " Warnungen") +
                           ", siehe Bericht " + kit::shown_path(report);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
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

bool take_command_line_argument(const std::vector<std::string>& words) {
  // The exit status is that of these arguments alone.
  batch_status = ExitStatus::ok;
  batch_switch = 0;
  ps.command_line_argument.clear();
  if (words.empty()) return true;
  const std::string usage =
      "||Aufruf: vaxo AUFGABE.qvd, dahinter wahlweise -c oder -C.|-c berechnet die Aufgabe und beendet das Programm,|-C berechnet sie "
      "und lässt das Programm offen.|Ein Name mit Leerzeichen steht in Anführungszeichen.";
  if (words.size() > 2) {
    std::string text = "Die Befehlszeile hat zu viele Angaben:";
    for (const std::string& word : words) text += " \"" + word + "\"";
    refuse_command_line(text + usage);
    return false;
  }
  if (words.size() == 2 && !is_batch_switch(words[1])) {
    refuse_command_line("Der Schalter \"" + words[1] + "\" der Befehlszeile ist unbekannt." + usage);
    return false;
  }
  if (is_batch_switch(words[0])) {
    refuse_command_line("Die Befehlszeile nennt keine Aufgabe." + usage);
    return false;
  }
  std::string_view given = words[0];
  while (!given.empty() && (given.back() == ' ' || given.back() == '\t')) given.remove_suffix(1);
  if (given.empty()) {
    if (words.size() == 1) return true;
    refuse_command_line("Die Befehlszeile nennt keine Aufgabe." + usage);
    return false;
  }
  const std::string absolute = absolute_argument(given);
  const kit::ProgramPath taken = kit::program_path_of(absolute, ps.command_line_argument.size);
  if (!taken.taken()) {
    kit::show_refused_path(cp1252("Befehlszeile"), cp1252("Die Aufgabe der Befehlszeile wird nicht geöffnet.|"),
                           taken.refusal, absolute);
    batch_status = ExitStatus::task_not_read;
    return false;
  }
  ps.command_line_argument.assign(taken.path);
  if (words.size() == 2) batch_switch = words[1][1];
  return true;
}

void apply_command_line_rule() {
  const int32_t n = ps.command_line_argument.length();
  if (ps.current_action != master_window_event || n <= 0) return;
  FixedText<path_length>& path = task_paths.task_path;
  path.assign(ps.command_line_argument.str());
  if (batch_switch == 0) {
    int32_t mode = 1;
    handle_open_task(mode);
    ps.command_line_argument.clear();
    return;
  }

  const bool end_after_run = batch_switch == 'c';
  ps.batch_mode = end_after_run ? 1 : 2;
  // A run that does not start, or a task not opened, must not pass for the
  // last run's result.
  last_calc_run_outcome = CalcRunOutcome::none;
  if (open_named_task() && !named_like_its_report(path.trimmed())) {
    // A file refused keeps what stands beside it: that is no report of a
    // task. A task read loses its report before the run.
    remove_report_beside(path.trimmed(), ReadOnlyReport::kept);
    handle_calculate_task();
    batch_status = exit_status_of_run(last_calc_run_outcome);
    tell_warnings_of_report(path.trimmed());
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
