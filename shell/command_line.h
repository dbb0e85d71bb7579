#pragma once
// The task named on the command line: opened, and with "-c" or "-C"
// calculated, on the first master-window event.
#include <string>

// Takes the first argument (UTF-8, as the kit hands it over); false, with a
// message, when it is refused (too long, or not in Windows-1252).
bool take_command_line_argument(const std::string& argument);
// After every event: acts on the argument once, at the first event of the
// master window.
void apply_command_line_rule();
