// The windows, the undo buffer and the marks of a task end with it: every
// command that puts another task in its place, clears it or deletes it, run
// through its menu entry while the graphic editor, a soil-improvement
// dialog and the export dialog stand open, leaves the new task as the same
// command leaves it after those windows were closed; and what is left of
// the windows can touch nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/export_dialog_widgets.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "kit/system/files.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/editor_task.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/support/test_env.h"

namespace {

using std::int32_t;
namespace fs = std::filesystem;
namespace gui = kit::gui;
using page_fixture::take_events;

// A rectangle, a circle and the rectangle's fill of a task of their own.
struct TaskShape {
  float x, y;         // corner 1 of the rectangle
  float width;        // side 1-2 (side 1-4 is 4 m)
  float circle_x;     // centre of the circle
  float fill_bottom;  // of the rectangle's improvement
  float unit_weight;  // of the fill
};
constexpr TaskShape task_a{0.0f, 0.0f, 5.0f, 20.0f, 3.0f, 21.0f};
constexpr TaskShape task_b{100.0f, 100.0f, 8.0f, 150.0f, 1.5f, 19.0f};

class TaskChange : public editor_fixture::EditorUser {
 protected:
  fs::path folder = test_env::fresh_folder("task_change");
  const LoadAreasPageWidgets& la = load_areas_page_widgets;
  const RectImprovementDialogWidgets& dialog = rect_improvement_dialog_widgets;

  void SetUp() override {
    editor_fixture::EditorUser::SetUp();
    std::ofstream(kit::host_path("c:\\ProgramData\\Kolvane\\kolfoot.rtf")) << "Fuss\n";
    // Wide enough for the recent list beside the pages.
    ASSERT_TRUE(gui::resize_window(main_window_widgets.master_window, 1600, 1000));
    take_events();
  }

  std::string path_of(const std::string& name) const {
    return kit::program_path_of(folder.string(), 512).path + "\\" + name;
  }
  std::string host_of(const std::string& name) const { return (folder / name).string(); }

  // The example task given the shape, written as `name`.
  void write_task(const std::string& name, const TaskShape& s) {
    reset_task_and_colour_scheme();
    editor_task::give_rectangle_and_circle();
    TaskModel& t = task_model;
    const float xs[] = {0.0f, s.x, s.x + s.width, s.x + s.width, s.x};
    const float ys[] = {0.0f, s.y, s.y, s.y + 4.0f, s.y + 4.0f};
    for (int32_t c = 1; c <= 4; ++c) {
      t.rect_corner_x[c][1] = xs[c];
      t.rect_corner_y[c][1] = ys[c];
    }
    t.circ_center_x[1] = s.circle_x;
    t.soil_improvement = 2;
    t.rect_improved[1] = 2;
    t.rect_fill_present[1] = 1;
    t.rect_fill_top[1] = 0.0f;
    t.rect_fill_bottom[1] = s.fill_bottom;
    t.rect_fill_unit_weight[1] = s.unit_weight;
    task_paths.task_path.assign(path_of(name));
    write_task_file();
  }

  // Tasks a and b alone on disk, b opened and then a, through the menu: the
  // recent list names a first and b second.
  void open_a_after_b() {
    // Nothing of an earlier run: no file a command would ask to replace.
    fs::remove_all(folder);
    fs::create_directories(folder);
    write_task("b.qvd", task_b);
    write_task("a.qvd", task_a);
    program_state.input_modified = 0;
    open_through_the_menu("b.qvd");
    open_through_the_menu("a.qvd");
    ASSERT_EQ(recent_task_list.recent_task_paths[2].str(), path_of("b.qvd"));
  }

  void open_through_the_menu(const std::string& name) {
    responder.choose_file(host_of(name));
    ASSERT_TRUE(gui::click(main_menu_widgets.open_task_entry));
    take_events();
    ASSERT_EQ(task_paths.task_path.str(), path_of(name));
  }

  // The improvement dialog of rectangle 1, from its page.
  void open_improvement_dialog() {
    ASSERT_TRUE(gui::choose_page(input_notebook_widgets.load_areas_page));
    take_events();
    ASSERT_TRUE(gui::select_cell(la.rect_area_table, 1, 1));
    take_events();
    ASSERT_TRUE(gui::click(la.rect_improvement_button));
    take_events();
    ASSERT_TRUE(shown_widget(dialog.improvement_dialog));
  }

  // Side 1-2 of rectangle 1 typed on its page: a change to save and to undo.
  void change_on_the_page() {
    ASSERT_TRUE(gui::type_cell(la.rect_area_table, 3, 1, "7"));
    take_events();
    ASSERT_EQ(program_state.input_modified, 1);
  }

  // What the user can still do with the windows of the former task, and
  // what a queued event of theirs does: "abbrechen" confirmed, a value
  // typed into the improvement dialog, an undo.
  void act_on_what_is_left() {
    if (shown_widget(ge.edit_window)) {
      responder.answer(answer_yes);
      click(ge.edit_cancel_button);
    }
    if (shown_widget(dialog.improvement_dialog)) {
      ASSERT_TRUE(gui::type_value(dialog.fill_buoyant_weight_entry, "9,5"));
      take_events();
    }
    // Events queued before the windows closed.
    gui::post_identifier(ge.edit_cancel_button + select_id_offset, ge.edit_cancel_button);
    gui::post_identifier(dialog.fill_buoyant_weight_entry, dialog.fill_buoyant_weight_entry);
    take_events();
    if (gui::click(main_menu_widgets.undo_entry)) take_events();
  }
};

struct Outcome {
  std::unique_ptr<TaskModel> task;
  std::string path;
  int32_t modified = 0;
};

struct Command {
  const char* name;
  // The menu entry, or the window and the entry of the recent list chosen.
  std::vector<std::function<int32_t()>> clicks;
  // The answers and the file chosen, given the open task changed.
  std::function<void(gui::ScriptedResponder&, const std::function<std::string(const std::string&)>&)> script;
  int32_t modified;  // input_modified afterwards
};

TEST_F(TaskChange, EveryCommandThatReplacesOrDeletesTheTaskEndsItsWindowsUndoAndMarks) {
  const MainMenuWidgets& m = main_menu_widgets;
  using Host = std::function<std::string(const std::string&)>;
  const auto menu = [](int32_t entry) { return [entry] { return entry; }; };
  // Task b is the second entry of the recent list.
  const auto recent_in_panel = [] { return recent_task_list.recent_panel_entries[2]; };
  const auto recent_in_window = [] { return recent_task_list.recent_dialog_entries[2]; };
  const auto no_save_then = [](const std::string& name) {
    return [name](gui::ScriptedResponder& r, const Host& host) { r.answer(answer_no).choose_file(host(name)); };
  };
  const auto no_save = [](gui::ScriptedResponder& r, const Host&) { r.answer(answer_no); };
  const Command commands[] = {
      {"Aufgabe modifizieren", {menu(m.open_task_entry)}, no_save_then("b.qvd"), 0},
      {"Aufgabe modifizieren, refused", {menu(m.open_task_entry)},
       [](gui::ScriptedResponder& r, const Host& host) {
         r.answer(answer_no).choose_file(host("fehlt.qvd")).cancel_file();
       },
       0},
      {"the recent list beside the pages", {recent_in_panel}, no_save, 0},
      {"Aufgaben zuletzt verwendet", {menu(m.recent_tasks_entry), recent_in_window}, no_save, 0},
      {"Aufgabe neu, example", {menu(m.new_task_entry)},
       [](gui::ScriptedResponder& r, const Host& host) {
         r.answer(answer_cancel).answer(answer_no).choose_file(host("neu"));
       },
       0},
      {"Aufgabe neu, copy", {menu(m.new_task_entry)},
       [](gui::ScriptedResponder& r, const Host& host) { r.answer(answer_ok).choose_file(host("kopie")); }, 0},
      {"Aufgabe speichern unter", {menu(m.save_as_entry)},
       [](gui::ScriptedResponder& r, const Host& host) { r.choose_file(host("anders")); }, 0},
      {"Aufgabe loeschen", {menu(m.delete_task_entry)},
       [](gui::ScriptedResponder& r, const Host&) { r.answer(answer_yes); }, 1},
  };
  const Host host = [this](const std::string& name) { return host_of(name); };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    const auto run = [&](bool windows_open) {
      Outcome o;
      EXPECT_NO_FATAL_FAILURE(open_a_after_b());
      EXPECT_NO_FATAL_FAILURE(open_improvement_dialog());
      EXPECT_NO_FATAL_FAILURE(open_load_area_plan());
      click(main_menu_widgets.export_entry);
      EXPECT_TRUE(shown_widget(export_dialog_widgets.dialog));
      if (!windows_open) {
        click(export_dialog_widgets.cancel_button);
        click(ge.edit_ok_button);
        EXPECT_TRUE(gui::close_window(dialog.improvement_dialog));
        take_events();
      }
      EXPECT_NO_FATAL_FAILURE(change_on_the_page());
      c.script(responder, host);
      for (const auto& widget : c.clicks) {
        EXPECT_TRUE(gui::click(widget()));
        take_events();
      }
      if (windows_open) {
        EXPECT_FALSE(shown_widget(ge.edit_window));
        EXPECT_FALSE(shown_widget(dialog.improvement_dialog));
        EXPECT_FALSE(shown_widget(export_dialog_widgets.dialog));
        EXPECT_EQ(program_state.view_mode, 0);
        EXPECT_NO_FATAL_FAILURE(act_on_what_is_left());
      }
      o.task = std::make_unique<TaskModel>(task_model);
      o.path = task_paths.task_path.str();
      o.modified = program_state.input_modified;
      return o;
    };
    const Outcome plain = run(false);
    const Outcome with_windows = run(true);
    EXPECT_EQ(task_difference::fields_that_differ(*plain.task, *with_windows.task), "");
    EXPECT_EQ(with_windows.path, plain.path);
    EXPECT_EQ(plain.modified, c.modified);
    EXPECT_EQ(with_windows.modified, c.modified);
    EXPECT_FALSE(gui::is_reachable(toolbar_widgets.undo_button));
    EXPECT_EQ(responder.unused_answers(), 0u);
    EXPECT_EQ(responder.unscripted(), 0);
  }
}

// With no task open (a refused file, the browser then cancelled) the
// commands that calculate or show a report choose the task first: the
// editor open on the cleared task closes when the chosen one is read.
TEST_F(TaskChange, ACommandThatChoosesTheTaskWhenNoneIsOpenEndsTheEditorToo) {
  const struct {
    const char* name;
    int32_t command;
  } commands[] = {{"the report in the word processor", toolbar_widgets.word_button},
                  {"Aufgabe berechnen", main_menu_widgets.calculate_entry}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    if (&c != &commands[0]) {
      TearDown();
      SetUp();
    }
    ASSERT_NO_FATAL_FAILURE(open_a_after_b());
    responder.choose_file(host_of("fehlt.qvd")).cancel_file();
    click(main_menu_widgets.open_task_entry);
    ASSERT_TRUE(task_paths.task_path.empty());
    open_editor();
    responder.choose_file(host_of("b.qvd"));
    click(c.command);
    EXPECT_EQ(task_paths.task_path.str(), path_of("b.qvd"));
    EXPECT_EQ(task_model.rect_corner_x[1][1], task_b.x);
    EXPECT_FALSE(shown_widget(ge.edit_window));
    EXPECT_EQ(program_state.view_mode, 0);
    EXPECT_EQ(responder.unused_answers(), 0u);
  }
}

}  // namespace
