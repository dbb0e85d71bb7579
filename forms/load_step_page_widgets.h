#pragma once
// Handles of the 10 load-step pages in the sub-notebook of page "Schritte",
// filled when the pages are built; entry s of each table belongs to the
// page of load step s. Row a of a page's tables is load area a.
#include <cstdint>

#include "task/task_data/limits.h"

struct LoadStepPageWidgets {
  using Pages = Table<std::int32_t, step_slots>;
  Pages step_page_panel;
  Pages rect_load_group_panel;
  Pages rect_load_caption;
  Pages rect_load_table;  // vertical and horizontal load, corners of the horizontal direction
  Pages rect_tri_load_group_panel;
  Pages rect_tri_load_caption;
  Pages rect_tri_load_table;  // linearly varying load and its corners
  Pages circ_load_group_panel;
  Pages circ_load_caption;
  Pages circ_load_table;
  Pages rect_unload_group_panel;
  Pages rect_unload_caption;
  Pages rect_unload_table;  // the unloading flag, through a toggle in each cell
  Pages circ_unload_group_panel;
  Pages circ_unload_caption;
  Pages circ_unload_table;
};

inline LoadStepPageWidgets load_step_page_widgets;
