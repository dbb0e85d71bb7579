// The graphic editor and the input pages at work on one task together: rows
// inserted and deleted on the pages while the editor stands open, a save
// while it stands open, and a picture or selection the pages change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/model.h"
#include "kit/system/files.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/editor_task.h"
#include "tests/input/pages/load_area_fixture.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/support/test_env.h"

namespace {

using std::int32_t;
namespace fs = std::filesystem;
namespace gui = kit::gui;
using page_fixture::take_events;

// Three areas of each kind with items of their own, three calculation points
// and three sections parallel to x.
class RowsBesideEditor : public load_area_fixture::LoadAreaTask {
 protected:
  const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;
  const EvaluationPageWidgets& ev = evaluation_page_widgets;

  void SetUp() override {
    load_area_fixture::LoadAreaTask::SetUp();
    TaskModel& t = task_model;
    t.point_count = 3;
    t.section_x_count = 3;
    for (int32_t i = 1; i <= 3; ++i) {
      t.point_x[i] = 10.0f * static_cast<float>(i);
      t.point_y[i] = 5.0f + static_cast<float>(i);
      t.section_x_coord[i] = 7.0f * static_cast<float>(i);
      t.section_x_load_step[i] = 1;
      t.section_x_value_kind[i] = 1;
    }
    give_areas(3);
  }

  void act(const std::function<bool()>& action) {
    ASSERT_TRUE(action());
    take_events();
  }
  // A row button pressed with the row chosen in its table.
  void press_on_row(int32_t table, int32_t row, int32_t button) {
    act([&] { return gui::select_cell(table, 1, row); });
    act([&] { return gui::click(button); });
  }
  void type_row(int32_t table, int32_t row, const std::vector<const char*>& texts) {
    for (std::size_t c = 0; c < texts.size(); ++c)
      act([&] { return gui::type_cell(table, static_cast<int32_t>(c) + 1, row, texts[c]); });
  }
};

// The first item of a kind deleted on its page, another inserted before
// the second and typed: the count is as at the snapshot, the numbers are
// not. "abbrechen" then writes no geometry of one item onto another: the
// editor changed nothing, and nothing changes.
TEST_F(RowsBesideEditor, AbbrechenAfterRowsDeletedAndInsertedOnThePagesMixesNoItems) {
  const ProfilePageWidgets& pp = profile_page_widgets;
  struct Case {
    const char* kind;
    int32_t editor_page;  // the entry of the editor's page combo
    std::function<void()> renumber;
  };
  const std::vector<Case> cases = {
      {"rectangles", 3,
       [&] {
         press_on_row(page.rect_area_table, 1, page.delete_rect_area_button);
         press_on_row(page.rect_area_table, 2, page.insert_rect_area_button);
         type_row(page.rect_area_table, 2, {"50", "0", "55", "0", "50", "5", "1", "2", "2"});
       }},
      {"circles", 3,
       [&] {
         press_on_row(page.circ_area_table, 1, page.delete_circ_area_button);
         press_on_row(page.circ_area_table, 2, page.insert_circ_area_button);
         type_row(page.circ_area_table, 2, {"50", "40", "2", "1", "2", "4"});
       }},
      {"calculation points", 4,
       [&] {
         press_on_row(ev.point_table, 1, ev.delete_point_button);
         press_on_row(ev.point_table, 2, ev.insert_point_button);
         type_row(ev.point_table, 2, {"33", "44"});
       }},
      {"sections", 4,
       [&] {
         press_on_row(ev.section_x_table, 1, ev.delete_section_x_button);
         press_on_row(ev.section_x_table, 2, ev.insert_section_x_button);
         type_row(ev.section_x_table, 2, {"12"});
       }},
      {"profiles", 2,
       [&] {
         const int32_t last = task_model.profile_count;
         act([&] { return gui::click(pp.delete_profile_button[1]); });
         act([&] { return gui::type_value(pp.profile_x_entry[last], "77"); });
         act([&] { return gui::type_value(pp.profile_y_entry[last], "88"); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each kind on the task as it starts.
    if (&c != &cases.front()) {
      TearDown();
      SetUp();
    }
    const TaskModel& t = task_model;
    const int32_t counts[] = {t.rect_area_count, t.circ_area_count, t.point_count, t.section_x_count,
                              t.profile_count};
    act([] { return gui::click(main_menu_widgets.edit_graphic_entry); });
    act([&] { return gui::choose_entry(ge.edit_page_combo, c.editor_page); });
    c.renumber();
    const int32_t after[] = {t.rect_area_count, t.circ_area_count, t.point_count, t.section_x_count,
                             t.profile_count};
    ASSERT_TRUE(std::equal(std::begin(counts), std::end(counts), std::begin(after)));
    const auto before_cancel = std::make_unique<TaskModel>(task_model);
    responder.answer(answer_yes);
    act([&] { return gui::click(ge.edit_cancel_button); });
    EXPECT_EQ(program_state.view_mode, 0);
    EXPECT_EQ(task_difference::fields_that_differ(*before_cancel, task_model), "");
  }
}

}  // namespace
