#pragma once
// Handles of the graphic editor window "Graphik bearbeiten", filled when the
// editor builds it; 0 while it is not built.
#include <cstdint>

#include "task/task_data/limits.h"

struct GraphicEditDialogWidgets {
  std::int32_t edit_window;
  std::int32_t edit_panel;
  std::int32_t edit_page_label;
  std::int32_t edit_page_combo;
  std::int32_t edit_subpage_label;
  std::int32_t edit_subpage_combo;
  Table<std::int32_t, 5> edit_value_label;  // 1..4
  Table<std::int32_t, 5> edit_value_entry;  // 1..4
  std::int32_t edit_undo_icon;
  std::int32_t edit_insert_icon;
  std::int32_t edit_delete_icon;
  std::int32_t edit_zoom_in_icon;
  std::int32_t edit_zoom_out_icon;
  std::int32_t edit_fit_icon;
  std::int32_t edit_points_icon;
  std::int32_t edit_grid_icon;
  std::int32_t edit_cancel_button;
  std::int32_t edit_ok_button;
  std::int32_t edit_frame_panel;
  std::int32_t edit_frame_caption;
  std::int32_t edit_frame;
};

inline GraphicEditDialogWidgets graphic_edit_dialog_widgets;
