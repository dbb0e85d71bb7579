#pragma once
// Handles of the notebook page "Texte": project title and description.
#include <cstdint>

struct TextsPageWidgets {
  std::int32_t texts_panel;
  std::int32_t description_caption;
  std::int32_t project_caption;
  std::int32_t project_title_entry;  // takes 60 typed characters; the task keeps 80
  std::int32_t description_array;    // one text column, a row per description line
  std::int32_t insert_line_button;
  std::int32_t delete_line_button;
};

inline TextsPageWidgets texts_page_widgets;
