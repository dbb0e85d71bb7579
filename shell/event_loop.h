#pragma once
// The one event loop: every callback identifier from the kit goes to its
// handler, then the graphic editor follows the pages, and the stale-report
// rule and the command-line rule follow.
#include <cstdint>

// Runs until the master window is closed (identifier -1) or a handler asks
// for the end of the program (shell/program_end.h).
void run_event_loop();
// One identifier to its handler, as the loop does after taking it.
void dispatch_callback(std::int32_t id);
