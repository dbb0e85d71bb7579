// The layer pages into the task, and layers inserted and deleted with all
// that is indexed by the layer.
#include "input/transfer/soil_layers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/undo_buffer.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/ground_pages_fixture.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using namespace ground_pages;
using std::int32_t;

const LayerPageWidgets& pages() { return layer_page_widgets; }

// Adding the comparison to the sum counts 1 for each box of kind error and 0 for the others, so
// boxes of another kind do not disturb a test that expects none.
std::int32_t error_boxes(const transfer_fixture::Program& program) {
  std::int32_t n = 0;
  for (const auto& box : program.responder.boxes()) n += box.kind == gui::BoxKind::error;
  return n;
}

// A slot may count without a unit weight if its stiffness data suffice: a modulus of kind 1 or a
// curve of kind 2 does, the same modulus under kind 3 does not. Each case gets its own program and
// task, as text left in the widgets would raise the next count.
TEST(SoilLayerReading, TheCountIsTheHighestSlotThatHoldsALayer) {
  struct Case {
    const char* what;
    int32_t slot;  // 0: nothing typed
    LayerInput layer;
    int32_t count_before;
    int32_t count;
  };
  // The last two columns are the count before the read and after it. The first case keeps its 5
  // because no slot holds a layer; the last one falls from 9 to 6 because slot 6 is then the
  // highest in use.
  const Case cases[] = {
      {"empty pages keep the count", 0, {}, 5, 5},
      {"a unit weight", 2, {"Sand", "19"}, 0, 2},
      {"a constrained modulus alone", 3, {"Ton", "", 1, "5000"}, 0, 3},
      {"an elastic modulus without unit weight", 3, {"Ton", "", 3, "5000"}, 0, 0},
      {"a loading curve of one point", 4, {"Torf", "", 2, "", {{"50", "2"}}}, 0, 4},
      {"slots below the highest used one count", 6, {"Mergel", "21"}, 9, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transfer_fixture::Program program;
    new_task();
    task_model.layer_count = c.count_before;
    if (c.slot > 0) type_layer(c.slot, c.layer);
    read_soil_layers();
    EXPECT_EQ(task_model.layer_count, c.count);
  }
}

// No slot keeps the count 0 of a task without layers: only the count
// recorded with the read lets one undo take the first layer back.
TEST(SoilLayerReading, OneUndoTakesTheFirstLayerBack) {
  transfer_fixture::Program program;
  new_task();
  // Empties the undo buffer after the setup, so that the final count of 0 speaks for the entries
  // of this read alone.
  forget_changes();
  ASSERT_EQ(task_model.layer_count, 0);
  EXPECT_TRUE(gui::type_text(pages().layer_name_entry[1], "Sand"));
  EXPECT_TRUE(gui::type_value(pages().unit_weight_entry[1], "19"));
  read_soil_layers();
  ASSERT_EQ(task_model.layer_count, 1);
  // The read has changed a name, a unit weight and the count. A single undo has to take back all
  // three, which the empty buffer below confirms.
  undo_last_change();
  EXPECT_EQ(task_model.layer_count, 0);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST(SoilLayerReading, ACurveEndsAtTheFirstZeroStressAfterItsFirstRow) {
  struct Case {
    std::vector<std::string> stresses;
    int32_t points;
  };
  // A zero in row 1 is a valid start, so the first curve has 4 points. In the second, row 2 ends
  // the curve and the lone zero row before it counts as no curve: 0, not 1. In the third, the
  // blank row 2 reads as zero, which leaves 1 point and the 7 unread.
  const Case cases[] = {
      {{"0", "10", "20", "30"}, 4},
      {{"0", "0", "5"}, 0},
      {{"5", "", "7"}, 1},
  };
  for (const bool loading : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (loading ? "loading " : "unloading ") << c.points);
      transfer_fixture::Program program;
      new_task();
      type_layer(1, {"Torf", "", 2});
      const int32_t table = loading ? pages().load_curve_table[1] : pages().unload_curve_table[1];
      for (std::size_t r = 0; r < c.stresses.size(); ++r) {
        const auto row = static_cast<int32_t>(r + 1);
        EXPECT_TRUE(gui::type_cell(table, 1, row, c.stresses[r]));
        // The second column gets the row number, so no strain is zero and only the stress can end
        // the curve.
        EXPECT_TRUE(gui::type_cell(table, 2, row, std::to_string(row)));
      }
      int32_t layer = 1;
      loading ? read_load_curve(layer) : read_reload_curve(layer);
      const TaskModel& t = task_model;
      // The third stress tells whether reading stopped in time: 20 arrives in the first case,
      // while the 5 and the 7 typed in row 3 of the others must leave the task's 0 in place.
      EXPECT_EQ(loading ? t.layer_load_curve_points[1] : t.layer_unload_curve_points[1], c.points);
      // Rows after the end are not read.
      EXPECT_EQ(loading ? t.layer_load_sigma[1][3] : t.layer_unload_sigma[1][3], c.points >= 3 ? 20.0f : 0.0f);
    }
  }
}

TEST(SoilLayerReading, BlankNamesWithinTheCountGetTheirNumberAndEveryLevelTableTheNames) {
  transfer_fixture::Program program;
  new_task();
  forget_changes();
  // Slots 3 and 12 stay blank but have a unit weight, so they are layers that need a name. One
  // number has one digit and the other two, which shows the padding to two characters: " 3" and
  // "12".
  for (int32_t k = 1; k <= 12; ++k) {
    // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
    const std::string name = k == 1 ? "Sand" : (k == 3 || k == 12) ? "" : std::string("L").append(std::to_string(k));
    EXPECT_TRUE(gui::type_text(pages().layer_name_entry[k], name));
    EXPECT_TRUE(gui::type_value(pages().unit_weight_entry[k], "18"));
  }
  read_soil_layers();

  const TaskModel& t = task_model;
  EXPECT_EQ(t.layer_count, 12);
  EXPECT_EQ(t.layer_name[3].str(), " 3");
  EXPECT_EQ(t.layer_name[12].str(), "12");
  EXPECT_EQ(gui::shown_text(pages().layer_name_entry[3]), " 3");
  EXPECT_EQ(title(pages().layer_page_panel[3]), " 3");
  EXPECT_EQ(title(pages().layer_page_panel[12]), "12");
  // Slot 13 is the first behind the last layer, and its page title marks it as the next free one.
  EXPECT_EQ(title(pages().layer_page_panel[13]), "__");
  // Every profile's level table, also of a profile that does not exist.
  for (const int32_t p : {1, 50}) {
    // Layer k has its row at 3 + k in a level table: layer 1 in row 4, layer 3 in row 6, layer 12
    // in row 15. Row 16 would belong to layer 13, which does not exist.
    const int32_t table = profile_page_widgets.level_table[p];
    EXPECT_EQ(row_title(table, 4), "Sand");
    EXPECT_EQ(row_title(table, 6), " 3");
    EXPECT_EQ(row_title(table, 15), "12");
    EXPECT_EQ(row_title(table, 16).find_first_not_of(' '), std::string::npos) << "a slot without a name";
  }
  EXPECT_EQ(gui::cell_text(lists_page_widgets.layer_names_table, 1, 1), "Sand");
  EXPECT_FLOAT_EQ(gui::cell_value(lists_page_widgets.layer_values_table, 1, 12), 18.0);
  EXPECT_EQ(program_state.input_modified, 1);
  EXPECT_TRUE(one_group_after(0));
}

TEST(SoilLayerReading, AChangedStiffnessKindRecordsThePictureItsUndoShows) {
  transfer_fixture::Program program;
  new_task();
  type_layer(1, {"Sand", "18"});
  struct Step {
    int32_t kind;
    std::vector<float> pictures;
  };
  // The steps build on one another in one program, so their order matters. Changing to kind 2
  // records picture 8, going on to 3 records none, returning to 1 records picture 1, and choosing
  // 1 again changes nothing and records none.
  const Step steps[] = {{2, {8.0f}}, {3, {}}, {1, {1.0f}}, {1, {}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.kind);
    // Marks the end of the undo entries so far, so that each step is compared with its own entries
    // and not with those of earlier steps.
    const int32_t before = undo_buffer.undo_count;
    EXPECT_TRUE(gui::choose_entry(pages().stiffness_kind_combo[1], s.kind));
    read_soil_layers();
    EXPECT_EQ(task_model.layer_stiffness_kind[1], s.kind);
    EXPECT_EQ(recorded(undo_kind_input_owned, before), s.pictures);
  }
}

TEST(SoilLayerReading, CellsThatHoldNoNumberKeepTheirValuesWithOneBoxPerRead) {
  transfer_fixture::Program program;
  new_task();
  type_layer(1, {"Torf", "11", 2, "", {{"0", "0"}, {"100", "1"}, {"200", "2"}}});
  // One bad cell in each of the two curve tables: a single box must cover both, since it is raised
  // once per read and not per cell or table.
  EXPECT_TRUE(gui::type_cell(pages().load_curve_table[1], 1, 2, "1,5,0"));
  EXPECT_TRUE(gui::type_cell(pages().unload_curve_table[1], 1, 1, "x"));
  read_soil_layers();
  EXPECT_EQ(error_boxes(program), 1);
  EXPECT_EQ(program.responder.boxes().back().title, "Eingabefehler");
  EXPECT_EQ(task_model.layer_load_sigma[1][2], 100.0f);
  EXPECT_EQ(gui::cell_value(pages().load_curve_table[1], 1, 2), 100.0);
  // The kept 100 in row 2 also keeps the curve whole; had the bad text been taken as zero, the
  // curve would have ended there.
  EXPECT_EQ(task_model.layer_load_curve_points[1], 3);
}

// Three layers of all three kinds, two profiles with their levels shown as
// elevations, and improved areas of which one has no columns.
struct LayerTable : ::testing::Test {
  // Declared before the task copy and so constructed first; the constructor body below already
  // needs the running program to type into its widgets.
  transfer_fixture::Program program;
  TaskModel before;
  LayerTable() {
    new_task();
    use_elevations(200.0f);
    type_layer(1, {"Sand", "18", 1, "8000"});
    type_layer(2, {"Kies", "20", 3, "50000"});
    type_layer(3, {"Torf", "11", 2, "", {{"0", "0"}, {"40", "5"}, {"80", "8"}}});
    // The entries are elevations, and the layer bottoms start at the fourth: 196, 193 and 190
    // here, 1 m higher in the second profile. The task holds depths, so a deeper bottom has a
    // lower elevation but a larger level.
    type_profile(1, {"B1", "0", "0", {"200", "198", "197", "196", "193", "190"}});
    type_profile(2, {"B2", "50", "0", {"201", "199", "198", "197", "194", "191"}});
    GMSETLISTENTRY(method_page_widgets.improvement_combo, list_choose, 2);
    TaskModel& t = task_model;
    // The two-point curve that a task read from its file holds for an
    // elastic layer, in the layer's hidden curve table.
    t.layer_load_curve_points[2] = 2;
    // The second point puts the modulus of 50000 typed above at a strain of 100; the first point
    // stays at zero. The loop below writes both into the cells, so that widgets and task agree
    // before the test acts.
    t.layer_load_sigma[2][2] = 50000.0f;
    t.layer_load_strain[2][2] = 100.0f;
    for (int32_t j = 1; j <= 2; ++j) {
      GMSETCELLSETTING(pages().load_curve_table[2], 1, j, t.layer_load_sigma[2][j]);
      GMSETCELLSETTING(pages().load_curve_table[2], 2, j, t.layer_load_strain[2][j]);
    }
    t.soil_improvement = 2;
    t.rect_area_count = 2;
    t.circ_area_count = 1;
    t.rect_column_count[1] = 4;
    t.rect_column_count[2] = 0;
    t.circ_column_count[1] = 3;
    // Every row gets a value of its own, such as 1.3 for row 3 of rectangle 1, so a row that was
    // moved wrongly or not at all shows up. Rectangle 2 is filled as well, although it has no
    // columns, to prove that its rows stay.
    for (int32_t r = 0; r <= 20; ++r) {
      for (int32_t a = 1; a <= 2; ++a) {
        t.rect_col_d[a][r] = 0.1f * static_cast<float>(r) + static_cast<float>(a);
        t.rect_col_poisson[a][r] = 0.01f * static_cast<float>(r);
      }
      t.circ_col_friction[1][r] = 30.0f + static_cast<float>(r);
    }
    // The copy is taken last, when the setup is complete and its undo entries are gone; the tests
    // compare with it and count entries from 0.
    forget_changes();
    before = task_model;
  }
};

TEST_F(LayerTable, AnInsertedLayerStartsAsACopyAndEverythingBelowMovesDown) {
  int32_t n = 2;
  insert_soil_layer(n);
  const TaskModel& t = task_model;
  const TaskModel& b = before;
  EXPECT_EQ(t.layer_count, 4);
  const std::vector<std::string> names = {"Sand", "Kies", "Kies", "Torf"};
  for (int32_t k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // The old slot behind each new one: 1, 2, 2, 3. Slot 3 is the copy of layer 2, and the old
    // layer 3 has moved to slot 4.
    const int32_t from = k <= 2 ? k : k - 1;
    EXPECT_EQ(t.layer_name[k].str(), names[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(gui::shown_text(pages().layer_name_entry[k]), names[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(title(pages().layer_page_panel[k]), names[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(t.layer_unit_weight[k], b.layer_unit_weight[from]);
    EXPECT_EQ(gui::held_value(pages().modulus_load_entry[k]), b.layer_modulus_load[from]);
    EXPECT_EQ(t.layer_stiffness_kind[k], b.layer_stiffness_kind[from]);
    EXPECT_EQ(gui::find_widget(pages().stiffness_kind_combo[k])->chosen, b.layer_stiffness_kind[from]);
    // The copy's bottom would meet the one above it: it lies 1 mm below,
    // as a file's reader would put it.
    const float moved = k == 3 ? 0.001f : 0.0f;
    for (const int32_t p : {1, 2}) {
      // For the copy in profile 1 the elevation falls from 193 to 192.999 while the stored depth
      // grows by the same 0.001.
      EXPECT_EQ(t.profile_level[p][k], b.profile_level[p][from] + moved);
      // The same elevations as before, one row further down.
      EXPECT_NEAR(gui::cell_value(profile_page_widgets.level_table[p], 1, 3 + k),
                  196.0 + p - 1 - 3 * (from - 1) - moved, 1e-4);
    }
    EXPECT_EQ(t.rect_col_d[1][k], b.rect_col_d[1][from]);
    EXPECT_EQ(t.rect_col_poisson[1][k], b.rect_col_poisson[1][from]);
    EXPECT_EQ(t.circ_col_friction[1][k], b.circ_col_friction[1][from]);
    EXPECT_EQ(t.rect_col_d[2][k], b.rect_col_d[2][k]) << "an area without columns keeps its rows";
  }
  EXPECT_EQ(t.layer_load_curve_points[4], 3);
  EXPECT_EQ(t.layer_load_sigma[4][3], 80.0f);
  EXPECT_EQ(gui::cell_value(pages().load_curve_table[4], 1, 3), 80.0);
  EXPECT_EQ(title(pages().layer_page_panel[5]), "__");
  // Profile 7 does not exist in this task, yet its row titles have to follow the new order of
  // layers too.
  EXPECT_EQ(row_title(profile_page_widgets.level_table[7], 7), "Torf");
  EXPECT_EQ(recorded(14), std::vector<float>{3.0f});
  EXPECT_TRUE(one_group_after(0));
  EXPECT_EQ(undo_buffer.undo_group_open, 0);
}

// Slot 2 takes over layer 3 with its own bottom, so the elevation in row 5 becomes 190 in profile
// 1 and 191 in profile 2; the deleted layer's 193 and 194 disappear.
TEST_F(LayerTable, ADeletedLayerLeavesItsSlotToTheNextAndTheLastSlotEmpty) {
  int32_t n = 2;
  delete_soil_layer(n);
  const TaskModel& t = task_model;
  const TaskModel& b = before;
  EXPECT_EQ(t.layer_count, 2);
  EXPECT_EQ(t.layer_name[2].str(), "Torf");
  EXPECT_EQ(gui::shown_text(pages().layer_name_entry[2]), "Torf");
  EXPECT_EQ(t.layer_stiffness_kind[2], 2);
  EXPECT_EQ(t.layer_load_curve_points[2], 3);
  EXPECT_EQ(gui::cell_value(pages().load_curve_table[2], 1, 2), 40.0);
  for (const int32_t p : {1, 2}) {
    EXPECT_EQ(t.profile_level[p][2], b.profile_level[p][3]);
    EXPECT_EQ(gui::cell_value(profile_page_widgets.level_table[p], 1, 5), 190.0 + p - 1);
  }
  EXPECT_EQ(t.rect_col_d[1][2], b.rect_col_d[1][3]);
  EXPECT_EQ(t.circ_col_friction[1][2], b.circ_col_friction[1][3]);
  // The old last slot: blank, its entries at 0, marked as the next free page.
  EXPECT_TRUE(t.layer_name[3].empty());
  EXPECT_EQ(gui::shown_text(pages().layer_name_entry[3]), "");
  EXPECT_EQ(gui::held_value(pages().unit_weight_entry[3]), 0.0);
  EXPECT_EQ(t.layer_load_curve_points[3], 0);
  EXPECT_EQ(title(pages().layer_page_panel[3]), "__");
  EXPECT_EQ(row_title(profile_page_widgets.level_table[1], 5), "Torf");
  EXPECT_EQ(recorded(14), std::vector<float>{3.0f});
  EXPECT_TRUE(one_group_after(0));
}

TEST_F(LayerTable, AFullTableRefusesAnInsertionAndTheLastSlotTakesOneWithoutShifting) {
  task_model.layer_count = 20;
  // The copy is taken again because the count was just raised to 20; the comparison after the
  // refused insertion would otherwise fail on that field.
  before = task_model;
  int32_t n = 5;
  insert_soil_layer(n);
  EXPECT_TRUE(same_task(task_model, before));
  EXPECT_EQ(undo_buffer.undo_count, 0);
  // Stops the test if there is no box, since the next check reads the last one.
  ASSERT_EQ(error_boxes(program), 1);
  EXPECT_EQ(program.responder.boxes().back().text,
            "Die Schicht 20 wird verwendet, daher kann keine weitere eingefügt werden");

  // With 19 layers, slot 20 is the one directly behind the last, so the insertion appends and has
  // nothing to move down.
  task_model.layer_count = 19;
  n = 20;
  insert_soil_layer(n);
  EXPECT_EQ(task_model.layer_count, 20);
  EXPECT_EQ(task_model.layer_name[3].str(), "Torf");
  EXPECT_TRUE(recorded(12).empty()) << "no slot was shifted";
}

TEST_F(LayerTable, SlotsWithoutALayerOfTheTaskChangeNothing) {
  expect_no_change(
      {
          {"delete beyond the count", [] { int32_t n = 4; delete_soil_layer(n); }},
          {"delete slot 0", [] { int32_t n = 0; delete_soil_layer(n); }},
          {"insert at slot 21", [] { int32_t n = 21; insert_soil_layer(n); }},
          {"read curve 21", [] { int32_t n = 21; read_load_curve(n); read_reload_curve(n); }},
          {"delete without layers",
           [] {
             // The count is set to 0 only for this call and put back to 3, as the task is compared
             // with the copy that holds 3 layers.
             task_model.layer_count = 0;
             int32_t n = 1;
             delete_soil_layer(n);
             task_model.layer_count = 3;
           }},
      },
      before, pages().layer_name_entry[3], "Torf");
  // These calls are ignored silently, unlike an insertion into a full table, which tells the user.
  EXPECT_EQ(error_boxes(program), 0);
}

TEST_F(LayerTable, OneUndoTakesAnInsertionOrADeletionBack) {
  // The task and two page titles as each undo left them, copied because the second round
  // overwrites both.
  struct Undone {
    TaskModel task;
    std::string title_3, title_4;
  };
  std::vector<Undone> undone;
  for (const bool insertion : {true, false}) {
    SCOPED_TRACE(insertion ? "insertion" : "deletion");
    // Both rounds start from the same task. The widgets are not reset here, so the second round
    // relies on the first undo having restored them.
    task_model = before;
    int32_t n = 2;
    insertion ? insert_soil_layer(n) : delete_soil_layer(n);
    undo_last_change();
    undone.push_back({task_model, title(pages().layer_page_panel[3]), title(pages().layer_page_panel[4])});
    EXPECT_EQ(undo_buffer.undo_count, 0);
    for (int32_t k = 1; k <= 4; ++k) {
      EXPECT_EQ(gui::shown_text(pages().layer_name_entry[k]), before.layer_name[k].str());
      EXPECT_EQ(gui::held_value(pages().unit_weight_entry[k]), before.layer_unit_weight[k]);
      EXPECT_EQ(gui::find_widget(pages().stiffness_kind_combo[k])->chosen, before.layer_stiffness_kind[k]);
      // Profile 2 shows 197, 194 and 191 again, and 0 in the row of the fourth slot, which an
      // undone insertion must leave empty.
      EXPECT_EQ(gui::cell_value(profile_page_widgets.level_table[2], 1, 3 + k), k <= 3 ? 197.0 - 3 * (k - 1) : 0.0);
    }
    EXPECT_EQ(gui::cell_value(pages().load_curve_table[3], 1, 3), 80.0);
  }
  for (const Undone& u : undone) {
    const TaskModel& t = u.task;
    EXPECT_EQ(t.layer_count, 3);
    EXPECT_EQ(t.layer_name, before.layer_name);
    EXPECT_EQ(t.layer_unit_weight, before.layer_unit_weight);
    EXPECT_EQ(t.layer_stiffness_kind, before.layer_stiffness_kind);
    EXPECT_EQ(t.layer_load_curve_points, before.layer_load_curve_points);
    // Only the points within each curve's count are compared; the slots behind them are no part of
    // the curve.
    for (int32_t k = 1; k <= 3; ++k)
      for (int32_t j = 1; j <= before.layer_load_curve_points[k]; ++j)
        EXPECT_EQ(t.layer_load_sigma[k][j], before.layer_load_sigma[k][j]) << k << j;
    // Starts at level 0, the entry above the first layer bottom, which neither operation may move.
    for (int32_t p = 1; p <= 2; ++p)
      for (int32_t k = 0; k <= 3; ++k) EXPECT_EQ(t.profile_level[p][k], before.profile_level[p][k]) << p << k;
    EXPECT_EQ(t.rect_col_d, before.rect_col_d);
    EXPECT_EQ(t.circ_col_friction, before.circ_col_friction);
    EXPECT_EQ(u.title_3, "Torf");
    EXPECT_EQ(u.title_4, "__");
  }
}

}  // namespace
