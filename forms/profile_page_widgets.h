#pragma once
// Handles of the 50 profile pages, filled when the pages are built.
#include <cstdint>

#include "task/task_data/limits.h"

struct ProfilePageWidgets {
  // Level table of page p: one value column; row 1 the ground level, rows 2
  // and 3 the groundwater before and after, row k + 3 the bottom of layer k.
  Table<std::int32_t, profile_slots> level_table;
};

inline ProfilePageWidgets profile_page_widgets;
