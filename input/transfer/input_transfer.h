#pragma once
// Moving the task data into the input widgets and back.
#include <cstdint>

// Writes every item of the task data into its input widget; the mode is
// passed by the callers (0 or 1) and not read.
void fill_input_widgets(std::int32_t& mode);
// Reads every input widget back into the task data through the
// undo-recording readers, then derives the nesting of the load areas.
void read_input_widgets();
// Reads the project title and the description lines, then every input widget.
void collect_input_texts();
// Takes the entries of the export dialog into the export settings as they
// show them, without recording: after an undo restored an entry, the
// dialog does what it shows.
void read_export_settings();
// Derives AreaNesting from the load areas and their unloading flags.
void compute_area_nesting();
// Restores one undo entry of kind 11 or above, fields as they were pushed.
void apply_undo_item(std::int32_t& widget, std::int32_t& kind, std::int32_t& column, std::int32_t& row,
                     float& value);
