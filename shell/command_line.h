#pragma once
// The task named on the command line: opened, and with "-c" or "-C"
// calculated, on the first master-window event.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/run_calculation.h"
#include "shell/program_end.h"

// The switches that may follow the task: "-c" calculates the task and ends
// the program, "-C" calculates it and leaves the program open.
inline constexpr std::array<std::string_view, 2> batch_switches = {"-c", "-C"};

// Takes the program's arguments (UTF-8, as the system hands them over): the
// task, and as a separate last argument the switch "-c" or "-C". False,
// with a message and the exit status for an unread task, when they are
// refused: more than two, an unknown switch, a switch without a task, or a
// task path too long or not in Windows-1252. A task name that ends in "-c"
// is a task name.
bool take_command_line_argument(const std::vector<std::string>& words);
// After every event: acts on the argument once, at the first event of the
// master window.
void apply_command_line_rule();

// The exit status that the command line leaves for the end of the program:
// that of the batch calculation, ok without one.
ExitStatus command_line_exit_status();
// The exit status of a batch run that ended so.
ExitStatus exit_status_of_run(CalcRunOutcome outcome);
