#pragma once
// The program with its task open for input (its pages active, as after
// opening a task), and a task set up in the data taken into every widget.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/undo_readers.h"
#include "input/transfer/input_transfer.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/page_handler_fixture.h"
#include "tests/input/transfer/task_difference.h"

namespace page_fixture {

// The task data into every widget, nothing to undo or to save.
inline void refill_task() {
  std::int32_t mode = 1;
  fill_input_widgets(mode);
  take_events();
  empty_undo_buffer();
  program_state.input_modified = 0;
}

// The task data into the widgets, and the task as they show it: every
// number of an entry or a cell becomes the number it shows, read into the
// task and filled back. An undo gives a widget back the number it showed,
// so a task compared after an undo is compared with this one.
inline void take_task_as_shown() {
  refill_task();
  struct Shown {
    std::int32_t widget, column, row;
    float value;
  };
  std::vector<Shown> numbers;
  for (const std::int32_t h : gui::widget_handles()) {
    const gui::Widget& w = *gui::find_widget(h);
    if (w.kind == WidgetKind::value_entry && !w.value_empty)
      numbers.push_back({h, 0, 0, round_to_decimals(static_cast<float>(w.value), w.decimals)});
    for (std::int32_t r = 1; r <= w.table.rows; ++r)
      for (std::int32_t c = 1; c <= w.table.columns; ++c) {
        const gui::Cell& cell = w.table.cells[w.table.cell_index(c, r)];
        if (cell.numeric)
          numbers.push_back({h, c, r, round_to_decimals(static_cast<float>(cell.value), cell.attribs.decimals)});
      }
  }
  for (const Shown& n : numbers) {
    if (n.column == 0)
      GMSETVALUESETTING_REAL(n.widget, static_cast<double>(n.value));
    else
      GMSETCELLSETTING(n.widget, n.column, n.row, static_cast<double>(n.value));
  }
  undo_buffer.undo_suppressed = 1;
  collect_input_texts();
  undo_buffer.undo_suppressed = 0;
  refill_task();
}

// After a command: a full reading of the widgets (as a calculation, an
// export or a save starts with) records nothing and changes nothing; an
// undo then gives `before` back, or, after a command that the undo buffer
// could not hold, leaves the task as the command made it.
inline void expect_reading_then_undo_to_give(const TaskModel& before, bool undoable) {
  const std::int32_t entries = undo_buffer.undo_count;
  const std::int32_t modified = program_state.input_modified;
  const auto commanded = std::make_unique<TaskModel>(task_model);
  collect_input_texts();
  EXPECT_EQ(undo_buffer.undo_count, entries);
  EXPECT_EQ(program_state.input_modified, modified);
  EXPECT_EQ(task_difference::fields_that_differ(*commanded, task_model), "");
  EXPECT_EQ(gui::is_reachable(toolbar_widgets.undo_button), undoable);
  ASSERT_TRUE(gui::click(main_menu_widgets.undo_entry));
  take_events();
  EXPECT_EQ(task_difference::fields_that_differ(undoable ? before : *commanded, task_model), "");
}

class OpenTask : public PageHandlers {
 protected:
  TaskModel& t = task_model;

  // The task data into every widget, nothing to undo or to save.
  void refill() { refill_task(); }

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
