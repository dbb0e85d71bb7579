#include "editor/editor_steps.h"

void press_edit_point() {}
void drag_edit_point() {}
void release_edit_point(std::int32_t&) {}
bool take_insert_delete_icon(std::int32_t&) { return false; }
void take_undo_icon(std::int32_t&) {}
