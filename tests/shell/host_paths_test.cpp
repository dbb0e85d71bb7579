// A task in a host folder with blanks and umlauts, worked as a user works
// it on Linux: opened from the command line, from the browser and from the
// recent list, saved under a new name, calculated and exported with the
// proposed names. Wherever a path is shown it is the host path, the task's
// title is the one the folder rule gives on Windows, and no file name holds
// a backslash.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_dialogs.h"
#include "common/text_utils.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "kit/codepage.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/export/export_dialog_user.h"
#include "tests/export/export_task_fixture.h"
#include "tests/input/pages/page_handler_fixture.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace {

using namespace export_dialog_user;
using page_fixture::take_events;
namespace fs = std::filesystem;

const MainWindowWidgets& mw = main_window_widgets;
const MainMenuWidgets& menu = main_menu_widgets;

std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool holds_backslash(const std::string& text) { return text.find('\\') != std::string::npos; }

struct HostPaths : ::testing::Test {
  gui::ScriptedResponder responder;
  gui::ResponderScope scope{responder};
  fs::path projects = test_env::fresh_folder("Projekte");
  fs::path folder = projects / "Baugrube Süd";
  fs::path task = folder / "beispiel.qvd";
  fs::path previous = fs::current_path();

  // The task file the engineer opens: a small task whose first area has
  // columns, so that both siblings take it, saved without a title.
  void SetUp() override {
    fs::create_directories(folder);
    ASSERT_TRUE(test_env::start_program_afresh(""));
    take_events();
    export_test::set_small_task();
    project_texts.project_title.clear();
    show_task_in_widgets();
    task_paths.task_path.assign(program_path(task));
    write_task_file();
    program_state.input_modified = 0;
    end_program();
    fs::current_path(projects);
  }
  void TearDown() override {
    program_state.input_modified = 0;  // no save question
    end_program();
    fs::current_path(previous);
  }

  static std::string program_path(const fs::path& host) { return kit::program_path_of(host.string(), 512).path; }

  // What the user sees of the open task: title bar and status bar.
  void expect_shown(const fs::path& file) const {
    EXPECT_EQ(task_paths.task_path.str(), program_path(file));
    const std::string title = gui::find_widget(mw.master_window)->text;
    EXPECT_EQ(title, "Kolvane Vaxoprogramm [" + file.string() + "]");
    const std::string status = gui::status_field(mw.status_bar, 1);
    EXPECT_EQ(status, "Verzeichnis: " + file.parent_path().string() + "   Datei: " + file.filename().string());
    EXPECT_FALSE(holds_backslash(title) || holds_backslash(status)) << title << " / " << status;
  }

  // The recent list as the window "Aufgaben zuletzt verwendet" shows it,
  // with its toggle "ganzen Pfad anzeigen" set as asked.
  std::vector<std::string> recent_window(bool whole_paths) {
    gui::click(menu.recent_tasks_entry);
    take_events();
    const RecentTasksDialogWidgets& d = recent_tasks_dialog_widgets;
    if ((gui::find_widget(d.full_path_toggle)->toggle_state == 1) != whole_paths) {
      gui::click(d.full_path_toggle);
      take_events();
    }
    std::vector<std::string> shown;
    for (const int32_t entry : gui::find_widget(d.task_tree)->children) shown.push_back(gui::find_widget(entry)->text);
    return shown;
  }

  std::vector<gui::BoxRequest> browsers() const {
    std::vector<gui::BoxRequest> found;
    for (const gui::BoxRequest& b : responder.boxes())
      if (b.kind == gui::BoxKind::file_browser) found.push_back(b);
    return found;
  }
};

TEST_F(HostPaths, ATaskInAFolderWithBlanksAndUmlautsShowsHostPathsThroughout) {
  // The command line, relative to the current directory.
  ASSERT_TRUE(test_env::start_program_afresh("Baugrube Süd/beispiel.qvd"));
  take_events();
  SCOPED_TRACE(task.string());
  expect_shown(task);
  // The example task has no title: the folder rule fills it with the
  // folders below the first, as they read on Linux.
  const std::string below_root = folder.string().substr(folder.string().find('/', 1) + 1);
  EXPECT_EQ(project_texts.project_title.trimmed(), cp1252(below_root).substr(0, 80));
  EXPECT_EQ(gui::shown_text(texts_page_widgets.project_title_entry), kit::cp1252_to_utf8(project_texts.project_title.trimmed()));

  // The browser, and again through a symbolic link to the folder: one file,
  // one entry of the recent list.
  fs::create_directory_symlink(folder, projects / "Verknüpfung");
  for (const fs::path& chosen : {task, projects / "Verknüpfung" / "beispiel.qvd", task}) {
    responder.choose_file(chosen.string());
    gui::click(menu.open_task_entry);
    take_events();
    expect_shown(chosen);
  }
  EXPECT_EQ(recent_task_list.recent_task_count, 1);
  EXPECT_EQ(recent_window(true), std::vector<std::string>{task.string()});

  // Saved under a new name: the browser proposes the task's host path.
  const fs::path saved = folder / "Setzung Größe.qvd";
  responder.choose_file(saved.string());
  gui::click(menu.save_as_entry);
  take_events();
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(browsers().back().file_name, task.string());
  expect_shown(saved);

  // Opened from the recent list, both ways of showing it.
  EXPECT_EQ(recent_window(false), (std::vector<std::string>{"\u2026/Setzung Größe.qvd", "\u2026/beispiel.qvd"}));
  EXPECT_EQ(recent_window(true), (std::vector<std::string>{saved.string(), task.string()}));
  gui::click(gui::find_widget(recent_tasks_dialog_widgets.task_tree)->children[1]);
  take_events();
  expect_shown(task);
  EXPECT_EQ(recent_window(true), (std::vector<std::string>{task.string(), saved.string()}));
  gui::click(gui::find_widget(recent_tasks_dialog_widgets.task_tree)->children[1]);
  take_events();
  expect_shown(saved);

  // Calculated: the report's head and foot name the task as the host does.
  gui::click(menu.calculate_entry);
  take_events();
  const fs::path report = folder / "Setzung Größe.rtf";
  ASSERT_TRUE(fs::exists(report));
  const std::string rtf = file_bytes(report);
  EXPECT_NE(rtf.find("Datei:  " + rtf_escaped(cp1252(saved.string()))), std::string::npos);
  EXPECT_NE(rtf.find("Projekt:  " + rtf_escaped(cp1252(below_root).substr(0, 80))), std::string::npos);
  EXPECT_EQ(rtf.find("Z:\\\\"), std::string::npos);

  // Exported to both siblings with the names proposed beside the task, from
  // the widgets as the open and the calculation left them.
  const struct {
    int32_t target;
    const char* name;
  } exports[] = {{1, "Setzung GrößeR 1.znk"}, {2, "Setzung GrößeR 1.tpx"}};
  for (const auto& e : exports) {
    SCOPED_TRACE(e.name);
    responder.accept_proposal();
    std::vector<Step> steps{choose(ex.target_combo, e.target), type(ex.rect_area_entry, "1")};
    if (e.target == 2) steps.insert(steps.end(), {type(ex.from_corner_entry, "1"), type(ex.to_corner_entry, "2")});
    steps.push_back(click(ex.ok_button));
    run_dialog(steps);
    EXPECT_EQ(browsers().back().file_name, (folder / e.name).string());
    EXPECT_TRUE(fs::exists(folder / e.name)) << responder.boxes().back().title << ": " << responder.boxes().back().text;
    EXPECT_EQ(task_paths.task_path.str(), program_path(saved));
  }

  // No box named a path in the program's form, and no file anywhere has a
  // backslash in its name.
  for (const gui::BoxRequest& b : responder.boxes()) {
    EXPECT_EQ(b.text.find("Z:\\"), std::string::npos) << b.title << ": " << b.text;
    EXPECT_FALSE(holds_backslash(b.file_name) || holds_backslash(b.folder)) << b.file_name << " in " << b.folder;
  }
  for (const fs::path& root : {test_env::scratch_folder(), projects})
    for (const auto& e : fs::recursive_directory_iterator(root))
      EXPECT_FALSE(holds_backslash(e.path().filename().string())) << e.path();
}

}  // namespace
