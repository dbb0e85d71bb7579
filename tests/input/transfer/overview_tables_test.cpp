// The layer and profile overviews of page "Listen" and their way back into
// the layer and profile pages.
#include "input/transfer/overview_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/model.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/task_generator.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

// Handles are looked up through the global at each call, so they belong to the program built last,
// not to one from an earlier case.
const ListsPageWidgets& lists() { return lists_page_widgets; }

// Empty means neither a number nor a text, so a cell showing the number 0 counts as filled.
bool cell_empty(int32_t table, int32_t column, int32_t row) {
  const gui::Table& t = gui::find_widget(table)->table;
  const gui::Cell& c = t.cells[t.cell_index(column, row)];
  return !c.numeric && c.text.empty();
}

// A small task in the widgets: layer 1 given by moduli (kind 1), layer 2 by
// curves, three profiles; nothing to undo.
void load_small_task() {
  task_generator::put_generated_task({.full = false});
  int32_t mode = 1;
  fill_input_widgets(mode);
  // Reset after the fill, so that whatever the tests find in the buffer comes from the step they
  // examine.
  undo_buffer.undo_count = 0;
  program_state.input_modified = 0;
}

// The number 999 is exact in binary, so it can be recognised with a plain comparison.
constexpr double marker = 999.0;

// Every cell of the three tables holds what the user typed earlier.
void mark_every_cell() {
  // Runs up to the limits of the program and not to the counts of the task. That way a row without
  // a layer or a column without a profile tells whether it was cleared or left alone.
  for (int32_t k = 1; k <= max_layers; ++k) {
    GMSETCELLSETTING(lists().layer_names_table, 1, k, "alt");
    for (int32_t c = 1; c <= 5; ++c) GMSETCELLSETTING(lists().layer_values_table, c, k, marker);
  }
  for (int32_t r = 1; r <= 25; ++r)
    for (int32_t p = 1; p <= max_profiles; ++p) GMSETCELLSETTING(lists().profile_levels_table, p, r, marker);
}

enum class Shows { data, earlier, nothing };

// Emptiness is tested first, then the marker, and whatever is left must be the task's number. A
// wrong number is reported by the check inside and still returned as data, so the caller's
// comparison alone does not reveal it.
Shows value_cell(int32_t table, int32_t column, int32_t row, float data) {
  if (cell_empty(table, column, row)) return Shows::nothing;
  const double v = gui::cell_value(table, column, row);
  if (v == marker) return Shows::earlier;
  EXPECT_EQ(v, static_cast<double>(data)) << "cell (" << column << ", " << row << ")";
  return Shows::data;
}

TEST(OverviewTables, EachModeWritesItsTablesAndClearsOnlyWhenAsked) {
  struct Case {
    int32_t mode;
    Shows layer_value;      // unit weight of layer 1
    Shows curve_layer;      // modulus column of layer 2, given by curves
    Shows beyond_layers;    // row 3 of the layer values
    Shows profile_level;    // ground level of profile 1
    Shows beyond_profiles;  // column 4
  };
  // Modes 1 and -1 write the layers, 2 and -2 the profiles, and 0 writes no values. The negative
  // ones also empty cells that have nothing to show: the modulus of layer 2 keeps 999 in mode 1
  // and is empty in mode -1. Rows beyond the layers are emptied in both layer modes.
  const Case cases[] = {
      {1, Shows::data, Shows::earlier, Shows::nothing, Shows::earlier, Shows::earlier},
      {-1, Shows::data, Shows::nothing, Shows::nothing, Shows::earlier, Shows::earlier},
      {2, Shows::earlier, Shows::earlier, Shows::earlier, Shows::data, Shows::earlier},
      {-2, Shows::earlier, Shows::earlier, Shows::earlier, Shows::data, Shows::nothing},
      {0, Shows::earlier, Shows::earlier, Shows::earlier, Shows::earlier, Shows::earlier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    transfer_fixture::Program program;
    load_small_task();
    // Must follow the load, whose fill would write over the marks.
    mark_every_cell();
    int32_t mode = c.mode;
    fill_overview_tables(mode);
    const TaskModel& t = task_model;
    EXPECT_EQ(value_cell(lists().layer_values_table, 1, 1, t.layer_unit_weight[1]), c.layer_value);
    EXPECT_EQ(value_cell(lists().layer_values_table, 3, 2, 0.0f), c.curve_layer);
    EXPECT_EQ(value_cell(lists().layer_values_table, 1, 3, 0.0f), c.beyond_layers);
    // Row 3 of the overview holds the first level of a profile, which is index 0 in the task.
    EXPECT_EQ(value_cell(lists().profile_levels_table, 1, 3, t.profile_level[1][0]), c.profile_level);
    EXPECT_EQ(value_cell(lists().profile_levels_table, 4, 1, 0.0f), c.beyond_profiles);
    const bool names = c.mode == 1 || c.mode == -1;
    EXPECT_EQ(gui::cell_text(lists().layer_names_table, 1, 1), names ? "Schluff, tonig 1" : "alt");
    // The rows after the layers show none, also that of a layer deleted.
    EXPECT_EQ(gui::cell_text(lists().layer_names_table, 1, 3), names ? "" : "alt");
    // The looks follow the task in every mode: row 3 lies beyond the layers.
    EXPECT_EQ(gui::cell_attribs(lists().layer_values_table, 1, 3).background_colour, 0xEEEEEE);
    EXPECT_EQ(undo_buffer.undo_count, 0);
  }
}

// Moduli belong to layers given by moduli or by an elastic modulus; a
// layer without a stiffness kind shows none, and keeps its own.
TEST(OverviewTables, ALayerWithoutAStiffnessKindShowsNoModuli) {
  transfer_fixture::Program program;
  task_generator::put_generated_task({.full = false});
  TaskModel& t = task_model;
  t.layer_stiffness_kind[1] = 0;
  // Kept to show that the read does not turn the empty modulus cell into a stored 0.
  const float modulus = t.layer_modulus_load[1];
  int32_t mode = 1;
  fill_input_widgets(mode);
  for (int32_t c = 3; c <= 5; ++c) EXPECT_TRUE(cell_empty(lists().layer_values_table, c, 1)) << c;
  EXPECT_FALSE(cell_empty(lists().layer_values_table, 1, 1));
  read_overview_tables();
  EXPECT_EQ(t.layer_modulus_load[1], modulus);
}

TEST(OverviewTables, WithoutProfilesTheOverviewGetsNothingButItsLooks) {
  transfer_fixture::Program program;
  load_small_task();
  mark_every_cell();
  // The count drops only after the fill and the marking, so the cells still hold earlier content
  // that a fill without profiles must leave alone.
  task_model.profile_count = 0;
  int32_t mode = 2;
  fill_overview_tables(mode);
  EXPECT_EQ(gui::cell_value(lists().profile_levels_table, 1, 1), marker);
  EXPECT_EQ(gui::cell_attribs(lists().profile_levels_table, 1, 1).background_colour, 0xEEEEEE);
}

// The steps run in the order of the fields: setup changes the task before the fill, edit acts on
// the filled widgets, and expect looks at the result after the read. An ASSERT that fails inside
// one of these functions leaves only that function; the later steps still run.
struct ReadCase {
  const char* name;
  std::function<void()> setup;  // task data before the fill
  std::function<void()> edit;   // what the user does on page Listen
  std::function<void()> expect;
};

TEST(OverviewTables, EditsReachTheTaskAndThePagesTheyBelongTo) {
  const LayerPageWidgets& lp = layer_page_widgets;
  const ProfilePageWidgets& pp = profile_page_widgets;
  // The reference stays valid through all cases because the task is one global object. Its
  // contents are replaced for each case before setup runs.
  TaskModel& t = task_model;
  // The tables of the program that each case builds.
  const auto names = [] { return lists().layer_names_table; };
  const auto values = [] { return lists().layer_values_table; };
  const auto levels = [] { return lists().profile_levels_table; };
  auto recorded = [] { return undo_buffer.undo_count > 0 && program_state.input_modified == 1; };
  const ReadCase cases[] = {
      {"a cleared name leaves the layer blank, its page titled by its number", [] {},
       [&] { ASSERT_TRUE(gui::type_cell(names(), 1, 2, "")); },
       [&] {
         EXPECT_TRUE(t.layer_name[2].empty());
         EXPECT_EQ(gui::find_widget(lp.layer_page_panel[2])->text, " 2");
         EXPECT_EQ(gui::find_widget(lp.layer_name_entry[2])->text, "");
         EXPECT_TRUE(recorded());
       }},
      {"a new name and a new unit weight go to the layer page",
       [] {},
       [&] {
         ASSERT_TRUE(gui::type_cell(names(), 1, 1, "Kies"));
         ASSERT_TRUE(gui::type_cell(values(), 1, 1, "21.125"));
       },
       [&] {
         EXPECT_EQ(t.layer_name[1].str(), "Kies");
         EXPECT_EQ(gui::find_widget(lp.layer_name_entry[1])->text, "Kies");
         EXPECT_EQ(gui::find_widget(lp.layer_page_panel[1])->text, "Kies");
         // 21.125 is exact in binary, so the float in the task and the double in the entry can
         // both be compared with the typed number.
         EXPECT_EQ(t.layer_unit_weight[1], 21.125f);
         EXPECT_EQ(gui::held_value(lp.unit_weight_entry[1]), 21.125);
         EXPECT_TRUE(recorded());
       }},
      {"the Poisson ratio is taken without soil improvement",
       [&] { t.layer_stiffness_kind[1] = 3; },
       [&] { ASSERT_TRUE(gui::type_cell(values(), 5, 1, "0.35")); },
       [&] {
         // 0.35 has no exact float. The entry on the layer page therefore holds the stored float
         // widened to double, not the double 0.35.
         EXPECT_EQ(t.layer_poisson[1], 0.35f);
         EXPECT_EQ(gui::held_value(lp.poisson_entry[1]), static_cast<double>(0.35f));
       }},
      {"with soil improvement the Poisson ratio stays",
       [&] {
         t.layer_stiffness_kind[1] = 3;
         t.soil_improvement = 2;
       },
       [&] { ASSERT_TRUE(gui::type_cell(values(), 5, 1, "0.35")); },
       [&] {
         // The typed ratio is dropped without a trace: the task keeps its value and the layer page
         // goes on showing that value.
         EXPECT_NE(t.layer_poisson[1], 0.35f);
         EXPECT_EQ(gui::held_value(lp.poisson_entry[1]), static_cast<double>(t.layer_poisson[1]));
       }},
      {"the hidden moduli of a layer given by curves are not taken from its empty cells", [] {},
       [&] {}, [&] {
         // Layer 2 has moduli in the task although its cells are empty. Reading those cells as
         // numbers would store 0 and record a change.
         EXPECT_GT(t.layer_modulus_load[2], 0.0f);
         EXPECT_EQ(gui::held_value(lp.modulus_load_entry[2]), static_cast<double>(t.layer_modulus_load[2]));
         EXPECT_EQ(undo_buffer.undo_count, 0);
       }},
      {"a level typed as an elevation is stored as a depth and shown on the profile page",
       [&] {
         t.z_mode = 2;
         t.ground_elevation = 100.0f;
       },
       [&] {
         // Only the column named here is read, so it has to match the column typed into.
         program_state.active_col = 2;
         ASSERT_TRUE(gui::type_cell(levels(), 2, 3, "97"));
         ASSERT_TRUE(gui::type_cell(levels(), 2, 1, "12.0625"));
       },
       [&] {
         // The depth is 100 - 97 = 3. The position typed into row 1 is no level and is stored as
         // it stands.
         EXPECT_EQ(t.profile_level[2][0], 3.0f);
         EXPECT_EQ(gui::cell_value(pp.level_table[2], 1, 1), 97.0);
         EXPECT_EQ(t.profile_x[2], 12.0625f);
         EXPECT_EQ(gui::held_value(pp.profile_x_entry[2]), 12.0625);
       }},
      {"only the column of the last action is taken",
       [] {},
       [&] {
         // The number goes into column 2 while column 1 is the active one, so 7.5 must not reach
         // profile 2.
         program_state.active_col = 1;
         ASSERT_TRUE(gui::type_cell(levels(), 2, 3, "7.5"));
       },
       [&] {
         EXPECT_NE(t.profile_level[2][0], 7.5f);
         EXPECT_EQ(undo_buffer.undo_count, 0);
       }},
      {"an unchanged read keeps depths that the elevations do not give back exactly",
       [&] {
         // Floats near 200 lie about 0.000015 apart. In float, 200 - 1.3 is rounded to about
         // 198.699997, and taking that from 200 gives about 1.300003. Storing this result would
         // change a depth that nobody edited.
         t.z_mode = 2;
         t.ground_elevation = 200.0f;
         t.profile_level[1][1] = 1.3f;
         t.profile_gw_before[1] = 0.7f;
       },
       [&] { program_state.active_col = 1; },
       [&] {
         EXPECT_EQ(t.profile_level[1][1], 1.3f);
         EXPECT_EQ(t.profile_gw_before[1], 0.7f);
         EXPECT_EQ(undo_buffer.undo_count, 0);
         EXPECT_EQ(program_state.input_modified, 0);
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    transfer_fixture::Program program;
    task_generator::put_generated_task({.full = false});
    c.setup();
    int32_t mode = 1;
    fill_input_widgets(mode);
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
    // Cleared for each case so that the column of the case before does not carry over; a case that
    // edits levels sets its own.
    program_state.active_col = 0;
    c.edit();
    read_overview_tables();
    c.expect();
    // None of these edits may raise a message, not even those that are left out of the task.
    EXPECT_TRUE(program.responder.boxes().empty());
  }
}

TEST(OverviewTables, AnUndoPutsTheEditBackOnBothPages) {
  transfer_fixture::Program program;
  load_small_task();
  const float before = task_model.layer_buoyant_weight[2];
  // The read records its changes between the opening and closing of the group, so a single undo
  // takes the whole edit back.
  begin_undo_group();
  ASSERT_TRUE(gui::type_cell(lists().layer_values_table, 2, 2, "4.5"));
  read_overview_tables();
  end_undo_group();
  // Stops here if the edit never arrived, since the undo below would then prove nothing.
  ASSERT_EQ(task_model.layer_buoyant_weight[2], 4.5f);
  undo_last_change();
  EXPECT_EQ(gui::held_value(layer_page_widgets.buoyant_weight_entry[2]), static_cast<double>(before));
  // Read back after the undo, the overview shows the task again.
  EXPECT_EQ(gui::cell_value(lists().layer_values_table, 2, 2), static_cast<double>(task_model.layer_buoyant_weight[2]));
}

}  // namespace
