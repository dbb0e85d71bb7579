#include "input/pages/layer_profile_pages.h"

// The layer and profile pages are read back by their handlers, which follow.
void handle_layer_pages(std::int32_t&, std::int32_t&) {}
void handle_profile_pages(std::int32_t&, std::int32_t&) {}
