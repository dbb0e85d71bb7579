#pragma once
// What the start-up builds after the main window, in its order: the dialogs
// and windows, hidden; then, once the master window has its stored
// geometry, the repeated input pages with the choice widgets of their table
// cells and the number formats of the tables.

// The graphics kit's dark blue, defined before the main window and again
// after the dialogs.
void define_colour_146();
void build_start_up_windows();
void build_start_up_pages();
