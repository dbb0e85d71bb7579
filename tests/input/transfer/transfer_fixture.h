#pragma once
// The program as the start-up leaves it: the main window, every dialog and
// input page, the choice widgets of the table cells; boxes go to a scripted
// responder. Tasks are put in as the task commands put them.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "shell/start_up_windows.h"
#include "task/task_defaults.h"
#include "tests/shell/notebook_pages_fixture.h"
#include "tests/support/program_start.h"

namespace transfer_fixture {

namespace gui = kit::gui;

// What a start of the program finds, whatever an earlier test left: no
// widget of an earlier window named, nothing to undo, no task before.
struct StartState {
  StartState() { test_env::start_program_blocks_afresh(); }
};

struct Program {
  StartState start_state;
  notebook_pages::Notebook main_window;
  gui::ScriptedResponder responder;
  Program() {
    build_start_up_windows();
    build_start_up_pages();
    gui::set_responder(&responder);
    init_kept_task_settings();
  }
  ~Program() { gui::set_responder(nullptr); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
};

// The built-in example task, filled into the widgets, with an empty undo
// buffer and the input unmodified.
inline void load_example_task() {
  std::int32_t mode = 1;
  init_task_defaults(mode);
  empty_undo_buffer();
  program_state.input_modified = 0;
}

// Every undo entry recorded since the buffer was emptied.
inline std::int32_t undo_entries() { return undo_buffer.undo_count; }

}  // namespace transfer_fixture
