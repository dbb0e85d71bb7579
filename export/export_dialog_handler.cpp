#include "export/export_dialog_handler.h"

// The export follows with its dialog loop.
void handle_export_dialog(std::int32_t&) {}

void handle_export_dialog_event(std::int32_t&, std::int32_t&) {}
