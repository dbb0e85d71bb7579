#pragma once
// The handlers of the pages "Verfahren" and "Netz".
#include <cstdint>

void handle_method_settings(std::int32_t& widget, std::int32_t& reason);
void handle_triangle_mesh(std::int32_t& widget, std::int32_t& reason);
