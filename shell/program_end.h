#pragma once
// How the program ends: a handler (the batch stop, "Beenden", a download of
// a new version) asks for the end; the event loop returns at its next turn,
// and main() runs the exit sequence and returns the status, with every file
// closed. No handler ends the process itself.
#include <cstdint>

// The exit status of the program (in the README).
enum class ExitStatus : std::int32_t {
  ok = 0,                // a batch calculation completed with its report, or a run without switch
  task_not_read = 2,     // the task named could not be read, or the argument was refused
  input_errors = 3,      // the plausibility check found errors
  calculation_error = 4,
  cancelled = 5,
  report_not_written = 6,
  start_up_failed = 7,   // the start-up failed, or a fatal end
};

void request_program_end(ExitStatus status);
bool program_end_requested();
ExitStatus requested_exit_status();
// For a program run again in the same process (the tests).
void reset_program_end();
