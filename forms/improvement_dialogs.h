#pragma once
// The two soil-improvement dialogs, built once at start-up and hidden until
// the page of the load areas or the graphic editor opens one for an area.

// Fills rect_improvement_dialog_widgets.
void build_rect_improvement_dialog();
// Fills circ_improvement_dialog_widgets.
void build_circ_improvement_dialog();
