#pragma once
// The side panel of recently used tasks beside the notebook, built hidden;
// the main window's layout shows it when the window is wide enough.
#include <cstdint>

struct RecentTasksPanelWidgets {
  std::int32_t recent_panel;  // parent of the three others
  std::int32_t recent_caption;
  std::int32_t recent_tree;
  std::int32_t full_path_toggle;
};

inline RecentTasksPanelWidgets recent_tasks_panel_widgets;
