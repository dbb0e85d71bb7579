#pragma once
// Handles of the dialogs "Schriftgröße" and "Font-Auswahl", in the order the
// builders create them.
#include <cstdint>

struct FontSizeDialogWidgets {
  std::int32_t font_size_dialog;
  std::int32_t font_size_panel;
  std::int32_t font_size_label;
  std::int32_t font_size_combo;  // 1 "kleiner", 2 "größer"
  std::int32_t font_size_cancel_button;
  std::int32_t font_size_ok_button;
};

struct FontDialogWidgets {
  std::int32_t font_dialog;
  std::int32_t font_panel;
  std::int32_t font_group_panel;
  std::int32_t font_face_combo;  // the font faces the kit offers
  std::int32_t font_cancel_button;
  std::int32_t font_ok_button;
  std::int32_t font_larger_icon;
  std::int32_t font_smaller_icon;
  std::int32_t font_caption;
  std::int32_t sample_group_panel;
  std::int32_t sample_label;       // the sample text, shown in the chosen font
  std::int32_t sample_size_entry;  // the chosen size
  std::int32_t sample_caption;
};

inline FontSizeDialogWidgets font_size_dialog_widgets;
inline FontDialogWidgets font_dialog_widgets;
