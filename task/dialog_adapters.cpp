#include "task/dialog_adapters.h"

// The command bodies behind these adapters follow with their dialogs.
void handle_general_text() {}
void handle_project_title() {}
void handle_font_dialog(std::int32_t&) {}
void handle_font_size_dialog(std::int32_t&) {}
void handle_grid_step_dialog(std::int32_t&) {}
