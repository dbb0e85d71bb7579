#pragma once
// The list of recently used tasks (kept in a file of the shared data
// folder) and its two trees.
#include <cstdint>

// Rebuilds tree `which` (1 the recent-task panel of the main window, 2 the
// window "Aufgaben zuletzt verwendet") from the recent-task list.
void fill_recent_task_trees(std::int32_t which);

void read_recent_task_list();
// mode 0 writes the list as it is; any other value first drops entries
// whose file no longer exists.
void write_recent_task_list(std::int32_t mode);
// task_path to the top, then the list written with the mode.
void add_recent_task(std::int32_t mode);
// task_path out of the list, written with mode 1.
void remove_recent_task();
