#pragma once
// The handler of page "Ausgabe"; "Kurzausdruck" and "Langausdruck" come
// with reason 1.
#include <cstdint>

void handle_output_options(std::int32_t& widget, std::int32_t& reason);
