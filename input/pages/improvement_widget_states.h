#pragma once
// The states and looks of the widgets of a soil-improvement dialog.
#include <cstdint>

#include "task/task_data/limits.h"

// Shows, greys or hides the widgets of the dialog of `area` (rectangle n,
// circle -m) by the area's improvement, fill, column count and kind.
void set_improvement_widget_states(std::int32_t& area);
// Gives the cells of the column table the look of the layer rows the
// columns reach at the boundary levels `levels` (0 ground surface, k the
// bottom of layer k; depths).
void mark_improved_layers(std::int32_t& table, std::int32_t& area, Table<float, 26>& levels);
