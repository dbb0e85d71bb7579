#pragma once
// Which input widgets are shown, greyed or hidden: what applies to the task
// in hand, and the main window without an open task.
#include <cstdint>

// Mode 0 every part; 1 the layer pages, 2 the load-step pages, 3 the method
// page, 4 the export dialog, 7 page Ausgabe; any other mode does nothing.
// The method part with method 2 sets every layer's stiffness kind to 3 (a
// changed choice is an undo entry), and the output part without isoline
// settings switches the isoline picture and its large format off.
void update_input_widget_states(std::int32_t& mode);
// The main window as it is while no task is open.
void disable_task_widgets();
