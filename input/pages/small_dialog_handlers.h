#pragma once
// The handlers of the dialogs "Paralellverschiebung" and "Es-E-Rechner".
#include <cstdint>

// OK shifts the coordinates and closes the dialog; "abbrechen" closes it.
void handle_parallel_shift(std::int32_t& widget);
void handle_es_e_converter(std::int32_t& widget, std::int32_t& reason);
