#pragma once
// Handles of the page "Schritte" of the input notebook and its first
// sub-page "Art", filled at start-up.
#include <cstdint>

struct LoadStepsPageWidgets {
  // The sub-notebook; the pages of the single load steps follow "Art" in it.
  std::int32_t load_step_tabs;
  std::int32_t step_kinds_page;
  std::int32_t step_kinds_panel;
  std::int32_t step_kinds_caption;
  std::int32_t load_step_table;  // the kind of each step, chosen from a list in its cell
  std::int32_t insert_load_step_button;
  std::int32_t delete_load_step_button;
};

inline LoadStepsPageWidgets load_steps_page_widgets;
