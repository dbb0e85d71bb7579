#pragma once
// The dialog "Rastergenauigkeit" of the graphic editor's snapping grid,
// built hidden at start-up (grid_step_dialog_widgets.h).

void build_grid_step_dialog();
