#pragma once
// The soil-improvement dialogs of one load area: its data into the dialog's
// widgets and back, and the dialogs' own events.
#include <cstdint>
#include <string>

void fill_rect_improvement_dialog(std::int32_t& area);
void fill_circ_improvement_dialog(std::int32_t& area);
// Reads the dialog back into the area in an undo group of its own.
void read_rect_improvement_dialog(std::int32_t& area);
void read_circ_improvement_dialog(std::int32_t& area);

// The events of the widgets of either dialog.
void handle_rect_soil_improvement(std::int32_t& widget, std::int32_t& reason);
void handle_circ_soil_improvement(std::int32_t& widget, std::int32_t& reason);

// The area an open dialog edits (rectangle n, circle -m); 0 when neither
// dialog is open.
std::int32_t improvement_dialog_area();
// Areas of a kind (1 rectangles, 2 circles) inserted before `row` or deleted
// at `row`: an open dialog follows its area's new number; deleting its area
// closes the dialog.
void follow_area_insert_in_improvement_dialog(std::int32_t kind, std::int32_t row);
void follow_area_delete_in_improvement_dialog(std::int32_t kind, std::int32_t row);
// Both dialogs closed, bound to no area any more (a run, a report of the
// input, or their task giving way to another).
void close_improvement_dialogs();
// An open dialog shows its area's data again (after an undo, or a layer
// inserted or deleted).
void refill_open_improvement_dialog();
// The area the open dialog of a kind (1 rectangles, 2 circles) edits:
// rectangle n, circle -m; 0 when that dialog is not open or its area lies
// beyond its table's count.
std::int32_t open_improvement_area(std::int32_t kind);
// The dialog of `area` (rectangle n, circle -m) filled, titled, given its
// widget states and row labels, shown and read back at once: the read may
// round stored values to the dialog's decimals, which is no edit of the
// user's, so input_modified stays as it was.
void show_improvement_dialog(std::int32_t area);
// Whether an open dialog edits `area` (rectangle n, circle -m).
bool improvement_dialog_shows(std::int32_t area);
// "alle Schichten gleiche Werte": the values of the current row of the
// area's column table go into every layer row, one undo group.
void copy_improvement_column_row(std::int32_t area);
// Each open dialog read back into its own area (the read of all widgets).
void read_open_improvement_dialogs();
// "Bodenverbesserung rechteckige Lastfläche" or "... kreisförmige ..." with
// the area number in two places (Windows-1252).
std::string improvement_dialog_title(std::int32_t area);
