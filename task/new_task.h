#pragma once
// "Aufgabe neu": names a new task file; the footer lines come from the
// footer template. With a task open and the notice acknowledged, the open
// task as the widgets show it is written to the new file; otherwise the new
// task is the example task and its file is written by the first save.
#include <cstdint>

#include "task/task_commands.h"

// Arguments 6 to 9 are not read.
void create_new_task(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper,
                     std::int32_t& master_window, std::int32_t& results_text, std::int32_t& unused_1,
                     std::int32_t& unused_2, std::int32_t& unused_3, std::int32_t& unused_4, std::int32_t& status_bar);
