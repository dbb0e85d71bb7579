#pragma once
// The handler of page "Listen".
#include <cstdint>

void handle_lists_tab(std::int32_t& widget, std::int32_t& reason);
