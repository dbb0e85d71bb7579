// Page "Listen": the overview tables of layers and profiles, their help and
// pictures, and the layer and profile buttons.
#include "input/pages/lists_page_handler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/profile_page_widgets.h"
#include "numerics/ground_model.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/open_task_fixture.h"
#include "tests/input/transfer/task_generator.h"

namespace {

namespace gui = kit::gui;
using page_fixture::shown;
using page_fixture::take_events;
using std::int32_t;

// The example task with three layers A, B, C: A given by Es, B by E and
// Poisson's ratio, C by curves; every profile reaches below all three.
struct ListsHandler : page_fixture::OpenTask {
  const ListsPageWidgets& lists = lists_page_widgets;

  void SetUp() override {
    OpenTask::SetUp();
    t.layer_count = 3;
    const char* names[] = {"A", "B", "C"};
    const int32_t kinds[] = {1, 3, 2};
    for (int32_t k = 1; k <= 3; ++k) {
      t.layer_name[k].assign(names[k - 1]);
      t.layer_stiffness_kind[k] = kinds[k - 1];
      t.layer_unit_weight[k] = 16.0f + static_cast<float>(k);
      t.layer_buoyant_weight[k] = 8.0f;
      t.layer_modulus_load[k] = t.layer_modulus_unload[k] = 10000.0f;
      t.layer_poisson[k] = 0.3f;
      for (int32_t p = 1; p <= t.profile_count; ++p) t.profile_level[p][k] = 5.0f * static_cast<float>(k);
    }
    refill();
  }

  std::vector<std::string> layer_names() const {
    std::vector<std::string> names;
    for (int32_t k = 1; k <= t.layer_count; ++k) names.emplace_back(t.layer_name[k].trimmed());
    return names;
  }

  // The table's activate callback, as a confirmed cell raises it.
  void activate(int32_t table) {
    gui::post_identifier(table, table);
    take_events();
  }
};

TEST_F(ListsHandler, LayerAndProfileButtonsActOnTheCellOfTheirOwnTable) {
  struct Case {
    const char* what;
    int32_t table;  // the cell chosen first (0 none)
    int32_t column, row;
    int32_t button;
    std::vector<std::string> layers;
    float x_of_profile_2;
  };
  const ListsPageWidgets& l = lists_page_widgets;
  const Case cases[] = {
      {"insert, no cell", 0, 0, 0, l.insert_layer_button, {"A", "A", "B", "C"}, 50.0f},
      {"delete, no cell: layer 1", 0, 0, 0, l.delete_layer_button, {"B", "C"}, 50.0f},
      {"insert before name row 3", l.layer_names_table, 1, 3, l.insert_layer_button, {"A", "B", "C", "C"}, 50.0f},
      {"delete name row 2", l.layer_names_table, 1, 2, l.delete_layer_button, {"A", "C"}, 50.0f},
      {"delete value row 3", l.layer_values_table, 4, 3, l.delete_layer_button, {"A", "B"}, 50.0f},
      {"delete profile, no cell: profile 1", 0, 0, 0, l.delete_profile_button, {"A", "B", "C"}, 50.0f},
      {"delete profile 2", l.profile_levels_table, 2, 7, l.delete_profile_button, {"A", "B", "C"}, 50.0f},
  };
  const TaskModel initial = t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t = initial;
    refill();
    const float y_of_profile_3 = t.profile_y[3];
    if (c.table != 0) {
      ASSERT_TRUE(gui::select_cell(c.table, c.column, c.row));
    }
    take_events();
    // A later click in a table of another page does not move the row acted on.
    ASSERT_TRUE(gui::select_cell(profile_page_widgets.level_table[1], 1, 1));
    take_events();
    ASSERT_TRUE(gui::click(c.button));
    take_events();
    EXPECT_EQ(layer_names(), c.layers);
    const bool profile_deleted = c.button == l.delete_profile_button;
    EXPECT_EQ(t.profile_count, profile_deleted ? 3 : 4);
    EXPECT_EQ(t.profile_y[2], profile_deleted ? y_of_profile_3 : 0.0f);
    EXPECT_EQ(t.profile_x[2], c.x_of_profile_2);
    EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
    undo_last_change();
    EXPECT_EQ(layer_names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(t.profile_count, 4);
  }
}

TEST_F(ListsHandler, AChangeTakesTheEditAndActivatingRewritesTheProfilePages) {
  const ProfilePageWidgets& w = profile_page_widgets;
  // Page 3 shows what the task does not hold.
  GMSETVALUESETTING_REAL(w.profile_x_entry[3], 99.0);
  ASSERT_TRUE(gui::type_cell(lists.profile_levels_table, 1, 3, "0.5"));
  take_events();
  EXPECT_EQ(t.profile_level[1][0], 0.5f);
  EXPECT_EQ(gui::cell_value(w.level_table[1], 1, 1), 0.5);
  EXPECT_EQ(gui::held_value(w.profile_x_entry[3]), 99.0);
  EXPECT_EQ(shown().help_key, "[HELP KotenPro]");
  EXPECT_EQ(program_state.selected_item, 1);
  EXPECT_EQ(program_state.picture_id, 3);
  EXPECT_EQ(program_state.input_modified, 1);

  activate(lists.profile_levels_table);
  EXPECT_EQ(gui::held_value(w.profile_x_entry[3]), 50.0);
  EXPECT_EQ(t.profile_x[3], 50.0f);
  // Both changes are undone one after the other.
  undo_last_change();
  EXPECT_EQ(gui::held_value(w.profile_x_entry[3]), 99.0);
  undo_last_change();
  EXPECT_EQ(t.profile_level[1][0], 0.0f);
}

TEST_F(ListsHandler, WithElevationsActivatingKeepsTheDepthsAndATypedLevelBecomesADepth) {
  t.z_mode = 2;
  t.ground_elevation = 200.0f;
  // A depth that the shown elevation does not give back exactly.
  for (int32_t p = 1; p <= t.profile_count; ++p) t.profile_level[p][0] = 0.3f;
  ASSERT_NE(convert_z_to_internal(convert_z_to_display(0.3f)), 0.3f);
  refill();
  const TaskModel before = t;
  ASSERT_TRUE(gui::select_cell(lists.profile_levels_table, 2, 4));
  activate(lists.profile_levels_table);
  for (int32_t p = 1; p <= t.profile_count; ++p) {
    EXPECT_EQ(t.profile_level[p][0], 0.3f) << p;
    EXPECT_EQ(t.profile_level[p][2], before.profile_level[p][2]) << p;
    EXPECT_EQ(t.profile_gw_before[p], before.profile_gw_before[p]) << p;
  }
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);

  ASSERT_TRUE(gui::type_cell(lists.profile_levels_table, 2, 3, "198.00"));
  take_events();
  EXPECT_FLOAT_EQ(t.profile_level[2][0], 2.0f);
  activate(lists.profile_levels_table);
  EXPECT_EQ(gui::cell_text(profile_page_widgets.level_table[2], 1, 1), "198.00");
  EXPECT_FLOAT_EQ(t.profile_level[2][0], 2.0f);
}

TEST_F(ListsHandler, EachCellShowsTheHelpAndPictureOfItsValue) {
  struct Case {
    int32_t table;
    int32_t column, row;
    int32_t z_mode;
    const char* help;  // nullptr: nothing new shown
    int32_t picture, group;
    int32_t selected;
    int32_t picture_id;  // 0: none drawn
  };
  const ListsPageWidgets& l = lists_page_widgets;
  const Case cases[] = {
      {l.layer_names_table, 1, 2, 1, "[HELP Bez]", 18, 1, 2, 8},
      {l.layer_values_table, 1, 3, 1, "[HELP Kennw]", 19, 1, 0, 0},
      {l.layer_values_table, 2, 1, 1, "[HELP Kennw]", 19, 2, 0, 0},
      {l.layer_values_table, 3, 1, 1, "[HELP EsMod]", 21, 1, 0, 0},
      {l.layer_values_table, 4, 2, 1, "[HELP EMod]", 39, 2, 0, 0},
      {l.layer_values_table, 5, 2, 1, "[HELP EMod]", 39, 3, 0, 0},
      {l.layer_values_table, 3, 3, 1, nullptr, 0, 0, 0, 0},  // layer given by curves
      {l.layer_values_table, 3, 9, 1, nullptr, 0, 0, 0, 0},  // no layer
      {l.profile_levels_table, 3, 1, 1, "[HELP KooPro]", 25, 1, 3, 2},
      {l.profile_levels_table, 3, 2, 2, "[HELP KooPro]", 25, 2, 3, 2},
      {l.profile_levels_table, 1, 3, 1, "[HELP KotenPro]", 26, 3, 1, 3},
      {l.profile_levels_table, 1, 3, 2, "[HELP KotenPro]", 33, 3, 1, 3},
      {l.profile_levels_table, 4, 4, 1, "[HELP KotenPro]", 26, 2, 4, 3},
      {l.profile_levels_table, 4, 4, 2, "[HELP KotenPro]", 33, 2, 4, 3},
      {l.profile_levels_table, 2, 5, 1, "[HELP KotenPro]", 26, 1, 2, 3},
      {l.profile_levels_table, 2, 5, 2, "[HELP KotenPro]", 33, 1, 2, 3},
      {l.profile_levels_table, 2, 7, 1, "[HELP KotenPro1]", 27, 1, 2, 3},
      {l.profile_levels_table, 2, 7, 2, "[HELP KotenPro1]", 28, 2, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell (" + std::to_string(c.column) + ", " + std::to_string(c.row) + "), z mode " +
                 std::to_string(c.z_mode));
    t.z_mode = c.z_mode;
    t.ground_elevation = 200.0f;
    refill();
    forget_help();
    ASSERT_TRUE(gui::select_cell(c.table, c.column, c.row));
    take_events();
    EXPECT_EQ(shown().help_key, c.help ? c.help : "-");
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(program_state.selected_item, c.selected);
    EXPECT_EQ(shown().picture_id, c.picture_id);
  }
  EXPECT_EQ(program_state.dialog_state, 2);  // set by the layer name row
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST_F(ListsHandler, TheEndOfAShiftOnlyClosesAGroup) {
  ASSERT_TRUE(gui::select_cell(lists.layer_names_table, 1, 2));
  take_events();
  program_state.picture_id = 0;
  begin_undo_group();
  int32_t no_widget = 0;
  int32_t end_of_shift = 9;
  handle_lists_tab(no_widget, end_of_shift);
  EXPECT_EQ(undo_buffer.undo_group_open, 0);
  EXPECT_EQ(program_state.active_widget, 0);
  EXPECT_EQ(program_state.picture_id, 0);
  EXPECT_EQ(layer_names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

// A layer deleted on this page from a task of 20 layers, with and without
// 100 improved areas, whose column rows do not fit into the undo buffer:
// the slot the deletion vacated holds what its page shows, and row 20 of
// the tables shows no layer. The next full reading finds no change, and an
// undo gives the task back or, after the box that the deletion cannot be
// taken back, changes nothing.
TEST_F(ListsHandler, ADeletedLayerLeavesNothingForTheNextReadingOfThePages) {
  for (const bool improvement : {false, true}) {
    SCOPED_TRACE(improvement ? "100 improved areas" : "no improvement");
    task_generator::put_generated_task({.improvement = improvement});
    page_fixture::take_task_as_shown();
    const auto before = std::make_unique<TaskModel>(t);
    ASSERT_TRUE(gui::select_cell(lists.layer_names_table, 1, 3));
    take_events();
    ASSERT_TRUE(gui::click(lists.delete_layer_button));
    take_events();
    ASSERT_EQ(t.layer_count, max_layers - 1);
    ASSERT_EQ(t.layer_name[3], before->layer_name[4]);
    EXPECT_EQ(gui::cell_text(lists.layer_names_table, 1, max_layers), "");
    EXPECT_EQ(gui::cell_text(lists.layer_values_table, 1, max_layers), "");
    page_fixture::expect_reading_then_undo_to_give(*before, !improvement);
  }
}

}  // namespace
