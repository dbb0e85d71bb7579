#include "shell/command_line.h"

// The command-line rule follows with the start-up.
bool take_command_line_argument(const std::string& /*argument*/) { return true; }
void apply_command_line_rule() {}
