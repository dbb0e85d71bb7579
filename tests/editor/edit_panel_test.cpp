// The editor's side panel follows the picture shown, also with the editor
// closed: the page, the sub-page list and the value entries offered.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "kit/gui/model.h"
#include "pictures/current_picture.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/editor_task.h"

namespace {

using editor_fixture::EditorUser;
using std::int32_t;
namespace gui = kit::gui;

// Reads back what setup_edit_panel() left in the side panel, as plain lists and maps that compare
// in one step. The tests steer the panel through the picture id, the selected item and the
// selected point, which are global state, so each case has to set all that it depends on.
struct EditPanel : EditorUser {
  // Label texts of the value entries shown, by entry number.
  std::map<int32_t, std::string> shown_values() const {
    std::map<int32_t, std::string> shown;
    // A label and its entry have to be shown or hidden together; the check reports a mismatch to
    // the calling test and reading goes on. Entries not shown are absent from the map, so
    // comparing maps also finds an entry offered too many.
    for (int32_t k = 1; k <= 4; ++k) {
      const bool label = shown_widget(ge.edit_value_label[k]);
      EXPECT_EQ(label, shown_widget(ge.edit_value_entry[k])) << "entry " << k;
      if (label) shown[k] = gui::shown_text(ge.edit_value_label[k]);
    }
    return shown;
  }
  // The combo's entries count from 1, so element 0 is skipped; it has to exist even when the list
  // is empty. A chosen value of 3 therefore means element 2 of the list returned here.
  std::vector<std::string> subpages() const {
    const gui::Widget* combo = gui::find_widget(ge.edit_subpage_combo);
    return {combo->entries.begin() + 1, combo->entries.end()};
  }
  static int32_t chosen(int32_t combo) { return gui::find_widget(combo)->chosen; }
};

TEST_F(EditPanel, EachPictureOffersItsPageSubPagesAndValues) {
  const std::vector<std::string> profiles = {"Grundriss", "B1", "B2", "B3", "B4"};
  const std::vector<std::string> areas = {"Rechteck  1", "Kreis     1"};
  const std::vector<std::string> evaluation = {"Zusätzliche Ber.punkte", "Vertikalschnitte"};
  const std::string x = "Punkt x(m)";
  const std::string y = "Punkt y(m)";
  // Picture, item and point are the input; the fields from page onward are the expected panel. A
  // subpage of 0 means that none is chosen.
  struct Case {
    std::string what;
    int32_t picture;
    int32_t item;
    int32_t point;
    int32_t page;
    bool subpage_label;
    std::vector<std::string> list;
    int32_t subpage;
    std::map<int32_t, std::string> values;
  };
  // Negative items stand for circles: -1 is circle 1 and comes second in the list, after the one
  // rectangle. The mesh case has to follow a case on page 4, because its expected page is simply
  // the one kept from before.
  const std::vector<Case> cases = {
      {"curves of layer 1", 1, 1, 0, 1, true, {"keine Kennwerte graphisch"}, 1,
       {{3, "Sigma (kN/m2)"}, {4, "Epsilon (%)"}}},
      {"profile plan", 2, 0, 0, 2, true, profiles, 1, {{1, x}, {2, y}}},
      {"levels of profile 2", 3, 2, 0, 2, true, profiles, 3, {{3, "Kote z (m)"}}},
      {"areas, nothing selected: both sides", 5, 0, 0, 3, true, areas, 0,
       {{1, x}, {2, y}, {3, "Länge 1-2 (m)"}, {4, "Länge 1-4 (m)"}}},
      {"areas, the circle: its radius", 5, -1, 2, 3, true, areas, 2, {{1, x}, {2, y}, {3, "Radius (m)"}}},
      {"section of rectangle 1", 10, 1, 1, 3, true, areas, 1, {{2, "Kote (m)"}}},
      {"section beyond the areas' points", 10, 1, 3, 3, true, areas, 1, {}},
      {"calculation points", 6, 1, 0, 4, false, evaluation, 1, {{1, x}, {2, y}}},
      {"sections, none selected", 7, 1, 0, 4, false, evaluation, 2, {}},
      {"section parallel to x", 7, 0, 1, 4, false, evaluation, 2, {{2, "Kote y(m)"}}},
      {"section parallel to y", 7, 0, 2, 4, false, evaluation, 2, {{1, "Kote x(m)"}}},
      {"the mesh: page kept, nothing offered", 4, 0, 0, 4, false, {}, 0, {}},
  };
  editor_task::give_rectangle_and_circle();
  open_editor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program_state.picture_id = c.picture;
    program_state.selected_item = c.item;
    edit_points.selected_edit_point = c.point;
    setup_edit_panel();
    EXPECT_EQ(chosen(ge.edit_page_combo), c.page);
    EXPECT_EQ(shown_widget(ge.edit_subpage_label), c.subpage_label);
    EXPECT_EQ(subpages(), c.list);
    EXPECT_EQ(chosen(ge.edit_subpage_combo), c.subpage);
    EXPECT_EQ(shown_values(), c.values);
    // Several of these cases start with item 1, so the 0 shows that the open editor drops the
    // selection on these two pictures.
    if (c.picture == 6 || c.picture == 7) {
      EXPECT_EQ(program_state.selected_item, 0);
    }
  }
}

TEST_F(EditPanel, AreasAreNumberedInTwoColumnsAndTheImprovementComesLast) {
  TaskModel& t = task_model;
  t.rect_area_count = 7;
  t.circ_area_count = 12;
  program_state.picture_id = 5;
  program_state.selected_item = -2;
  for (const int32_t improvement : {1, 2}) {
    SCOPED_TRACE(improvement);
    t.soil_improvement = improvement;
    setup_edit_panel();
    const std::vector<std::string> list = subpages();
    // 7 rectangles and 12 circles make 19 entries, and the improvement adds the 20th. The test
    // stops here on a wrong size, since the fixed indices below would reach past the end.
    ASSERT_EQ(list.size(), improvement == 2 ? 20u : 19u);
    // The kit keeps entries without their trailing blank.
    EXPECT_EQ(list[6], "Rechteck  7");
    EXPECT_EQ(list[18], "Kreis    12");
    if (improvement == 2) {
      EXPECT_EQ(list[19], "Bodenverbess.");
    }
    // Item -2 is circle 2, at place 7 + 2 = 9 counted from 1.
    EXPECT_EQ(chosen(ge.edit_subpage_combo), 9) << "circle 2 after 7 rectangles";
  }
}

// With the editor closed the pictures beside the input pages set the panel
// up, so that the editor opens on what is shown; there the plans keep the
// row selected in the tables.
TEST_F(EditPanel, PicturesDrawnBesideThePagesSetItUp) {
  // The areas picture comes last because the sub-page list checked after the loop is the one it
  // leaves.
  for (const int32_t picture : {2, 6, 7, 5}) {
    SCOPED_TRACE(picture);
    // Set anew in each pass, so a selection lost on one picture cannot affect the next.
    program_state.selected_item = 2;
    program_state.picture_id = picture;
    redraw_current_picture();
    EXPECT_EQ(chosen(ge.edit_page_combo), picture == 2 ? 2 : picture == 5 ? 3 : 4);
    EXPECT_EQ(program_state.selected_item, 2);
  }
  EXPECT_EQ(subpages(), std::vector<std::string>{"Rechteck  1"});
  EXPECT_FALSE(gui::find_widget(ge.edit_window)->visible);
}

}  // namespace
