#include "input/pages/output_page_handler.h"

// The output options are read back by their handler, which follows.
void handle_output_options(std::int32_t&, std::int32_t&) {}
