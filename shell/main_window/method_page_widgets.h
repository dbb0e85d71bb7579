#pragma once
// Handles of the notebook page "Verfahren": the method settings. A combo
// box's chosen entry number is the setting's stored value.
#include <cstdint>

struct MethodPageWidgets {
  std::int32_t method_panel;
  std::int32_t method_heading;
  std::int32_t code_caption;
  std::int32_t code_combo;
  std::int32_t method_caption;
  std::int32_t method_combo;
  std::int32_t improvement_caption;
  std::int32_t improvement_combo;
  std::int32_t improvement_text_caption;
  std::int32_t improvement_text_entry;  // rich text
  std::int32_t stress_ratio_caption;
  std::int32_t stress_ratio_entry;
  std::int32_t strip_width_caption;
  std::int32_t strip_width_entry;
  std::int32_t z_mode_caption;
  std::int32_t z_mode_combo;
  std::int32_t ground_elevation_caption;
  std::int32_t ground_elevation_entry;
};

inline MethodPageWidgets method_page_widgets;
