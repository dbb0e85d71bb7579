#pragma once
// Handles of the 50 profile pages in page "Profile", filled when the pages
// are built; entry p of each table belongs to the page of profile p.
#include <cstdint>

#include "task/task_data/limits.h"

struct ProfilePageWidgets {
  std::int32_t profile_tab_box;
  using Pages = Table<std::int32_t, profile_slots>;
  Pages profile_page_panel;
  Pages position_group_panel;  // name and plan coordinates
  Pages position_caption;
  Pages profile_name_label;
  Pages profile_name_entry;
  Pages profile_x_label;
  Pages profile_x_entry;
  Pages profile_y_label;
  Pages profile_y_entry;
  Pages levels_group_panel;
  Pages levels_caption;
  Pages copy_previous_levels_button;
  // One value column; row 1 the ground level, rows 2 and 3 the groundwater
  // before and after, row k + 3 the bottom of layer k.
  Pages level_table;
  Pages delete_profile_button;  // on the tab page itself
};

inline ProfilePageWidgets profile_page_widgets;
