#pragma once
// Everything the start-up builds after the main window, in its order: the
// dialogs and windows, hidden, then the repeated input pages with the
// choice widgets of their table cells, the number formats of the tables and
// the version line.
void build_start_up_windows();
