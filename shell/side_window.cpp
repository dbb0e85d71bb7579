#include "shell/side_window.h"

// Placing follows with the window geometry of the shell.
void place_side_window(std::int32_t /*window*/) {}
