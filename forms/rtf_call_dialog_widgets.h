#pragma once
// The dialog "Rtf-Datei Aufruf", built hidden at start-up: how reports are
// opened and printed.
#include <cstdint>

struct RtfCallDialogWidgets {
  std::int32_t dialog;
  std::int32_t panel;  // fills the dialog; parent of the other widgets
  std::int32_t default_call_toggle;  // on: the program the system associates with RTF files
  std::int32_t save_button;
  std::int32_t close_button;
  std::int32_t open_command_label;
  std::int32_t open_command_entry;
  std::int32_t print_command_label;
  std::int32_t print_command_entry;
};

inline RtfCallDialogWidgets rtf_call_dialog_widgets;
