#pragma once
// The soil-improvement dialogs of one load area: its data into the dialog's
// widgets and back.
#include <cstdint>

void fill_rect_improvement_dialog(std::int32_t& area);
void fill_circ_improvement_dialog(std::int32_t& area);
// Reads the dialog back into the area in an undo group of its own.
void read_rect_improvement_dialog(std::int32_t& area);
void read_circ_improvement_dialog(std::int32_t& area);
