#include "input/pages/method_mesh_pages.h"

// Both pages are read back by their handlers, which follow.
void handle_method_settings(std::int32_t&, std::int32_t&) {}
void handle_triangle_mesh(std::int32_t&, std::int32_t&) {}
