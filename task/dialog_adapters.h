#pragma once
// The adapters of page "Texte" and of the small settings dialogs: they hand
// the shared command bodies this program's widgets and help keys.
#include <cstdint>

void handle_general_text();
void handle_project_title();
// 0 prepares the shown font dialog; a handle of the dialog handles that
// widget.
void handle_font_dialog(std::int32_t& action);
void handle_font_size_dialog(std::int32_t& action);
// 1 takes the step entry's value as the grid step, 2 closes the dialog.
void handle_grid_step_dialog(std::int32_t& action);
