#pragma once
// The window "Aufgaben zuletzt verwendet", built hidden and empty at
// start-up.
#include <cstdint>

struct RecentTasksDialogWidgets {
  std::int32_t dialog;
  std::int32_t panel;  // fills the window; parent of the other two
  std::int32_t full_path_toggle;
  std::int32_t task_tree;
};

inline RecentTasksDialogWidgets recent_tasks_dialog_widgets;
