#include "editor/graphic_editor.h"

// The editor's drawing is not built yet.
void handle_graphic_edit_event(std::int32_t&) {}
