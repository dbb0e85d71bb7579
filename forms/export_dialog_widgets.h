#pragma once
// The export dialog "Daten exportieren", built hidden at start-up.
#include <cstdint>

struct ExportDialogWidgets {
  std::int32_t dialog;
  std::int32_t panel;  // fills the dialog; parent of every other widget
  std::int32_t target_label;
  std::int32_t hint_label_1;
  std::int32_t rect_area_label;
  std::int32_t circ_area_label;
  std::int32_t hint_label_2;
  std::int32_t from_corner_label;
  std::int32_t to_corner_label;
  std::int32_t direction_label;
  std::int32_t target_combo;       // entry 1 the single-pile program, 2 the bearing-capacity one
  std::int32_t rect_area_entry;
  std::int32_t from_corner_entry;  // corner pair giving the direction of failure
  std::int32_t to_corner_entry;
  std::int32_t circ_area_entry;
  std::int32_t direction_entry;    // direction of failure of a circular area, degrees
  std::int32_t cancel_button;
  std::int32_t ok_button;
};

inline ExportDialogWidgets export_dialog_widgets;
