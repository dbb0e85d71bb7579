#pragma once
// The export dialog driven by a user at the screen: the menu entry opens
// it, then each step is done while the program waits for the next action,
// so that the dialog's own loop takes them one at a time and a widget the
// dialog shows only after an earlier step can be used.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/export_dialog_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/task_command_paths.h"
#include "task/task_commands.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace export_dialog_user {

namespace gui = kit::gui;
using std::int32_t;

inline const ExportDialogWidgets& ex = export_dialog_widgets;

// One thing the user does (or a look at the screen between two actions).
using Step = std::function<void()>;

inline Step type(const int32_t& entry, std::string value) {
  return [&entry, value] { EXPECT_TRUE(gui::type_value(entry, value)) << value; };
}
inline Step choose(const int32_t& combo, int32_t n) {
  return [&combo, n] { EXPECT_TRUE(gui::choose_entry(combo, n)); };
}
inline Step click(const int32_t& widget) {
  return [&widget] { EXPECT_TRUE(gui::click(widget)); };
}
inline Step shut(const int32_t& window) {
  return [&window] { EXPECT_TRUE(gui::close_window(window)); };
}

// The user in front of the screen: while the program waits for an action,
// the next step is done. The view following the model (if any) goes on
// being brought up to date.
class ScriptedUser : public gui::EventSource {
 public:
  explicit ScriptedUser(std::vector<Step> steps) : steps_(steps.begin(), steps.end()), previous_(gui::event_source()) {
    gui::set_event_source(this);
  }
  ~ScriptedUser() override { gui::set_event_source(previous_); }
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  void poll() override {
    if (previous_) previous_->poll();
  }
  bool wait() override {
    poll();
    return next();
  }
  void show_now() override {
    if (previous_) previous_->show_now();
  }
  bool next() {
    if (steps_.empty()) return false;
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
  }

 private:
  std::deque<Step> steps_;
  gui::EventSource* previous_;
};

// The widgets show the task data and the data what the widgets show
// (rows beyond a count are read as empty), as after opening the task;
// nothing counts as changed.
inline void show_task_in_widgets() {
  program_state.output_device = 0;
  int32_t mode = 1;
  fill_input_widgets(mode);
  enable_task_widgets();
  collect_input_texts();
  mark_input_saved();
}

inline void open_dialog() {
  ASSERT_TRUE(gui::click(main_menu_widgets.export_entry));
  page_fixture::take_events();
  ASSERT_TRUE(kit::window_shown(ex.dialog));
}

// Opens the dialog and does the steps; the first reaches the program
// through the main loop's dispatch, the rest through the dialog's loop
// (or the main loop again once the dialog has closed).
inline void run_dialog(std::vector<Step> steps) {
  open_dialog();
  ScriptedUser user(std::move(steps));
  while (user.next()) page_fixture::take_events();
}

}  // namespace export_dialog_user
