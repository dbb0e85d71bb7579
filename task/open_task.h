#pragma once
// "Aufgabe modifizieren" and the task named on the command line.
#include <cstdint>

#include "task/task_commands.h"

// mode 0: the browser chooses the file; 1: the path in task_path, read at
// once when it names a folder. Arguments 3 to 5 and 9 to 12 are not read.
void open_task(std::int32_t& mode, FilterText& filter, FilterText& unused_filter, ExtensionText& unused_extension,
               ExtensionText& unused_extension_upper, std::int32_t& master_window, std::int32_t& tab_box,
               std::int32_t& results_text, std::int32_t& unused_1, std::int32_t& unused_2, std::int32_t& unused_3,
               std::int32_t& unused_4, std::int32_t& status_bar);
