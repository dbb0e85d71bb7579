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
  void first_event(const std::vector<std::string>& arguments) {
    ASSERT_TRUE(take_command_line_argument(arguments));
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

TEST_F(CommandLine, TheTaskIsHeldAbsoluteWithBackslashesOrRefusedWhole) {
  const std::string here = program_form(folder);
  struct Case {
    std::vector<std::string> arguments;
    std::string held;  // Windows-1252
    bool taken;
    std::string named;  // a part of the refusal's text
  };
  const std::vector<Case> cases = {
      {{}, "", true, ""},
      {{"   "}, "", true, ""},
      {{"x.qvd", "-c"}, here + "\\x.qvd", true, ""},
      {{"sub/x.qvd  ", "-C"}, here + "\\sub\\x.qvd", true, ""},
      {{"/daten/Müller/a.qvd"}, cp1252("Z:\\daten\\Müller\\a.qvd"), true, ""},
      {{"/daten/../a.qvd", "-C"}, "Z:\\daten\\..\\a.qvd", true, ""},
      {{"c:\\Daten\\a.qvd", "-c"}, "c:\\Daten\\a.qvd", true, ""},
      // A name that ends like the switch is a name.
      {{"Plan-c"}, here + "\\Plan-c", true, ""},
      {{"Plan -C"}, here + "\\Plan -C", true, ""},
      {{"a"}, here + "\\a", true, ""},
      {{"/daten/" + std::string(250, 'x') + ".qvd"}, "", false, "xxxxx"},
      {{"/daten/Łódź.qvd", "-c"}, "", false, "dź.qv"},
      {{"/daten/a\\b.qvd"}, "", false, "a\\b.q"},
      // Only the two switches, only after the task, and nothing more.
      {{"a.qvd", "-x"}, "", false, "\"-x\""},
      {{"a.qvd", "c"}, "", false, "\"c\""},
      {{"a.qvd", "-c", "extra"}, "", false, "\"extra\""},
      {{"Bau", "Süd.qvd", "-c"}, "", false, "Anführungszeichen"},
      {{"-c"}, "", false, "keine Aufgabe"},
      {{"  ", "-c"}, "", false, "keine Aufgabe"},
      {{"a"}, here + "\\a", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
    const std::size_t boxes = responder.boxes().size();
    EXPECT_EQ(take_command_line_argument(c.arguments), c.taken);
    EXPECT_EQ(program_state.command_line_argument.str(), c.held);
    // The exit status is that of these arguments, whatever was refused before.
    EXPECT_EQ(command_line_exit_status(), c.taken ? ExitStatus::ok : ExitStatus::task_not_read);
    // A refusal says what it refuses; nothing else shows a box.
    ASSERT_EQ(responder.boxes().size(), boxes + (c.taken ? 0 : 1));
    if (!c.taken) {
      EXPECT_NE(responder.boxes().back().text.find(c.named), std::string::npos) << responder.boxes().back().text;
    }
  }
}

TEST_F(CommandLine, OnlyTheFirstMasterWindowEventActsOnTheArgument) {
  write_task("a.qvd");
  ASSERT_TRUE(take_command_line_argument({"a.qvd"}));
  program_state.current_action = results_window_event;
  apply_command_line_rule();
  EXPECT_FALSE(program_state.command_line_argument.empty());
  program_state.current_action = master_window_event;
  apply_command_line_rule();
  EXPECT_TRUE(program_state.command_line_argument.empty());
  EXPECT_EQ(task_paths.task_path.str(), program_form(folder / "a.qvd"));
  EXPECT_FALSE(program_end_requested());
}

TEST_F(CommandLine, WithoutSwitchNothingIsCalculated) {
  // A task whose name ends like a switch is opened as the task it names.
  for (const std::string name : {"a.qvd", "Plan-c", "Plan -C", "a.qvd -c."}) {
    SCOPED_TRACE(name);
    write_task(name);
    last_calc_run_outcome = CalcRunOutcome::none;
    first_event({name});
    EXPECT_EQ(task_paths.task_path.str(), program_form(folder / name));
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
  first_event({"a.qvd", "-C"});
  EXPECT_EQ(program_state.batch_mode, 2);
  EXPECT_TRUE(program_state.command_line_argument.empty());
  EXPECT_FALSE(program_end_requested());
}

TEST_F(CommandLine, LowerCaseSwitchEndsTheProgramAfterTheRun) {
  write_task("a.qvd");
  first_event({"a.qvd", "-c"});
  EXPECT_TRUE(program_end_requested());
  EXPECT_FALSE(program_state.command_line_argument.empty());  // the program ends within the event
}

TEST_F(CommandLine, LowerCaseSwitchCalculatesAndEndsWithSuccess) {
  write_task("a.qvd");
  for (const std::string task : {"a.qvd", "a.qvd  "}) {
    SCOPED_TRACE(task);
    reset_program_end();
    const std::int32_t lines = summary_lines(folder);
    first_event({task, "-c"});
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
  first_event({"a.qvd", "-C"});
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_EQ(summary_lines(folder), 1);
  handle_calculate_task();
  EXPECT_EQ(program_state.batch_mode, 2);
  EXPECT_EQ(summary_lines(folder), 2);
  EXPECT_EQ(command_line_exit_status(), ExitStatus::ok);
}

TEST_F(CommandLine, ATaskThatCannotBeOpenedIsNotCalculated) {
  write_task("a.qvd");
  // Without a blank the switch is part of the name.
  const std::vector<std::vector<std::string>> starts = {
      {"a.qvd-c", "-c"}, {"fehlt.qvd", "-c"}, {"fehlt.qvd", "-C"}, {"a.qvd -c", "-c"}};
  for (const std::vector<std::string>& arguments : starts) {
    SCOPED_TRACE(arguments.front());
    program_state.error_state = 0;  // as at the start of the program
    last_calc_run_outcome = CalcRunOutcome::completed;  // a run before
    first_event(arguments);
    EXPECT_TRUE(box_names(arguments.front()));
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
  first_event({"ohne.qvd", "-c"});
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::input_errors);
  EXPECT_EQ(program_state.batch_mode, 0);
  EXPECT_FALSE(program_end_requested());
  EXPECT_EQ(command_line_exit_status(), ExitStatus::input_errors);
  EXPECT_EQ(task_paths.task_path.str(), program_form(folder / "ohne.qvd"));
  EXPECT_EQ(summary_lines(folder), 0);
}

}  // namespace
