// The recent-task list: its order, its limit, its file and its trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/gui/model.h"
#include "kit/system/files.h"
#include "task/recent_tasks.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_paths.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace gui = kit::gui;
namespace fs = std::filesystem;
RecentTaskList& list = recent_task_list;

// Each test gets a fresh fixture. The members are built first, in declared order, then the
// constructor body sets the program code and window width and reads the list, so a test starts
// from an empty list even though the list itself is program-wide.
class RecentTasks : public ::testing::Test {
 protected:
  transfer_fixture::Program program;
  fs::path folder = test_env::fresh_folder("tasks");

  RecentTasks() {
    // Has to come before the read below: the code is part of the list file's name, VAXOfile.txt,
    // which file_lines() opens.
    program_settings.program_code.assign("VAXO");
    // Wide enough for the panel tree to be filled; at 1280 an added task leaves that tree alone.
    program_state.main_window_width = 1600;
    read_recent_task_list();  // as the start-up does: no list file yet, no task in it
  }

  std::string path_of(const std::string& name) const { return folder.string() + "\\" + name; }

  // A task file on disk put at the top of the list.
  void add(const std::string& name, bool on_disk = true, std::int32_t mode = 0) {
    // The temporary stream closes at the end of this statement, so the one-byte file exists before
    // the path is added.
    if (on_disk) std::ofstream(folder / name) << "x";
    task_paths.task_path.assign(path_of(name));
    add_recent_task(mode);
  }

  static std::vector<std::string> paths() {
    std::vector<std::string> p;
    // The list counts from 1, so the newest task is in slot 1 and slot 0 is not read.
    for (std::int32_t k = 1; k <= list.recent_task_count; ++k) p.push_back(list.recent_task_paths[k].str());
    return p;
  }

  // A list file that cannot be opened gives an empty vector, because the first getline fails.
  static std::vector<std::string> file_lines() {
    std::ifstream in(kit::host_path("c:\\ProgramData\\Kolvane\\VAXOfile.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(RecentTasks, OpenedTaskMovesToTheTopAndTheFileReadsBackTheSame) {
  for (const char* name : {"c.qvd", "b.qvd", "a.qvd"}) add(name);
  // The three adds leave a, b, c from the top; adding c again moves it up and gives c, a, b, still
  // three entries.
  add("c.qvd");
  const std::vector<std::string> expected = {path_of("c.qvd"), path_of("a.qvd"), path_of("b.qvd")};
  EXPECT_EQ(paths(), expected);

  const std::vector<std::string> lines = file_lines();
  // One leading line plus one line for each of the three paths, so lines[k] belongs to expected[k
  // - 1].
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].size(), 512u);
    const std::string quoted = "\"" + expected[k - 1] + "\"";
    // The quoted path is right-aligned in 512 characters: a path of 20 characters is 22 with its
    // quotes and starts at position 490, with only blanks before it.
    EXPECT_EQ(lines[k].substr(512 - quoted.size()), quoted);
    EXPECT_EQ(lines[k].find_first_not_of(' '), 512 - quoted.size());
  }
  // Clearing the count first makes sure the paths compared below come from the file and not from
  // memory.
  list.recent_task_count = 0;
  read_recent_task_list();
  EXPECT_EQ(paths(), expected);
}

TEST_F(RecentTasks, FiftyFirstTaskDropsTheOldest) {
  // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
  for (int i = 1; i <= 51; ++i) add(std::string("t").append(std::to_string(i)).append(".qvd"), false);
  // Of 51 adds the first, t1, falls out, so slot 1 holds t51 and slot 50 holds t2.
  EXPECT_EQ(list.recent_task_count, 50);
  EXPECT_EQ(list.recent_task_paths[1].str(), path_of("t51.qvd"));
  EXPECT_EQ(list.recent_task_paths[50].str(), path_of("t2.qvd"));
}

TEST_F(RecentTasks, PathsDifferingInCaseAreTwoEntries) {
  add("a.qvd");
  add("A.qvd");
  add("a.qvd");
  EXPECT_EQ(paths(), (std::vector<std::string>{path_of("a.qvd"), path_of("A.qvd")}));
}

TEST_F(RecentTasks, WritingWithModeOneDropsTasksWhoseFileIsGone) {
  add("d.qvd");
  add("neu1.qvd", false);
  add("neu2.qvd", false);
  add("e.qvd");
  // Mode 0 keeps all four entries, although neu1 and neu2 have no file on disk.
  write_recent_task_list(0);
  EXPECT_EQ(list.recent_task_count, 4) << "a new task not yet saved stays";
  write_recent_task_list(1);
  EXPECT_EQ(paths(), (std::vector<std::string>{path_of("e.qvd"), path_of("d.qvd")}));
  EXPECT_EQ(file_lines().size(), 3u) << "no blank line for the dropped ones";
}

TEST_F(RecentTasks, TreesShowEachPathOnceWholeOrShortened) {
  add("a.qvd");
  task_paths.task_path.assign("C:\\a.qvd");
  add_recent_task(0);
  for (const std::int32_t option : {2, 1}) {
    SCOPED_TRACE(option);
    list.path_display_option = option;
    // Filled twice on purpose: the second fill must replace the entries, or the tree would hold
    // four children instead of two.
    fill_recent_task_trees(2);
    fill_recent_task_trees(2);
    const gui::Widget* tree = gui::find_widget(list.recent_task_trees[2]);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->children.size(), 2u);
    EXPECT_EQ(gui::find_widget(tree->children[0])->text, "C:\\a.qvd");
    // The short form keeps the first three characters of the path and the file name: a folder
    // /tmp/tasks gives "/tm..\a.qvd". C:\a.qvd has no folder to leave out and reads the same under
    // both options.
    EXPECT_EQ(gui::find_widget(tree->children[1])->text,
              option == 1 ? path_of("a.qvd") : folder.string().substr(0, 3) + "..\\a.qvd");
    // The dialog entries count from 1 and the tree's children from 0, so both name the top task
    // here.
    EXPECT_EQ(list.recent_dialog_entries[1], tree->children[0]);
    EXPECT_EQ(gui::find_widget(tree->children[0])->activate_id, tree->children[0]);
  }
}

TEST_F(RecentTasks, NarrowWindowLeavesThePanelTreeAsItWas) {
  program_state.main_window_width = 1280;
  add("a.qvd");
  // The list file is still written in a narrow window: the leading line and one path.
  EXPECT_EQ(file_lines().size(), 2u);
  EXPECT_TRUE(gui::find_widget(list.recent_task_trees[1])->children.empty());
  program_state.main_window_width = 1300;
  add("b.qvd");
  // The next add in a wider window shows both tasks, including the one added while the tree was
  // left alone.
  EXPECT_EQ(gui::find_widget(list.recent_task_trees[1])->children.size(), 2u);
}

}  // namespace

// One file is one entry however it was spelled when it was opened: in the
// program's form, through a symbolic link, or as an earlier version held a
// host path (without a drive); both trees show it as the host names it.
TEST_F(RecentTasks, OneFileIsOneEntryShownAsTheHostNamesIt) {
  std::ofstream(folder / "a.qvd") << "x";
  fs::create_symlink(folder / "a.qvd", folder / "l.qvd");
  const std::string program = kit::program_path_of((folder / "a.qvd").string(), path_length).path;
  const std::string link = kit::program_path_of((folder / "l.qvd").string(), path_length).path;
  // The drive makes this spelling differ from drive_less, which is the same path with backslashes
  // but no drive.
  ASSERT_EQ(program.substr(0, 3), "Z:\\");
  std::string drive_less = (folder / "a.qvd").string();
  std::replace(drive_less.begin(), drive_less.end(), '/', '\\');
  for (const std::string& spelling : {drive_less, link, program}) {
    task_paths.task_path.assign(spelling);
    add_recent_task(0);
  }
  EXPECT_EQ(paths(), std::vector<std::string>{program});

  // A list file of an earlier version holding the file in both forms.
  std::ofstream(kit::host_path("c:\\ProgramData\\Kolvane\\VAXOfile.txt"))
      << "           2\n\"" << drive_less << "\"\n\"" << program << "\"\n";
  // The file announces two entries, but both name one file, so reading must merge them.
  read_recent_task_list();
  EXPECT_EQ(paths(), std::vector<std::string>{program});

  for (const std::int32_t option : {1, 2}) {
    SCOPED_TRACE(option);
    list.path_display_option = option;
    fill_recent_task_trees(1);
    fill_recent_task_trees(2);
    for (const std::int32_t which : {1, 2}) {
      const gui::Widget* tree = gui::find_widget(list.recent_task_trees[which]);
      ASSERT_NE(tree, nullptr);
      ASSERT_EQ(tree->children.size(), 1u);
      EXPECT_EQ(gui::find_widget(tree->children[0])->text,
                option == 1 ? (folder / "a.qvd").string() : "\u2026/a.qvd");
    }
  }
}
