// The window "Aufgaben zuletzt verwendet" right after start-up.
#include "forms/recent_tasks_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "forms/recent_tasks_dialog_widgets.h"
#include "task/task_data/recent_task_list.h"
#include "tests/forms/dialogs_fixture.h"

using namespace dialogs;

namespace {

using std::int32_t;

struct RecentTasksWindow : MasterWindow {
  const RecentTasksDialogWidgets& w = recent_tasks_dialog_widgets;
  void SetUp() override {
    MasterWindow::SetUp();
    recent_task_list = RecentTaskList{};  // no side panel built before
    build_recent_tasks_window();
    GMDRAWWINDOW(w.dialog);
  }
};

TEST_F(RecentTasksWindow, EveryFieldIsALiveWidgetOfItsKind) {
  using K = WidgetKind;
  expect_fields(w, {
                       {"dialog", w.dialog, K::dialog, main_window_widgets.master_window},
                       {"panel", w.panel, K::panel, w.dialog},
                       {"full_path_toggle", w.full_path_toggle, K::toggle, w.panel},
                       {"task_tree", w.task_tree, K::tree_view, w.panel},
                   });
}

// The side panel's builder hands this tree and toggle to the list, after
// its own pair; the window alone registers neither.
TEST_F(RecentTasksWindow, TreeAndToggleAreLeftToTheSidePanelsBuilder) {
  const RecentTaskList& list = recent_task_list;
  for (const int32_t k : {1, 2}) {
    EXPECT_EQ(list.recent_task_trees[k], 0) << k;
    EXPECT_EQ(list.recent_task_toggles[k], 0) << k;
  }
  EXPECT_EQ(list.recent_tree_item_count, 0);
}

// Empty and off whatever the stored display option: both are set only when
// the list is shown.
TEST_F(RecentTasksWindow, StartsEmptyWithTheToggleOff) {
  EXPECT_TRUE(gui::find_widget(w.task_tree)->children.empty());
  EXPECT_TRUE(gui::is_reachable(w.task_tree));
  struct Case {
    const char* name;
    bool (*act)(int32_t);
    std::vector<int32_t> queued;
    int32_t state;
  };
  const std::vector<Case> cases = {
      {"start", nullptr, {}, 0},
      {"focus", gui::focus, {}, 0},
      {"on", gui::click, {w.full_path_toggle}, 1},
      {"off", gui::click, {w.full_path_toggle}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.act) {
      ASSERT_TRUE(c.act(w.full_path_toggle));
    }
    EXPECT_EQ(take_queue(), c.queued);
    int32_t on = -1;
    GMENQTOGGLESWITCH(w.full_path_toggle, on);
    EXPECT_EQ(on, c.state);
  }
  EXPECT_EQ(gui::shown_text(w.full_path_toggle), "ganzen Pfad anzeigen");
}

}  // namespace
