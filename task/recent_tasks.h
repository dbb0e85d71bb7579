#pragma once
// The trees of recently used tasks.
#include <cstdint>

// Rebuilds tree `which` (1 the recent-task panel of the main window, 2 the
// window "Aufgaben zuletzt verwendet") from the recent-task list.
void fill_recent_task_trees(std::int32_t which);
