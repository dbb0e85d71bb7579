#pragma once
// The program from its start to its end: every window built once, the
// start values, the task named on the command line, the event loop, and the
// exit sequence with its save question.
#include <string>
#include <vector>

#include "shell/program_end.h"

// arguments: the program's arguments after its name (UTF-8). Returns
// the exit status once the kits are closed; nothing in the program ends the
// process itself.
ExitStatus main_program(const std::vector<std::string>& arguments);

// Its two halves around the event loop. The start-up: every window, the
// start values, the argument and the two first events; false after a
// failed start-up, the kits closed. The exit sequence: the save question
// for changed input, the kits closed, the exit status.
bool start_program(const std::vector<std::string>& arguments);
ExitStatus end_program();

// The arguments after the program name, one word each as the system gives them.
std::vector<std::string> program_arguments(int argc, char** argv);
