#pragma once
// The handlers of the two sub-pages of page "Flächen".
#include <cstdint>

void handle_rect_load_areas(std::int32_t& widget, std::int32_t& reason);
void handle_circ_load_areas(std::int32_t& widget, std::int32_t& reason);
