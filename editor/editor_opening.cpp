#include "editor/editor_steps.h"

// Taken over with the opening, the selectors and the closing.
void take_edit_snapshot() {}
void switch_edit_page() {}
void switch_edit_subpage() {}
void cancel_graphic_edit() {}
void confirm_graphic_edit() {}
