#pragma once
// Handles of page "Listen", the overview tables of layers and profiles, in
// creation order; every widget but the panel lies in lists_panel.
#include <cstdint>

struct ListsPageWidgets {
  std::int32_t lists_panel;
  std::int32_t layer_names_caption;
  std::int32_t layer_names_table;  // row k the name of layer k
  std::int32_t layer_values_caption;
  std::int32_t layer_values_table;  // row k the five values of layer k
  std::int32_t profile_levels_caption;
  // column p profile p: x, y, ground level, two groundwater levels, then
  // the bottom of every layer
  std::int32_t profile_levels_table;
  std::int32_t insert_layer_button;
  std::int32_t delete_layer_button;
  std::int32_t lists_heading;
  std::int32_t delete_profile_button;
};

inline ListsPageWidgets lists_page_widgets;
