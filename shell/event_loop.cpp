/*
 * Hands one identifier at a time to the first dispatch entry that matches it, then runs the same
 * four follow-up steps whether or not one matched.
 */
#include "shell/event_loop.h"

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/graphic_editor.h"
#include "kit/gui/gui_kit.h"
#include "shell/command_line.h"
#include "shell/dispatch.h"
#include "shell/program_end.h"
#include "shell/shell_actions.h"

void dispatch_callback(std::int32_t id) {
  program_state.current_action = id;
  if (const std::optional<DispatchCall> call = find_dispatch_call(id)) {
    std::int32_t argument = call->argument;
    std::int32_t reason = call->reason;
    call->run(argument, reason);
  }
  end_undo_command();
  follow_pages_beside_editor();
  apply_stale_report_rule();
  apply_command_line_rule();
}

void run_event_loop() {
  for (;;) {
    const std::int32_t id = GMACTION(program_state.current_action);
    dispatch_callback(id);
    // Tested after the dispatch, so -1 also passes through the handlers and follow-up steps.
    if (id == -1 || program_end_requested()) return;
  }
}
