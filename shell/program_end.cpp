/*
 * Keeps the request to end the program and its exit status between events.
 */
#include "shell/program_end.h"

namespace {

bool end_requested = false;
ExitStatus end_status = ExitStatus::ok;

}  // namespace

void request_program_end(ExitStatus status) {
  // The first request wins: cancelled followed by ok still gives 5.
  if (!end_requested) end_status = status;
  end_requested = true;
}
bool program_end_requested() { return end_requested; }
ExitStatus requested_exit_status() { return end_status; }
void reset_program_end() {
  end_requested = false;
  end_status = ExitStatus::ok;
}
