// The editable points of each picture, in the order the edits decode them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"

namespace {

using editor_fixture::EditorUser;
using std::int32_t;
using Points = std::vector<std::pair<float, float>>;

// Runs collect_edit_points() on one prepared task after another and compares the points it leaves
// in edit_points with an expected list. A case changes the shared task_model, and the world range
// where a point's place depends on it, before the picture and item are set. Depths are entered as
// positive numbers and come out as negative y, so a fill top of 0.5 gives -0.5.
struct EditPoints : EditorUser {};

// Rectangle 1 from (0, 0) over (8, 0) to (8, 6): its middle at x 4, a
// quarter of its diagonal 2.5.
void improve_rectangle(int32_t fill, int32_t columns) {
  TaskModel& t = task_model;
  t.rect_corner_x[1][1] = 0.0f;
  t.rect_corner_y[1][1] = 0.0f;
  t.rect_corner_x[3][1] = 8.0f;
  t.rect_corner_y[3][1] = 6.0f;
  t.rect_improved[1] = 2;
  t.rect_fill_present[1] = fill;
  t.rect_fill_top[1] = 0.5f;
  t.rect_fill_bottom[1] = 1.0f;
  // With 0 the two depths below give no point although they are set; with 4 there is still one
  // pair, at x 4 + 2.5 = 6.5.
  t.rect_column_count[1] = columns;
  t.rect_column_top[1] = 1.0f;
  t.rect_column_bottom[1] = 6.0f;
}

TEST_F(EditPoints, EachPictureGivesItsPointsInTheOrderTheEditsDecode) {
  struct Case {
    std::string what;
    int32_t picture;
    // Negative for a circle (-1 is circle 1), 0 for nothing selected.
    int32_t item;
    std::function<void()> give;
    Points points;
  };
  const std::vector<Case> cases = {
      {"profile 2 with one layer: levels, then the groundwater", 3, 2, [] {},
       {{1.05f, -0.0f}, {1.05f, -20.0f}, {1.0f, -20.0f}, {1.0f, -20.0f}}},
      {"no layers: ground level and groundwater; x0 0 puts all at 0", 3, 1,
       [] {
         task_model.layer_count = 0;
         world_mapping.world_xmin = -10.0f;
         world_mapping.world_xmax = 70.0f;
       },
       {{0.0f, -0.0f}, {0.0f, -20.0f}, {0.0f, -20.0f}}},
      {"improved rectangle with fill and columns", 10, 1, [] { improve_rectangle(1, 4); },
       {{4.0f, -0.5f}, {4.0f, -1.0f}, {6.5f, -1.0f}, {6.5f, -6.0f}}},
      {"fill alone", 10, 1, [] { improve_rectangle(1, 0); }, {{4.0f, -0.5f}, {4.0f, -1.0f}}},
      {"columns alone are positions 1 and 2", 10, 1, [] { improve_rectangle(0, 4); },
       {{6.5f, -1.0f}, {6.5f, -6.0f}}},
      {"an area not improved", 10, 1, [] {}, {}},
      {"no area selected", 10, 0, [] { improve_rectangle(1, 4); }, {}},
      {"improved circle: its centre and half its radius", 10, -1,
       [] {
         TaskModel& t = task_model;
         t.circ_area_count = 1;
         t.circ_center_x[1] = 20.0f;
         t.circ_radius[1] = 3.0f;
         t.circ_improved[1] = 2;
         t.circ_column_count[1] = 1;
         t.circ_column_top[1] = 2.0f;
         t.circ_column_bottom[1] = 4.0f;
       },
       {{21.5f, -2.0f}, {21.5f, -4.0f}}},
      {"no rectangles: the first circle is position 1", 5, 0,
       [] {
         TaskModel& t = task_model;
         // Circles are numbered after the rectangles, so without a rectangle circle 1 moves up to
         // position 1.
         t.rect_area_count = 0;
         t.circ_area_count = 1;
         t.circ_center_x[1] = 20.0f;
         t.circ_center_y[1] = 10.0f;
       },
       {{20.0f, 10.0f}}},
      {"sections parallel to x, then parallel to y", 7, 0,
       [] {
         TaskModel& t = task_model;
         t.section_y_count = 1;
         t.section_y_coord[1] = 30.0f;
         // A section's point sits in the middle of the range it crosses: x (0 + 60) / 2 = 30 for
         // the first, y (-10 + 50) / 2 = 20 for the second.
         world_mapping.world_xmin = 0.0f;
         world_mapping.world_xmax = 60.0f;
         world_mapping.world_ymin = -10.0f;
         world_mapping.world_ymax = 50.0f;
       },
       {{30.0f, 25.0f}, {30.0f, 20.0f}}},
      {"a layer without curves", 1, 1,
       [] {
         task_model.layer_load_curve_points[1] = 0;
         task_model.layer_unload_curve_points[1] = 0;
       },
       {}},
      {"the mesh", 4, 0, [] {}, {}},
      {"the overview", 8, 0, [] {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // give() writes into the shared model, so a copy is put back at the end; the checks are
    // EXPECTs, so a failed case still gets there.
    const TaskModel kept = task_model;
    // Set before give(), so that a case can replace the range.
    world_mapping.world_xmin = 0.0f;
    world_mapping.world_xmax = 8.0f;
    c.give();
    program_state.picture_id = c.picture;
    program_state.selected_item = c.item;
    // Above the longest list here (4 points), so that a clamp to the count would show.
    edit_points.selected_edit_point = 7;
    collect_edit_points();
    Points got;
    for (int32_t i = 1; i <= edit_points.edit_point_count; ++i)
      got.emplace_back(edit_points.edit_point_x[i], edit_points.edit_point_y[i]);
    EXPECT_EQ(got, c.points);
    EXPECT_EQ(edit_points.selected_edit_point, 7) << "never changed here";
    task_model = kept;
  }
}

}  // namespace
