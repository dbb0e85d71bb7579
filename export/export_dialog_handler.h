#pragma once
// The export dialog: shown, then run in a loop of its own.
#include <cstdint>

// 0 shows the dialog; a handle of the dialog runs its own event loop until
// OK or "abbrechen" and, on OK, writes the export file of one load area.
void handle_export_dialog(std::int32_t& event);
