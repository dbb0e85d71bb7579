// Values typed into the editor's entries change the task data and the
// tables at once, one undo each; every event shows the selected point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/editor_task.h"

namespace {

using editor_fixture::EditorUser;
using std::int32_t;
namespace gui = kit::gui;
using Corner = std::pair<float, float>;

// Each test drives the editor through clicks, page choices and typed entries, then compares three
// places that must agree: the task data, the table cells and the entries themselves. Task data is
// set before open_editor, and a point must be selected before a value is typed, because the
// selection decides which field an entry changes.
struct EditTypedValues : EditorUser {
  const LoadAreasPageWidgets& la = load_areas_page_widgets;

  // The editor on the load areas with rectangle 1 chosen.
  void open_on_rectangle() {
    editor_task::give_rectangle_and_circle();
    open_editor();
    choose_page(3);
    choose_subpage(1);
  }
  // The first index is the corner, the second the area, so this reads rectangle 1 whichever area
  // is selected.
  static Corner corner(int32_t c) { return {task_model.rect_corner_x[c][1], task_model.rect_corner_y[c][1]}; }
  // Columns 1 to 9 of row 1, stored from 0: cells[2] is column 3.
  std::vector<double> area_row() const {
    std::vector<double> cells;
    for (int32_t c = 1; c <= 9; ++c) cells.push_back(gui::cell_value(la.rect_area_table, c, 1));
    return cells;
  }
  static int32_t front_page(int32_t tabs) { return gui::find_widget(tabs)->chosen_page; }
  void undo() { click(toolbar_widgets.undo_button); }
};

TEST_F(EditTypedValues, TypedSidesMoveTheirCornersAlongTheSideAndUndoOneByOne) {
  struct Case {
    std::string what;
    // Entry number and text, typed in this order on the same rectangle; entry 3 is side 1-2, entry
    // 4 is side 1-4.
    std::vector<std::pair<int32_t, std::string>> typed;
    Corner p2, p3, p4;
    // Counts the accepted values only: the last case types two but has one undo.
    int32_t undos;
    bool refused = false;
  };
  // Each case starts from the rectangle 5 by 4 with corner 1 at (0, 0). Corner 3 follows whichever
  // corner moves, so it equals p2 plus p4: side 1-2 typed as 10 takes corner 2 from (5, 0) to (10,
  // 0) and corner 3 from (5, 4) to (10, 4).
  const std::vector<Case> cases = {
      {"side 1-2 to 10", {{3, "10"}}, {10, 0}, {10, 4}, {0, 4}, 1},
      {"then side 1-4 to 2", {{3, "10"}, {4, "2"}}, {10, 0}, {10, 2}, {0, 2}, 2},
      {"side 1-2 to 0: corner 2 on corner 1", {{3, "0"}}, {0, 0}, {0, 4}, {0, 4}, 1},
      {"side 1-4 to 0: corner 4 on corner 1", {{4, "0"}}, {5, 0}, {5, 0}, {0, 0}, 1},
      {"negative: to the other side", {{4, "-4"}}, {5, 0}, {5, -4}, {0, -4}, 1},
      {"a side of length 0 keeps it", {{3, "0"}, {3, "5"}}, {0, 0}, {0, 4}, {0, 4}, 1, true},
  };
  open_on_rectangle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    choose_subpage(1);
    // The boxes pile up over the cases, so only the increase belongs to this one.
    const std::size_t boxes_before = responder.boxes().size();
    const std::vector<double> before = area_row();
    // A full copy, since task_model itself changes as the values are typed.
    const TaskModel at_start = task_model;
    for (const auto& [k, text] : c.typed) type_entry(k, text);
    EXPECT_EQ(corner(1), Corner(0, 0));
    EXPECT_EQ(corner(2), c.p2);
    EXPECT_EQ(corner(3), c.p3);
    EXPECT_EQ(corner(4), c.p4);
    // Only corners 2 and 4 have cells; the entries show the sides now.
    std::vector<double> expected = before;
    // Columns 3 and 4 hold corner 2, columns 5 and 6 corner 4; the other five cells must stay as
    // they were.
    expected[2] = c.p2.first;
    expected[3] = c.p2.second;
    expected[4] = c.p4.first;
    expected[5] = c.p4.second;
    EXPECT_EQ(area_row(), expected);
    // Corner 1 lies at the origin, so the distance of corner 2 from it is the side. In the refused
    // case the entry must show 0 again, not the typed 5.
    EXPECT_EQ(entry_value(3), std::hypot(c.p2.first, c.p2.second));
    // A length has no sign: -4 typed puts corner 4 at (0, -4), and the entry then shows 4.
    EXPECT_EQ(entry_value(4), std::hypot(c.p4.first, c.p4.second));
    EXPECT_TRUE(gui::find_widget(ge.edit_undo_icon)->status == status_active);
    const std::vector<std::string> boxes = box_texts();
    ASSERT_EQ(boxes.size() - boxes_before, c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(boxes.back().substr(0, 14), "Eingabefehler:");
    }
    for (int32_t u = 0; u < c.undos; ++u) undo();
    // Reaching 0 after exactly c.undos steps shows that a refused value left no step behind; it
    // also gives the next case the starting rectangle.
    EXPECT_EQ(undo_buffer.undo_count, 0);
    for (int32_t corner_number = 1; corner_number <= 4; ++corner_number) {
      EXPECT_EQ(task_model.rect_corner_x[corner_number][1], at_start.rect_corner_x[corner_number][1]);
      EXPECT_EQ(task_model.rect_corner_y[corner_number][1], at_start.rect_corner_y[corner_number][1]);
    }
    EXPECT_EQ(area_row(), before);
  }
}

TEST_F(EditTypedValues, TheRadiusAloneChangesAndTheCirclesPageComesToTheFront) {
  editor_task::give_rectangle_and_circle();
  open_editor();
  choose_page(3);
  choose_subpage(2);
  // A circle is selected by its negative number, a rectangle by its positive one.
  EXPECT_EQ(program_state.selected_item, -1);
  EXPECT_EQ(edit_points.selected_edit_point, 2);
  EXPECT_EQ(front_page(la.load_area_tabs), la.circ_areas_page);
  EXPECT_EQ(program_state.current_input_page, la.circ_areas_page);
  EXPECT_EQ(entry_value(1), 20.0);
  EXPECT_EQ(entry_value(3), 3.0);
  type_entry(3, "5");
  const TaskModel& t = task_model;
  EXPECT_EQ(t.circ_radius[1], 5.0f);
  EXPECT_EQ(gui::cell_value(la.circ_area_table, 3, 1), 5.0);
  EXPECT_EQ(t.circ_center_x[1], 20.0f);
  EXPECT_EQ(t.circ_center_y[1], 10.0f);
  EXPECT_EQ(t.circ_level[1], 1.5f);
  // Rectangle 1 shares the number 1 with the circle, so its corner shows that the radius did not
  // land in the wrong kind of area.
  EXPECT_EQ(corner(2), Corner(5, 0));
  undo();
  EXPECT_EQ(t.circ_radius[1], 3.0f);
  EXPECT_EQ(gui::cell_value(la.circ_area_table, 3, 1), 3.0);
}

// A press on the point is the pointer's work; the tests select it as the
// press leaves it.
TEST_F(EditTypedValues, AStressTypedForTheFirstUnloadingPointGoesIntoRowOneOfItsTable) {
  TaskModel& t = task_model;
  t.layer_stiffness_kind[1] = 2;
  // Edit points count the loading points first: with two of them, point 3 is unloading point 3 - 2
  // = 1.
  t.layer_load_curve_points[1] = 2;
  t.layer_load_sigma[1][1] = 100.0f;
  t.layer_load_strain[1][1] = 1.0f;
  t.layer_load_sigma[1][2] = 200.0f;
  t.layer_load_strain[1][2] = 2.0f;
  editor_task::take_task_as_read();
  const LayerPageWidgets& lw = layer_page_widgets;
  // Copied before typing, because t refers to the live task data.
  const float unload_sigma = t.layer_unload_sigma[1][1];
  const float unload_strain = t.layer_unload_strain[1][1];
  open_editor();
  choose_page(1);
  choose_subpage(1);
  EXPECT_EQ(front_page(lw.layer_tab_box), lw.layer_page_panel[1]);
  edit_points.selected_edit_point = 3;
  type_entry(3, "50");
  type_entry(4, "0.5");
  EXPECT_EQ(t.layer_unload_sigma[1][1], 50.0f);
  EXPECT_EQ(t.layer_unload_strain[1][1], 0.5f);
  EXPECT_EQ(gui::cell_value(lw.unload_curve_table[1], 1, 1), 50.0);
  EXPECT_EQ(gui::cell_value(lw.unload_curve_table[1], 2, 1), 0.5);
  // Row 1 of the loading curve would change if the point were taken for a loading point.
  EXPECT_EQ(t.layer_load_sigma[1][1], 100.0f);
  EXPECT_EQ(gui::cell_value(lw.load_curve_table[1], 1, 1), 100.0);
  // The last value typed goes back first: the strain returns while the stress stays at 50.
  undo();
  EXPECT_EQ(t.layer_unload_strain[1][1], unload_strain);
  EXPECT_EQ(t.layer_unload_sigma[1][1], 50.0f);
  undo();
  EXPECT_EQ(t.layer_unload_sigma[1][1], unload_sigma);
  EXPECT_EQ(gui::cell_value(lw.unload_curve_table[1], 1, 1), static_cast<double>(unload_sigma));
}

TEST_F(EditTypedValues, ALevelTypedAsADepthShowsAsAnElevationInItsTable) {
  TaskModel& t = task_model;
  t.z_mode = 2;
  t.ground_elevation = 100.0f;
  editor_task::take_task_as_read();
  open_editor();
  choose_page(2);
  choose_subpage(2);
  // The test stops here if another picture is shown, as point 1 and entry 3 would then mean
  // something else.
  ASSERT_EQ(program_state.picture_id, 3);
  edit_points.selected_edit_point = 1;
  type_entry(3, "3.0");
  EXPECT_EQ(t.profile_level[1][0], 3.0f);
  EXPECT_EQ(entry_value(3), 3.0);
  // The task keeps the depth 3.0, while the table shows 100 - 3 = 97.
  EXPECT_EQ(gui::cell_value(profile_page_widgets.level_table[1], 1, 1), 97.0);
}

// Every event ends by showing the selected point; a page switch keeps the
// point's number.
TEST_F(EditTypedValues, TheSelectedPointIsShownInTheEntriesOfItsPicture) {
  struct Case {
    std::string what;
    int32_t page;
    int32_t subpage;  // 0 none chosen
    int32_t point;
    std::vector<std::pair<int32_t, double>> entries;
  };
  const TaskModel& t = task_model;
  // The expected values are copied from the task here, before the load areas are added and the
  // editor opens.
  const std::vector<Case> cases = {
      {"profile 3", 2, 0, 3, {{1, t.profile_x[3]}, {2, t.profile_y[3]}}},
      {"calculation point 2", 4, 0, 2, {{1, 45.0}, {2, t.point_y[2]}}},
      {"section 1 parallel to x", 4, 2, 1, {{2, 25.0}}},
      {"rectangle 1", 3, 0, 1, {{1, 0.0}, {2, 0.0}, {3, 5.0}, {4, 4.0}}},
  };
  editor_task::give_rectangle_and_circle();
  open_editor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 999 is in none of the expected values written out here, so an entry left unfilled shows up.
    for (int32_t k = 1; k <= 4; ++k) GMSETVALUESETTING_REAL(ge.edit_value_entry[k], 999.0);
    // Cleared so that the area selected at the end must come from the page switch.
    program_state.selected_item = 0;
    edit_points.selected_edit_point = c.point;
    choose_page(c.page);
    if (c.subpage > 0) choose_subpage(c.subpage);
    for (const auto& [k, value] : c.entries) EXPECT_EQ(entry_value(k), value) << "entry " << k;
  }
  // The last case chose page 3 without a subpage, so the switch alone selected rectangle 1 and
  // brought its page to the front.
  EXPECT_EQ(program_state.selected_item, 1);
  EXPECT_EQ(front_page(la.load_area_tabs), la.rect_areas_page);
}

}  // namespace
