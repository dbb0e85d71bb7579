#pragma once
// The page-handler fixture with marks left in what the pictures keep from
// one event to the next, so that a test sees what a handler sets, and the
// steps of a user who chooses a row and works elsewhere before a button.
#include <cstdint>

#include "input/transfer/input_transfer.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace page_fixture {

// Picture ids of the plans beside the input pages.
inline constexpr std::int32_t mesh_plan = 4;
inline constexpr std::int32_t load_area_plan = 5;
inline constexpr std::int32_t point_plan = 6;
inline constexpr std::int32_t section_plan = 7;
inline constexpr std::int32_t overview_plan = 8;

struct MarkedPageHandlers : PageHandlers {
  static constexpr std::int32_t kept_selection = 77;
  static constexpr std::int32_t kept_dialog_state = 7;

  void leave_marks() {
    program_state.selected_item = kept_selection;
    program_state.dialog_state = kept_dialog_state;
    program_state.picture_id = 0;
  }
  // The task as a test changed it, in the widgets, with nothing to undo.
  void fill_task() {
    std::int32_t mode = 0;
    fill_input_widgets(mode);
    empty_undo_buffer();
    program_state.input_modified = 0;
  }
  // Row `row` chosen in `table` (0: none), then a cell of table
  // `elsewhere`; the marks left, then the button clicked.
  void click_after_choosing(std::int32_t table, std::int32_t row, std::int32_t elsewhere, std::int32_t button) {
    if (row > 0) {
      ASSERT_TRUE(gui::select_cell(table, 1, row));
    }
    ASSERT_TRUE(gui::select_cell(elsewhere, 1, 3));
    take_events();
    leave_marks();
    ASSERT_TRUE(gui::click(button));
    take_events();
  }
};

}  // namespace page_fixture
