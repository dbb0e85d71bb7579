// Page "Schritte": the step table and the step pages read into the task,
// steps inserted and deleted with all that names them.
#include "input/transfer/load_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/undo_buffer.h"
#include "forms/cell_choice_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/load_step_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/input_transfer.h"
#include "input/transfer/point_tables.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

const LoadStepPageWidgets& pages = load_step_page_widgets;
const CellChoiceWidgets& choices = cell_choice_widgets;

int32_t step_table() { return load_steps_page_widgets.load_step_table; }
std::string title(int32_t s) { return gui::find_widget(pages.step_page_panel[s])->text; }
int32_t chosen(int32_t combo) { return gui::find_widget(combo)->chosen; }
bool is_on(int32_t toggle) { return gui::find_widget(toggle)->toggle_state == 1; }
std::string label(int32_t toggle) { return gui::find_widget(toggle)->text; }

// The program with page "Schritte" as the user fills it; the load areas
// come from their own page and are given as counts.
struct Steps : transfer_fixture::Program {
  explicit Steps(int32_t rect_areas = 2, int32_t circ_areas = 1) {
    static const TaskModel blank{};
    task_model = blank;
    undo_buffer.undo_count = 0;
    // Areas that their own tables show, so that every full read keeps them.
    TaskModel& t = task_model;
    t.rect_area_count = rect_areas;
    t.circ_area_count = circ_areas;
    for (int32_t i = 1; i <= rect_areas; ++i) {
      const float x = 10.0f * static_cast<float>(i);
      t.rect_corner_x[1][i] = x;
      t.rect_corner_x[2][i] = x + 5.0f;
      t.rect_corner_x[3][i] = x + 5.0f;
      t.rect_corner_x[4][i] = x;
      t.rect_corner_y[3][i] = t.rect_corner_y[4][i] = 5.0f;
    }
    for (int32_t i = 1; i <= circ_areas; ++i) {
      t.circ_center_x[i] = 100.0f + 10.0f * static_cast<float>(i);
      t.circ_radius[i] = 2.0f;
    }
    int32_t mode = 0;
    fill_input_widgets(mode);
  }
  // Chooses the kinds of steps 1, 2, ... and reads the page.
  void choose_kinds(std::initializer_list<int32_t> kinds) {
    int32_t s = 0;
    for (const int32_t k : kinds) ASSERT_TRUE(gui::choose_entry(choices.step_kind_combos[++s], k));
    read(0);
  }
  void read(int32_t mode) { read_load_steps(mode); }
  void type(int32_t table, int32_t column, int32_t row, const char* text) {
    ASSERT_TRUE(gui::type_cell(table, column, row, text)) << table << " " << column << " " << row;
  }
  void type_load(int32_t s, int32_t a, const char* v, const char* h, const char* from, const char* to) {
    type(pages.rect_load_table[s], 1, a, v);
    type(pages.rect_load_table[s], 2, a, h);
    type(pages.rect_load_table[s], 3, a, from);
    type(pages.rect_load_table[s], 4, a, to);
  }
  // What the page handler does after a step command.
  void after_command() {
    undo_buffer.undo_suppressed = 1;
    read(0);
    undo_buffer.undo_suppressed = 0;
    int32_t cells = 11;
    refresh_table_cell_states(cells);
    int32_t states = 2;
    update_input_widget_states(states);
  }
  void insert(int32_t n) {
    insert_load_step(n);
    after_command();
  }
  void remove(int32_t n) {
    delete_load_step(n);
    after_command();
  }
};

// Every entry from `first` on belongs to one group.
void expect_one_group(int32_t first) {
  ASSERT_GE(undo_buffer.undo_count, first);
  const int32_t group = undo_buffer.undo_entries[static_cast<std::size_t>(first)].undo_group;
  EXPECT_NE(group, 0);
  for (int32_t i = first; i <= undo_buffer.undo_count; ++i)
    EXPECT_EQ(undo_buffer.undo_entries[static_cast<std::size_t>(i)].undo_group, group) << i;
}

const UndoEntry* find_entry(int32_t kind) {
  for (int32_t i = 1; i <= undo_buffer.undo_count; ++i)
    if (undo_buffer.undo_entries[static_cast<std::size_t>(i)].undo_kind == kind)
      return &undo_buffer.undo_entries[static_cast<std::size_t>(i)];
  return nullptr;
}

TEST(LoadStepTable, KindsCountUpToTheFirstStepWithoutOne) {
  Steps p;
  p.choose_kinds({1, 3, 5, 2});
  const TaskModel& t = task_model;
  EXPECT_EQ(t.load_step_count, 4);
  const struct {
    int32_t kind;
    const char* text;
    const char* title;
  } shown[] = {{1, "Vert., horiz. Belastungen, s == 0", "Bel. s=0"},
               {3, "Entlastung Eigengewicht,   s == 0", "Ent. s=0"},
               {5, "Änderung GW-Spiegel,       s == 0", "GW s=0"},
               {2, "Vert., horiz. Belastungen, s <> 0", "Bel. s<>0"}};
  for (int32_t s = 1; s <= 4; ++s) {
    const auto& e = shown[s - 1];
    EXPECT_EQ(t.load_step_kind[s], e.kind) << s;
    EXPECT_EQ(gui::cell_text(step_table(), 1, s), e.text) << s;
    EXPECT_EQ(title(s), e.title) << s;
  }
  EXPECT_EQ(title(5), " 5");
  EXPECT_EQ(title(10), "10");
  EXPECT_EQ(program_state.input_modified, 1);
  expect_one_group(1);

  // A step that shows no kind (as an undo may leave it) ends the steps:
  // the later rows are not read, lose their texts and show their numbers.
  GMSETLISTENTRY(choices.step_kind_combos[2], list_choose, 0);
  p.read(1);
  EXPECT_EQ(t.load_step_count, 1);
  EXPECT_EQ(t.load_step_kind[2], 0);
  EXPECT_EQ(t.load_step_kind[3], 5);
  EXPECT_EQ(t.load_step_kind[4], 2);
  for (int32_t s = 2; s <= 4; ++s) {
    EXPECT_EQ(gui::cell_text(step_table(), 1, s), "") << s;
    // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
    EXPECT_EQ(title(s), std::string(" ").append(std::to_string(s))) << s;
  }
}

TEST(LoadStepTable, OneUndoTakesBackTheKindsChosenInOneRead) {
  Steps p;
  p.choose_kinds({1, 4});
  ASSERT_GT(undo_buffer.undo_count, 0);
  undo_last_change();
  for (const int32_t s : {1, 2}) {
    EXPECT_EQ(chosen(choices.step_kind_combos[s]), 0) << s;
    EXPECT_EQ(gui::cell_text(step_table(), 1, s), "") << s;
  }
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST(StepLoads, CornersAreReadOnlyWhileTheirLoadActs) {
  Steps p(1, 1);
  p.choose_kinds({1});
  const int32_t uniform = pages.rect_load_table[1];
  const int32_t tri = pages.rect_tri_load_table[1];
  TaskModel& t = task_model;
  p.type_load(1, 1, "10", "5", "1", "2.7");
  p.type(tri, 1, 1, "4");
  p.type(tri, 2, 1, "2");
  p.type(tri, 3, 1, "3");
  p.type(pages.circ_load_table[1], 1, 1, "7.5");
  p.read(0);
  EXPECT_EQ(t.rect_load_v[1][1], 10.0f);
  EXPECT_EQ(t.rect_load_h[1][1], 5.0f);
  EXPECT_EQ(t.rect_load_from_corner[1][1], 1);
  EXPECT_EQ(t.rect_load_to_corner[1][1], 2);  // whole corner numbers
  EXPECT_EQ(t.rect_tri_load_v[1][1], 4.0f);
  EXPECT_EQ(t.rect_tri_from_corner[1][1], 2);
  EXPECT_EQ(t.rect_tri_to_corner[1][1], 3);
  EXPECT_EQ(t.circ_load_v[1][1], 7.5f);

  // Without the load its corner cells empty, recorded; the task keeps them.
  p.type(uniform, 2, 1, "0");
  p.type(tri, 1, 1, "0");
  const int32_t before = undo_buffer.undo_count;
  p.read(2);
  for (const auto& [table, column] : {std::pair{uniform, 3}, {uniform, 4}, {tri, 2}, {tri, 3}})
    EXPECT_EQ(gui::cell_text(table, column, 1), "") << table << " " << column;
  EXPECT_EQ(undo_buffer.undo_count - before, 6);  // two loads, four corners
  EXPECT_EQ(t.rect_load_from_corner[1][1], 1);
  EXPECT_EQ(t.rect_tri_to_corner[1][1], 3);
  undo_last_change();
  EXPECT_EQ(gui::cell_text(uniform, 3, 1), "1");
  EXPECT_EQ(gui::cell_text(tri, 3, 1), "3");

  // With the load back, the corners come from their cells again.
  p.type(uniform, 2, 1, "3");
  p.type(uniform, 3, 1, "4");
  p.read(2);
  EXPECT_EQ(t.rect_load_from_corner[1][1], 4);
}

// The pages of unloading and groundwater steps hold the loads of the task
// as well: a fill and a read change none of them, and a step whose kind
// changes keeps what its page holds.
TEST(StepLoads, StepsOfEveryKindKeepTheirLoadsThroughAFillAndARead) {
  Steps p(1, 1);
  TaskModel& t = task_model;
  t.load_step_count = 4;
  for (int32_t s = 1; s <= 4; ++s) {
    t.load_step_kind[s] = s + 2;
    t.rect_load_v[1][s] = 9.0f + static_cast<float>(s);
    t.rect_load_h[1][s] = 2.0f;
    t.rect_load_from_corner[1][s] = 1;
    t.rect_load_to_corner[1][s] = 2;
    t.rect_tri_load_v[1][s] = 4.5f;
    t.rect_tri_from_corner[1][s] = 3;
    t.rect_tri_to_corner[1][s] = 4;
    t.circ_load_v[1][s] = 3.0f * static_cast<float>(s);
  }
  const TaskModel before = t;
  int32_t mode = 0;
  fill_input_widgets(mode);
  undo_buffer.undo_count = 0;
  program_state.input_modified = 0;
  p.read(0);
  for (int32_t s = 1; s <= 4; ++s) {
    SCOPED_TRACE("kind " + std::to_string(s + 2));
    EXPECT_EQ(t.rect_load_v[1][s], before.rect_load_v[1][s]);
    EXPECT_EQ(t.rect_load_h[1][s], 2.0f);
    EXPECT_EQ(t.rect_load_to_corner[1][s], 2);
    EXPECT_EQ(t.rect_tri_load_v[1][s], 4.5f);
    EXPECT_EQ(t.rect_tri_to_corner[1][s], 4);
    EXPECT_EQ(t.circ_load_v[1][s], before.circ_load_v[1][s]);
  }
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);

  // Step 1 loads again: the loads its page held are its loads.
  ASSERT_TRUE(gui::choose_entry(choices.step_kind_combos[1], 1));
  p.read(0);
  EXPECT_EQ(t.load_step_kind[1], 1);
  EXPECT_EQ(t.rect_load_v[1][1], 10.0f);
  EXPECT_EQ(t.circ_load_v[1][1], 3.0f);
}

TEST(StepLoads, UnloadingTogglesAreReadInUnloadingStepsOnly) {
  Steps p(2, 1);
  p.choose_kinds({1, 3});
  TaskModel& t = task_model;
  // Unset flags of an unloading step read as "no".
  EXPECT_EQ(t.rect_unload_flag[1][2], 2);
  EXPECT_EQ(t.circ_unload_flag[1][2], 2);
  EXPECT_EQ(label(choices.rect_unload_toggles[2][1]), "nein");
  EXPECT_EQ(t.rect_unload_flag[1][1], 0);  // a loading step's toggles are not read

  ASSERT_TRUE(gui::click(choices.rect_unload_toggles[2][2]));
  ASSERT_TRUE(gui::click(choices.circ_unload_toggles[2][1]));
  p.read(4);
  EXPECT_EQ(t.rect_unload_flag[2][2], 1);
  EXPECT_EQ(label(choices.rect_unload_toggles[2][2]), "ja");
  EXPECT_EQ(t.circ_unload_flag[1][2], 2);  // mode 4 reads the rectangles alone
  p.read(5);
  EXPECT_EQ(t.circ_unload_flag[1][2], 1);
  EXPECT_EQ(label(choices.circ_unload_toggles[2][1]), "ja");
}

TEST(StepLoads, ANumberTheFieldCannotHoldKeepsTheStoredLoad) {
  Steps p(1, 0);
  p.choose_kinds({1});
  p.type_load(1, 1, "10", "0", "", "");
  p.read(2);
  p.type(pages.rect_load_table[1], 1, 1, "1,5,0");
  p.read(2);
  EXPECT_EQ(task_model.rect_load_v[1][1], 10.0f);
  EXPECT_EQ(gui::cell_value(pages.rect_load_table[1], 1, 1), 10.0);
  ASSERT_EQ(p.responder.boxes().size(), 1u);
  EXPECT_EQ(p.responder.boxes()[0].title, "Eingabefehler");
  EXPECT_NE(p.responder.boxes()[0].text.find('1'), std::string::npos);
}

// Three steps with loads, unloading flags and what names them on page
// "Auswertung": an isoline setting of step 2, a section of step 3, a
// point of step 3.
struct ThreeSteps : Steps {
  ThreeSteps() : Steps(2, 1) {
    choose_kinds({1, 2, 3});
    type_load(1, 1, "11", "0", "", "");
    type_load(2, 1, "22", "5", "1", "2");
    type_load(2, 2, "23", "0", "", "");
    type(pages.rect_tri_load_table[2], 1, 2, "6");
    type(pages.rect_tri_load_table[2], 2, 2, "1");
    type(pages.rect_tri_load_table[2], 3, 2, "4");
    type(pages.circ_load_table[2], 1, 1, "2.5");
    read(0);
    EXPECT_TRUE(gui::click(choices.rect_unload_toggles[3][2]));
    read(4);

    TaskModel& t = task_model;
    const EvaluationPageWidgets& e = evaluation_page_widgets;
    t.isoline_count = 1;
    t.isoline_load_step[1] = 2;
    GMSETCELLSETTING(e.isoline_table, 3, 1, 2.0);
    t.section_x_count = 1;
    t.section_x_load_step[1] = 3;
    GMSETCELLSETTING(e.section_x_table, 2, 1, 3.0);
    t.point_count = 1;
    t.point_load_step[1] = 3;
    GMSETCELLSETTING(e.point_table, 5, 1, 3.0);
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
  }
};

TEST(LoadStepCommands, InsertOpensACopyOfTheStepBeforeWhichItGoes) {
  ThreeSteps p;
  TaskModel& t = task_model;
  // Corner numbers the task keeps while no horizontal load acts.
  t.rect_load_from_corner[2][2] = 3;
  t.rect_load_to_corner[2][2] = 4;
  p.insert(2);
  EXPECT_EQ(t.load_step_count, 4);
  const int32_t kinds[] = {0, 1, 2, 2, 3};
  for (int32_t s = 1; s <= 4; ++s) EXPECT_EQ(t.load_step_kind[s], kinds[s]) << s;
  EXPECT_EQ(title(3), "Bel. s<>0");
  EXPECT_EQ(title(4), "Ent. s=0");
  EXPECT_EQ(gui::cell_text(step_table(), 1, 4), "Entlastung Eigengewicht,   s == 0");
  for (const int32_t s : {2, 3}) {
    EXPECT_EQ(t.rect_load_v[1][s], 22.0f) << s;
    EXPECT_EQ(t.rect_load_to_corner[1][s], 2) << s;
    EXPECT_EQ(t.rect_tri_to_corner[2][s], 4) << s;
    EXPECT_EQ(t.circ_load_v[1][s], 2.5f) << s;
    EXPECT_EQ(gui::cell_value(pages.rect_load_table[s], 4, 1), 2.0) << s;
    EXPECT_EQ(gui::cell_value(pages.rect_tri_load_table[s], 1, 2), 6.0) << s;
  }
  // A moved step shows all its corner numbers, also without a horizontal load.
  EXPECT_EQ(t.rect_load_to_corner[2][3], 4);
  EXPECT_EQ(gui::cell_value(pages.rect_load_table[3], 3, 2), 3.0);
  EXPECT_EQ(gui::cell_value(pages.rect_load_table[3], 4, 2), 4.0);
  EXPECT_EQ(t.rect_unload_flag[2][4], 1);
  EXPECT_TRUE(is_on(choices.rect_unload_toggles[4][2]));
  EXPECT_EQ(label(choices.rect_unload_toggles[4][2]), "ja");
  EXPECT_EQ(gui::cell_attribs(pages.rect_unload_table[4], 1, 2).cell_widget, choices.rect_unload_toggles[4][2]);

  // What named a moved step names it at its new place; points keep theirs.
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  EXPECT_EQ(t.isoline_load_step[1], 3);
  EXPECT_EQ(gui::cell_value(e.isoline_table, 3, 1), 3.0);
  EXPECT_EQ(t.section_x_load_step[1], 4);
  EXPECT_EQ(gui::cell_value(e.section_x_table, 2, 1), 4.0);
  EXPECT_EQ(t.point_load_step[1], 3);
  EXPECT_EQ(gui::cell_value(e.point_table, 5, 1), 3.0);

  expect_one_group(1);
  const UndoEntry* count = find_entry(17);
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->undo_value, 3.0f);
  EXPECT_EQ(program_state.input_modified, 1);
}

TEST(LoadStepCommands, DeleteClosesTheGapAndDropsWhatNamedTheStep) {
  Steps p(1, 0);
  p.choose_kinds({1, 2, 3, 2});
  p.type_load(4, 1, "44", "0", "", "");
  p.read(2);
  TaskModel& t = task_model;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  // Isoline settings of steps 1, 2, 2, 4, each told apart by its line count.
  const int32_t isoline_steps[] = {0, 1, 2, 2, 4};
  t.isoline_count = 4;
  for (int32_t i = 1; i <= 4; ++i) {
    t.isoline_load_step[i] = isoline_steps[i];
    t.isoline_line_count[i] = 10 * i;
    t.isoline_settlement_kind[i] = i == 4 ? 2 : 1;
    t.isoline_rect_count[i] = 1;
    t.isoline_rect_areas[1][i] = i;
    GMSETCELLSETTING(e.isoline_table, 1, i, std::to_string(i));
    GMSETCELLSETTING(e.isoline_table, 3, i, static_cast<double>(isoline_steps[i]));
    GMSETLISTENTRY(choices.isoline_kind_combos[i], list_choose, t.isoline_settlement_kind[i]);
    GMSETCELLSETTING(e.isoline_table, 5, i, 10.0 * i);
  }
  // Sections parallel to y of steps 2 and 3 with their own value kinds.
  t.section_y_count = 2;
  const int32_t section_steps[] = {0, 2, 3};
  const int32_t section_kinds[] = {0, 5, 4};
  for (int32_t i = 1; i <= 2; ++i) {
    t.section_y_coord[i] = 1.5f * static_cast<float>(i);
    t.section_y_load_step[i] = section_steps[i];
    t.section_y_value_kind[i] = section_kinds[i];
    GMSETCELLSETTING(e.section_y_table, 1, i, 1.5 * i);
    GMSETCELLSETTING(e.section_y_table, 2, i, static_cast<double>(section_steps[i]));
    GMSETLISTENTRY(choices.section_y_kind_combos[i], list_choose, section_kinds[i]);
  }
  undo_buffer.undo_count = 0;

  p.remove(2);
  EXPECT_EQ(t.load_step_count, 3);
  const int32_t kinds[] = {0, 1, 3, 2, 0};
  for (int32_t s = 1; s <= 4; ++s) EXPECT_EQ(t.load_step_kind[s], kinds[s]) << s;
  // The step that went off the end keeps its loads, in the task and its page.
  EXPECT_EQ(gui::cell_text(step_table(), 1, 4), "");
  EXPECT_EQ(chosen(choices.step_kind_combos[4]), 0);
  EXPECT_EQ(title(4), " 4");
  EXPECT_EQ(t.rect_load_v[1][4], 44.0f);
  EXPECT_EQ(gui::cell_value(pages.rect_load_table[4], 1, 1), 44.0);
  EXPECT_EQ(t.rect_load_v[1][3], 44.0f);

  // Both settings of step 2 went; the one of step 4 names step 3.
  ASSERT_EQ(t.isoline_count, 2);
  EXPECT_EQ(t.isoline_load_step[1], 1);
  EXPECT_EQ(t.isoline_line_count[1], 10);
  EXPECT_EQ(t.isoline_load_step[2], 3);
  EXPECT_EQ(t.isoline_line_count[2], 40);
  EXPECT_EQ(t.isoline_settlement_kind[2], 2);
  EXPECT_EQ(t.isoline_rect_areas[1][2], 4);
  EXPECT_EQ(gui::cell_text(e.isoline_table, 1, 2), "4");
  EXPECT_EQ(gui::cell_value(e.isoline_table, 3, 2), 3.0);
  EXPECT_EQ(gui::cell_value(e.isoline_table, 5, 2), 40.0);
  EXPECT_EQ(chosen(choices.isoline_kind_combos[2]), 2);
  // The rows left look as the row deletion of the page leaves one.
  for (const int32_t row : {3, 4}) {
    EXPECT_EQ(gui::cell_text(e.isoline_table, 1, row), "") << row;
    EXPECT_EQ(gui::cell_text(e.isoline_table, 3, row), "0") << row;
    EXPECT_EQ(chosen(choices.isoline_kind_combos[row]), 0) << row;
  }
  ASSERT_EQ(t.section_y_count, 1);
  EXPECT_EQ(t.section_y_load_step[1], 2);
  EXPECT_EQ(t.section_y_value_kind[1], 4);
  EXPECT_EQ(t.section_y_coord[1], 3.0f);
  EXPECT_EQ(chosen(choices.section_y_kind_combos[1]), 4);
  EXPECT_EQ(gui::cell_text(e.section_y_table, 2, 2), "");
  expect_one_group(1);
}

TEST(LoadStepCommands, SlotsOutsideTheStepsChangeNothing) {
  const struct Case {
    const char* name;
    bool insert;
    int32_t steps;
    int32_t n;
    bool box;
  } cases[] = {
      {"insert into ten steps", true, 10, 4, true},
      {"insert after the steps", true, 3, 5, false},
      {"insert before step 0", true, 3, 0, false},
      {"insert beyond the table", true, 3, 11, false},
      {"delete step 0", false, 3, 0, false},
      {"delete beyond the table", false, 3, 11, false},
  };
  for (const Case& c : cases) {
    Steps p(1, 0);
    for (int32_t s = 1; s <= c.steps; ++s) ASSERT_TRUE(gui::choose_entry(choices.step_kind_combos[s], 2));
    p.read(0);
    undo_buffer.undo_count = 0;
    int32_t n = c.n;
    c.insert ? insert_load_step(n) : delete_load_step(n);
    EXPECT_EQ(task_model.load_step_count, c.steps) << c.name;
    EXPECT_EQ(undo_buffer.undo_count, 0) << c.name;
    ASSERT_EQ(p.responder.boxes().size(), c.box ? 1u : 0u) << c.name;
    if (c.box) {
      EXPECT_EQ(p.responder.boxes()[0].text,
                "Der Lastschritt 10 wird verwendet, daher kann keine weiterer eingefügt werden");
    }
  }

  // A step after the steps loses only its name and kind.
  Steps p(1, 0);
  p.choose_kinds({1, 1});
  task_model.load_step_kind[5] = 4;
  task_model.load_step_name[5].assign("alt");
  undo_buffer.undo_count = 0;
  int32_t n = 5;
  delete_load_step(n);
  EXPECT_EQ(task_model.load_step_kind[5], 0);
  EXPECT_TRUE(task_model.load_step_name[5].empty());
  EXPECT_EQ(task_model.load_step_count, 2);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

// What the step pages and the step rows of page "Auswertung" show. (The
// labels of the unloading toggles follow their states at the next read.)
std::vector<std::string> step_widgets() {
  std::vector<std::string> shown;
  const auto cell = [&](int32_t table, int32_t c, int32_t r) {
    shown.push_back(std::to_string(table) + ":" + std::to_string(c) + ":" + std::to_string(r) + "=" +
                    gui::cell_text(table, c, r));
  };
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    cell(step_table(), 1, s);
    shown.push_back("kind " + std::to_string(chosen(choices.step_kind_combos[s])));
    for (int32_t a = 1; a <= 2; ++a) {
      for (int32_t c = 1; c <= 4; ++c) cell(pages.rect_load_table[s], c, a);
      for (int32_t c = 1; c <= 3; ++c) cell(pages.rect_tri_load_table[s], c, a);
      shown.push_back("on " + std::to_string(is_on(choices.rect_unload_toggles[s][a])));
    }
    cell(pages.circ_load_table[s], 1, 1);
    shown.push_back("on " + std::to_string(is_on(choices.circ_unload_toggles[s][1])));
  }
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  cell(e.isoline_table, 3, 1);
  cell(e.section_x_table, 2, 1);
  cell(e.point_table, 5, 1);
  return shown;
}

TEST(LoadStepCommands, OneUndoPutsEveryWidgetBack) {
  for (const bool insert : {true, false}) {
    ThreeSteps p;
    const std::vector<std::string> before = step_widgets();
    insert ? p.insert(2) : p.remove(2);
    ASSERT_NE(step_widgets(), before) << insert;
    undo_last_change();
    EXPECT_EQ(step_widgets(), before) << insert;
    EXPECT_EQ(undo_buffer.undo_count, 0) << insert;
  }
}

// The steps as the task holds them, with what names them.
struct StepData {
  std::vector<float> values;
  bool operator==(const StepData&) const = default;
};

StepData step_data() {
  const TaskModel& t = task_model;
  StepData d;
  const auto add = [&](auto v) { d.values.push_back(static_cast<float>(v)); };
  add(t.load_step_count);
  for (int32_t s = 1; s <= t.load_step_count; ++s) {
    add(t.load_step_kind[s]);
    for (int32_t a = 1; a <= t.rect_area_count; ++a) {
      for (const auto* f : {&t.rect_load_v, &t.rect_load_h, &t.rect_tri_load_v}) add((*f)[a][s]);
      for (const auto* f : {&t.rect_load_from_corner, &t.rect_load_to_corner, &t.rect_tri_from_corner,
                            &t.rect_tri_to_corner, &t.rect_unload_flag})
        add((*f)[a][s]);
    }
    for (int32_t a = 1; a <= t.circ_area_count; ++a) {
      add(t.circ_load_v[a][s]);
      add(t.circ_unload_flag[a][s]);
    }
  }
  add(t.isoline_count);
  for (int32_t i = 1; i <= t.isoline_count; ++i) add(t.isoline_load_step[i]);
  add(t.section_x_count);
  for (int32_t i = 1; i <= t.section_x_count; ++i) add(t.section_x_load_step[i]);
  add(t.section_y_count);
  for (int32_t i = 1; i <= t.section_y_count; ++i) add(t.section_y_load_step[i]);
  return d;
}

TEST(LoadStepCommands, OneUndoGivesBackTheTaskBefore) {
  for (const bool insert : {true, false}) {
    transfer_fixture::Program program;
    transfer_fixture::load_example_task();
    // One more step and a section of it, as the user adds them.
    ASSERT_TRUE(gui::choose_entry(choices.step_kind_combos[task_model.load_step_count + 1], 2));
    int32_t all = 0;
    read_load_steps(all);
    const int32_t steps = task_model.load_step_count;
    ASSERT_GE(steps, 2);
    const int32_t sections = evaluation_page_widgets.section_x_table;
    const int32_t row = task_model.section_x_count + 1;
    ASSERT_TRUE(gui::type_cell(sections, 1, row, "2.5"));
    ASSERT_TRUE(gui::type_cell(sections, 2, row, std::to_string(steps)));
    ASSERT_TRUE(gui::choose_entry(cell_choice_widgets.section_x_kind_combos[row], 3));
    int32_t mode = 3;
    read_point_tables(mode);
    const StepData before = step_data();
    std::vector<std::string> titles;
    for (int32_t s = 1; s <= max_load_steps; ++s) titles.push_back(title(s));

    int32_t n = steps;
    insert ? insert_load_step(n) : delete_load_step(n);
    undo_buffer.undo_suppressed = 1;
    mode = 0;
    read_load_steps(mode);
    undo_buffer.undo_suppressed = 0;
    ASSERT_NE(step_data(), before) << insert;

    undo_last_change();
    EXPECT_EQ(step_data(), before) << insert;
    for (int32_t s = 1; s <= max_load_steps; ++s)
      EXPECT_EQ(title(s), titles[static_cast<std::size_t>(s - 1)]) << s;
  }
}

}  // namespace
