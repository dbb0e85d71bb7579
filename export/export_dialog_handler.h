#pragma once
// The export dialog: shown, then run in a loop of its own.
#include <cstdint>

// 0 shows the dialog; a handle of the dialog runs its own event loop until
// OK or "abbrechen" and, on OK, writes the export file of one load area.
void handle_export_dialog(std::int32_t& event);

// One action of the dialog's loop. result (export_result) becomes 1 when OK
// was accepted, 2 when the dialog was cancelled, closed or refused, and is
// left as it was otherwise (0: keep waiting).
void handle_export_dialog_event(std::int32_t& action, std::int32_t& result);
