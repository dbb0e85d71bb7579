#pragma once
// Handles of page "Auswertung" and its sub-notebook of three pages.
#include <cstdint>

struct EvaluationPageWidgets {
  std::int32_t evaluation_tabs;
  // "zusätzliche Berechnungspunkte"
  std::int32_t points_page;
  std::int32_t points_panel;
  std::int32_t points_caption;
  std::int32_t point_table;
  std::int32_t insert_point_button;
  std::int32_t delete_point_button;
  // "Isolinien"
  std::int32_t isolines_page;
  std::int32_t isolines_panel;
  std::int32_t isolines_caption;
  std::int32_t isoline_table;
  std::int32_t insert_isoline_button;
  std::int32_t delete_isoline_button;
  std::int32_t stiffness_label;
  std::int32_t stiffness_combo;  // 1 "schlaff", 2 "steif"
  // "Vertikalschnitte": one panel per direction
  std::int32_t sections_page;
  std::int32_t sections_x_panel;
  std::int32_t sections_x_caption;
  std::int32_t section_x_table;  // sections parallel to x, given by their y
  std::int32_t insert_section_x_button;
  std::int32_t delete_section_x_button;
  std::int32_t sections_y_panel;
  std::int32_t sections_y_caption;
  std::int32_t section_y_table;  // sections parallel to y, given by their x
  std::int32_t insert_section_y_button;
  std::int32_t delete_section_y_button;
};

inline EvaluationPageWidgets evaluation_page_widgets;
