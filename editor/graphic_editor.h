#pragma once
// The interactive graphic editor.
#include <cstdint>

// Event 0 opens or refreshes the editor's drawing.
void handle_graphic_edit_event(std::int32_t& event);

// The editor closed: the pictures go back beside the input pages unzoomed.
void reset_closed_editor_zoom();

// The editor of a task that gives way to another, or whose file is
// deleted: closed without writing its snapshot back, the snapshot dropped.
void drop_graphic_edit();

// After every event, while the editor stands open: a kind of items whose
// count the pages changed counts as renumbered for "abbrechen", and the side
// panel follows a picture or selection that the pages changed.
void follow_pages_beside_editor();
