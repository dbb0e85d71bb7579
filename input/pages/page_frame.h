#pragma once
// The steps every page handler shares: the cell acted on, the help section
// and help picture of the field in use, the end of a page picture, and the
// re-read of a table after an insert or delete.
#include <cstdint>
#include <string_view>

#include "common/undo_buffer.h"

// The table is the widget last acted on, and the kit's action state gives
// its cell (active_row, active_col).
void take_table_action(std::int32_t table);

// The help section headed by key ("[HELP Netz]") in the help panel; nothing
// when that section is shown already.
void show_input_help(std::string_view key);

// Picture `number` of the picture library in the help frame, group `group`
// highlighted (0 none); nothing when that picture and group are shown.
void show_input_picture(std::int32_t number, std::int32_t group);

// After a page picture is drawn: with `reset_editor_view` an open graphic
// editor shows the whole picture again; then the graphics are flushed.
void finish_page_picture(bool reset_editor_view);

// A table read back after an insert or delete records nothing: the insert
// or delete has recorded the change in its own group.
template <class Read>
void reread_without_undo(Read read) {
  undo_buffer.undo_suppressed = 1;
  read();
  undo_buffer.undo_suppressed = 0;
}
