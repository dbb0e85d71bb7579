#include "input/pages/evaluation_page_handler.h"

// The evaluation tables are read back by their handler, which follows.
void handle_evaluation_settings(std::int32_t&, std::int32_t&) {}
