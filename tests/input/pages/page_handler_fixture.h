#pragma once
// The program as the start-up leaves it, with the example task, driven as a
// user drives it: act on a widget through the kit model, then one dispatch
// pass over what the kit queued; then look at the data, the widgets, the
// help section and help picture shown, the picture drawn and the boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "shell/event_loop.h"
#include "shell/main_program.h"
#include "task/task_commands.h"
#include "tests/support/program_start.h"

namespace page_fixture {

namespace gui = kit::gui;

// Every callback queued, through the dispatch and its after-event rules.
inline void take_events() {
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
}

// What the side panel and the picture frame show.
struct Shown {
  std::string help_key;
  std::int32_t library_picture = 0;
  std::int32_t library_group = 0;
  std::int32_t picture_id = 0;
};

inline Shown shown() {
  return {program_settings.last_help_key.str(), program_state.last_library_picture,
          program_state.last_library_group, program_state.picture_id};
}

class PageHandlers : public ::testing::Test {
 protected:
  gui::ScriptedResponder responder;
  gui::ResponderScope scope{responder};

  void SetUp() override {
    ASSERT_TRUE(test_env::start_program_afresh(""));
    take_events();  // the two start-up events
    // The pages as a task opened or created leaves them.
    enable_task_widgets();
    empty_undo_buffer();
    program_state.input_modified = 0;
  }
  void TearDown() override {
    program_state.input_modified = 0;  // no save question
    end_program();
  }

  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const gui::BoxRequest& b : responder.boxes()) texts.push_back(b.title + ": " + b.text);
    return texts;
  }
};

}  // namespace page_fixture
