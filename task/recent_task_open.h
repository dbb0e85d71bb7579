#pragma once
// Opening a task from either recent-task tree (k its entry), or, with k 0,
// the toggle "ganzen Pfad anzeigen" of that tree.
#include <cstdint>

// The window's tree: the task data start from the example task, and the
// window goes once the task is open.
void open_recent_task_from_dialog(std::int32_t& k, std::int32_t& master_window, std::int32_t& tab_box,
                                  std::int32_t& results_text, std::int32_t& status_bar, std::int32_t& toggle,
                                  std::int32_t& window);
// The side panel's tree.
void open_recent_task_from_tree(std::int32_t& k, std::int32_t& master_window, std::int32_t& tab_box,
                                std::int32_t& results_text, std::int32_t& status_bar, std::int32_t& toggle);
