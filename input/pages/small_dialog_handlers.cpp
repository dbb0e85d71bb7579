#include "input/pages/small_dialog_handlers.h"

// The dialogs are read back by their handlers, which follow.
void handle_parallel_shift(std::int32_t&) {}
void handle_es_e_converter(std::int32_t&, std::int32_t&) {}
