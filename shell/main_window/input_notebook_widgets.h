#pragma once
// Handles of the input notebook and its eleven pages, in page order; each
// page is created right before its contents.
#include <cstdint>

struct InputNotebookWidgets {
  std::int32_t input_notebook;  // tab box in the master panel
  std::int32_t texts_page;
  std::int32_t method_page;
  std::int32_t layers_page;
  std::int32_t profiles_page;
  std::int32_t mesh_page;
  std::int32_t load_areas_page;
  std::int32_t load_steps_page;
  std::int32_t evaluation_page;
  std::int32_t output_page;
  std::int32_t lists_page;
  std::int32_t calculation_page;
};

inline InputNotebookWidgets input_notebook_widgets;
