// The task named on the command line, as a user starts the program with it:
// how the argument is taken, and what the first master-window event does
// with a plain path, "-c" and "-C", on the kit model with a scripted
// responder and a clock that runs fast.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calculation/run_calculation.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/clock.h"
#include "kit/system/files.h"
#include "shell/main_program.h"
#include "shell/program_end.h"
#include "task/task_commands.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace gui = kit::gui;
namespace fs = std::filesystem;

namespace {

using std::int32_t;

// The program's form of a host folder: on the host root's drive, with
// backslashes between the names.
std::string program_form(const fs::path& folder) {
  std::string s = cp1252(folder.string());
  for (char& c : s)
    if (c == '/') c = '\\';
  return "Z:" + s;
}

std::int32_t summary_lines(const fs::path& folder) {
  std::ifstream in(folder / "vaxoerge.dat");
  std::string line;
  std::int32_t n = 0;
  while (std::getline(in, line)) ++n;
  return n;
}

struct CommandLine : ::testing::Test {
  gui::ScriptedResponder responder;
  gui::ResponderScope scope{responder};
  fs::path folder;
  fs::path previous;
  std::int64_t now = 1'000'000;

  void SetUp() override {
    folder = test_env::fresh_folder("command_line");
    previous = fs::current_path();
    fs::current_path(folder);
    // Each reading a second later: the waits end at once.
    kit::set_clock_source([this] { return kit::ClockReading{now++, 0}; });
    ASSERT_TRUE(test_env::start_program_afresh(""));
  }
  void TearDown() override {
    kit::set_clock_source({});
    fs::current_path(previous);
  }

  // The task in memory as a file of the folder.
  void write_task(const std::string& name) {
    task_paths.task_path.assign(program_form(folder / name));
    write_task_file();
    task_paths.task_path.clear();
  }
  // The start with this argument, up to the end of the first event.
  void first_event(const std::string& argument) {
    ASSERT_TRUE(take_command_line_argument(argument));
    program_state.current_action = master_window_event;
    apply_command_line_rule();
  }
  bool box_names(const std::string& text) const {
    for (const gui::BoxRequest& b : responder.boxes())
      if (b.text.find(text) != std::string::npos) return true;
    return false;
  }
  bool browser_shown() const {
    for (const gui::BoxRequest& b : responder.boxes())
      if (b.kind == gui::BoxKind::file_browser) return true;
    return false;
  }
};

TEST_F(CommandLine, TheArgumentIsHeldAbsoluteWithBackslashesOrRefusedWhole) {
  const std::string here = program_form(folder);
  struct Case {
    std::string argument;
    std::string held;  // Windows-1252
    bool taken;
  };
  const std::vector<Case> cases = {
      {"", "", true},
      {"   ", "", true},
      {"x.qvd -c", here + "\\x.qvd -c", true},
      {"sub/x.qvd -C  ", here + "\\sub\\x.qvd -C", true},
      {"/daten/Müller/a.qvd", cp1252("Z:\\daten\\Müller\\a.qvd"), true},
      {"/daten/../a.qvd -C", "Z:\\daten\\..\\a.qvd -C", true},
      {"c:\\Daten\\a.qvd -c", "c:\\Daten\\a.qvd -c", true},
      {"a", here + "\\a", true},
      {"/daten/" + std::string(250, 'x') + ".qvd", "", false},
      {"/daten/Łódź.qvd -c", "", false},
      {"/daten/a\\b.qvd", "", false},
      {"a", here + "\\a", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const std::size_t boxes = responder.boxes().size();
    EXPECT_EQ(take_command_line_argument(c.argument), c.taken);
    EXPECT_EQ(program_state.command_line_argument.str(), c.held);
    // The exit status is that of this argument, whatever was refused before.
    EXPECT_EQ(command_line_exit_status(), c.taken ? ExitStatus::ok : ExitStatus::task_not_read);
    // A refusal names the argument; nothing else shows a box.
    ASSERT_EQ(responder.boxes().size(), boxes + (c.taken ? 0 : 1));
    if (!c.taken) {
      EXPECT_NE(responder.boxes().back().text.find(c.argument.substr(7, 5)), std::string::npos);
    }
  }
}

TEST_F(CommandLine, OnlyTheFirstMasterWindowEventActsOnTheArgument) {
  write_task("a.qvd");
  ASSERT_TRUE(take_command_line_argument("a.qvd -x"));
  program_state.current_action = results_window_event;
  apply_command_line_rule();
  EXPECT_FALSE(program_state.command_line_argument.empty());
  program_state.current_action = master_window_event;
  apply_command_line_rule();
  EXPECT_TRUE(program_state.command_line_argument.empty());
  EXPECT_EQ(program_state.batch_mode, 0);
  EXPECT_FALSE(program_end_requested());
}

TEST_F(CommandLine, WithoutSwitchEndingTheArgumentNothingIsCalculated) {
  write_task("a.qvd");
  for (const std::string argument : {"a.qvd -x", "a.qvd -c x", "a.qvd", "a.qvd -c."}) {
    SCOPED_TRACE(argument);
    last_calc_run_outcome = CalcRunOutcome::none;
    first_event(argument);
    EXPECT_EQ(program_state.batch_mode, 0);
    EXPECT_TRUE(program_state.command_line_argument.empty());
    EXPECT_FALSE(program_end_requested());
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::none);
    EXPECT_EQ(command_line_exit_status(), ExitStatus::ok);
  }
  EXPECT_EQ(summary_lines(folder), 0);
}

TEST_F(CommandLine, UpperCaseSwitchStaysOpenInBatchMode) {
  write_task("a.qvd");
  first_event("a.qvd -C");
  EXPECT_EQ(program_state.batch_mode, 2);
  EXPECT_TRUE(program_state.command_line_argument.empty());
  EXPECT_FALSE(program_end_requested());
}

TEST_F(CommandLine, LowerCaseSwitchEndsTheProgramAfterTheRun) {
  write_task("a.qvd");
  first_event("a.qvd -c");
  EXPECT_TRUE(program_end_requested());
  EXPECT_FALSE(program_state.command_line_argument.empty());  // the program ends within the event
}

TEST_F(CommandLine, LowerCaseSwitchCalculatesAndEndsWithSuccess) {
  write_task("a.qvd");
  for (const std::string argument : {"a.qvd -c", "a.qvd -c  "}) {
    SCOPED_TRACE(argument);
    reset_program_end();
    const std::int32_t lines = summary_lines(folder);
    first_event(argument);
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
    EXPECT_TRUE(program_end_requested());
    EXPECT_EQ(requested_exit_status(), ExitStatus::ok);
    EXPECT_EQ(program_state.batch_mode, 1);
    EXPECT_EQ(summary_lines(folder), lines + 1);
    EXPECT_TRUE(fs::exists(folder / "a.rtf"));
    EXPECT_FALSE(browser_shown());
  }
}

TEST_F(CommandLine, UpperCaseSwitchAppendsALineForEveryLaterRun) {
  write_task("a.qvd");
  first_event("a.qvd -C");
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_EQ(summary_lines(folder), 1);
  handle_calculate_task();
  EXPECT_EQ(program_state.batch_mode, 2);
  EXPECT_EQ(summary_lines(folder), 2);
  EXPECT_EQ(command_line_exit_status(), ExitStatus::ok);
}

TEST_F(CommandLine, ATaskThatCannotBeOpenedIsNotCalculated) {
  write_task("a.qvd");
  // Without a blank the switch takes the path's last character with it.
  for (const std::string argument : {"a.qvd-c", "fehlt.qvd -c", "fehlt.qvd -C"}) {
    SCOPED_TRACE(argument);
    program_state.error_state = 0;  // as at the start of the program
    last_calc_run_outcome = CalcRunOutcome::completed;  // a run before
    first_event(argument);
    EXPECT_TRUE(box_names(argument.find("fehlt") == 0 ? "fehlt.qvd" : "a.qv"));
    EXPECT_FALSE(browser_shown());
    EXPECT_EQ(program_state.batch_mode, 0);
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::none);
    EXPECT_FALSE(program_end_requested());
    EXPECT_EQ(command_line_exit_status(), ExitStatus::task_not_read);
    EXPECT_TRUE(program_state.command_line_argument.empty());
  }
  EXPECT_EQ(summary_lines(folder), 0);
}

TEST_F(CommandLine, AFailedCheckLeavesTheProgramOpenWithTheTask) {
  task_model.load_step_count = 0;
  write_task("ohne.qvd");
  first_event("ohne.qvd -c");
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::input_errors);
  EXPECT_EQ(program_state.batch_mode, 0);
  EXPECT_FALSE(program_end_requested());
  EXPECT_EQ(command_line_exit_status(), ExitStatus::input_errors);
  EXPECT_EQ(task_paths.task_path.str(), program_form(folder / "ohne.qvd"));
  EXPECT_EQ(summary_lines(folder), 0);
}

}  // namespace
