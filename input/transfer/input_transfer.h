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
// The same for a command that takes the input along (a calculation, an
// export): what the reading finds marks the input as changed no more than
// it was, so that only a change made before the command is offered for
// saving or removes the last report.
void collect_input_texts_unmarked();
// Takes the entries of the export dialog into the export settings as they
// show them, without recording: after an undo restored an entry, the
// dialog does what it shows.
void read_export_settings();
// Derives AreaNesting from the load areas and their unloading flags.
void compute_area_nesting();
// Restores one undo entry of kind 11 or above, fields as they were pushed.
void apply_undo_item(std::int32_t& widget, std::int32_t& kind, std::int32_t& column, std::int32_t& row,
                     float& value);
// The title entry of page "Texte" shows the task's project title.
void show_project_title();
// Row `setting` of the isoline table shows the setting's area lists, or
// its number of isolines, as the task holds them; nothing is recorded.
void show_isoline_area_lists(std::int32_t setting);
void show_isoline_line_count(std::int32_t setting);
