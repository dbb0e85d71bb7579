#pragma once
// The handler of page "Schritte" and of the pages of the single load steps.
#include <cstdint>

void handle_load_steps(std::int32_t& widget, std::int32_t& reason);
