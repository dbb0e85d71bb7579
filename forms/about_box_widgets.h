#pragma once
// Handles of the about box, in the order build_about_box creates them.
#include <cstdint>

struct AboutBoxWidgets {
  std::int32_t about_dialog;
  std::int32_t about_panel;
  std::int32_t maker_panel;
  std::int32_t maker_icon;
  std::int32_t maker_tagline_line;
  std::int32_t maker_company_line;
  std::int32_t maker_web_line;
  std::int32_t program_panel;
  std::int32_t program_icon;
  std::int32_t program_name_line;
  // "Version " and the seven characters of the version number from
  // character 9 on: the report head takes the number from here.
  std::int32_t version_line;
  std::int32_t about_ok_button;
  std::int32_t kit_panel;
  std::int32_t kit_icon;
  std::int32_t kit_credit_line;
  std::int32_t kit_maker_line;
  std::int32_t kit_web_line;
};

inline AboutBoxWidgets about_box_widgets;
