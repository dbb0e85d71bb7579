#pragma once
// The program with its task open for input (its pages active, as after
// opening a task), and a task set up in the data taken into every widget.
#include <cstdint>
#include <string>

#include "input/transfer/input_transfer.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace page_fixture {

class OpenTask : public PageHandlers {
 protected:
  TaskModel& t = task_model;

  // The task data into every widget, nothing to undo or to save.
  void refill() {
    std::int32_t mode = 1;
    fill_input_widgets(mode);
    take_events();
    empty_undo_buffer();
    program_state.input_modified = 0;
  }

  // A number typed into a value entry and confirmed, and its events taken.
  void type(std::int32_t entry, const std::string& value) {
    ASSERT_TRUE(gui::type_value(entry, value)) << value;
    take_events();
  }

  // Nothing shown yet in the side panel and the picture frame.
  void forget_help() {
    program_settings.last_help_key.assign("-");
    program_state.last_library_picture = program_state.last_library_group = 0;
    program_state.picture_id = program_state.selected_item = 0;
  }
};

}  // namespace page_fixture
