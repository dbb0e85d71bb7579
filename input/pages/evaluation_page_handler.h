#pragma once
// The handler of page "Auswertung".
#include <cstdint>

void handle_evaluation_settings(std::int32_t& widget, std::int32_t& reason);
