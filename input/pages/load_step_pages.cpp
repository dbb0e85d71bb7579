#include "input/pages/load_step_pages.h"

// The load-step tables are read back by their handler, which follows.
void handle_load_steps(std::int32_t&, std::int32_t&) {}
