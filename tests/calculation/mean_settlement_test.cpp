/*
 * Feeds made-up surface settlements through the work files and checks the mean and the two tilts
 * computed for each area and step. The surface file has to be complete and closed before the
 * computation, and the results file open during it and finished before it is read back. Further
 * tests cover a surface file that ends too early and the size of a load area chosen by a signed
 * number.
 */
#include "calculation/mean_settlement.h"

#include <gtest/gtest.h>

#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "tests/calculation/calc_task_fixture.h"

namespace {

using calc_test::set_circle;
using calc_test::set_ground;
using calc_test::set_rect;

struct Settlements {
  float t[4];
};

// The surface settlement file as a run leaves it (no grid points), the
// means and tilts computed from it, and section 7 read back.
std::vector<std::array<float, 3>> means_of(const std::vector<std::array<float, 2>>& rect_points,
                                           const std::vector<std::array<float, 2>>& circ_points,
                                           const std::vector<Settlements>& per_step_area) {
  const TaskModel& m = task_model;
  RecordWriter surface(surface_work_file_path);
  surface.write_record(m.rect_area_count, m.circ_area_count, 4 * (m.rect_area_count + m.circ_area_count),
                       0, 1, 0);
  std::size_t area = 0;
  // The file holds all steps of one point before the next point, while per_step_area is grouped by
  // area and step, so the loops swap the order. The value goes into the fourth field, the total
  // settlement; the step settlement stays 0.
  const auto write_area = [&](const std::vector<std::array<float, 2>>& xy) {
    for (std::int32_t c = 0; c < 4; ++c)
      for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
        const float t = per_step_area[area + static_cast<std::size_t>(s - 1)].t[c];
        surface.write_record(xy[static_cast<std::size_t>(c)][0], xy[static_cast<std::size_t>(c)][1], 0.0f, t);
      }
    // The offset moves on with each call, so areas must be written in the order of per_step_area,
    // rectangles first.
    area += static_cast<std::size_t>(m.load_step_count);
  };
  for (std::int32_t i = 1; i <= m.rect_area_count; ++i) write_area(rect_points);
  for (std::int32_t i = 1; i <= m.circ_area_count; ++i) write_area(circ_points);
  EXPECT_TRUE(surface.close());

  EXPECT_TRUE(open_results_file_for_writing());
  compute_area_mean_settlement_and_tilt();
  EXPECT_TRUE(finish_results_file());
  std::vector<std::array<float, 3>> means;
  RecordReader in(results_work_file_path);
  while (!in.at_end()) {
    std::array<float, 3> r{};
    in.read_record(r[0], r[1], r[2]);
    means.push_back(r);
  }
  return means;
}

// The points go by x, then y, unlike the circle's, which run round the centre; their spacing of
// 7.4 is the divisor of the tilts.
const std::vector<std::array<float, 2>> square_points = {{{1.3f, 1.3f}}, {{1.3f, 8.7f}}, {{8.7f, 1.3f}}, {{8.7f, 8.7f}}};
const std::vector<std::array<float, 2>> circle_points = {
    {{-2.988f, -2.988f}}, {{2.988f, -2.988f}}, {{2.988f, 2.988f}}, {{-2.988f, 2.988f}}};

TEST(MeanSettlement, MeansAndTiltsOfSquaresAndCircles) {
  set_ground();
  set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  set_rect(2, 0.0f, 0.0f, 10.0f, 10.0f);
  set_circle(1, 0.0f, 0.0f, 5.0f);
  task_model.load_step_count = 2;
  const auto means = means_of(square_points, circle_points,
                              {{{0.01f, 0.01f, 0.02f, 0.02f}}, {{0.02f, 0.02f, 0.04f, 0.04f}},
                               {{0.01f, 0.02f, 0.01f, 0.02f}}, {{0.0f, 0.0f, 0.0f, 0.0f}},
                               {{0.02f, 0.01f, 0.01f, 0.02f}}, {{0.02f, 0.02f, 0.01f, 0.01f}}});
  ASSERT_EQ(means.size(), 6u);  // area by area, step by step, rectangles first
  // Rectangle 1 in step 1 averages 0.01 at x = 1.3 and 0.02 at x = 8.7: mean 0.015, tilt 0.01 /
  // 7.4. The circle sinks towards smaller x instead, and its tilt is positive too.
  const float expected[6][3] = {
      {0.015f, 0.01f / 7.4f, 0.0f},   // the end towards corners 2 and 3 settles more
      {0.03f, 0.02f / 7.4f, 0.0f},
      {0.015f, 0.0f, 0.01f / 7.4f},   // the end towards corners 4 and 3
      {0.0f, 0.0f, 0.0f},
      {0.015f, 0.01f / 5.975f, 0.0f},  // the side of smaller x settles more
      {0.015f, 0.0f, 0.01f / 5.975f},  // the side of smaller y
  };
  // The tolerance is tight enough to tell the circle's divisor 5.975 from the point spacing 5.976,
  // which would shift the tilt by 2.8e-7.
  for (std::size_t r = 0; r < 6; ++r)
    for (std::size_t v = 0; v < 3; ++v) EXPECT_NEAR(means[r][v], expected[r][v], 2e-7f) << r << "," << v;
  EXPECT_NEAR(means[0][1], 0.00135f, 0.000005f);
  EXPECT_NEAR(means[4][1], 0.00167f, 0.000005f);
}

TEST(MeanSettlement, ShortSurfaceFileIsAnError) {
  set_ground();
  set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
  RecordWriter surface(surface_work_file_path);
  // The header announces four points, but only one record follows.
  surface.write_record(1, 0, 4, 0, 1, 0);
  surface.write_record(1.3f, 1.3f, 0.0f, 0.01f);
  ASSERT_TRUE(surface.close());
  ASSERT_TRUE(open_results_file_for_writing());
  compute_area_mean_settlement_and_tilt();
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_EQ(error_list.error_codes[1], 5965);
  // finish_results_file is not called here, so the open results file is closed this way.
  close_calc_work_files();
}

TEST(LoadAreaSize, RectanglesCirclesAndNoArea) {
  set_ground();
  set_rect(1, 0.0f, 0.0f, 4.0f, 3.0f);
  set_circle(1, 0.0f, 0.0f, 1.0f);
  float size = -1.0f;
  std::int32_t area = 1;
  compute_load_area_size(area, size);
  EXPECT_FLOAT_EQ(size, 12.0f);
  area = -1;
  compute_load_area_size(area, size);
  // The exact comparison pins the float just below the one nearest to pi.
  EXPECT_EQ(size, 3.1415925f);
  area = 0;
  // Area 0 means no area and must leave size untouched, which the 7 makes visible.
  size = 7.0f;
  compute_load_area_size(area, size);
  EXPECT_EQ(size, 7.0f);
}

}  // namespace
