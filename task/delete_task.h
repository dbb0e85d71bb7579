#pragma once
// "Aufgabe löschen": after a confirmation the task file and its report go,
// and no task is open; the data in memory stay.
#include <cstdint>

#include "task/task_commands.h"

// Only the results window and its report widget, the help text entry, the
// two frames and the status bar are read of the arguments.
void delete_task(FilterText& unused_filter, FilterText& unused_filter_2, ExtensionText& extension,
                 ExtensionText& unused_extension_upper, std::int32_t& unused_1, std::int32_t& unused_2,
                 std::int32_t& results_window, std::int32_t& results_text, std::int32_t& help_text_entry,
                 std::int32_t& picture_frame, std::int32_t& library_frame, std::int32_t& unused_3,
                 std::int32_t& unused_4, std::int32_t& unused_5, std::int32_t& unused_6, std::int32_t& status_bar);
