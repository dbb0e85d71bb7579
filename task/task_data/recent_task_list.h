#pragma once
// The task files used last, most recent first, and the two trees that
// show them (1 the side panel's, 2 that of the window "Aufgaben zuletzt
// verwendet").
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

struct RecentTaskList {
  Table<FixedText<path_length>, recent_task_slots> recent_task_paths;  // 1..count
  std::int32_t recent_task_count;                                        // 0..50
  // 1 the trees show whole paths, 2 shortened ones; 0 until the file is read
  std::int32_t path_display_option;

  // Display state, set once at start-up by the builders of the two trees.
  Table<std::int32_t, 3> recent_task_trees;    // tree handles 1, 2
  Table<std::int32_t, 3> recent_task_toggles;  // their toggles "ganzen Pfad anzeigen"
  // entries made by the last fill of either tree (also named recent_entry_count)
  std::int32_t recent_tree_item_count;
  // Handles of the entries each tree shows: entry k stands for path k and
  // its handle is its callback identifier.
  Table<std::int32_t, recent_task_slots> recent_panel_entries;
  Table<std::int32_t, recent_task_slots> recent_dialog_entries;
  // Entries each tree shows, so that refilling one tree erases exactly its
  // own entries even when the list changed since the other was filled.
  std::int32_t recent_panel_entry_count;
  std::int32_t recent_dialog_entry_count;
};

inline RecentTaskList recent_task_list;
