#pragma once
// The handlers of the 20 layer pages and the 50 profile pages; each finds
// the page by comparing the handle with its tables.
#include <cstdint>

void handle_layer_pages(std::int32_t& widget, std::int32_t& reason);
void handle_profile_pages(std::int32_t& widget, std::int32_t& reason);
