/*
 * Checks which stretches of a straight section in plan are covered by loaded areas other than the
 * exported one, and with what load. Each case gives the two ends of the section and a callback
 * that fills the global task_model; find() runs the search and the list is compared with distances
 * worked out by hand. The task must be emptied before the callback runs, since a callback may
 * override the exported area. A byte copy of the task shows that the search changes nothing in it.
 * A second test fills the list beyond its capacity.
 */
#include "export/neighbour_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"

namespace {

// Start and end are distances from the section's origin minus the shift, so a shift of -5 adds 5
// to both.
struct Entry {
  float start, end, load;
};

// The callback is stored, not run, when the table is built; the areas are set only when the case's
// turn comes.
struct Case {
  std::string name;
  float ox, oy, bx, by;  // the section's ends in plan
  float shift;
  std::function<void()> areas;
  std::vector<Entry> expected;
};

NeighbourLoadList find(const Case& c) {
  // The base depth and the widenings are not read.
  SectionSoilProfile s{.section_origin_x = c.ox,
                       .section_origin_y = c.oy,
                       .section_back_x = c.bx,
                       .section_back_y = c.by,
                       .section_base_depth = 1e6f,
                       .section_x_shift = c.shift,
                       .widening_front = 1e6f,
                       .widening_back = 1e6f};
  NeighbourLoadList list;
  // A count left over from before: the search must set it itself, or cases that expect no entry
  // would still see 77.
  list.neighbour_count = 77;
  find_neighbour_loads_on_section(s.boundary_point_count, s.boundary_x, s.boundary_height, s.groundwater_point_count,
                                  s.groundwater_x, s.groundwater_height, s.section_origin_x, s.section_origin_y,
                                  s.section_back_x, s.section_back_y, s.section_base_depth, s.section_x_shift,
                                  list.neighbour_count, list.neighbour_x, list.neighbour_load);
  return list;
}

// No areas but those a case sets; the exported area is rectangle 9 of
// none unless a case says otherwise.
void empty_task() {
  calc_test::set_ground(40.0f, 12.0f);
  TaskModel& m = task_model;
  // No case defines a rectangle 9, so by default no area is skipped as the exported one.
  m.export_rect_area = 9;
  m.export_circ_area = 0;
}

// The neighbour: rectangle 2 over x 20..30, y 10..20, 50 kN/m² in step 1.
void square_neighbour() {
  // Rectangle 1 only takes the first number; it carries no load and no section of these cases
  // crosses it.
  calc_test::set_rect(1, 1.0f, 1.0f, 2.0f, 2.0f, 1, 1, 0.0f);
  calc_test::set_rect(2, 20.0f, 10.0f, 30.0f, 20.0f, 1, 1, 50.0f);
}

// On a section at 45°, one metre in x is r2 metres along the section.
const float r2 = std::sqrt(2.0f);

TEST(NeighbourLoads, ListsTheStretchesOfTheCrossedAreas) {
  // An entry needs both crossings within the section. From (35, 25) to (15, 5) the square is
  // entered at (30, 20) and left at (20, 10), 5 and 15 m in x, hence 5 r2 and 15 r2. Merely
  // touching a corner still gives an entry of zero length.
  const std::vector<Case> cases = {
      {"entering without leaving", 40, 15, 25, 15, 0, square_neighbour, {}},
      {"through two opposite corners", 35, 25, 15, 5, 0, square_neighbour, {{5 * r2, 15 * r2, 50}}},
      {"through two opposite corners, lengthened", 35, 25, 15, 5, -5, square_neighbour,
       {{5 * r2 + 5, 15 * r2 + 5, 50}}},
      {"through a corner and across a side", 32.5f, 25, 22.5f, 5, 0, square_neighbour,
       {{std::hypot(2.5f, 5.0f), std::hypot(7.5f, 15.0f), 50}}},
      {"touching a corner", 40, 10, 20, 30, 0, square_neighbour, {{10 * r2, 10 * r2, 50}}},
      {"loads not above 0 in any step", 35, 25, 15, 5, 0,
       [] {
         square_neighbour();
         task_model.load_step_count = 2;
         // Step 1 carries 0 and step 2 only negative loads, so no step qualifies and the area is
         // left out.
         task_model.rect_load_v[2][1] = 0.0f;
         task_model.rect_load_v[2][2] = -10.0f;
         task_model.rect_tri_load_v[2][2] = -4.0f;
       },
       {}},
      {"a triangular load only", 35, 25, 15, 5, 0,
       [] {
         square_neighbour();
         task_model.rect_load_v[2][1] = 0.0f;
         // A triangular load counts by half, its mean: 0 + 30 / 2 = 15.
         task_model.rect_tri_load_v[2][1] = 30.0f;
       },
       {{5 * r2, 15 * r2, 15}}},
      {"loads of all steps", 35, 25, 15, 5, 0,
       [] {
         square_neighbour();
         task_model.load_step_count = 2;
         // The steps add up: 50 + 20 + 10 / 2 = 75.
         task_model.rect_load_v[2][2] = 20.0f;
         task_model.rect_tri_load_v[2][2] = 10.0f;
       },
       {{5 * r2, 15 * r2, 75}}},
      {"a circle across", 40, 13.5f, 20, 13.5f, -8.9f,
       [] { calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f); }, {{6 + 8.9f, 10 + 8.9f, 80}}},
      {"a circle whose second crossing lies beyond the back end", 40, 13.5f, 33, 13.5f, 0,
       [] { calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f); }, {}},
      {"a circle whose first crossing lies before the origin", 33, 13.5f, 20, 13.5f, 0,
       [] { calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f); }, {}},
      {"a circle missed", 40, 16, 20, 16, 0, [] { calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f); },
       {}},
      {"a vertical section", 32, 40, 32.00005f, 0, 0,
       [] { calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f); }, {{24.5f, 28.5f, 80}}},
      {"a vertical section through a rectangle", 25, 40, 25, 0, 0, square_neighbour, {{20, 30, 50}}},
      {"rectangles first, then circles; the exported rectangle skipped", 40, 13.5f, 0, 13.5f, 0,
       [] {
         // The circle is set first but expected last, so the order comes from the kind of area.
         // Rectangle 2 spans 40 - 26 = 14 to 40 - 22 = 18.
         calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f);
         calc_test::set_rect(1, 10.0f, 11.0f, 14.0f, 16.0f, 1, 1, 100.0f);
         calc_test::set_rect(2, 22.0f, 12.0f, 26.0f, 15.0f, 1, 1, 50.0f);
         task_model.export_rect_area = 1;
       },
       {{14, 18, 50}, {6, 10, 80}}},
      {"an exported circle skips circle 1, not rectangle 1", 40, 13.5f, 0, 13.5f, 0,
       [] {
         calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f);
         calc_test::set_rect(1, 10.0f, 11.0f, 14.0f, 16.0f, 1, 1, 100.0f);
         task_model.export_rect_area = 0;
         // Rectangle 1 has the same number as the exported circle and must stay: 40 - 14 = 26 to
         // 40 - 10 = 30.
         task_model.export_circ_area = 1;
       },
       {{26, 30, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    empty_task();
    c.areas();
    std::vector<unsigned char> before(sizeof(TaskModel));
    // Taken after the case's areas are set, so that only changes by the search can show.
    std::memcpy(before.data(), &task_model, sizeof(TaskModel));
    const NeighbourLoadList list = find(c);
    // Must hold before the loop, which reads as many entries as are expected.
    ASSERT_EQ(list.neighbour_count, static_cast<std::int32_t>(c.expected.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const std::size_t n = i + 1;
      // Row 1 holds the start and row 2 the end, with entries counted from 1. Distances get a
      // tolerance for rounding; the loads are compared exactly.
      EXPECT_NEAR(list.neighbour_x[1][n], c.expected[i].start, 2e-4f) << n;
      EXPECT_NEAR(list.neighbour_x[2][n], c.expected[i].end, 2e-4f) << n;
      EXPECT_EQ(list.neighbour_load[1][n], c.expected[i].load) << n;
      EXPECT_EQ(list.neighbour_load[2][n], c.expected[i].load) << n;
    }
    EXPECT_EQ(std::memcmp(before.data(), &task_model, sizeof(TaskModel)), 0);
  }
}

// Fifty rectangles and fifty circles on the line, none of them exported:
// the list keeps the 99 entries it has room for.
TEST(NeighbourLoads, KeepsNoMoreEntriesThanItHasRoomFor) {
  empty_task();
  // Overrides the 9 of empty_task(), which would skip rectangle 9 and leave just 99 candidates, so
  // the limit would never be reached.
  task_model.export_rect_area = 0;
  for (std::int32_t i = 1; i <= max_rect_input; ++i) {
    // Rectangles 0.2 m wide every 0.5 m end at x = 25.2, before the first circle, so no stretches
    // overlap.
    const float x = 0.5f * static_cast<float>(i);
    calc_test::set_rect(i, x, 10.0f, x + 0.2f, 12.0f, 1, 1, 10.0f);
  }
  for (std::int32_t i = 1; i <= max_circles; ++i)
    calc_test::set_circle(i, 26.0f + 0.25f * static_cast<float>(i), 11.0f, 0.1f, 1, 4, 10.0f);
  // The callback is empty because the areas are already set and find() does not call it.
  Case c{"all", 40, 11, 0, 11, 0, [] {}, {}};
  const NeighbourLoadList list = find(c);
  EXPECT_EQ(list.neighbour_count, 99);
  // The rectangles fill entries 1 to 50, so entry 99 is circle 49, starting at 40 - 38.25 - 0.1 =
  // 1.65; circle 50 is the one dropped.
  EXPECT_NEAR(list.neighbour_x[1][99], 40.0f - 26.0f - 0.25f * 49.0f - 0.1f, 1e-3f);
}

}  // namespace
