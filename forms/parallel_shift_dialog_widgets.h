#pragma once
// Handles of the dialog "Paralellverschiebung", built hidden at start-up,
// in the order the widgets are created.
#include <cstdint>

struct ParallelShiftDialogWidgets {
  std::int32_t shift_dialog;
  std::int32_t shift_panel;
  std::int32_t shift_group_panel;  // carries the labels, entries and caption
  std::int32_t x0_label;
  std::int32_t x0_entry;  // shift of the x coordinates (m)
  std::int32_t y0_label;
  std::int32_t y0_entry;  // shift of the y coordinates (m)
  std::int32_t shift_caption;
  std::int32_t z0_label;
  std::int32_t z0_entry;  // shift of the levels (m)
  std::int32_t shift_ok_button;
  std::int32_t shift_cancel_button;
};

inline ParallelShiftDialogWidgets parallel_shift_dialog_widgets;
