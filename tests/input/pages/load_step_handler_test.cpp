// Page "Schritte" and the pages of the load steps as the user works on them.
#include "input/pages/load_step_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/cell_choice_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "kit/gui/store.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/input/pages/marked_page_handlers.h"
#include "tests/input/pages/open_task_fixture.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/input/transfer/task_generator.h"
#include "tests/support/test_env.h"

namespace {

using std::int32_t;
using namespace page_fixture;

const LoadStepsPageWidgets& steps_page = load_steps_page_widgets;
const LoadStepPageWidgets& step_pages = load_step_page_widgets;
const CellChoiceWidgets& choices = cell_choice_widgets;

struct LoadStepHandler : MarkedPageHandlers {
  // The example task (one rectangle, step 1 of kind 2) with these kinds of
  // steps, and one circle when asked.
  void set_steps(const std::vector<int32_t>& kinds, bool with_circle = false) {
    TaskModel& t = task_model;
    t.load_step_count = static_cast<int32_t>(kinds.size());
    for (int32_t s = 1; s <= max_load_steps; ++s)
      t.load_step_kind[s] = s <= t.load_step_count ? kinds[static_cast<std::size_t>(s - 1)] : 0;
    if (with_circle) {
      t.circ_area_count = 1;
      t.circ_center_x[1] = 60.0f;
      t.circ_center_y[1] = 60.0f;
      t.circ_radius[1] = 5.0f;
    }
    fill_task();
  }
  std::vector<int32_t> kinds() const {
    const TaskModel& t = task_model;
    return {t.load_step_kind.begin() + 1, t.load_step_kind.begin() + 1 + t.load_step_count};
  }
  // A callback with a cell of the widget in the action state, as the kit
  // reports a table's cell.
  static void post(int32_t identifier, int32_t widget, int32_t column, int32_t row) {
    ActionStateRecord state;
    state.widget = widget;
    state.column = column;
    state.row = row;
    gui::detail::queue_callback(identifier, state);
  }
};

// Rows of the step table beyond its ten steps, or none at all, stand for
// the nearest step.
TEST_F(LoadStepHandler, TheStepTablesRowShowsThePictureOfItsKindWithRowsClampedToTheTable) {
  set_steps({4, 5, 2, 2, 2, 2, 2, 2, 2, 1});
  struct Case {
    int32_t row;
    int32_t group;
    int32_t selected;
  };
  for (const Case& c : {Case{1, 3, 1}, Case{2, 2, 2}, Case{0, 3, 1}, Case{12, 1, 10}}) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    leave_marks();
    post(steps_page.load_step_table + select_id_offset, steps_page.load_step_table, 1, c.row);
    take_events();
    EXPECT_EQ(shown().help_key, "[HELP Schritt]");
    EXPECT_EQ(shown().library_picture, 6);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(program_state.selected_item, c.selected);
    EXPECT_EQ(shown().picture_id, overview_plan);
  }
  EXPECT_EQ(kinds(), (std::vector<int32_t>{4, 5, 2, 2, 2, 2, 2, 2, 2, 1}));
}

// The kind cells take no typing: the kind chosen in a cell's list is read
// at once, as a typed cell is.
TEST_F(LoadStepHandler, AKindChosenInItsCellIsReadAtOnce) {
  leave_marks();
  ASSERT_TRUE(gui::choose_entry(choices.step_kind_combos[2], 3));
  take_events();
  EXPECT_EQ(kinds(), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(shown().library_picture, 6);
  EXPECT_EQ(shown().library_group, 3);
  EXPECT_EQ(program_state.selected_item, 2);
  EXPECT_EQ(gui::cell_text(steps_page.load_step_table, 1, 2), "Entlastung Eigengewicht,   s == 0");
  undo_last_change();
  EXPECT_EQ(kinds(), (std::vector<int32_t>{2}));
}

// A kind chosen two rows after the last step makes no step: its row shows
// nothing, neither in the cell nor in the cell's list, as the task's file
// will give it back.
TEST_F(LoadStepHandler, AKindChosenAfterTheRowAfterTheStepsShowsNothing) {
  leave_marks();
  ASSERT_TRUE(gui::choose_entry(choices.step_kind_combos[3], 1));
  take_events();
  EXPECT_EQ(kinds(), (std::vector<int32_t>{2}));
  EXPECT_EQ(gui::find_widget(choices.step_kind_combos[3])->chosen, 0);
  EXPECT_EQ(gui::cell_text(steps_page.load_step_table, 1, 3), "");
}

// A step is chosen in the step table (0: none), then a cell of another
// table, before the button. The kit keeps a chosen row, so the cases
// without one come first.
TEST_F(LoadStepHandler, TheStepButtonsActOnTheStepTablesOwnRowAndIdleOnAnEmptyTable) {
  struct Case {
    std::vector<int32_t> kinds;
    bool insert;
    int32_t chosen_row;
    std::vector<int32_t> after;
  };
  const std::vector<Case> cases = {
      {{}, true, 0, {}},
      {{}, false, 0, {}},
      {{1, 3, 5}, false, 0, {3, 5}},  // nothing chosen: step 1
      {{1, 3, 5}, true, 0, {1, 1, 3, 5}},
      {{1, 3, 5}, true, 2, {1, 3, 3, 5}},
      {{1, 3, 5}, false, 2, {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kinds.size() << " steps, " << (c.insert ? "insert" : "delete")
                                    << " row " << c.chosen_row);
    set_steps(c.kinds);
    click_after_choosing(steps_page.load_step_table, c.chosen_row, evaluation_page_widgets.point_table,
                         c.insert ? steps_page.insert_load_step_button : steps_page.delete_load_step_button);
    EXPECT_EQ(kinds(), c.after);
    EXPECT_EQ(shown().picture_id, 0);
    EXPECT_EQ(program_state.selected_item, kept_selection);
    if (c.after != c.kinds) {
      undo_last_change();
      EXPECT_EQ(kinds(), c.kinds);
    }
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Step 1 loads the rectangle horizontally from corner 1 to 2, step 2
// unloads the circle only. A step inserted or deleted before step 1 and
// undone leaves every item of every step as it was, also those that no page
// reads back: the flags of the loading step, the corners of a horizontal
// load of 0, the slot after the steps. Step 1 made unloading then shows no
// flag it did not have.
TEST_F(LoadStepHandler, AnUndoneInsertionOrDeletionLeavesNoMovedItemInAnyStep) {
  TaskModel& t = task_model;
  const auto example = std::make_unique<TaskModel>(t);
  for (const bool insert : {true, false}) {
    SCOPED_TRACE(insert ? "insert" : "delete");
    t = *example;
    t.rect_load_h[1][1] = 20.0f;
    t.rect_load_from_corner[1][1] = 1;
    t.rect_load_to_corner[1][1] = 2;
    t.rect_unload_flag[1][2] = 2;
    t.circ_unload_flag[1][2] = 1;
    set_steps({1, 3}, true);
    // The table the user works in before the button reads its points.
    ASSERT_TRUE(gui::select_cell(evaluation_page_widgets.point_table, 1, 3));
    take_events();
    const auto before = std::make_unique<TaskModel>(t);
    click_after_choosing(steps_page.load_step_table, 1, evaluation_page_widgets.point_table,
                         insert ? steps_page.insert_load_step_button : steps_page.delete_load_step_button);
    ASSERT_EQ(t.load_step_count, insert ? 3 : 1);
    ASSERT_TRUE(gui::click(undo_buffer.undo_button));
    take_events();
    EXPECT_EQ(task_difference::fields_that_differ(*before, t), "");

    ASSERT_TRUE(gui::choose_entry(choices.step_kind_combos[1], 3));
    take_events();
    ASSERT_TRUE(gui::choose_page(step_pages.step_page_panel[1]));
    take_events();
    EXPECT_EQ(gui::find_widget(choices.circ_unload_toggles[1][1])->toggle_state, 0);
    EXPECT_EQ(t.circ_unload_flag[1][1], 2);
  }
}

// Step 1 loads the example's rectangle and a circle. A load typed is read
// when the table is activated.
TEST_F(LoadStepHandler, TheLoadTablesOfAStepShowTheirPictureAndCornerNumbersForAHorizontalLoad) {
  set_steps({1}, true);
  struct Case {
    const char* what;
    int32_t table;
    int32_t column;
    const char* typed;  // nullptr: the cell is only selected
    const char* help_key;
    int32_t picture;
    int32_t group;
    int32_t selected;
    int32_t dialog_state;
  };
  const std::vector<Case> cases = {
      {"h 50", step_pages.rect_load_table[1], 2, "50", "[HELP Belrec]", 7, 2, 1, 10},
      {"v", step_pages.rect_load_table[1], 1, nullptr, "[HELP Belrec]", 7, 1, 1, 10},
      {"h 0", step_pages.rect_load_table[1], 2, "0", "[HELP Belrec]", 7, 2, 1, 0},
      {"linear v", step_pages.rect_tri_load_table[1], 1, "30", "[HELP DBelrec]", 40, 1, 1, 0},
      {"linear from", step_pages.rect_tri_load_table[1], 2, nullptr, "[HELP DBelrec]", 40, 3, 1, 0},
      {"circle", step_pages.circ_load_table[1], 1, "80", "[HELP Belkre]", 8, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.typed) {
      ASSERT_TRUE(gui::type_cell(c.table, c.column, 1, c.typed));
      take_events();
    }
    leave_marks();
    post(c.typed ? c.table : c.table + select_id_offset, c.table, c.column, 1);
    take_events();
    EXPECT_EQ(shown().help_key, c.help_key);
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(program_state.selected_item, c.selected);
    EXPECT_EQ(program_state.dialog_state, c.dialog_state);
    EXPECT_EQ(shown().picture_id, load_area_plan);
  }
  const TaskModel& t = task_model;
  EXPECT_EQ(t.rect_load_h[1][1], 0.0f);
  EXPECT_EQ(t.rect_tri_load_v[1][1], 30.0f);
  EXPECT_EQ(t.circ_load_v[1][1], 80.0f);
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Step 1 unloads; rectangle 1 and the circle enclose an area (which the
// areas' pages work out), rectangle 2 none.
TEST_F(LoadStepHandler, AnUnloadingCellShowsThePictureOfItsAreaWithItsFlagAsGroup) {
  TaskModel& t = task_model;
  t.rect_area_count = 2;
  for (int32_t c = 1; c <= rect_corner_count; ++c) {
    t.rect_corner_x[c][2] = t.rect_corner_x[c][1] + 50.0f;
    t.rect_corner_y[c][2] = t.rect_corner_y[c][1];
  }
  set_steps({3}, true);
  t.rect_encloses_unloaded[1] = 1;
  t.rect_encloses_unloaded[2] = 0;
  t.circ_encloses_unloaded[1] = 1;
  struct Case {
    int32_t toggle;
    int32_t picture;
    int32_t group;
    const char* help_key;
    int32_t selected;
  };
  const std::vector<Case> cases = {
      {choices.rect_unload_toggles[1][1], 9, 1, "[HELP Entrec]", 1},
      {choices.rect_unload_toggles[1][2], 10, 1, "[HELP Entrec]", 2},
      {choices.rect_unload_toggles[1][1], 9, 2, "[HELP Entrec]", 1},
      {choices.circ_unload_toggles[1][1], 9, 1, "[HELP Entkre]", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "toggle " << c.toggle);
    leave_marks();
    ASSERT_TRUE(gui::click(c.toggle));
    take_events();
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(shown().help_key, c.help_key);
    EXPECT_EQ(program_state.selected_item, c.selected);
    EXPECT_EQ(program_state.dialog_state, 0);
    EXPECT_EQ(shown().picture_id, load_area_plan);
  }
  EXPECT_EQ(t.rect_unload_flag[1][1], 2);
  EXPECT_EQ(t.rect_unload_flag[2][1], 1);
  EXPECT_EQ(t.circ_unload_flag[1][1], 1);
}

// Ten isoline settings and ten sections of each direction name the ten
// steps; step 3 is deleted, with three areas and with 50 of each kind.
// The settings and sections of step 3 leave their lists, and the slots
// their rows vacated hold what those rows show: the next full reading
// finds no change, and an undo gives the task back.
TEST_F(LoadStepHandler, ADeletedStepLeavesNothingInTheEvaluationListsForTheNextReading) {
  TaskModel& t = task_model;
  for (const bool all_areas : {false, true}) {
    SCOPED_TRACE(all_areas ? "100 areas" : "3 areas");
    task_generator::put_generated_task({});
    if (!all_areas) {
      t.rect_area_count = 2;
      t.circ_area_count = 1;
    }
    take_task_as_shown();
    ASSERT_EQ(t.isoline_count, max_isolines);
    ASSERT_EQ(t.section_y_count, max_sections);
    const auto before = std::make_unique<TaskModel>(t);
    click_after_choosing(steps_page.load_step_table, 3, evaluation_page_widgets.point_table,
                         steps_page.delete_load_step_button);
    ASSERT_EQ(t.load_step_count, max_load_steps - 1);
    for (const int32_t count : {t.isoline_count, t.section_x_count, t.section_y_count})
      EXPECT_EQ(count, max_isolines - 1);
    expect_reading_then_undo_to_give(*before, true);
  }
}

// The step of the only isoline setting deleted: the setting goes with it,
// and with no setting left the isoline picture and its large format are
// off, in the task and on page "Ausgabe", so that the next full reading
// finds nothing to change; an undo gives the picture back.
TEST_F(LoadStepHandler, TheStepOfTheLastIsolineSettingDeletedSwitchesTheIsolinePictureOff) {
  TaskModel& t = task_model;
  const OutputPageWidgets& o = output_page_widgets;
  const auto toggle = [](int32_t h) { return gui::find_widget(h)->toggle_state; };
  t.graphic_large[4] = 1;
  set_steps({2, 1});
  take_task_as_shown();
  ASSERT_EQ(t.isoline_count, 1);
  ASSERT_EQ(t.isoline_load_step[1], 1);
  ASSERT_EQ(t.output_flags[pic_isolines], 1);
  const auto before = std::make_unique<TaskModel>(t);
  click_after_choosing(steps_page.load_step_table, 1, evaluation_page_widgets.point_table,
                       steps_page.delete_load_step_button);
  ASSERT_EQ(t.load_step_count, 1);
  EXPECT_EQ(t.isoline_count, 0);
  EXPECT_EQ(t.output_flags[pic_isolines], 2);
  EXPECT_EQ(t.graphic_large[4], 2);
  EXPECT_EQ(toggle(o.isolines_graphic_toggle), 0);
  EXPECT_EQ(toggle(o.isolines_graphic_large_toggle), 0);
  expect_reading_then_undo_to_give(*before, true);
  EXPECT_EQ(toggle(o.isolines_graphic_toggle), 1);
  EXPECT_EQ(toggle(o.isolines_graphic_large_toggle), 1);
}

// What the cells of a table show, row by row; nothing of a hidden table.
std::string table_shown(int32_t table) {
  const gui::Widget& w = *gui::find_widget(table);
  if (w.status == status_hidden) return "hidden";
  std::ostringstream s;
  for (int32_t r = 1; r <= w.table.rows; ++r)
    for (int32_t c = 1; c <= w.table.columns; ++c) s << gui::cell_text(table, c, r) << '|';
  return s.str();
}

// The yes/no cells of a table of unloading flags: each toggle's label and
// state and the row it stands in.
template <class Toggles>
std::string toggles_shown(int32_t table, const Toggles& toggles) {
  if (gui::find_widget(table)->status == status_hidden) return "hidden";
  std::ostringstream s;
  for (int32_t a = 1; a <= max_rect_input; ++a) {
    const gui::Widget& w = *gui::find_widget(toggles[a]);
    s << gui::shown_text(toggles[a]) << w.toggle_state << '@' << w.host_row << '|';
  }
  return s.str();
}

// What page "Schritte", the pages of the steps and the lists that name a
// step show.
std::vector<std::string> step_pages_shown() {
  std::vector<std::string> shown{table_shown(steps_page.load_step_table)};
  for (const int32_t table : {evaluation_page_widgets.isoline_table, evaluation_page_widgets.section_x_table,
                              evaluation_page_widgets.section_y_table})
    shown.push_back(table_shown(table));
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    std::string step = gui::shown_text(step_pages.step_page_panel[s]) + " " +
                       std::to_string(gui::find_widget(choices.step_kind_combos[s])->chosen);
    for (const int32_t table : {step_pages.rect_load_table[s], step_pages.rect_tri_load_table[s],
                                step_pages.circ_load_table[s]})
      step += " " + table_shown(table);
    step += " " + toggles_shown(step_pages.rect_unload_table[s], choices.rect_unload_toggles[s]);
    step += " " + toggles_shown(step_pages.circ_unload_table[s], choices.circ_unload_toggles[s]);
    shown.push_back(step);
  }
  return shown;
}

// The task as the program's own writer puts it into a file.
std::string saved_bytes(const std::filesystem::path& file) {
  task_paths.task_path.assign(file.string());
  write_task_file();
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 36 rectangles and 36 circles loaded in every step, opened from its file
// as an engineer opens it; its loads have finer digits than the cells
// show. A step inserted or deleted, at the first step and within, is taken
// back by one undo: the file written then is the file of the opened task,
// byte for byte, and the pages show what they showed.
TEST_F(LoadStepHandler, AStepInsertedOrDeletedAmongManyAreasIsUndoneToTheTaskAsItsFileHeldIt) {
  TaskModel& t = task_model;
  struct Case {
    bool insert;
    int32_t row;
  };
  const std::vector<Case> cases = {{false, 1}, {false, 4}, {true, 1}, {true, 4}};
  const std::filesystem::path folder = test_env::fresh_folder("many_areas_step_undo");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.insert ? "insert" : "delete") << " at step " << c.row);
    task_generator::Options small;
    small.full = false;
    task_generator::put_generated_task(small);
    task_generator::Counts counts = task_generator::counts_of(small);
    counts.rects = counts.circles = 36;
    counts.steps = max_load_steps;
    task_generator::put_areas(counts.rects, counts.circles);
    task_generator::put_load_steps(counts);
    // An insertion needs a free step.
    if (c.insert) t.load_step_kind[t.load_step_count--] = 0;
    const int32_t steps = t.load_step_count;
    saved_bytes(folder / "viele.qvd");
    read_task_file();
    ASSERT_EQ(program_state.error_state, 0);
    const std::string opened = saved_bytes(folder / "geoeffnet.qvd");
    const std::vector<std::string> pages = step_pages_shown();
    const std::size_t boxes = responder.boxes().size();

    click_after_choosing(steps_page.load_step_table, c.row, evaluation_page_widgets.point_table,
                         c.insert ? steps_page.insert_load_step_button : steps_page.delete_load_step_button);
    ASSERT_EQ(t.load_step_count, steps + (c.insert ? 1 : -1));
    EXPECT_EQ(responder.boxes().size(), boxes) << box_texts().back();
    EXPECT_TRUE(gui::is_reachable(toolbar_widgets.undo_button));
    ASSERT_TRUE(gui::click(main_menu_widgets.undo_entry));
    take_events();
    EXPECT_EQ(t.load_step_count, steps);
    // 0 the step table, 1 to 3 the lists, then the steps.
    const std::vector<std::string> now = step_pages_shown();
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(now[i] == pages[i]) << "shown " << i;
    EXPECT_TRUE(saved_bytes(folder / "zurueck.qvd") == opened);
  }
}

}  // namespace
