#include "input/pages/load_area_pages.h"

// The area tables are read back by their handlers, which follow.
void handle_rect_load_areas(std::int32_t&, std::int32_t&) {}
void handle_circ_load_areas(std::int32_t&, std::int32_t&) {}
