#include "input/pages/lists_page_handler.h"

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"

// Until the page answers its own widgets: no widget is active, and an undo
// group is opened and closed, which also ends a group a caller left open.
void handle_lists_tab(std::int32_t&, std::int32_t&) {
  program_state.active_widget = 0;
  begin_undo_group();
  end_undo_group();
}
