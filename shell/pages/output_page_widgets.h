/*
 * Declares the record of widget handles for the report settings page and the single instance that
 * the program shares. The page builder fills it field by field through pointers to members.
 */
#pragma once
// Handles of page "Ausgabe", what the report holds, in creation order;
// every widget but the panel lies in output_panel.
#include <cstdint>

// Every field has to stay a std::int32_t, because the table in output_page.cpp addresses them
// through one pointer-to-member type.
struct OutputPageWidgets {
  std::int32_t output_panel;
  std::int32_t output_heading;
  std::int32_t input_numeric_caption;
  std::int32_t input_graphic_caption;
  std::int32_t results_numeric_caption;
  std::int32_t results_graphic_caption;
  // input chapters
  std::int32_t layer_values_toggle;
  std::int32_t profiles_toggle;
  std::int32_t mesh_toggle;
  std::int32_t load_areas_toggle;
  std::int32_t improvement_toggle;
  std::int32_t load_steps_toggle;
  std::int32_t evaluation_toggle;
  std::int32_t method_toggle;
  // result chapters
  std::int32_t moduli_toggle;
  // Gets its access letter in a separate call after all widgets have been created.
  std::int32_t grid_settlements_toggle;
  std::int32_t characteristic_settlements_toggle;
  std::int32_t calc_point_settlements_toggle;
  std::int32_t mean_settlements_toggle;
  // Not a chapter of the report: it chooses between coloured and black-and-white graphics.
  std::int32_t colour_toggle;
  std::int32_t input_summary_caption;
  // Created with an empty label; the caption before it carries the text. The same holds for the
  // results summary pair.
  std::int32_t input_summary_toggle;
  std::int32_t results_summary_caption;
  std::int32_t results_summary_toggle;
  // report graphics 1, 2, 3, 6, 4, 5, each with its large-format toggle and
  // scale; graphic 6 creates its scale entry before its caption
  std::int32_t mesh_graphic_toggle;
  std::int32_t mesh_graphic_large_toggle;
  std::int32_t mesh_graphic_scale_caption;
  std::int32_t mesh_graphic_scale_entry;
  std::int32_t areas_graphic_toggle;
  std::int32_t areas_graphic_large_toggle;
  std::int32_t areas_graphic_scale_caption;
  std::int32_t areas_graphic_scale_entry;
  std::int32_t evaluation_graphic_toggle;
  std::int32_t evaluation_graphic_large_toggle;
  std::int32_t evaluation_graphic_scale_caption;
  std::int32_t evaluation_graphic_scale_entry;
  std::int32_t point_curves_graphic_toggle;
  std::int32_t point_curves_graphic_large_toggle;
  std::int32_t point_curves_graphic_scale_entry;
  std::int32_t point_curves_graphic_scale_caption;
  std::int32_t isolines_graphic_toggle;
  std::int32_t isolines_graphic_large_toggle;
  std::int32_t isolines_graphic_scale_caption;
  std::int32_t isolines_graphic_scale_entry;
  std::int32_t sections_graphic_toggle;
  std::int32_t sections_graphic_large_toggle;
  std::int32_t sections_graphic_scale_caption;
  std::int32_t sections_graphic_scale_entry;
  std::int32_t short_print_button;
  std::int32_t long_print_button;
};

// Being inline, this is one object for all files that include the header. It is zero-initialised,
// so every handle reads 0 until the page has been built.
inline OutputPageWidgets output_page_widgets;
