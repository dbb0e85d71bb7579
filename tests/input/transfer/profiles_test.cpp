// The profile pages into the task, their levels mirrored into the overview
// of page "Listen", and the deletion of a profile with its new mesh.
#include "input/transfer/profiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/profile_page_widgets.h"
#include "numerics/ground_model.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/ground_pages_fixture.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using namespace ground_pages;
using std::int32_t;

const ProfilePageWidgets& pages() { return profile_page_widgets; }
// One column for each profile. Row 1 holds the x position, and a level sits two rows lower than on
// the profile page: the bottom of the first layer, row 4 there, is row 6 here.
int32_t overview() { return lists_page_widgets.profile_levels_table; }

void read_all_profiles() {
  int32_t with_levels = 1;
  read_profiles(with_levels);
}

// One layer, its bottom in row 4 of the level tables.
void new_task_with_one_layer() {
  new_task();
  type_layer(1, {"Sand", "18"});
}

// Only slot 3 is filled, so a profile found there gives a count of 3, with the empty slots 1 and 2
// included. The limit for a bottom lies between 0.004 and 0.006 m. With elevations it is the
// number shown that decides: 0 means no profile, although it would be a depth of 200.
TEST(ProfileReading, TheCountIsTheHighestSlotThatHoldsAProfile) {
  struct Case {
    const char* what;
    bool elevations;
    ProfileInput profile;
    int32_t count;
  };
  const Case cases[] = {
      {"a bottom at 0.004 m is none", false, {"P3", "", "", {"", "", "", "0.004"}}, 0},
      {"a bottom at 0.006 m is one", false, {"P3", "", "", {"", "", "", "0.006"}}, 3},
      {"a bottom shown at 195 is one", true, {"P3", "", "", {"", "", "", "195"}}, 3},
      {"a bottom shown at 0 is none", true, {"P3", "", "", {"200", "", "", "0"}}, 0},
      {"a position alone", true, {"P3", "0", "7.5"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transfer_fixture::Program program;
    new_task_with_one_layer();
    // Has to come before the profile is typed, so that its levels are taken as elevations: 195
    // then stands for a depth of 200 - 195 = 5.
    if (c.elevations) use_elevations(200.0f);
    type_profile(3, c.profile);
    EXPECT_EQ(task_model.profile_count, c.count);
  }
}

TEST(ProfileReading, BlankNamesWithinTheCountGetTheirNumberAndPositionsGoIntoTheOverview) {
  transfer_fixture::Program program;
  new_task_with_one_layer();
  forget_changes();
  // Slots 3 and 12 stay without a name to cover both widths of the default: the number is set two
  // places wide, " 3" and "12".
  for (int32_t p = 1; p <= 12; ++p) {
    // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
    EXPECT_TRUE(gui::type_text(pages().profile_name_entry[p],
                               p == 3 || p == 12 ? "" : std::string("B").append(std::to_string(p))));
    EXPECT_TRUE(gui::type_value(pages().profile_x_entry[p], std::to_string(10 * p)));
  }
  read_all_profiles();
  const TaskModel& t = task_model;
  EXPECT_EQ(t.profile_count, 12);
  EXPECT_EQ(t.profile_name[3].str(), " 3");
  EXPECT_EQ(t.profile_name[12].str(), "12");
  EXPECT_EQ(gui::shown_text(pages().profile_name_entry[12]), "12");
  EXPECT_EQ(title(pages().profile_page_panel[3]), " 3");
  EXPECT_EQ(title(pages().profile_page_panel[4]), "B4");
  EXPECT_EQ(gui::cell_value(overview(), 5, 1), 50.0);
  // The read is one group; the default names are the program's and follow
  // it, each an entry of its own.
  const int32_t n = undo_buffer.undo_count;
  ASSERT_GE(n, 3);
  // The defaults are recorded in slot order, so the name of slot 12 is the last entry and that of
  // slot 3 the one before it. Group 0 marks an entry that belongs to no group.
  EXPECT_EQ(undo_entry(n).undo_widget, pages().profile_name_entry[12]);
  EXPECT_EQ(undo_entry(n).undo_group, 0);
  EXPECT_EQ(undo_entry(n - 1).undo_widget, pages().profile_name_entry[3]);
  EXPECT_EQ(undo_entry(n - 1).undo_group, 0);
  EXPECT_NE(undo_entry(1).undo_group, 0);
  EXPECT_EQ(undo_entry(n - 2).undo_group, undo_entry(1).undo_group);
}

TEST(ProfileReading, LevelsShownAsElevationsAreStoredAsDepthsAndReadAgainRecordNothing) {
  transfer_fixture::Program program;
  new_task_with_one_layer();
  use_elevations(200.0f);
  type_profile(1, {"B1", "10", "20", {"200", "198.7", "197", "195"}});
  const TaskModel& t = task_model;
  EXPECT_EQ(t.profile_level[1][0], 0.0f);
  // Written as the same float subtraction instead of 1.3f, which may differ from it in the last
  // bit.
  EXPECT_EQ(t.profile_gw_before[1], 200.0f - 198.7f);
  EXPECT_EQ(t.profile_level[1][1], 5.0f);
  EXPECT_EQ(gui::cell_value(overview(), 1, 6), 195.0);

  // A changed bottom: the cell and its overview cell are recorded, nothing else.
  forget_changes();
  EXPECT_TRUE(gui::type_cell(pages().level_table[1], 1, 4, "194"));
  int32_t p = 1;
  // Asks for a group around the entries of this call, so that one undo takes back the page cell
  // and its overview cell together.
  int32_t own_group = 1;
  sync_profile_levels(p, own_group);
  EXPECT_EQ(t.profile_level[1][1], 6.0f);
  EXPECT_EQ(gui::cell_value(overview(), 1, 6), 194.0);
  EXPECT_EQ(undo_buffer.undo_count, 2);
  EXPECT_TRUE(one_group_after(0));

  // With elevations every overview cell of the column is written; only the
  // one that showed another level records an entry.
  GMSETCELLSETTING(overview(), 1, 3, 150.0);
  forget_changes();
  sync_profile_levels(p, own_group);
  // The stored ground depth 0 gives 200 - 0 = 200 and replaces the 150 put there by hand. Row 6 is
  // written as well, but it already showed 194 and so leaves no entry.
  EXPECT_EQ(gui::cell_value(overview(), 1, 3), 200.0);
  EXPECT_EQ(gui::cell_value(overview(), 1, 6), 194.0);
  ASSERT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(undo_entry(1).undo_widget, overview());
  EXPECT_EQ(t.profile_level[1][0], 0.0f);

  // Beyond the counts a task holds depths of 0 where the pages show
  // nothing. Reading every page again changes nothing, and the depths stay
  // exactly as stored.
  TaskModel& task = task_model;
  for (int32_t row = 2; row <= 20; ++row) task.profile_level[1][row] = 0.0f;
  for (int32_t slot = 2; slot <= 50; ++slot) {
    task.profile_level[slot].fill(0.0f);
    task.profile_gw_before[slot] = task.profile_gw_after[slot] = 0.0f;
  }
  forget_changes();
  // Copied after the zeros are set, so the comparison would notice a 0 that the read turned into a
  // depth of 200 from a blank cell.
  const TaskModel read_before = task_model;
  read_all_profiles();
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_TRUE(same_task(task_model, read_before));
  EXPECT_EQ(t.profile_count, 1);
}

TEST(ProfileReading, CellsThatHoldNoNumberKeepTheirValuesWithOneBoxPerRead) {
  transfer_fixture::Program program;
  new_task_with_one_layer();
  type_profile(1, {"B1", "10", "20", {"0", "2", "3", "5"}});
  EXPECT_TRUE(gui::type_cell(pages().level_table[1], 1, 1, "1,5,0"));
  // A second bad cell in the same table: both keep their stored values, but the read gathers them
  // into one error box.
  EXPECT_TRUE(gui::type_cell(pages().level_table[1], 1, 4, "x"));
  read_all_profiles();
  std::int32_t boxes = 0;
  for (const auto& box : program.responder.boxes()) boxes += box.kind == gui::BoxKind::error;
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(task_model.profile_level[1][1], 5.0f);
  EXPECT_EQ(gui::cell_value(pages().level_table[1], 1, 4), 5.0);
  EXPECT_EQ(task_model.profile_count, 1);
}

// Four profiles at the corners of a square, levels shown as elevations,
// and the automatic mesh over them.
struct ProfileTable : ::testing::Test {
  transfer_fixture::Program program;
  TaskModel before;
  ProfileTable() {
    new_task_with_one_layer();
    use_elevations(200.0f);
    // All levels rise by 1 from profile to profile, and the names and positions differ too, so
    // after a move every slot tells which profile it holds.
    type_profile(1, {"B1", "0", "0", {"200", "198", "197", "190"}});
    type_profile(2, {"B2", "50", "0", {"201", "199", "198", "191"}});
    type_profile(3, {"B3", "50", "50", {"202", "200", "199", "192"}});
    type_profile(4, {"B4", "0", "50", {"203", "201", "200", "193"}});
    triangulate_profile_points();
    // The triangulation result is copied into the table by hand, so that the page and the task
    // show the same mesh before a test starts.
    for (int32_t t = 1; t <= task_model.triangle_count; ++t) {
      GMSETCELLSETTING(mesh_page_widgets.triangle_table, 1, t, task_model.triangle_profile_1[t]);
      GMSETCELLSETTING(mesh_page_widgets.triangle_table, 2, t, task_model.triangle_profile_2[t]);
      GMSETCELLSETTING(mesh_page_widgets.triangle_table, 3, t, task_model.triangle_profile_3[t]);
    }
    forget_changes();
    // Taken last, with mesh and levels in place: this is the state that the deletion is measured
    // against and that an undo has to restore.
    before = task_model;
  }
};

TEST_F(ProfileTable, ADeletedProfileLeavesItsSlotToTheNextAndTheMeshIsBuiltAnew) {
  ASSERT_EQ(before.profile_count, 4);
  ASSERT_EQ(before.triangle_count, 2);
  // Points to the profile about to go; the deletion must reset it to 0, or it would name the
  // profile that moves into slot 2.
  program_state.selected_item = 2;
  int32_t n = 2;
  delete_profile(n);
  const TaskModel& t = task_model;
  EXPECT_EQ(t.profile_count, 3);
  for (int32_t p = 2; p <= 3; ++p) {
    SCOPED_TRACE(p);
    // Slot 2 takes over B3 and slot 3 takes over B4, so each slot is compared with the old one
    // after it.
    EXPECT_EQ(t.profile_name[p], before.profile_name[p + 1]);
    EXPECT_EQ(title(pages().profile_page_panel[p]), before.profile_name[p + 1].str());
    EXPECT_EQ(t.profile_x[p], before.profile_x[p + 1]);
    EXPECT_EQ(gui::held_value(pages().profile_y_entry[p]), before.profile_y[p + 1]);
    EXPECT_EQ(t.profile_gw_after[p], before.profile_gw_after[p + 1]);
    EXPECT_EQ(t.profile_level[p][1], before.profile_level[p + 1][1]);
    // Slot 2 must show the ground of B3, 201 + 2 - 1 = 202, and its bottom, 191 + 2 - 1 = 192.
    EXPECT_EQ(gui::cell_value(pages().level_table[p], 1, 1), 201.0 + p - 1);
    EXPECT_EQ(gui::cell_value(pages().level_table[p], 1, 4), 191.0 + p - 1);
  }
  // The old last slot shows zeros and no longer counts.
  EXPECT_EQ(gui::held_value(pages().profile_x_entry[4]), 0.0);
  // Plain zeros although elevations are shown, not the 200 that a depth of 0 would give. A bottom
  // shown at 0 is no profile, and that keeps the next read from counting slot 4 again.
  for (const int32_t row : {1, 2, 3, 4}) EXPECT_EQ(gui::cell_text(pages().level_table[4], 1, row), "0.00");
  EXPECT_EQ(title(pages().profile_page_panel[4]), "__");
  EXPECT_EQ(program_state.selected_item, 0);

  // The four corners made two triangles; the three left make one, so row 2 of the table has to be
  // blanked.
  EXPECT_EQ(t.triangle_count, 1);
  for (int32_t c = 1; c <= 3; ++c) {
    EXPECT_NE(gui::cell_text(mesh_page_widgets.triangle_table, c, 1), "");
    EXPECT_EQ(gui::cell_text(mesh_page_widgets.triangle_table, c, 2), "");
  }
  EXPECT_EQ(recorded(15), std::vector<float>{4.0f});
  EXPECT_EQ(recorded(16), std::vector<float>{2.0f});
  // The deletion is one group. The overview cells that the moved levels
  // rewrite after it follow without a group: one undo takes them along.
  const int32_t group = undo_entry(1).undo_group;
  EXPECT_NE(group, 0);
  int32_t grouped = 0;
  while (grouped < undo_buffer.undo_count && undo_entry(grouped + 1).undo_group == group) ++grouped;
  // Starts behind the leading run of entries that share the group of the first one. Each later
  // entry must be ungrouped and belong to the overview; any other widget here would have slipped
  // out of the deletion's group.
  for (int32_t i = grouped + 1; i <= undo_buffer.undo_count; ++i) {
    EXPECT_EQ(undo_entry(i).undo_group, 0) << i;
    EXPECT_EQ(undo_entry(i).undo_widget, overview()) << i;
  }

  // The page handler reads the pages again, recording nothing.
  undo_buffer.undo_suppressed = 1;
  read_all_profiles();
  undo_buffer.undo_suppressed = 0;
  EXPECT_EQ(t.profile_count, 3);
}

TEST_F(ProfileTable, SlotsWithoutAProfileOfTheTaskChangeNothing) {
  expect_no_change(
      {
          {"delete beyond the count", [] { int32_t n = 5; delete_profile(n); }},
          {"delete slot 0", [] { int32_t n = 0; delete_profile(n); }},
          {"levels of slot 51",
           [] {
             // The slots end at 50, so this is the first number past them.
             int32_t p = 51;
             int32_t own_group = 1;
             sync_profile_levels(p, own_group);
           }},
          {"delete without profiles",
           [] {
             task_model.profile_count = 0;
             int32_t n = 1;
             delete_profile(n);
             // The count goes back to 4 before the comparison with the saved task, which would
             // otherwise report this probe's own setup as a change.
             task_model.profile_count = 4;
           }},
      },
      before, pages().profile_name_entry[4], "B4");
}

TEST_F(ProfileTable, OneUndoTakesADeletionBack) {
  int32_t n = 2;
  delete_profile(n);
  undo_last_change();
  // No entry is left over, so the ungrouped overview entries went with the same undo as the group.
  EXPECT_EQ(undo_buffer.undo_count, 0);
  for (int32_t p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(gui::shown_text(pages().profile_name_entry[p]), before.profile_name[p].str());
    EXPECT_EQ(gui::held_value(pages().profile_x_entry[p]), before.profile_x[p]);
    EXPECT_EQ(gui::cell_value(pages().level_table[p], 1, 4), 190.0 + p - 1);
  }
  // The second triangle was blanked by the deletion, so its row shows whether the undo also covers
  // the mesh table.
  for (int32_t c = 1; c <= 3; ++c) EXPECT_NE(gui::cell_text(mesh_page_widgets.triangle_table, c, 2), "");
  const TaskModel& t = task_model;
  EXPECT_EQ(t.profile_count, 4);
  EXPECT_EQ(t.profile_name, before.profile_name);
  EXPECT_EQ(t.profile_x, before.profile_x);
  for (int32_t p = 1; p <= 4; ++p) {
    EXPECT_EQ(t.profile_level[p][1], before.profile_level[p][1]) << p;
    EXPECT_EQ(t.profile_gw_before[p], before.profile_gw_before[p]) << p;
  }
  EXPECT_EQ(t.triangle_count, 2);
  EXPECT_EQ(t.triangle_profile_3, before.triangle_profile_3);
  // The panel title has to follow the name back as well; after the deletion it read "B3".
  EXPECT_EQ(title(pages().profile_page_panel[2]), "B2");
}

}  // namespace
