#pragma once
// Handles of the main window, filled at start-up.
#include <cstdint>

struct MainWindowWidgets {
  std::int32_t master_window;
  std::int32_t status_bar;          // field 0 the state, field 1 folder and file
  std::int32_t help_text_entry;     // side panel "Hilfe zur gewählten Eingabe "
  std::int32_t help_picture_frame;  // side panel "Graphische Hilfe zur Eingabe"
};

inline MainWindowWidgets main_window_widgets;
