#pragma once
// Handles of the dialog "Rastergenauigkeit", in the order
// build_grid_step_dialog creates them.
#include <cstdint>

struct GridStepDialogWidgets {
  std::int32_t grid_step_dialog;
  std::int32_t grid_step_panel;
  std::int32_t grid_step_group_panel;
  std::int32_t grid_step_caption;
  std::int32_t grid_step_label;
  std::int32_t grid_step_entry;  // the editor's grid step (m), taken when confirmed
  std::int32_t grid_step_ok_button;
};

inline GridStepDialogWidgets grid_step_dialog_widgets;
