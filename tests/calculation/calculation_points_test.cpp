/*
 * Checks how the calculation points of a run are laid out and stored: grids on rectangles and
 * circles, isoline grids, characteristic points, additional points and sections. A test fills the
 * global task_model, generate() produces the points and reads them back from the points file, and
 * points_of_kind() picks out the group to compare. Coordinates are therefore seen as the file
 * holds them, in whole millimetres. Counts are compared with calc_point_setup and, in one test,
 * with the header of the surface work file. The last test writes and reads point records directly,
 * without the generator.
 */
#include "calculation/calculation_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/record_io.h"
#include "tests/calculation/calc_task_fixture.h"

namespace {

using calc_test::points_of_kind;
using calc_test::read_points_file;
using calc_test::set_circle;
using calc_test::set_ground;
using calc_test::set_rect;

// The task travels from a test body to generate() through globals, not members, so a test sets its
// areas first and calls generate() afterwards. A second call in the same test still sees the areas
// set before.
class CalculationPoints : public ::testing::Test {
 protected:
  void SetUp() override { set_ground(); }
  // The generation as a run does it, after the start tables.
  std::vector<PointRecord> generate() {
    // The test body has finished changing task_model by now, so the start tables are set from the
    // complete task before the points are generated.
    set_run_start_tables();
    generate_calculation_points();
    // Closed here because a test may afterwards open the same surface file by its path to read the
    // header.
    calc_work_files.surface.close();
    return read_points_file();
  }
};

TEST_F(CalculationPoints, RectangleGridRunsAlongSide14FirstAndCountsPoints) {
  set_rect(1, 0.0f, 0.0f, 10.0f, 6.0f, 2, 3);
  const auto all = generate();
  const auto grid = points_of_kind(all, point_rect_grid);
  // 2 and 3 are divisions, not points: (2 + 1) x (3 + 1) = 12 points, 10 / 2 = 5 m apart along
  // side 1-2 and 6 / 3 = 2 m apart along side 1-4. A column has four points, so index 4 begins the
  // second one.
  ASSERT_EQ(grid.size(), 12u);
  EXPECT_FLOAT_EQ(grid[0].x, 0.0f);
  EXPECT_FLOAT_EQ(grid[0].y, 0.0f);
  EXPECT_FLOAT_EQ(grid[1].x, 0.0f);  // next point along side 1-4
  EXPECT_FLOAT_EQ(grid[1].y, 2.0f);
  EXPECT_FLOAT_EQ(grid[4].x, 5.0f);  // then the next column along side 1-2
  EXPECT_FLOAT_EQ(grid[4].y, 0.0f);
  // A positive k is the number of a rectangle; a circle appears with its number negated.
  EXPECT_EQ(grid[11].k, 1);
  // The rectangle's four characteristic points count as surface points together with the 12 grid
  // points.
  EXPECT_EQ(calc_point_setup.n_surface_points, 12 + 4);
  EXPECT_EQ(program_state.error_state, 0);
}

TEST_F(CalculationPoints, ImprovedAreaHasNoResultGridOnlyWithSoilImprovementOn) {
  set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f, 2, 2);
  // The flag of the area takes effect only together with the global switch. The second half of the
  // test resets just soil_improvement to 1, and the grid of (2 + 1) x (2 + 1) = 9 points comes
  // back although this flag is still 2.
  task_model.rect_improved[1] = 2;
  task_model.soil_improvement = 2;
  auto all = generate();
  EXPECT_TRUE(points_of_kind(all, point_rect_grid).empty());
  for (const PointRecord& r : points_of_kind(all, point_rect_characteristic)) EXPECT_EQ(r.kc, 1);

  task_model.soil_improvement = 1;
  all = generate();
  EXPECT_EQ(points_of_kind(all, point_rect_grid).size(), 9u);
  for (const PointRecord& r : points_of_kind(all, point_rect_characteristic)) EXPECT_EQ(r.kc, 0);
}

TEST_F(CalculationPoints, IsolineGridFollowsTheAspectRatio) {
  struct Case {
    float length_12, length_14;
    std::int32_t stiffness, n12, n14;
    std::size_t points;
  };
  // Side 1-2 starts with 15 divisions, and side 1-4 gets its share by the ratio of the lengths. In
  // the first case 15 and 4 divisions make 16 x 5 = 80 points. In the second, 15 is doubled to 30,
  // 30 / 4 = 7.5 is cut to 7, and 31 x 8 = 248 points result.
  const Case cases[] = {
      {40.0f, 10.0f, 1, 15, 4, 80},     // 15 / 4 truncated to 3, raised to 4
      {200.0f, 50.0f, 1, 30, 7, 248},   // doubled once: 200 / 15 > 10
      {40.0f, 10.0f, 2, 15, 15, 0},     // rigid areas get no isoline grid
  };
  for (const Case& c : cases) {
    set_rect(1, 0.0f, 0.0f, c.length_12, c.length_14, 1, 1);
    task_model.load_area_stiffness = c.stiffness;
    task_model.isoline_count = 1;
    // The lists count from 1: isoline 1 holds one rectangle, and its first entry names area 1.
    task_model.isoline_rect_count[1] = 1;
    task_model.isoline_rect_areas[1][1] = 1;
    const auto iso = points_of_kind(generate(), point_rect_isoline);
    EXPECT_EQ(iso.size(), c.points) << c.length_12;
    // The rigid case is judged by its point count of 0 alone; the 15 and 15 in its row are not
    // compared.
    if (c.stiffness == 1) {
      EXPECT_EQ(calc_point_setup.isoline_grid_rect_n12[1], c.n12);
      EXPECT_EQ(calc_point_setup.isoline_grid_rect_n14[1], c.n14);
    }
  }
}

TEST_F(CalculationPoints, CircleGridStartsAtTheCentreAndRunsRingByRing) {
  set_circle(1, 10.0f, 10.0f, 4.0f, 2, 8);
  const auto grid = points_of_kind(generate(), point_circ_grid);
  // Two rings on a radius of 4 m lie at 2 and 4 m, with 8 rays 45 degrees apart. The centre is
  // stored once, which gives 1 + 2 x 8 = 17 points: index 0 is the centre, 1 to 8 the inner ring
  // and 9 to 16 the outer one.
  ASSERT_EQ(grid.size(), 17u);
  EXPECT_FLOAT_EQ(grid[0].x, 10.0f);
  EXPECT_FLOAT_EQ(grid[1].x, 12.0f);  // first ray of the first ring on +x
  EXPECT_FLOAT_EQ(grid[1].y, 10.0f);
  EXPECT_FLOAT_EQ(grid[9].x, 14.0f);  // second ring starts on +x again
  // Index 3 is two rays of 45 degrees past index 1, so the rays turn from +x towards +y. The
  // tolerance of just over 1 mm leaves room for rounding.
  EXPECT_NEAR(grid[3].x, 10.0f, 0.0011f);  // a quarter turn
  EXPECT_NEAR(grid[3].y, 12.0f, 0.0011f);
  EXPECT_EQ(grid[16].k, -1);
}

TEST_F(CalculationPoints, CharacteristicPointsInTheirOrder) {
  set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  set_circle(1, 10.0f, 10.0f, 5.0f);
  const auto all = generate();
  const auto rect = points_of_kind(all, point_rect_characteristic);
  ASSERT_EQ(rect.size(), 4u);
  // The points lie at 0.13 and 0.87 of the side lengths, here 1.3 and 8.7 m. As in the grid, y
  // changes before x.
  const float rx[] = {1.3f, 1.3f, 8.7f, 8.7f};
  const float ry[] = {1.3f, 8.7f, 1.3f, 8.7f};
  for (int p = 0; p < 4; ++p) {
    EXPECT_FLOAT_EQ(rect[p].x, rx[p]);
    EXPECT_FLOAT_EQ(rect[p].y, ry[p]);
  }
  const auto circ = points_of_kind(all, point_circ_characteristic);
  ASSERT_EQ(circ.size(), 4u);
  // The circle's points lie on its diagonals at 0.845 of the radius: 4.225 m x 0.7071068 = 2.9875
  // m on both axes, stored as 2.988. They go round the centre from the lower left through the
  // lower right, whereas the rectangle's points go column by column.
  const float d = 2.988f;  // 0.845 * 5 * 0.7071068, to mm
  const float cx[] = {10 - d, 10 + d, 10 + d, 10 - d};
  const float cy[] = {10 - d, 10 - d, 10 + d, 10 + d};
  for (int p = 0; p < 4; ++p) {
    EXPECT_NEAR(circ[p].x, cx[p], 0.0006f);
    EXPECT_NEAR(circ[p].y, cy[p], 0.0006f);
  }
}

TEST_F(CalculationPoints, FileOrderAndSurfaceHeader) {
  set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f, 1, 1);
  set_circle(1, 15.0f, 15.0f, 2.0f, 1, 4);
  task_model.point_count = 1;
  task_model.point_x[1] = 19.0f;
  task_model.point_y[1] = 1.0f;
  const auto all = generate();
  std::vector<std::int32_t> kinds;
  for (const PointRecord& r : all) kinds.push_back(r.kind);
  // The kinds form ascending blocks. The block of five is the circle's grid, the centre plus 4
  // rays on one ring, and the additional point comes last.
  const std::vector<std::int32_t> expected = {1, 1, 1, 1, 3, 3, 3, 3, 3, 5, 5, 5, 5, 6, 6, 6, 6, 7};
  EXPECT_EQ(kinds, expected);

  RecordReader in(surface_work_file_path);
  std::int32_t h[6] = {};
  // The 17 surface points are 4 + 5 grid points and 4 + 4 characteristic points. The additional
  // point is left out of that sum and has its own count in h[3].
  in.read_record(h[0], h[1], h[2], h[3], h[4], h[5]);
  EXPECT_EQ(h[0], 1);   // rectangles
  EXPECT_EQ(h[1], 1);   // circles
  EXPECT_EQ(h[2], 17);  // surface points
  EXPECT_EQ(h[3], 1);   // additional points
  EXPECT_EQ(h[4], 1);   // layers
  EXPECT_EQ(h[5], 9);   // grid points
}

TEST_F(CalculationPoints, LocatePointTakesTheDeepestArea) {
  set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  set_rect(2, 2.0f, 2.0f, 8.0f, 8.0f);
  // Rectangle 2 lies inside rectangle 1 but is founded higher, so a later and smaller area must
  // not displace the deeper one.
  task_model.rect_level[1] = 2.0f;
  task_model.rect_level[2] = 1.0f;
  struct Case {
    float x, y;
    std::int32_t k;
    float level;
  };
  // Inside both rectangles the level of 2 m wins over 1 m. Outside them k stays 0 and the level
  // keeps its start value. The corner (10, 10) still counts as inside.
  const Case cases[] = {{5.0f, 5.0f, 1, 2.0f}, {15.0f, 5.0f, 0, -1e11f}, {10.0f, 10.0f, 1, 2.0f}};
  for (const Case& c : cases) {
    // A miss leaves these values as they were passed in, so they are set anew for every case.
    std::int32_t k = 0, kc = 0;
    float level = -1e11f;
    locate_point_in_load_area(c.x, c.y, k, kc, level);
    EXPECT_EQ(k, c.k) << c.x;
    EXPECT_EQ(kc, 0);
    EXPECT_FLOAT_EQ(level, c.level);
  }
}

TEST_F(CalculationPoints, SectionPointsAroundAreaEdges) {
  set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  task_model.section_x_count = 2;
  // The coordinate of an x section is the fixed y of a line that runs along x, which is why its
  // points share y = 10 while x varies.
  task_model.section_x_coord[1] = 10.0f;
  task_model.section_x_coord[2] = 30.0f;  // outside the mesh
  const auto sec = points_of_kind(generate(), point_section_x);
  // A section outside the mesh gets no points, so the total below equals the count of the first
  // section.
  EXPECT_EQ(calc_point_setup.section_x_points[2], 0);
  ASSERT_EQ(static_cast<std::int32_t>(sec.size()), calc_point_setup.section_x_points[1]);
  EXPECT_EQ(calc_point_setup.n_section_points, calc_point_setup.section_x_points[1]);
  std::vector<float> xs;
  for (const PointRecord& r : sec) xs.push_back(r.x);
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
  // An edge is bracketed by points 2 cm to either side, so the change of area at 5 m falls between
  // 4.98 and 5.02. Comparing floats exactly works here because the coordinates come back from the
  // file as numbers of three decimals.
  for (const float crossing : {4.98f, 5.02f, 14.98f, 15.02f})
    EXPECT_NE(std::find(xs.begin(), xs.end(), crossing), xs.end()) << crossing;
  for (const PointRecord& r : sec) {
    const bool crossing = std::fabs(r.x - 5.0f) < 0.03f || std::fabs(r.x - 15.0f) < 0.03f;
    if (!crossing) {
      // Ordinary points stay at least 7 cm away from an edge and so do not crowd the pair at 2 cm.
      // The 0.001 allows for the rounding to millimetres.
      EXPECT_GE(std::min(std::fabs(r.x - 5.0f), std::fabs(r.x - 15.0f)), 0.07f - 0.001f);
    }
    EXPECT_EQ(r.k, r.x >= 5.0f && r.x <= 15.0f ? 1 : 0) << r.x;
    EXPECT_FLOAT_EQ(r.y, 10.0f);
  }
  EXPECT_FLOAT_EQ(xs.front(), 0.02f);  // the mesh extent, pulled in by a thousandth
  EXPECT_FLOAT_EQ(xs.back(), 19.98f);
}

// Sections through improved areas also get points on both sides of the
// column field's edges, and their points carry the column area; a section
// parallel to y runs along y.
TEST_F(CalculationPoints, SectionPointsAroundColumnFields) {
  task_model.soil_improvement = 2;
  set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  task_model.rect_improved[1] = 2;
  // Entry 0 is a filler, because corners are numbered from 1. The field reaches 1 m beyond the
  // rectangle, so [4, 16] and [5, 15] give edges that can be told apart.
  const float fx[] = {0.0f, 4.0f, 16.0f, 16.0f, 4.0f};
  const float fy[] = {0.0f, 4.0f, 4.0f, 16.0f, 16.0f};
  for (std::int32_t c = 1; c <= 4; ++c) {
    calc_work.column_field_x[c][1] = fx[c];
    calc_work.column_field_y[c][1] = fy[c];
  }
  set_circle(1, 10.0f, 10.0f, 3.0f);
  task_model.circ_improved[1] = 2;
  // The line y = 10 runs through the centre, so it cuts this field at 6.5 and 13.5 and the circle
  // itself at 7 and 13.
  calc_work.column_field_radius[1] = 3.5f;
  task_model.section_x_count = 1;
  task_model.section_x_coord[1] = 10.0f;
  task_model.section_y_count = 1;
  // At x = 4.5 the line passes 5.5 m from the circle's centre, outside its field of 3.5 m, and to
  // the left of the rectangle's side at 5 m.
  task_model.section_y_coord[1] = 4.5f;  // through the rectangle's column field only
  const auto all = generate();
  const auto along_x = points_of_kind(all, point_section_x);
  const auto along_y = points_of_kind(all, point_section_y);
  EXPECT_EQ(static_cast<std::int32_t>(along_x.size()), calc_point_setup.section_x_points[1]);
  EXPECT_EQ(static_cast<std::int32_t>(along_y.size()), calc_point_setup.section_y_points[1]);
  EXPECT_EQ(calc_point_setup.n_section_points,
            calc_point_setup.section_x_points[1] + calc_point_setup.section_y_points[1]);

  struct Expected {
    float position;
    std::int32_t k, kc;
  };
  // Half a millimetre of tolerance identifies one position at the file's resolution. A null result
  // means that the section has no such point, which the last check of the test relies on.
  const auto find = [](const std::vector<PointRecord>& sec, bool x, float position) -> const PointRecord* {
    for (const PointRecord& r : sec)
      if (std::fabs((x ? r.x : r.y) - position) < 0.0005f) return &r;
    return nullptr;
  };
  // k and kc change at different edges. At 13.02 the circle has been left but its column field
  // lasts until 13.5, so k is back at 1 while kc is still -1.
  const Expected on_x[] = {
      {3.98f, 0, 0},  {4.02f, 0, 1},  // the rectangle's column field
      {4.98f, 0, 1},  {5.02f, 1, 1},  // the rectangle
      {6.48f, 1, 1},  {6.52f, 1, -1},   // the circle's column field: the later column area wins
      {6.98f, 1, -1}, {7.02f, -1, -1},  // the circle: on equal levels the later area wins
      {12.98f, -1, -1}, {13.02f, 1, -1}, {13.48f, 1, -1}, {13.52f, 1, 1},
      {14.98f, 1, 1}, {15.02f, 0, 1}, {15.98f, 0, 1}, {16.02f, 0, 0},
  };
  for (const Expected& e : on_x) {
    const PointRecord* r = find(along_x, true, e.position);
    // This has to be an ASSERT, because the checks after it dereference the pointer.
    ASSERT_NE(r, nullptr) << e.position;
    EXPECT_EQ(r->kind, point_section_x);
    EXPECT_FLOAT_EQ(r->y, 10.0f);
    EXPECT_EQ(r->k, e.k) << e.position;
    EXPECT_EQ(r->kc, e.kc) << e.position;
  }
  for (const float position : {3.98f, 4.02f, 15.98f, 16.02f}) {
    const PointRecord* r = find(along_y, false, position);
    ASSERT_NE(r, nullptr) << position;
    EXPECT_EQ(r->kind, point_section_y);
    EXPECT_FLOAT_EQ(r->x, 4.5f);
    EXPECT_EQ(r->k, 0);
    EXPECT_EQ(r->kc, position > 4.0f && position < 16.0f ? 1 : 0) << position;
  }
  EXPECT_EQ(find(along_y, false, 4.98f), nullptr);  // the line misses the rectangle itself
}

// Grids and sections that cannot be built stop the run with a message
// instead of dividing by zero or overrunning the position list.
TEST_F(CalculationPoints, UnbuildableGridsAndSectionsAreErrors) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas capture nothing and work on the
    // globals.
    void (*make)();
    std::int32_t code;
  };
  const Case cases[] = {
      {"rectangle grid 0 x 3", [] { set_rect(1, 0, 0, 10, 10, 0, 3); }, 5961},
      {"rectangle of no extent", [] { set_rect(1, 0, 0, 0, 10, 1, 1); }, 5962},
      {"circle of radius 0", [] { set_circle(1, 5, 5, 0.0f); }, 5963},
      {"circle with 0 rays", [] { set_circle(1, 5, 5, 2.0f, 2, 0); }, 5964},
      {"section through 100 areas",
       [] {
         // The line y = 10 cuts 100 areas at two edges each, with a point on both sides of an
         // edge, which asks for up to 400 positions besides the ordinary ones.
         for (std::int32_t i = 1; i <= 50; ++i) set_rect(i, 5, 5, 15, 15);
         for (std::int32_t i = 1; i <= 50; ++i) set_circle(i, 10, 10, 3.0f);
         task_model.section_x_count = 1;
         task_model.section_x_coord[1] = 10.0f;
       },
       5960},
  };
  for (const Case& c : cases) {
    // SetUp() runs once for the whole test, so the ground is set again before the areas of each
    // case.
    set_ground();
    c.make();
    set_run_start_tables();
    generate_calculation_points();
    // These runs are expected to stop with an error, so the work files are closed here and no
    // points are read back, unlike in generate().
    close_calc_work_files();
    EXPECT_EQ(program_state.error_state, 1) << c.what;
    ASSERT_GE(error_list.error_count, 1) << c.what;
    // Codes are stored from index 1, so error_count is itself the index of the latest message.
    EXPECT_EQ(error_list.error_codes[error_list.error_count], c.code) << c.what;
  }
}

TEST(PointRecords, ReadBackRoundedToMillimetresAndRejectAsterisks) {
  ASSERT_TRUE(open_points_file_for_writing());
  write_point_record(PointRecord{1.23456f, -7.0004f, -3, 2, 7});
  // The number needs 16 characters with its three decimals. A Fortran-style field of 12 is then
  // filled with asterisks, which cannot be read back as a number.
  write_point_record(PointRecord{1e12f, 0.0f, 0, 0, 1});  // does not fit F12.3
  close_points_file();
  ASSERT_TRUE(open_points_file_for_reading());
  PointRecord r;
  ASSERT_TRUE(read_point_record(r));
  EXPECT_FLOAT_EQ(r.x, 1.235f);
  EXPECT_FLOAT_EQ(r.y, -7.0f);
  EXPECT_EQ(r.k, -3);
  EXPECT_EQ(r.kc, 2);
  EXPECT_EQ(r.kind, 7);
  // This failure comes from the asterisks in the second record.
  EXPECT_FALSE(read_point_record(r));
  EXPECT_FALSE(read_point_record(r));  // end of file
  close_points_file();
}

}  // namespace
