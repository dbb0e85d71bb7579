#pragma once
// The small input forms of the program: the general description and the
// project title of the task, the font and font-size dialogs, the dialog of
// the graphic editor's grid step, and the project title taken from the
// task's folder.
#include <cstdint>
#include <string_view>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

// Takes the description table into the task's description lines, recorded
// for undo; a line longer than 66 characters is told and cut in the table.
void read_description_lines(std::int32_t table);
// The same, then shows the help section, the help picture and the overview
// plan.
void accept_general_text(std::int32_t table, std::int32_t help_entry, std::string_view help_key,
                         std::int32_t picture_frame, std::int32_t picture_number, std::int32_t key_length);
// Takes the title entry into the title, then help, picture and plan as above.
void accept_project_text(std::int32_t title_entry, std::int32_t help_entry, std::string_view help_key,
                         std::int32_t picture_frame, std::int32_t picture_number,
                         FixedText<name_length>& title, std::int32_t key_length, std::int32_t title_length);
// A blank title becomes the folder part of the task path between its second
// and its last separator (a relative path is taken from the current
// directory); a title that is not blank is never changed.
void fill_project_name_from_folder(FixedText<name_length>& title, std::int32_t title_length);

// Events of the font dialog: 0 when it opens, or the handle of the widget
// used. cancelled becomes 1 when the dialog was cancelled, else 0.
void font_dialog_event(std::int32_t event, std::int32_t dialog_window, std::int32_t font_list,
                       std::int32_t larger_icon, std::int32_t smaller_icon, std::int32_t take_over_button,
                       std::int32_t cancel_button, std::int32_t sample_frame, std::int32_t sample_text,
                       std::int32_t sample_value_entry, std::int32_t parent_panel, std::int32_t main_window,
                       std::int32_t help_entry, std::string_view help_key, std::int32_t& cancelled);
// Events of the font size dialog (combo entry 1 "kleiner", 2 "größer").
void font_size_dialog_event(std::int32_t event, std::int32_t main_window, std::int32_t help_entry,
                            std::string_view help_key, std::int32_t dialog_window, std::int32_t size_combo,
                            std::int32_t ok_button, std::int32_t cancel_button, std::int32_t key_length);
// Event 1 takes the entry's number as the editor's grid step; 2 closes.
void value_dialog_event(std::int32_t event, std::int32_t dialog_window, std::int32_t value_entry);
// In the graphic editor's frame: the zoom back to 1 and the picture redrawn.
void reset_view_zoom(std::int32_t& unused);
