// The layer pages and the profile pages: their help and pictures, the
// curves of layers given by a modulus, the point and layer buttons, and the
// level copy and deletion of profiles.
#include "input/pages/layer_profile_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "numerics/ground_model.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/open_task_fixture.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/input/transfer/task_generator.h"
#include "tests/support/test_env.h"

namespace {

namespace gui = kit::gui;
using page_fixture::shown;
using page_fixture::take_events;
using std::int32_t;

// The example task: one layer "Sand" given by Es 10000, four profiles.
struct LayerProfileHandler : page_fixture::OpenTask {
  const LayerPageWidgets& layers = layer_page_widgets;
  const ProfilePageWidgets& profiles = profile_page_widgets;

  void choose_kind(int32_t layer, int32_t kind) {
    ASSERT_TRUE(gui::choose_entry(layers.stiffness_kind_combo[layer], kind));
    take_events();
  }
};

TEST_F(LayerProfileHandler, LayersGivenByAModulusGetTheStraightLineItStandsFor) {
  struct Case {
    int32_t kind;
    const char* modulus;  // both branches
    const char* poisson;  // nullptr: not typed
    float sigma;          // of the second point of both branches
  };
  const Case cases[] = {
      {1, "12000", nullptr, 12000.0f},
      {3, "10000", "0.3", 13461.54f},  // 10000 * 0.7 / 0.52
      {3, "10000", "0.5", 13461.54f},  // no constrained modulus: the branch stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + (c.poisson ? c.poisson : ""));
    choose_kind(1, c.kind);
    if (c.poisson) type(layers.poisson_entry[1], c.poisson);
    type(layers.modulus_load_entry[1], c.modulus);
    type(layers.modulus_unload_entry[1], c.modulus);
    for (const auto* points : {&t.layer_load_curve_points, &t.layer_unload_curve_points})
      EXPECT_EQ((*points)[1], 2);
    EXPECT_EQ(t.layer_load_sigma[1][1], 0.0f);
    EXPECT_EQ(t.layer_unload_strain[1][1], 0.0f);
    EXPECT_NEAR(t.layer_load_sigma[1][2], c.sigma, 0.01f);
    EXPECT_NEAR(t.layer_unload_sigma[1][2], c.sigma, 0.01f);
    EXPECT_EQ(t.layer_load_strain[1][2], 100.0f);
    EXPECT_EQ(t.layer_unload_strain[1][2], 100.0f);
  }
  // A layer given by curves keeps the points of its tables.
  choose_kind(1, 2);
  ASSERT_TRUE(gui::type_cell(layers.load_curve_table[1], 1, 2, "5000"));
  take_events();
  EXPECT_EQ(t.layer_load_sigma[1][2], 5000.0f);
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Every slot given by a modulus gets its straight line at every event, also
// a slot beyond the layers: a slot that holds no unit weight is no layer
// yet, but brings its curves along when it becomes one. Its tables show the
// line, so that later events change and record nothing.
TEST_F(LayerProfileHandler, ASlotBeyondTheLayersGetsTheStraightLineOfItsModulusToo) {
  ASSERT_EQ(t.layer_count, 1);
  choose_kind(2, 3);
  type(layers.poisson_entry[2], "0.3");
  type(layers.modulus_load_entry[2], "10000");
  type(layers.modulus_unload_entry[2], "10000");
  ASSERT_EQ(t.layer_count, 1);
  for (const auto* points : {&t.layer_load_curve_points, &t.layer_unload_curve_points}) EXPECT_EQ((*points)[2], 2);
  EXPECT_NEAR(t.layer_load_sigma[2][2], 13461.54f, 0.01f);
  EXPECT_NEAR(t.layer_unload_sigma[2][2], 13461.54f, 0.01f);
  EXPECT_EQ(t.layer_load_strain[2][2], 100.0f);
  EXPECT_NEAR(gui::cell_value(layers.load_curve_table[2], 1, 2), 13461.54, 0.01);
  EXPECT_EQ(gui::cell_value(layers.unload_curve_table[2], 2, 2), 100.0);
  // An empty slot of kind 1: its modulus 0 gives no line, and the slot
  // holds no point, as its empty tables read.
  EXPECT_EQ(t.layer_load_curve_points[7], 0);
  EXPECT_EQ(t.layer_unload_strain[7][2], 0.0f);

  const int32_t entries = undo_buffer.undo_count;
  ASSERT_TRUE(gui::focus(layers.layer_name_entry[1]));
  take_events();
  EXPECT_EQ(undo_buffer.undo_count, entries);
  EXPECT_NEAR(t.layer_load_sigma[2][2], 13461.54f, 0.01f);
}

// A layer whose modulus is not given yet (0) has no line: the branch
// holds no point, in the data as its table reads back, also after a save,
// which derives the lines again. A reading then finds no change.
TEST_F(LayerProfileHandler, ALayerWithoutAModulusHoldsNoCurveAlsoAfterASave) {
  page_fixture::take_task_as_shown();
  type(layers.modulus_load_entry[1], "0");
  EXPECT_EQ(t.layer_load_curve_points[1], 0);
  EXPECT_EQ(t.layer_unload_curve_points[1], 2);
  task_paths.task_path.assign((test_env::fresh_folder("layer_without_modulus") / "ohne_modul.qvd").string());
  write_task_file();
  EXPECT_EQ(t.layer_load_curve_points[1], 0);
  const auto saved = std::make_unique<TaskModel>(t);
  const int32_t entries = undo_buffer.undo_count;
  collect_input_texts();
  EXPECT_EQ(undo_buffer.undo_count, entries);
  EXPECT_EQ(task_difference::fields_that_differ(*saved, t), "");
}

// An undo of the modulus gives the curve back with it; later events record
// nothing.
TEST_F(LayerProfileHandler, AModulusAndItsCurveAreOneChange) {
  type(layers.modulus_load_entry[1], "12000");
  const int32_t entries = undo_buffer.undo_count;
  ASSERT_GT(entries, 0);
  ASSERT_TRUE(gui::focus(layers.layer_name_entry[1]));
  take_events();
  ASSERT_TRUE(gui::focus(layers.unit_weight_entry[1]));
  take_events();
  EXPECT_EQ(undo_buffer.undo_count, entries);
  EXPECT_EQ(t.layer_load_sigma[1][2], 12000.0f);
  undo_last_change();
  EXPECT_EQ(t.layer_modulus_load[1], 10000.0f);
  EXPECT_EQ(t.layer_load_sigma[1][2], 10000.0f);
  EXPECT_EQ(gui::cell_value(layers.load_curve_table[1], 1, 2), 10000.0);
}

// A task from elsewhere may hold an elastic layer's curves as (E, 100).
// The straight line of its constrained modulus is what a save writes
// anyway: an event that changes no modulus, a refused layer insertion
// among them, shows it and records nothing.
TEST_F(LayerProfileHandler, TheStraightLineOfUnchangedModuliIsNoChangeOfTheInput) {
  t.layer_count = max_layers;
  for (int32_t k = 1; k <= max_layers; ++k) {
    t.layer_name[k].assign("Ton " + std::to_string(k));
    t.layer_unit_weight[k] = 19.0f;
    t.layer_stiffness_kind[k] = 3;
    t.layer_modulus_load[k] = t.layer_modulus_unload[k] = 10000.0f;
    t.layer_poisson[k] = 0.3f;
    t.layer_load_curve_points[k] = t.layer_unload_curve_points[k] = 2;
    t.layer_load_sigma[k][2] = t.layer_unload_sigma[k][2] = 10000.0f;
    t.layer_load_strain[k][2] = t.layer_unload_strain[k][2] = 100.0f;
  }
  refill();
  struct Case {
    const char* what;
    int32_t widget;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"a refused insertion", layers.insert_layer_button[1], 1},
      {"a focus on a name", layers.layer_name_entry[4], 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t boxes = responder.boxes().size();
    ASSERT_TRUE(c.widget == layers.insert_layer_button[1] ? gui::click(c.widget) : gui::focus(c.widget));
    take_events();
    EXPECT_EQ(responder.boxes().size() - boxes, c.boxes);
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(program_state.input_modified, 0);
    EXPECT_EQ(t.layer_count, max_layers);
    for (const int32_t k : {1, 20}) {
      EXPECT_NEAR(t.layer_load_sigma[k][2], 13461.54f, 0.01f) << k;
      EXPECT_NEAR(gui::cell_value(layers.unload_curve_table[k], 1, 2), 13461.54, 0.01) << k;
    }
  }
  // A changed modulus takes its curve along into the undo.
  type(layers.modulus_load_entry[2], "20000");
  EXPECT_NEAR(t.layer_load_sigma[2][2], 26923.08f, 0.01f);
  EXPECT_EQ(program_state.input_modified, 1);
  undo_last_change();
  EXPECT_EQ(t.layer_modulus_load[2], 10000.0f);
  EXPECT_NEAR(gui::cell_value(layers.load_curve_table[2], 1, 2), 13461.54, 0.01);
}

TEST_F(LayerProfileHandler, EachLayerFieldShowsItsHelpAndPicture) {
  struct Case {
    const char* what;
    int32_t kind;
    LayerPageWidgets::Pages LayerPageWidgets::*field;
    const char* help;  // nullptr: nothing shown
    int32_t picture, group;
    int32_t picture_id;  // 0: none drawn
  };
  using L = LayerPageWidgets;
  const Case cases[] = {
      {"name", 1, &L::layer_name_entry, "[HELP Bez]", 18, 1, 0},
      {"unit weight", 1, &L::unit_weight_entry, "[HELP Kennw]", 19, 1, 0},
      {"buoyant", 1, &L::buoyant_weight_entry, "[HELP Kennw]", 19, 2, 0},
      {"Es loading", 1, &L::modulus_load_entry, "[HELP EsMod]", 21, 1, 0},
      {"Es unloading", 1, &L::modulus_unload_entry, "[HELP EsMod]", 21, 2, 0},
      {"E loading", 3, &L::modulus_load_entry, "[HELP EMod]", 39, 1, 0},
      {"E unloading", 3, &L::modulus_unload_entry, "[HELP EMod]", 39, 2, 0},
      {"Poisson", 3, &L::poisson_entry, "[HELP EMod]", 39, 3, 0},
      {"kind by modulus", 1, &L::stiffness_kind_combo, "[HELP JNKom]", 20, 1, 8},
      {"kind by curves", 2, &L::stiffness_kind_combo, "[HELP JNKom]", 20, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    choose_kind(1, c.kind);
    forget_help();
    program_state.current_layer_page = 0;
    ASSERT_TRUE(gui::focus((layers.*c.field)[1]));
    take_events();
    EXPECT_EQ(shown().help_key, c.help);
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(shown().picture_id, c.picture_id);
    EXPECT_EQ(program_state.selected_item, c.picture_id == 1 ? 1 : 0);
    EXPECT_EQ(program_state.current_layer_page, layers.layer_page_panel[1]);
  }
  // The modulus of a layer given by curves explains nothing.
  t.layer_stiffness_kind[1] = 2;
  forget_help();
  int32_t entry = layers.modulus_load_entry[1];
  int32_t select = 0;
  handle_layer_pages(entry, select);
  EXPECT_EQ(shown().help_key, "-");
  EXPECT_EQ(shown().library_picture, 0);
}

TEST_F(LayerProfileHandler, ACurvePointInsertedBeforeTheCurrentRowIsOneUndoableChange) {
  choose_kind(1, 2);
  undo_buffer.undo_count = 0;
  ASSERT_TRUE(gui::select_cell(layers.load_curve_table[1], 2, 2));
  take_events();
  EXPECT_EQ(shown().help_key, "[HELP Kompr1]");
  EXPECT_EQ(shown().library_group, 2);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  ASSERT_TRUE(gui::click(layers.load_curve_insert_button[1]));
  take_events();
  EXPECT_EQ(t.layer_load_curve_points[1], 3);
  EXPECT_EQ(t.layer_load_sigma[1][3], 10000.0f);
  EXPECT_EQ(shown().picture_id, 1);
  EXPECT_EQ(program_state.selected_item, 1);
  undo_last_change();
  EXPECT_EQ(t.layer_load_curve_points[1], 2);
  EXPECT_EQ(t.layer_load_sigma[1][3], 0.0f);
}

// Three layers whose values have finer digits than their entries show, the
// first given by a curve whose points have finer digits than its cells
// show: a curve point or a layer inserted or deleted, then undone, leaves
// every value as it was.
TEST_F(LayerProfileHandler, AnUndoneRowCommandOfALayerPageGivesBackTheDigitsTheWidgetsDoNotShow) {
  struct Case {
    std::string name;
    int32_t button;
    int32_t* count;
    int32_t count_after;
  };
  const std::vector<Case> cases = {
      {"curve point inserted", layers.load_curve_insert_button[1], &t.layer_load_curve_points[1], 5},
      {"curve point deleted", layers.load_curve_delete_button[1], &t.layer_load_curve_points[1], 3},
      {"layer inserted", layers.insert_layer_button[2], &t.layer_count, 4},
      {"layer deleted", layers.delete_layer_button[2], &t.layer_count, 2},
  };
  const auto example = std::make_unique<TaskModel>(t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t = *example;
    task_generator::put_layers(3);
    task_generator::put_profiles(t.profile_count, 3);
    t.layer_stiffness_kind[1] = 2;
    t.layer_load_curve_points[1] = 4;
    for (int32_t j = 1; j <= 4; ++j) {
      t.layer_load_sigma[1][j] = 50.0625f * static_cast<float>(j - 1);
      t.layer_load_strain[1][j] = 0.5625f * static_cast<float>(j - 1) + 0.0009765625f;
    }
    refill();
    // The task as a reading of its widgets leaves it, every digit kept.
    undo_buffer.undo_suppressed = 1;
    collect_input_texts();
    undo_buffer.undo_suppressed = 0;
    // The row acted on; the event gives the layers given by moduli their
    // straight lines.
    ASSERT_TRUE(gui::select_cell(layers.load_curve_table[1], 1, 2));
    take_events();
    const auto before = std::make_unique<TaskModel>(t);
    ASSERT_TRUE(gui::click(c.button));
    take_events();
    ASSERT_EQ(*c.count, c.count_after);
    ASSERT_TRUE(gui::click(main_menu_widgets.undo_entry));
    take_events();
    EXPECT_EQ(task_difference::fields_that_differ(*before, t), "");
  }
}

TEST_F(LayerProfileHandler, TheLayerButtonsOfAPageInsertBeforeAndDeleteItsLayer) {
  ASSERT_TRUE(gui::click(layers.insert_layer_button[1]));
  take_events();
  EXPECT_EQ(t.layer_count, 2);
  EXPECT_EQ(t.layer_name[2].trimmed(), "Sand");
  // The copy's bottom lies 1 mm below the bottom it copies, where a file's
  // reader puts bottoms that meet; the profile's page shows it.
  EXPECT_EQ(t.profile_level[1][1], 20.0f);
  EXPECT_EQ(t.profile_level[1][2], 20.0f + 0.001f);
  EXPECT_NEAR(gui::cell_value(profile_page_widgets.level_table[1], 1, 5), convert_z_to_display(20.0f + 0.001f), 1e-4);
  ASSERT_TRUE(gui::type_text(layers.layer_name_entry[1], "Kies"));
  take_events();
  ASSERT_TRUE(gui::click(layers.delete_layer_button[2]));
  take_events();
  EXPECT_EQ(t.layer_count, 1);
  EXPECT_EQ(t.layer_name[1].trimmed(), "Kies");
  EXPECT_EQ(gui::cell_text(lists_page_widgets.layer_names_table, 1, 1), "Kies");
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Layer 1 "Sand" of two points and layer 2 of a ten-point curve. A layer
// inserted or deleted at layer 1 and undone leaves the task as it was, also
// where no page reads it back: the curve rows after a curve's end, the
// levels of the slot after the layers in every profile. A layer inserted
// next shows nothing of what the undone command moved.
TEST_F(LayerProfileHandler, AnUndoneInsertionOrDeletionLeavesNoMovedRowInAnySlot) {
  const auto example = std::make_unique<TaskModel>(t);
  for (const bool insert : {true, false}) {
    SCOPED_TRACE(insert ? "insert" : "delete");
    t = *example;
    t.layer_count = 2;
    t.layer_name[2].assign("Ton");
    t.layer_unit_weight[2] = 19.0f;
    t.layer_stiffness_kind[2] = 2;
    t.layer_load_curve_points[2] = max_curve_points;
    for (int32_t n = 1; n <= max_curve_points; ++n) {
      t.layer_load_sigma[2][n] = 50.0f * static_cast<float>(n - 1);
      t.layer_load_strain[2][n] = 0.5f * static_cast<float>(n - 1);
    }
    for (int32_t p = 1; p <= t.profile_count; ++p) t.profile_level[p][2] = t.profile_level[p][1] + 5.0f;
    refill();
    // As the pages give it: the reading derives what they do not hold.
    undo_buffer.undo_suppressed = 1;
    read_input_widgets();
    undo_buffer.undo_suppressed = 0;
    // Every event of the layer pages gives the free slots the curves of
    // their moduli.
    ASSERT_TRUE(gui::focus(layers.layer_name_entry[1]));
    take_events();
    const auto before = std::make_unique<TaskModel>(t);
    ASSERT_TRUE(gui::click(insert ? layers.insert_layer_button[1] : layers.delete_layer_button[1]));
    take_events();
    ASSERT_EQ(t.layer_count, insert ? 3 : 1);
    ASSERT_TRUE(gui::click(undo_buffer.undo_button));
    ASSERT_TRUE(gui::focus(layers.layer_name_entry[1]));
    take_events();
    EXPECT_EQ(task_difference::fields_that_differ(*before, t), "");

    ASSERT_TRUE(gui::click(layers.insert_layer_button[1]));
    take_events();
    EXPECT_EQ(t.layer_load_sigma[2][4], 0.0f);
    EXPECT_EQ(t.profile_level[1][4], 0.0f);
  }
}

// 20 layers and 100 improved areas: the column rows that the deletion of
// layer 3 moves do not fit into the undo buffer. The deletion then cannot
// be taken back, and an undo and a save leave the task as the deletion made
// it.
TEST_F(LayerProfileHandler, ALayerDeletionTooLargeForTheUndoBufferIsNotUndoable) {
  task_generator::put_generated_task({.improvement = true});
  refill();
  const TaskName fourth = t.layer_name[4];
  ASSERT_TRUE(gui::click(layers.delete_layer_button[3]));
  take_events();
  ASSERT_EQ(t.layer_name[3], fourth);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Undo-Buffer: Der Undo-Buffer ist voll und wird zurück gesetzt; "
                                                  "dieser Befehl kann nicht rückgängig gemacht werden."});
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_FALSE(gui::is_reachable(toolbar_widgets.undo_button));
  const auto deleted = std::make_unique<TaskModel>(t);
  ASSERT_TRUE(gui::click(main_menu_widgets.undo_entry));
  take_events();
  EXPECT_EQ(task_difference::fields_that_differ(*deleted, t), "");

  // A save writes the task as the deletion left it.
  const std::filesystem::path folder = test_env::fresh_folder("layer_deletion_undo");
  const auto saved = [&folder](const char* name) {
    task_paths.task_path.assign((folder / name).string());
    write_task_file();
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string after_undo = saved("nach_undo.qvd");
  t = *deleted;
  EXPECT_EQ(saved("geloescht.qvd"), after_undo);
}

TEST_F(LayerProfileHandler, EachProfileFieldShowsItsHelpAndPicture) {
  struct Case {
    int32_t p;
    int32_t widget;
    int32_t row;  // of the level table
    int32_t z_mode;
    const char* help;
    int32_t picture, group;
    int32_t picture_id;
  };
  const ProfilePageWidgets& w = profile_page_widgets;
  const Case cases[] = {
      {2, w.profile_name_entry[2], 0, 1, "[HELP BezPro]", 24, 1, 0},
      {3, w.profile_x_entry[3], 0, 1, "[HELP KooPro]", 25, 1, 2},
      {3, w.profile_y_entry[3], 0, 1, "[HELP KooPro]", 25, 2, 2},
      {2, w.level_table[2], 1, 2, "[HELP KotenPro]", 33, 3, 3},
      {2, w.level_table[2], 3, 1, "[HELP KotenPro]", 26, 1, 3},
      {4, w.level_table[4], 4, 1, "[HELP KotenPro1]", 27, 1, 3},
      {4, w.level_table[4], 4, 2, "[HELP KotenPro1]", 28, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p) + " row " + std::to_string(c.row));
    t.z_mode = c.z_mode;
    t.ground_elevation = 200.0f;
    refill();
    forget_help();
    if (c.row > 0)
      ASSERT_TRUE(gui::select_cell(c.widget, 1, c.row));
    else
      ASSERT_TRUE(gui::focus(c.widget));
    take_events();
    EXPECT_EQ(shown().help_key, c.help);
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(shown().picture_id, c.picture_id);
    EXPECT_EQ(program_state.selected_item, c.picture_id == 0 ? 0 : c.p);
    EXPECT_EQ(program_state.current_profile_page, w.profile_page_panel[c.p]);
  }
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST_F(LayerProfileHandler, CopyingLevelsWithElevationsStoresTheDepthsOfTheProfileBefore) {
  t.z_mode = 2;
  t.ground_elevation = 200.0f;
  const float levels[] = {0.3f, 5.1f, 5.2f, 17.7f};  // ground, groundwater before and after, layer 1
  t.profile_level[3][0] = levels[0];
  t.profile_gw_before[3] = levels[1];
  t.profile_gw_after[3] = levels[2];
  t.profile_level[3][1] = levels[3];
  refill();
  const TaskModel before = t;
  ASSERT_TRUE(gui::click(profiles.copy_previous_levels_button[4]));
  take_events();
  EXPECT_EQ(t.profile_level[4][0], levels[0]);
  EXPECT_EQ(t.profile_gw_before[4], levels[1]);
  EXPECT_EQ(t.profile_gw_after[4], levels[2]);
  EXPECT_EQ(t.profile_level[4][1], levels[3]);
  EXPECT_EQ(t.profile_x[4], before.profile_x[4]);
  const int32_t overview = lists_page_widgets.profile_levels_table;
  for (int32_t row = 1; row <= 4; ++row) {
    EXPECT_EQ(gui::cell_text(profiles.level_table[4], 1, row), gui::cell_text(profiles.level_table[3], 1, row));
    EXPECT_EQ(gui::cell_value(overview, 4, row + 2), gui::cell_value(overview, 3, row + 2));
  }
  EXPECT_EQ(shown().help_key, "[HELP Kennw]");
  EXPECT_EQ(shown().library_picture, 17);
  undo_last_change();
  EXPECT_EQ(t.profile_level[4][0], before.profile_level[4][0]);
  EXPECT_EQ(t.profile_gw_before[4], before.profile_gw_before[4]);
  EXPECT_EQ(gui::cell_value(overview, 4, 4), gui::cell_value(overview, 2, 4));
}

// With elevations, a level typed on a profile page shows in the overview of
// page "Listen" also when the number typed is the old depth of its row, and
// a later edit of that profile's column there keeps it; the toolbar's undo
// takes both edits back with the overview. A level typed as it was shown
// records nothing.
TEST_F(LayerProfileHandler, ALevelTypedOnAProfilePageIsTheOneTheOverviewShowsAndKeeps) {
  struct Case {
    const char* name;
    int32_t row;  // of the level table
    const char* typed;
    int32_t entries;  // undo entries of the typing
  };
  const Case cases[] = {
      {"ground, the old depth", 1, "3", 2},
      {"groundwater before, the old depth", 2, "5", 2},
      {"groundwater after, the old depth", 3, "6", 2},
      {"layer 1, the old depth", 4, "50", 2},
      {"layer 1, another level", 4, "120", 2},
      {"layer 1, as shown", 4, "150", 0},
  };
  const int32_t overview = lists_page_widgets.profile_levels_table;
  const int32_t level_table = profiles.level_table[1];
  const auto depth = [this](int32_t row) -> float& {
    switch (row) {
      case 1: return t.profile_level[1][0];
      case 2: return t.profile_gw_before[1];
      case 3: return t.profile_gw_after[1];
      default: return t.profile_level[1][row - 3];
    }
  };
  const auto undo = [] {
    ASSERT_TRUE(gui::click(toolbar_widgets.undo_button));
    take_events();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.z_mode = 2;
    t.ground_elevation = 200.0f;
    t.profile_level[1][0] = 3.0f;
    t.profile_gw_before[1] = 5.0f;
    t.profile_gw_after[1] = 6.0f;
    t.profile_level[1][1] = 50.0f;
    refill();
    const float old_depth = depth(c.row);
    const float typed = std::stof(c.typed);
    const float old_shown = 200.0f - old_depth;

    ASSERT_TRUE(gui::type_cell(level_table, 1, c.row, c.typed));
    take_events();
    EXPECT_EQ(depth(c.row), 200.0f - typed);
    EXPECT_EQ(gui::cell_value(overview, 1, c.row + 2), typed) << "the overview shows the level typed";
    EXPECT_EQ(undo_buffer.undo_count, c.entries);
    EXPECT_EQ(program_state.input_modified, c.entries > 0 ? 1 : 0);

    ASSERT_TRUE(gui::type_cell(overview, 1, 1, "7"));
    take_events();
    EXPECT_EQ(t.profile_x[1], 7.0f);
    EXPECT_EQ(depth(c.row), 200.0f - typed) << "the edit on Listen keeps the level typed";
    EXPECT_EQ(gui::cell_value(level_table, 1, c.row), typed);
    EXPECT_EQ(gui::cell_value(overview, 1, c.row + 2), typed);

    undo();
    if (c.entries > 0) undo();
    EXPECT_EQ(t.profile_x[1], 0.0f);
    EXPECT_EQ(depth(c.row), old_depth);
    EXPECT_EQ(gui::cell_value(level_table, 1, c.row), old_shown);
    EXPECT_EQ(gui::cell_value(overview, 1, c.row + 2), old_shown);
  }
}

TEST_F(LayerProfileHandler, DeletingProfile2Of5SelectsTheProfileNowSecond) {
  t.profile_count = 5;
  t.profile_name[5].assign("B5");
  t.profile_x[5] = 25.0f;
  t.profile_y[5] = 80.0f;
  t.profile_level[5][1] = 20.0f;
  t.profile_gw_before[5] = t.profile_gw_after[5] = 20.0f;
  refill();
  ASSERT_TRUE(gui::click(profiles.delete_profile_button[2]));
  take_events();
  EXPECT_EQ(t.profile_count, 4);
  EXPECT_EQ(t.profile_name[2].trimmed(), "B3");
  EXPECT_EQ(t.profile_x[4], 25.0f);
  EXPECT_EQ(shown().picture_id, 2);
  EXPECT_EQ(program_state.selected_item, 2);
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
  undo_last_change();
  EXPECT_EQ(t.profile_count, 5);
  EXPECT_EQ(t.profile_name[2].trimmed(), "B2");
}

}  // namespace

// A deletion in a task of 20 layers whose last layer is given by its
// compression curve: the last page has no page after it to take over, and
// its curve must not keep it in use.
TEST_F(LayerProfileHandler, ADeletionInATaskOfTwentyLayersLeavesNineteen) {
  task_generator::put_generated_task({});
  refill();
  ASSERT_EQ(t.layer_count, max_layers);
  ASSERT_EQ(t.layer_stiffness_kind[max_layers], 2);
  const auto before = std::make_unique<TaskModel>(t);
  ASSERT_TRUE(gui::click(layers.delete_layer_button[3]));
  take_events();
  collect_input_texts();
  EXPECT_EQ(t.layer_count, max_layers - 1);
  EXPECT_EQ(t.layer_name[max_layers - 1], before->layer_name[max_layers]);
  EXPECT_EQ(t.layer_load_curve_points[max_layers], 0);
  // The undo gives the last layer its curve back (values as their cells
  // show them).
  ASSERT_TRUE(gui::click(undo_buffer.undo_button));
  take_events();
  EXPECT_EQ(t.layer_count, max_layers);
  for (int32_t k = 1; k <= max_layers; ++k) {
    EXPECT_EQ(t.layer_name[k], before->layer_name[k]) << k;
    EXPECT_EQ(t.layer_load_curve_points[k], before->layer_load_curve_points[k]) << k;
    EXPECT_EQ(t.layer_unload_curve_points[k], before->layer_unload_curve_points[k]) << k;
  }
}

// A profile deleted from 50, on its page and on page "Listen": the mesh
// made anew has fewer triangles, and the rows after them hold none in the
// task either. The next full reading finds no change, and an undo gives the
// task back.
TEST_F(LayerProfileHandler, ADeletedProfileLeavesNothingForTheNextReadingOfTheMesh) {
  for (const bool on_lists : {false, true}) {
    SCOPED_TRACE(on_lists ? "Listen" : "profile page");
    task_generator::put_generated_task({});
    page_fixture::take_task_as_shown();
    const auto before = std::make_unique<TaskModel>(t);
    if (on_lists) {
      ASSERT_TRUE(gui::select_cell(lists_page_widgets.profile_levels_table, 3, 1));
      take_events();
    }
    ASSERT_TRUE(gui::click(on_lists ? lists_page_widgets.delete_profile_button : profiles.delete_profile_button[3]));
    take_events();
    ASSERT_EQ(t.profile_count, max_profiles - 1);
    ASSERT_LT(t.triangle_count, before->triangle_count);
    page_fixture::expect_reading_then_undo_to_give(*before, true);
  }
}
