// Every window of the program built in the start-up's order on the main
// window: all hidden, every handle below the kit's limit, and the cells
// ready before the first fill.
#include <gtest/gtest.h>

#include <cstdint>

#include "forms/input_widget_states.h"
#include "forms/profile_page_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "kit/gui/model.h"
#include "shell/start_up_windows.h"
#include "task/task_data/recent_task_list.h"
#include "tests/shell/notebook_pages_fixture.h"

namespace {

namespace gui = kit::gui;

TEST(StartUpBuild, EveryWindowIsBuiltHiddenAndTheMainWindowAloneShows) {
  notebook_pages::Notebook main_window;
  build_start_up_windows();
  build_start_up_pages();
  std::int32_t dialogs = 0, highest = 0;
  for (const std::int32_t h : gui::widget_handles()) {
    const gui::Widget& w = *gui::find_widget(h);
    highest = h;
    if (w.kind != WidgetKind::dialog) continue;
    ++dialogs;
    EXPECT_FALSE(w.visible) << w.text;
    EXPECT_EQ(w.parent, main_window.master) << w.text;
  }
  EXPECT_EQ(dialogs, 18);
  EXPECT_LT(highest, select_id_offset);
  EXPECT_TRUE(gui::find_widget(main_window.master)->visible);
  // The number formats are in force: a level shows two decimals.
  ASSERT_TRUE(gui::type_cell(profile_page_widgets.level_table[1], 1, 1, "1.005"));
  EXPECT_EQ(gui::cell_text(profile_page_widgets.level_table[1], 1, 1), "1.01");
  // The recent-task trees and toggles: the side panel first, the window second.
  EXPECT_EQ(recent_task_list.recent_task_trees[1], recent_tasks_panel_widgets.recent_tree);
  EXPECT_EQ(recent_task_list.recent_task_trees[2], recent_tasks_dialog_widgets.task_tree);
  EXPECT_EQ(recent_task_list.recent_task_toggles[1], recent_tasks_panel_widgets.full_path_toggle);
  EXPECT_EQ(recent_task_list.recent_task_toggles[2], recent_tasks_dialog_widgets.full_path_toggle);
  EXPECT_EQ(gui::find_widget(recent_tasks_dialog_widgets.dialog)->activate_id, recent_tasks_dialog_widgets.dialog);
  disable_task_widgets();
  EXPECT_FALSE(gui::is_reachable(profile_page_widgets.level_table[1]));
}

}  // namespace
