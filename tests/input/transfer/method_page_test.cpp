// Page "Verfahren" read into the method settings.
#include "input/transfer/method_page.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/profile_page_widgets.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

// Compares byte for byte, so even the last bit of a float counts: a depth that goes out as an
// elevation and comes back slightly rounded is a difference. This works only while TaskModel keeps
// its data in place, with no pointers to memory of its own.
bool same_task(const TaskModel& a, const TaskModel& b) { return std::memcmp(&a, &b, sizeof(TaskModel)) == 0; }
// The snapshot is independent of the global task, so a test can put the expected changes into it
// and compare the whole task at once. Any side effect on another field then shows up too.
std::unique_ptr<TaskModel> task_copy() { return std::make_unique<TaskModel>(task_model); }

// The task in the widgets, the method settings as the fill puts them, and
// nothing to undo.
void show_method_settings() {
  int32_t mode = 1;
  fill_input_widgets(mode);
  // What a first full read makes of a task set up by hand (unset flags and
  // kinds become their defaults) is not the subject here.
  read_input_widgets();
  // Cleared last, because the full read above may itself record entries and mark the input as
  // modified. The tests count from zero after this point.
  undo_buffer.undo_count = 0;
  program_state.input_modified = 0;
}

// Every entry of the buffer belongs to one and the same group.
bool one_group() {
  const int32_t n = undo_buffer.undo_count;
  // An empty buffer is not a group, so a test expecting one group also fails when nothing was
  // recorded at all.
  if (n == 0) return false;
  // Entries are counted from 1, so the first one sets the group that the others must match.
  const int32_t group = undo_buffer.undo_entries[1].undo_group;
  for (int32_t i = 1; i <= n; ++i)
    if (undo_buffer.undo_entries[static_cast<std::size_t>(i)].undo_group != group) return false;
  // Entries that agree only in having group 0 do not pass as a group.
  return group != 0;
}

class MethodPage : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the program exists before SetUp puts
  // the task in place and goes away after the test.
  transfer_fixture::Program program;
  const MethodPageWidgets& w = method_page_widgets;
  void SetUp() override {
    transfer_fixture::load_example_task();
    // The level tests calculate with these numbers: against the ground elevation 200, the
    // rectangle's depth 1.5 shows as 198.50 and the circle's depth 3.0 as 197.00.
    TaskModel& t = task_model;
    t.ground_elevation = 200.0f;
    t.rect_level[1] = 1.5f;
    t.circ_area_count = 1;
    t.circ_radius[1] = 5.0f;
    t.circ_level[1] = 3.0f;
  }
  // A number no redisplay writes, in the cells beyond the counts and in
  // those that are to be written.
  static constexpr double marker = 999.0;
  // Call this after show_method_settings, whose fill and full read would otherwise meet the
  // marker. It changes the widgets alone; the task keeps its levels. A cell that still holds 999
  // after the read under test was not written again.
  void mark_level_cells() {
    const LoadAreasPageWidgets& a = load_areas_page_widgets;
    // Profile 5 is beyond the profiles; the rows of a layer slot beyond the
    // layers are read back by the profile pages, so they stay empty.
    for (int32_t r = 1; r <= 5; ++r) GMSETCELLSETTING(profile_page_widgets.level_table[5], 1, r, marker);
    // Row 1 belongs to an area and has to be rewritten, while row 2 lies beyond the areas and has
    // to keep the marker.
    for (int32_t i = 1; i <= 2; ++i) {
      GMSETCELLSETTING(a.rect_area_table, 7, i, marker);
      GMSETCELLSETTING(a.circ_area_table, 4, i, marker);
    }
  }
};

TEST_F(MethodPage, AnUnchangedPageRecordsNothingAndRewritesNothing) {
  struct Settings {
    int32_t method, improvement, z_mode;
    float elevation, stress_ratio;
    const char* text;
  };
  // The second case takes the other choice in all three settings and adds a text with umlauts. Its
  // elevation 123.45 has no exact float, so a value taken back from a rounded display would be
  // noticed as a change.
  for (const Settings& s :
       {Settings{1, 1, 1, 200.0f, 1.2f, ""}, Settings{2, 2, 2, 123.45f, 1.375f, "Rüttelstopfsäulen"}}) {
    SCOPED_TRACE("method " + std::to_string(s.method));
    TaskModel& t = task_model;
    t.method = s.method;
    t.soil_improvement = s.improvement;
    t.z_mode = s.z_mode;
    t.ground_elevation = s.elevation;
    t.limit_stress_ratio = s.stress_ratio;
    t.improvement_text.assign(cp1252(s.text));
    show_method_settings();
    const auto before = task_copy();

    // Tracking starts after the fill, so the list holds just the widgets written by this one read.
    gui::track_changes(true);
    read_general_page();
    const std::vector<int32_t> changed = gui::take_changes();
    gui::track_changes(false);

    EXPECT_EQ(transfer_fixture::undo_entries(), 0);
    EXPECT_EQ(program_state.input_modified, 0);
    // The message is evaluated only when the check fails, that is when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(changed.empty()) << changed.size() << " widgets written, the first " << changed.front();
    EXPECT_TRUE(same_task(task_model, *before)) << task_difference::fields_that_differ(task_model, *before);
  }
}

TEST_F(MethodPage, ElevationsInPlaceOfDepthsChangeEveryLevelShownAndNoneStored) {
  show_method_settings();
  mark_level_cells();
  const auto before = task_copy();
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  const int32_t levels = profile_page_widgets.level_table[1];

  // The choice changes only the combo box. The task and the level cells follow with the read of
  // the page.
  ASSERT_TRUE(gui::choose_entry(w.z_mode_combo, 2));
  read_general_page();

  EXPECT_EQ(gui::cell_text(levels, 1, 1), "200.00");
  EXPECT_EQ(gui::cell_text(levels, 1, 2), "180.00") << "groundwater before";
  EXPECT_EQ(gui::cell_text(levels, 1, 4), "180.00") << "bottom of layer 1";
  EXPECT_EQ(gui::cell_text(levels, 1, 5), "") << "no layer 2";
  // Profile 4 was marked by nothing but still has to show 200 - 0, so the new display reaches the
  // last profile and not just the first.
  EXPECT_EQ(gui::cell_value(profile_page_widgets.level_table[4], 1, 1), 200.0);
  EXPECT_EQ(gui::cell_value(profile_page_widgets.level_table[5], 1, 1), marker) << "no profile 5";
  EXPECT_EQ(gui::cell_text(a.rect_area_table, 7, 1), "198.50");
  EXPECT_EQ(gui::cell_value(a.rect_area_table, 7, 2), marker);
  EXPECT_EQ(gui::cell_text(a.circ_area_table, 4, 1), "197.00");
  EXPECT_EQ(gui::cell_value(a.circ_area_table, 4, 2), marker);

  // Only the convention may differ from the snapshot. Were the elevations read back into the task,
  // the rectangle's 1.5 would have become 198.5 and the comparison would fail.
  auto expected = std::make_unique<TaskModel>(*before);
  expected->z_mode = 2;
  EXPECT_TRUE(same_task(task_model, *expected))
      << "the depths stay as stored: " << task_difference::fields_that_differ(task_model, *expected);
  EXPECT_EQ(transfer_fixture::undo_entries(), 1) << "the choice alone; the cells only show the levels anew";
  EXPECT_TRUE(gui::is_reachable(w.ground_elevation_entry)) << "the reference elevation applies now";
}

TEST_F(MethodPage, ANewReferenceElevationShowsEveryLevelAgainInEitherConvention) {
  struct Case {
    int32_t z_mode;
    float ground, rect_level;  // as shown once the elevation is 150
  };
  // With depths shown, the levels stay 0 and 1.5 whatever the reference is. With elevations they
  // become 150 - 0 = 150 and 150 - 1.5 = 148.5.
  for (const Case& c : {Case{1, 0.0f, 1.5f}, Case{2, 150.0f, 148.5f}}) {
    SCOPED_TRACE("convention " + std::to_string(c.z_mode));
    task_model.z_mode = c.z_mode;
    // Set again for each case, since the pass before leaves 150 in the task and typing 150 would
    // then be no change.
    task_model.ground_elevation = 200.0f;
    show_method_settings();
    mark_level_cells();
    // Hidden with depths shown: only an undo puts a number there then.
    if (!gui::type_value(w.ground_elevation_entry, "150")) GMSETVALUESETTING_REAL(w.ground_elevation_entry, 150.0);
    read_general_page();
    EXPECT_FLOAT_EQ(task_model.ground_elevation, 150.0f);
    // With depths the right numbers are the same before and after, so it is the overwritten marker
    // that proves the cells were written again.
    EXPECT_EQ(gui::cell_value(profile_page_widgets.level_table[2], 1, 1), c.ground);
    EXPECT_FLOAT_EQ(static_cast<float>(gui::cell_value(load_areas_page_widgets.rect_area_table, 7, 1)), c.rect_level);
    EXPECT_EQ(transfer_fixture::undo_entries(), 1);
  }
}

// Two improved rectangles and an improved circle, each with its own column
// count and fill.
void improve_three_areas() {
  TaskModel& t = task_model;
  t.soil_improvement = 2;
  t.rect_area_count = 2;
  t.circ_area_count = 1;
  // Whole parallelograms and a circle, as their tables show them.
  for (std::size_t i = 1; i <= 2; ++i) {
    // The rectangles span x from 0 to 10 and from 60 to 70, and the circle lies around x = 100
    // with radius 3, so no two areas touch. The corner arrays take the corner first and the area
    // second.
    const float x = i == 1 ? 0.0f : 60.0f;
    t.rect_corner_x[1][i] = t.rect_corner_x[4][i] = x;
    t.rect_corner_x[2][i] = t.rect_corner_x[3][i] = x + 10.0f;
    t.rect_corner_y[1][i] = t.rect_corner_y[2][i] = 0.0f;
    t.rect_corner_y[3][i] = t.rect_corner_y[4][i] = 10.0f;
  }
  t.circ_center_x[1] = 100.0f;
  t.circ_radius[1] = 3.0f;
  // The column counts 3, 5 and, for the circle, 7 all differ, so an undo that gave one area the
  // value of another would be caught. The task arrays start at 1 and these at 0, hence the i - 1
  // below.
  const int32_t counts[] = {3, 5};
  const int32_t fills[] = {1, 2};
  for (std::size_t i = 1; i <= 2; ++i) {
    t.rect_improved[i] = 2;
    t.rect_column_count[i] = counts[i - 1];
    t.rect_fill_present[i] = fills[i - 1];
    t.rect_column_kind[i] = 2;
    t.rect_column_bottom[i] = 8.0f;
    t.rect_col_d[i][1] = 0.6f;
  }
  t.circ_improved[1] = 2;
  t.circ_column_count[1] = 7;
  t.circ_fill_present[1] = 1;
  t.circ_fill_top[1] = 0.5f;
}

TEST_F(MethodPage, SwitchingImprovementOffClearsEveryAreaAndOneUndoGivesEachItsOwnBack) {
  improve_three_areas();
  show_method_settings();
  const auto before = task_copy();

  ASSERT_TRUE(gui::choose_entry(w.improvement_combo, 1));
  read_general_page();

  TaskModel& t = task_model;
  auto expected = std::make_unique<TaskModel>(*before);
  expected->soil_improvement = 1;
  // Switching off sets the column counts to 0 and the fills to 2. The second rectangle has fill 2
  // already, so that value is the same before and after.
  expected->rect_column_count[1] = expected->rect_column_count[2] = expected->circ_column_count[1] = 0;
  expected->rect_fill_present[1] = expected->rect_fill_present[2] = expected->circ_fill_present[1] = 2;
  EXPECT_TRUE(same_task(t, *expected)) << "the improved flags and every other value stay";
  EXPECT_TRUE(one_group());
  EXPECT_EQ(undo_buffer.undo_group_open, 0) << "later changes are not taken back with these";
  EXPECT_EQ(program_state.input_modified, 1);

  undo_last_change();

  EXPECT_EQ(gui::find_widget(w.improvement_combo)->chosen, 2);
  EXPECT_EQ(transfer_fixture::undo_entries(), 0);
  // Each area has its own column count and fill again, and nothing else
  // changed; the setting itself comes back with the full read after the
  // undo.
  before->soil_improvement = t.soil_improvement;
  EXPECT_TRUE(same_task(t, *before)) << task_difference::fields_that_differ(t, *before);
}

// Stricter than the test before: the snapshot is compared untouched, so soil_improvement itself
// must be 2 again as well.
TEST_F(MethodPage, UndoingImprovementOffBringsTheWholeTaskBack) {
  improve_three_areas();
  show_method_settings();
  const auto before = task_copy();
  ASSERT_TRUE(gui::choose_entry(w.improvement_combo, 1));
  read_general_page();
  undo_last_change();
  EXPECT_EQ(task_model.soil_improvement, 2);
  EXPECT_TRUE(same_task(task_model, *before)) << task_difference::fields_that_differ(task_model, *before);
  EXPECT_EQ(transfer_fixture::undo_entries(), 0);
}

TEST_F(MethodPage, AnImprovementDialogOnViewShowsItsAreaClearedAndRestored) {
  improve_three_areas();
  show_method_settings();
  int32_t area = 2;
  fill_rect_improvement_dialog(area);
  const RectImprovementDialogWidgets& d = rect_improvement_dialog_widgets;
  GMDRAWWINDOW(d.improvement_dialog);
  // A table event elsewhere changed the selection meanwhile.
  program_state.selected_item = 1;
  ASSERT_EQ(gui::held_value(d.column_count_entry), 5.0);

  ASSERT_TRUE(gui::choose_entry(w.improvement_combo, 1));
  read_general_page();
  EXPECT_EQ(gui::held_value(d.column_count_entry), 0.0);
  EXPECT_EQ(gui::find_widget(d.fill_toggle)->toggle_state, 0);

  undo_last_change();
  EXPECT_EQ(task_model.rect_column_count[2], 5) << "not taken back from the dialog by the full read";
  EXPECT_EQ(gui::held_value(d.column_count_entry), 5.0);
}

TEST_F(MethodPage, SwitchingImprovementOnKeepsTheAreasAndShowsTheDescription) {
  improve_three_areas();
  // The areas keep their column data although improvement is off, which is the state whose values
  // must survive switching it on.
  task_model.soil_improvement = 1;
  show_method_settings();
  ASSERT_FALSE(gui::is_reachable(w.improvement_text_entry));
  const auto before = task_copy();

  ASSERT_TRUE(gui::choose_entry(w.improvement_combo, 2));
  read_general_page();

  before->soil_improvement = 2;
  EXPECT_TRUE(same_task(task_model, *before)) << task_difference::fields_that_differ(task_model, *before);
  EXPECT_EQ(transfer_fixture::undo_entries(), 1);
  EXPECT_TRUE(gui::is_reachable(w.improvement_text_entry));
}

TEST_F(MethodPage, SettlementEquationsTakeEveryLayerToElasticModuliInTheSameGroup) {
  show_method_settings();
  ASSERT_TRUE(gui::choose_entry(w.method_combo, 2));
  read_general_page();
  EXPECT_EQ(task_model.method, 2);
  // Kind 3 is the elastic modulus. The method is one entry and each changed kind adds to it, hence
  // more than one entry below.
  EXPECT_EQ(task_model.layer_stiffness_kind[1], 3);
  EXPECT_GT(transfer_fixture::undo_entries(), 1);
  EXPECT_TRUE(one_group()) << "one undo takes the method and the kinds back together";
}

TEST_F(MethodPage, NumbersTheSettingsCannotHoldAreRefusedWithOneBox) {
  show_method_settings();
  const auto before = task_copy();
  // The entries hold doubles, but the task stores floats, whose largest value is about 3.4e38.
  // Both 1.0e39 and -1.0e40 lie outside that range, one on each side.
  GMSETVALUESETTING_REAL(w.stress_ratio_entry, 1.0e39);
  GMSETVALUESETTING_REAL(w.strip_width_entry, -1.0e40);
  read_general_page();
  EXPECT_TRUE(same_task(task_model, *before)) << task_difference::fields_that_differ(task_model, *before);
  // A refused entry shows the stored number again, which is the float widened to double; the
  // comparison is therefore exact.
  EXPECT_EQ(gui::held_value(w.stress_ratio_entry), static_cast<double>(before->limit_stress_ratio));
  EXPECT_EQ(gui::held_value(w.strip_width_entry), static_cast<double>(before->strip_width));
  ASSERT_EQ(program.responder.boxes().size(), 1u);
  EXPECT_EQ(program.responder.boxes()[0].title, "Eingabefehler");
  EXPECT_EQ(transfer_fixture::undo_entries(), 0);
}

}  // namespace
