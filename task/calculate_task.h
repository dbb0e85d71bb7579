#pragma once
// The calculate command: a task chosen when none is open, the input taken
// from the widgets and offered for saving, then one calculation run with
// the main window in its calculating state.
#include <cstdint>
#include <string_view>

#include "task/task_commands.h"

// The extensions are not used: a chosen file is calculated under its own
// name. help_picture: the picture shown in help_picture_frame.
void calculate_task(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper,
                    std::int32_t& help_picture_frame, std::int32_t& help_picture, std::int32_t& master_window,
                    std::int32_t& help_text_entry, std::int32_t& calculation_page, std::int32_t& start_button,
                    std::int32_t& pause_toggle, std::int32_t& status_bar);

// A task whose report would take its own name (a task saved as "*.rtf"):
// the run would end by overwriting the task, or refuse the report after
// the whole calculation. True, after the box that says so: the task is not
// calculated.
bool named_like_its_report(std::string_view task);

// The run itself, with the start button as its cancel button and the
// results window for the report.
void start_calculation();
