#pragma once
// Handles of the page "Flächen" of the input notebook and its two sub-pages,
// filled at start-up.
#include <cstdint>

struct LoadAreasPageWidgets {
  std::int32_t load_area_tabs;
  std::int32_t rect_areas_page;
  std::int32_t rect_areas_panel;
  std::int32_t rect_areas_caption;
  // Corners 1, 2 and 4, the level and the divisions of each input area;
  // corner 3 follows from the others.
  std::int32_t rect_area_table;
  std::int32_t insert_rect_area_button;
  std::int32_t delete_rect_area_button;
  std::int32_t rect_improvement_button;  // relabelled for the selected area
  std::int32_t circ_areas_page;
  std::int32_t circ_areas_panel;
  std::int32_t circ_areas_caption;
  std::int32_t circ_area_table;  // centre, radius, level, rings ("du") and rays ("dr")
  std::int32_t insert_circ_area_button;
  std::int32_t delete_circ_area_button;
  std::int32_t circ_improvement_button;
};

inline LoadAreasPageWidgets load_areas_page_widgets;
