// A user's first run: the shared data folder holds none of the report
// templates yet. Every command that reads one, clicked in the window, takes
// the template the program folder ships (copied into the data folder, where
// the user edits it later), and none of them ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/system/files.h"
#include "shell/event_loop.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
namespace gui = kit::gui;

std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a template as the footer lines of a new task hold them.
std::vector<std::string> footer_lines_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (lines.size() < static_cast<std::size_t>(max_footer_lines) && std::getline(in, line)) {
    line.resize(std::min(line.size(), footer_line_length));
    lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return lines;
}

std::vector<std::string> task_footer_lines() {
  std::vector<std::string> lines;
  for (std::int32_t i = 1; i <= footer_lines.footer_line_count; ++i)
    lines.emplace_back(footer_lines.footer_lines[i].trimmed());
  return lines;
}

class FreshDataFolder : public ::testing::Test {
 protected:
  transfer_fixture::Program program;
  fs::path folder = test_env::fresh_folder("erster_lauf");
  fs::path shared = kit::shared_data_folder();

  void SetUp() override {
    transfer_fixture::load_example_task();
    program_settings.data_root.assign((folder / "daten").string());
    fs::create_directories(folder / "daten");
    program_state.batch_mode = 0;
  }

  // The program's path of a file in the folder.
  std::string program_path(const std::string& name) const {
    return kit::program_path_of(folder.string(), 512).path + "\\" + name;
  }

  // The example task saved as haus.qvd and open, nothing changed.
  void open_saved_task() {
    transfer_fixture::load_example_task();
    task_paths.task_path.assign(program_path("haus.qvd"));
    write_task_file();
    program_state.input_modified = 0;
  }

  void click(std::int32_t widget) {
    ASSERT_TRUE(gui::click(widget));
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
  }
};

TEST_F(FreshDataFolder, EveryCommandThatReadsATemplateTakesTheShippedOne) {
  const MainMenuWidgets& m = main_menu_widgets;
  const ToolbarWidgets& t = toolbar_widgets;
  const fs::path shipped_footer = kit::program_folder() / "kolfoot.rtf";
  // The new task is named, and starts with the shipped footer lines.
  const auto new_task_named = [&](const std::string& name) {
    return [&, name] {
      EXPECT_EQ(task_paths.task_path.trimmed(), program_path(name));
      EXPECT_EQ(task_footer_lines(), footer_lines_of(shipped_footer));
    };
  };
  const auto choose = [&](std::int32_t answer, const std::string& name) {
    return [&, answer, name](gui::ScriptedResponder& r) {
      if (answer != 0) r.answer(answer);
      r.choose_file((folder / name).string());
    };
  };
  const struct {
    const char* name;
    bool task_open;
    std::function<void(gui::ScriptedResponder&)> answers;
    std::int32_t widget;
    std::function<void()> check;
  } cases[] = {
      {"Aufgabe neu, no task open", false, choose(0, "neu"), m.new_task_entry, new_task_named("neu.qvd")},
      {"Aufgabe neu, example in place of the open task", true, choose(answer_cancel, "neu"), t.new_task_button,
       new_task_named("neu.qvd")},
      {"Aufgabe neu, copy of the open task", true, choose(answer_ok, "kopie"), m.new_task_entry,
       [&] {
         new_task_named("kopie.qvd")();
         // The copy holds them as the task's own.
         footer_lines.footer_line_count = 0;
         read_task_file();
         EXPECT_EQ(task_footer_lines(), footer_lines_of(shipped_footer));
       }},
      {"Aufgabe berechnen", true, [](gui::ScriptedResponder&) {}, m.calculate_entry,
       [&] { EXPECT_TRUE(content(folder / "haus.rtf").starts_with("{\\rtf1")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"neu.qvd", "kopie.qvd", "haus.rtf"}) fs::remove(folder / name);
    fs::remove_all(shared);
    fs::create_directories(shared);
    if (c.task_open) {
      open_saved_task();
    } else {
      transfer_fixture::load_example_task();
      task_paths.task_path.clear();
    }
    const std::size_t boxes = program.responder.boxes().size();
    c.answers(program.responder);
    EXPECT_NO_THROW(click(c.widget));
    c.check();
    // Copied in, for the user to edit and every later report to use.
    EXPECT_EQ(content(shared / "kolfoot.rtf"), content(shipped_footer));
    for (std::size_t i = boxes; i < program.responder.boxes().size(); ++i)
      EXPECT_NE(program.responder.boxes()[i].title, "Fehler mit Datei") << program.responder.boxes()[i].text;
    EXPECT_EQ(program.responder.unused_answers(), 0u);
    program_state.input_modified = 0;
  }
}

// A data folder that cannot take the copy (here a folder stands in the
// template's place) still gives the new task the shipped footer lines; only
// a program folder without its template either ends the program, with the
// box that names the template of the data folder.
TEST_F(FreshDataFolder, ANewTaskReadsTheProgramFoldersTemplateWhenTheDataFolderCannotTakeIt) {
  fs::create_directories(shared / "kolfoot.rtf");
  task_paths.task_path.clear();
  program.responder.choose_file((folder / "neu").string());
  EXPECT_NO_THROW(click(main_menu_widgets.new_task_entry));
  EXPECT_EQ(task_paths.task_path.trimmed(), program_path("neu.qvd"));
  EXPECT_EQ(task_footer_lines(), footer_lines_of(kit::program_folder() / "kolfoot.rtf"));
  EXPECT_TRUE(fs::is_directory(shared / "kolfoot.rtf"));

  const fs::path empty_install = test_env::fresh_folder("ohne_vorlagen");
  program_settings.prog_root.assign(empty_install.string() + "/");
  task_paths.task_path.clear();
  try {
    click(main_menu_widgets.new_task_entry);
    ADD_FAILURE() << "no template anywhere, yet the command went on";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.title(), "Fehler mit Datei");
    EXPECT_NE(e.text().find("kolfoot.rtf kann nicht gelesen werden oder ist nicht vorhanden"), std::string::npos)
        << e.text();
  }
  gui::drop_pending_callbacks();
}

}  // namespace
