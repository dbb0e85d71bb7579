// The shell's own actions in the event loop, driven as the user drives
// them: the stale-report rule, the edit buttons of the toolbar, the results
// button and the dialog of the RTF calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/grid_clipboard.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/results_window_widgets.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/system/clock.h"
#include "kit/system/data_folder_lock.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "report/input_report.h"
#include "shell/event_loop.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/shell_actions.h"
#include "task/task_commands.h"
#include "task/task_data/task_paths.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
namespace gui = kit::gui;

// Every event queued, through the dispatch and the after-event rules.
void take_events() {
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
}

void write_file(const fs::path& path) { std::ofstream(path) << "{\\rtf1 }"; }

class ShellActions : public ::testing::Test {
 protected:
  transfer_fixture::Program program;
  fs::path folder = test_env::fresh_folder("shell_actions");
  fs::path task = folder / "x.qvd";
  fs::path report = folder / "x.rtf";
  fs::path work = folder / "work.rtf";

  void SetUp() override {
    transfer_fixture::load_example_task();
    write_file(task);
    task_paths.task_path.assign(task.string());
  }
  // A report of the unchanged input, as the report writer leaves it.
  void give_report(const fs::path& result_path, const fs::path& work_path) {
    task_paths.result_report_path.assign(result_path.string());
    task_paths.work_report_path.assign(work_path.string());
    for (const fs::path& p : {result_path, work_path})
      if (!p.empty()) write_file(p);
    program_state.report_available = 1;
    program_state.input_modified = 0;
  }
  void change_title(const std::string& title) {
    ASSERT_TRUE(gui::type_text(texts_page_widgets.project_title_entry, title));
    take_events();
  }
};

TEST_F(ShellActions, AChangedInputDeletesBothReportFilesOnce) {
  give_report(report, work);
  take_events();  // nothing changed: the report stays
  EXPECT_TRUE(fs::exists(report));

  change_title("Setzung Neubau");
  EXPECT_FALSE(fs::exists(report));
  EXPECT_FALSE(fs::exists(work));
  EXPECT_TRUE(fs::exists(task));
  EXPECT_EQ(program_state.report_available, 0);
  EXPECT_EQ(program_state.input_modified, -1);

  // A file of that name made since is no report of this task.
  write_file(report);
  write_file(work);
  change_title("Setzung Altbau");
  EXPECT_TRUE(fs::exists(report));
  EXPECT_TRUE(fs::exists(work));
  EXPECT_EQ(program_state.input_modified, 1);
}

TEST_F(ShellActions, TheRuleDeletesOnlyTheReportFilesNamed) {
  struct Case {
    std::string what;
    fs::path result_path, work_path;
  };
  const fs::path other = folder / "notes.txt";
  write_file(other);
  for (const Case& c : std::vector<Case>{
           {"work copy blank", report, {}},
           {"report blank", {}, work},
           {"report path the task itself", task, work},
       }) {
    SCOPED_TRACE(c.what);
    give_report(c.result_path, c.work_path);
    program_state.input_modified = 1;
    dispatch_callback(-1);  // the closing event runs the rule too
    std::vector<fs::path> left;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) left.push_back(e.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{other, task}));
    EXPECT_EQ(program_state.report_available, 0);
    EXPECT_EQ(program_state.input_modified, -1);
  }
}

// The work copy in the data folder is the file of whichever run holds the
// folder: while another holds it, neither a change of the input nor a save
// removes it. The report beside the task goes all the same.
TEST_F(ShellActions, TheWorkCopyStaysWhileAnotherHoldsTheDataFolder) {
  const fs::path copy = kit::host_path(report_work_copy_path());
  const std::string running = "{\\rtf1 Bericht eines anderen Laufs}";
  kit::DataFolderLock other;
  ASSERT_EQ(other.try_take(), kit::LockResult::taken);
  const struct {
    const char* way;
    std::function<void()> remove;
  } ways[] = {
      {"input changed", [this] { change_title("Setzung Neubau"); }},
      {"task saved", [] { handle_save_task(); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    give_report(report, copy);
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << running;
    w.remove();
    EXPECT_FALSE(fs::exists(report));
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), running);
    EXPECT_EQ(program_state.report_available, 0);
  }
  EXPECT_TRUE(program.responder.boxes().empty());
}

// The input test and the input list write the report's work copy only
// holding the data folder, as a run does: while another holds it they wait
// (on a clock a second on per reading) and give up with the run's box each
// time, writing and removing nothing there or beside the task. With the
// folder free they write their report.
TEST_F(ShellActions, TheInputTestAndTheInputListWriteOnlyHoldingTheDataFolder) {
  const fs::path data = kit::shared_data_folder();
  const fs::path copy = kit::host_path(report_work_copy_path());
  const std::string running = "{\\rtf1 Bericht eines anderen Laufs}";
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto files = [&data] {
    std::vector<std::pair<fs::path, std::uintmax_t>> found;
    for (const fs::directory_entry& e : fs::directory_iterator(data))
      found.emplace_back(e.path(), e.is_regular_file() ? e.file_size() : 0);
    std::sort(found.begin(), found.end());
    return found;
  };
  std::int64_t now = 1'000'000;
  kit::set_clock_source([&now] { return kit::ClockReading{now++, 0}; });
  const struct {
    const char* way;
    std::int32_t button;
    bool asks;
  } ways[] = {
      {"input test", toolbar_widgets.check_button, false},
      {"input list", toolbar_widgets.results_button, true},
  };
  for (const bool held : {true, false}) {
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(w.way) + (held ? ", folder held" : ", folder free"));
      fs::remove(report);
      std::ofstream(copy, std::ios::binary | std::ios::trunc) << running;
      program_state.report_available = 0;
      kit::DataFolderLock other;
      if (held) {
        ASSERT_EQ(other.try_take(), kit::LockResult::taken);
      }
      const auto before = files();
      if (w.asks) program.responder.answer(answer_ok);
      const std::size_t boxes = program.responder.boxes().size();
      ASSERT_TRUE(gui::click(w.button));
      take_events();
      std::vector<std::string> titles;
      for (std::size_t i = boxes; i < program.responder.boxes().size(); ++i)
        titles.push_back(program.responder.boxes()[i].title);
      const std::string refused = "Arbeitsdateien von einer anderen Berechnung belegt";
      EXPECT_EQ(std::count(titles.begin(), titles.end(), refused), held ? 1 : 0);
      EXPECT_EQ(gui::status_field(main_window_widgets.status_bar, 0), "Bereit");
      if (held) {
        EXPECT_TRUE(bytes(copy) == running) << "the other's work copy was written over";
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(fs::exists(report));
        EXPECT_EQ(program_state.report_available, 0);
      } else {
        EXPECT_EQ(bytes(copy).rfind("{\\rtf1", 0), 0u);
        EXPECT_NE(bytes(copy), running);
        EXPECT_EQ(bytes(report).rfind("{\\rtf1", 0), 0u);
        EXPECT_EQ(program_state.report_available, 1);
      }
    }
  }
  // A wait the user ends with the cancel button writes nothing, and leaves
  // no cancelled calculation behind that a later command would take for an
  // error not cleared.
  {
    SCOPED_TRACE("input test, wait cancelled");
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << running;
    kit::DataFolderLock other;
    ASSERT_EQ(other.try_take(), kit::LockResult::taken);
    const std::size_t boxes = program.responder.boxes().size();
    ASSERT_TRUE(gui::click(toolbar_widgets.check_button));
    kit::gui::post_identifier(calculation_page_widgets.start_button);
    take_events();
    EXPECT_EQ(program.responder.boxes().size(), boxes);
    EXPECT_TRUE(bytes(copy) == running);
    EXPECT_EQ(program_state.error_state, 0);
  }
  kit::set_clock_source({});
}

// The table of areas on page Flächen with a marked block, as the page
// handler leaves the cell last acted on.
class EditButtons : public ShellActions {
 protected:
  std::int32_t table = load_areas_page_widgets.rect_area_table;
  void mark(std::int32_t column, std::int32_t row, std::int32_t columns, std::int32_t rows) {
    ASSERT_TRUE(gui::select_cells(table, column, row, columns, rows));
    take_events();
    std::int32_t unused = 0;
    get_action_state(unused, unused, unused);
  }
  double cell(std::int32_t column, std::int32_t row) { return gui::cell_value(table, column, row); }
  void hover(std::int32_t button) {
    ASSERT_TRUE(gui::hover(button));
    take_events();
  }
  void click(std::int32_t button) {
    ASSERT_TRUE(gui::click(button));
    take_events();
  }
};

TEST_F(EditButtons, CopyTakesTheMarkingAtTheHoverAndPastesItAfterTheClick) {
  const ToolbarWidgets& t = toolbar_widgets;
  const double x1 = cell(1, 1);
  const double y1 = cell(2, 1);
  mark(1, 1, 2, 1);
  hover(t.copy_button);
  mark(3, 1, 1, 1);  // a second hover finds the button armed and copies nothing
  hover(t.copy_button);
  click(t.copy_button);
  mark(1, 2, 1, 1);
  click(t.paste_button);
  EXPECT_EQ(cell(1, 2), x1);
  EXPECT_EQ(cell(2, 2), y1);
  EXPECT_EQ(edit_button_state.pending_copy, 0);
}

TEST_F(EditButtons, ClearAndCutActOnlyWhenTheHoverArmedThem) {
  const ToolbarWidgets& t = toolbar_widgets;
  const double before = cell(1, 1);
  ASSERT_NE(before, 0.0);
  mark(1, 1, 1, 1);
  click(t.clear_button);  // no hover first
  click(t.cut_button);
  EXPECT_EQ(cell(1, 1), before);

  hover(t.clear_button);
  hover(t.cut_button);  // disarms clear
  click(t.clear_button);
  EXPECT_EQ(cell(1, 1), before);

  hover(t.clear_button);
  click(t.clear_button);
  EXPECT_EQ(gui::cell_text(table, 1, 1), "");
}

TEST_F(EditButtons, CutBlanksTheBlockAndPasteWritesItElsewhere) {
  const ToolbarWidgets& t = toolbar_widgets;
  const double x1 = cell(1, 1);
  mark(1, 1, 1, 1);
  hover(t.cut_button);
  click(t.cut_button);
  EXPECT_EQ(gui::cell_text(table, 1, 1), "");
  EXPECT_EQ(edit_button_state.pending_cut, 2);
  mark(1, 3, 1, 1);
  click(t.paste_button);
  EXPECT_EQ(cell(1, 3), x1);
  EXPECT_EQ(edit_button_state.pending_cut, 0);
}

TEST_F(ShellActions, TheResultsButtonAsksOnlyWithoutAReportOfTheUnchangedInput) {
  const std::int32_t button = toolbar_widgets.results_button;
  const std::int32_t window = results_window_widgets.results_window;
  give_report(report, work);
  ASSERT_TRUE(gui::click(button));
  take_events();
  EXPECT_TRUE(program.responder.boxes().empty());
  EXPECT_TRUE(gui::find_widget(window)->visible);

  // No report: asked; cancel writes nothing, OK writes the input list.
  fs::remove(report);
  fs::remove(work);
  program_state.report_available = 0;
  program_state.input_modified = -1;
  program.responder.answer(answer_cancel).answer(answer_ok);
  for (const bool written : {false, true}) {
    SCOPED_TRACE(written);
    ASSERT_TRUE(gui::click(button));
    take_events();
    ASSERT_FALSE(program.responder.boxes().empty());
    EXPECT_EQ(program.responder.boxes().back().title, "Eingabeliste");
    EXPECT_EQ(fs::exists(report), written);
    EXPECT_EQ(program_state.report_available, written ? 1 : 0);
    EXPECT_EQ(program_state.output_device, 0);
  }
  EXPECT_EQ(program.responder.boxes().size(), 2u);
}

TEST_F(ShellActions, TheRtfToggleGreysOrFillsTheCommands) {
  const RtfCallDialogWidgets& w = rtf_call_dialog_widgets;
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, "software\\Kolvane", "RtfOpen", 1, "swriter \"%1\"", status);
  GCREATEREGISTRYVALUE(0, "software\\Kolvane", "RtfPrnt", 1, "swriter -p \"%1\"", status);
  GMDRAWWINDOW(w.dialog);
  std::int32_t on = 0;
  GMENQTOGGLESWITCH(w.default_call_toggle, on);
  ASSERT_EQ(on, 1);  // the dialog starts with the standard call
  ASSERT_TRUE(gui::click(w.default_call_toggle));
  take_events();
  EXPECT_EQ(gui::shown_text(w.open_command_entry), "swriter \"%1\"");
  EXPECT_EQ(gui::shown_text(w.print_command_entry), "swriter -p \"%1\"");
  EXPECT_EQ(gui::find_widget(w.open_command_entry)->status, status_active);
  EXPECT_EQ(kit::registry_text("software\\Kolvane", "RtfCommand"), "1");

  // "beenden" keeps nothing of what the entry holds.
  GMSETTEXTSETTING(w.open_command_entry, "other %1");
  ASSERT_TRUE(gui::click(w.close_button));
  take_events();
  EXPECT_FALSE(gui::find_widget(w.dialog)->visible);
  EXPECT_EQ(kit::registry_text("software\\Kolvane", "RtfOpen"), "swriter \"%1\"");

  GMDRAWWINDOW(w.dialog);
  ASSERT_TRUE(gui::click(w.default_call_toggle));
  take_events();
  EXPECT_EQ(gui::find_widget(w.print_command_label)->status, status_greyed);
  EXPECT_EQ(gui::find_widget(w.print_command_entry)->status, status_greyed);
  EXPECT_EQ(kit::registry_text("software\\Kolvane", "RtfCommand"), "0");
}

}  // namespace
