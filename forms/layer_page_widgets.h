#pragma once
// Handles of the 20 layer pages in page "Schichten", filled when the pages
// are built; entry i of each table belongs to the page of layer i.
#include <cstdint>

#include "task/task_data/limits.h"

struct LayerPageWidgets {
  std::int32_t layer_tab_box;
  using Pages = Table<std::int32_t, layer_rows>;
  Pages layer_page_panel;
  Pages layer_group_panel;  // carries every widget of the page
  Pages layer_caption;
  Pages load_curve_table;  // stress and strain of the loading branch, one point a row
  Pages load_curve_insert_button;
  Pages load_curve_delete_button;
  Pages layer_name_label;
  Pages layer_name_entry;
  Pages unit_weight_label;
  Pages unit_weight_entry;
  Pages buoyant_weight_label;
  Pages buoyant_weight_entry;
  Pages stiffness_label;
  Pages stiffness_kind_combo;  // entry n is stiffness kind n
  Pages modulus_load_label;
  Pages modulus_load_entry;
  Pages modulus_unload_label;
  Pages modulus_unload_entry;
  Pages poisson_label;
  Pages poisson_entry;
  Pages load_curve_caption;
  Pages unload_curve_caption;
  Pages unload_curve_table;
  Pages unload_curve_insert_button;
  Pages unload_curve_delete_button;
  Pages insert_layer_button;
  Pages delete_layer_button;
};

inline LayerPageWidgets layer_page_widgets;
