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
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/model.h"
#include "kit/gui/records.h"
#include "kit/system/files.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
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

namespace {

class EditorBesidePages : public editor_fixture::EditorUser {
 protected:
  fs::path folder = test_env::fresh_folder("beside_pages");
  const LoadAreasPageWidgets& la = load_areas_page_widgets;

  // Rectangle 1 (side 1-2 5 m) and circle 1, saved as haus.qvd; the editor
  // on the areas plan with the rectangle picked.
  void open_editor_on_saved_task() {
    editor_task::give_rectangle_and_circle();
    task_paths.task_path.assign(kit::program_path_of(folder.string(), 512).path + "\\haus.qvd");
    write_task_file();
    open_editor();
    choose_page(3);
    click_at(0.0f, 0.0f);
    ASSERT_EQ(edit_points.selected_edit_point, 1);
  }
  bool entry_shown(int32_t k) const { return shown_widget(ge.edit_value_entry[k]); }
};

// "abbrechen" after the edited task was saved, by "Speichern" or by the
// answer "Ja" to the calculation's question: the picked rectangle gets its
// 5 m side back while the file holds 10 m, so the input counts as changed
// (asked for saving, and the report of the saved task no longer stands
// beside it).
TEST_F(EditorBesidePages, AbbrechenAfterASaveLeavesTheRestoredTaskMarkedChanged) {
  struct Case {
    const char* save;
    std::function<void()> act;
    bool reported;  // a report of the saved task stands beside it
  };
  const std::vector<Case> cases = {
      {"Speichern", [&] { click(main_menu_widgets.save_entry); }, false},
      {"Ja to the calculation's question",
       [&] {
         responder.answer(answer_yes);
         click(main_menu_widgets.calculate_entry);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    if (&c != &cases.front()) {
      TearDown();
      SetUp();
    }
    ASSERT_NO_FATAL_FAILURE(open_editor_on_saved_task());
    type_entry(3, "10");
    ASSERT_EQ(task_model.rect_corner_x[2][1], 10.0f);
    c.act();
    ASSERT_EQ(program_state.input_modified, 0);
    ASSERT_EQ(program_state.view_mode, 1);
    ASSERT_EQ(fs::exists(folder / "haus.rtf"), c.reported) << ::testing::PrintToString(box_texts());
    responder.answer(answer_yes);
    click(ge.edit_cancel_button);
    EXPECT_EQ(task_model.rect_corner_x[2][1], 5.0f);
    EXPECT_NE(program_state.input_modified, 0);
    EXPECT_EQ(program_state.report_available, 0);
    EXPECT_FALSE(fs::exists(folder / "haus.rtf"));
  }
}

// A page that draws another picture in the editor's frame leaves it no
// entry to type into; a row chosen on the areas page becomes the point
// that the panel names and shows, and a typed coordinate moves that area.
TEST_F(EditorBesidePages, TheSidePanelFollowsThePictureAndTheSelectionOfThePages) {
  ASSERT_NO_FATAL_FAILURE(open_editor_on_saved_task());
  ASSERT_TRUE(gui::choose_page(input_notebook_widgets.layers_page));
  take_events();
  EXPECT_NE(program_state.picture_id, 5);
  for (int32_t k = 1; k <= 4; ++k) EXPECT_FALSE(entry_shown(k)) << k;

  ASSERT_TRUE(gui::choose_page(input_notebook_widgets.load_areas_page));
  take_events();
  ASSERT_TRUE(gui::choose_page(la.circ_areas_page));
  take_events();
  ASSERT_TRUE(gui::select_cell(la.circ_area_table, 1, 1));
  take_events();
  ASSERT_EQ(program_state.picture_id, 5);
  // The rectangle's entry, then the circle's.
  EXPECT_EQ(gui::find_widget(ge.edit_subpage_combo)->chosen, 2);
  EXPECT_EQ(edit_points.selected_edit_point, 2);
  EXPECT_EQ(entry_value(1), 20.0);
  EXPECT_EQ(entry_value(3), 3.0);
  type_entry(1, "25");
  EXPECT_EQ(task_model.circ_center_x[1], 25.0f);
  EXPECT_EQ(task_model.rect_corner_x[1][1], 0.0f);
  EXPECT_EQ(gui::cell_value(la.circ_area_table, 1, 1), 25.0);

  // A row of a step's loads names its area too; the step page stays in
  // front while the panel follows.
  const LoadStepPageWidgets& steps = load_step_page_widgets;
  ASSERT_TRUE(gui::choose_page(input_notebook_widgets.load_steps_page));
  take_events();
  ASSERT_TRUE(gui::choose_page(steps.step_page_panel[1]));
  take_events();
  const int32_t step_page = program_state.current_input_page;
  ASSERT_TRUE(gui::select_cell(steps.rect_load_table[1], 1, 1));
  take_events();
  EXPECT_EQ(program_state.current_input_page, step_page);
  EXPECT_EQ(gui::find_widget(ge.edit_subpage_combo)->chosen, 1);
  EXPECT_EQ(entry_value(1), 0.0);
  EXPECT_EQ(entry_value(3), 5.0);
}

}  // namespace
