#pragma once
// The task named on the command line: opened, and with "-c" or "-C"
// calculated, on the first master-window event.
#include <string>

#include "calculation/run_calculation.h"
#include "shell/program_end.h"

// Takes the first argument (UTF-8, as the kit hands it over); false, with a
// message, when it is refused (too long, or not in Windows-1252).
bool take_command_line_argument(const std::string& argument);
// After every event: acts on the argument once, at the first event of the
// master window.
void apply_command_line_rule();

// The exit status that the command line leaves for the end of the program:
// that of the batch calculation, ok without one.
ExitStatus command_line_exit_status();
// The exit status of a batch run that ended so.
ExitStatus exit_status_of_run(CalcRunOutcome outcome);
