#include "export/section_soil_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"
#include "tests/export/export_task_fixture.h"

namespace {

SectionSoilProfile build(SectionSoilProfileBuilder& builder) {
  SectionSoilProfile s;
  builder(s.boundary_point_count, s.boundary_x, s.boundary_height, s.groundwater_point_count, s.groundwater_x,
          s.groundwater_height, s.section_origin_x, s.section_origin_y, s.section_back_x, s.section_back_y,
          s.section_base_depth, s.section_x_shift, s.widening_front, s.widening_back);
  return s;
}

std::vector<unsigned char> task_bytes() {
  std::vector<unsigned char> bytes(sizeof(TaskModel));
  std::memcpy(bytes.data(), &task_model, sizeof(TaskModel));
  return bytes;
}

std::int32_t times_reported(std::int32_t code, std::int32_t value = 0) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i)
    n += reported_messages.reported_codes[i] == code && reported_messages.reported_values[i] == value;
  return n;
}

struct Plan {
  float x, y;
};

// The origin as the program walks it in 1 cm steps of 4-byte floats from
// the centre c in direction u to the edge x = edge (right, sign +1) or
// x = edge (left, sign -1) of the square mesh: the mesh test of the square's
// triangles takes points up to 0.05 m² / 40 m = 1.25 mm beyond its side.
Plan walked_origin(Plan c, float ux, float uy, float edge, float sign) {
  const Plan step{ux / 100.0f, uy / 100.0f};
  std::vector<Plan> walk{{c.x + step.x, c.y + step.y}};
  while (sign * (walk.back().x - edge) <= 0.00125f) walk.push_back({walk.back().x + step.x, walk.back().y + step.y});
  Plan o{walk.back().x - step.x, walk.back().y - step.y};
  if (o.x < 0.0f || o.y < 0.0f) o = {o.x - step.x, o.y - step.y};
  return o;
}

float plan_distance(Plan a, float bx, float by) { return std::hypot(bx - a.x, by - a.y); }

// The small task's rectangle 1 (x 10..14, y 11..16, d = 4 from corner 1 to
// 2) in direction 1 -> 2: the origin at the mesh edge x = 40, the back end at
// 12 - (2 + 0.1 + 1.0) = 8.9 behind the widening of side 2-3 (1.0 m).
// L = 31.1 < 10 d = 40: lengthened by 8.9; ground 12 m < 4 d = 16: deepened
// by 4; fill down to 1.0 m.
TEST(SectionSoilProfile, ShortSectionIsLengthenedDeepenedAndGetsTheFillBottom) {
  export_test::set_small_task();
  const std::vector<unsigned char> before = task_bytes();
  const SectionSoilProfile s = build(build_section_soil_profile_rect);
  EXPECT_EQ(task_bytes(), before);
  EXPECT_EQ(task_model.layer_count, 3);

  const Plan o = walked_origin({12.0f, 13.5f}, 1.0f, 0.0f, 40.0f, 1.0f);
  EXPECT_NEAR(o.x, 40.0f, 0.001f);
  EXPECT_EQ(s.section_origin_x, o.x);
  EXPECT_EQ(s.section_origin_y, 13.5f);
  EXPECT_FLOAT_EQ(s.section_back_x, 8.9f);
  EXPECT_EQ(s.section_back_y, 13.5f);
  EXPECT_EQ(s.widening_front, 1.0f);  // side 2-3
  EXPECT_EQ(s.widening_back, 1.5f);   // side 4-1
  const float length = o.x - 8.9f;
  EXPECT_NEAR(s.section_x_shift, length - 40.0f, 1e-4f);
  EXPECT_EQ(s.section_base_depth, 16.0f);

  // Surface, layer bottoms 2 and 5 m raised by 4, the bottom at 12 m kept.
  ASSERT_EQ(s.boundary_point_count[0], 12);
  EXPECT_EQ(s.boundary_x[0][1], 0.0f);
  EXPECT_NEAR(s.boundary_x[0][2], 40.0f - length, 1e-4f);
  for (std::int32_t j = 0; j <= 10; ++j)
    EXPECT_NEAR(s.boundary_x[0][j + 2], 40.0f - length + length * static_cast<float>(j) / 10.0f, 1e-4f);
  for (std::int32_t j = 1; j <= 12; ++j) {
    EXPECT_FLOAT_EQ(s.boundary_height[0][j], 16.0f);
    EXPECT_FLOAT_EQ(s.groundwater_x[j], s.boundary_x[0][j]);
    EXPECT_FLOAT_EQ(s.groundwater_height[j], 12.0f - 3.0f + 4.0f);
  }
  EXPECT_EQ(s.groundwater_point_count, 12);

  // The fill bottom: the front of the improved zone F = 12 + 2 + 1 = 15 at
  // x_F = 25 + 8.9 = 33.9, the slope 1:1 from (33.9, 15) meets the surface
  // 16 at x_s = 32.9; ahead of it the surface points, behind x_F level.
  const float x_front = o.x - 15.0f - s.section_x_shift;
  const float x_slope = x_front - 1.0f;
  EXPECT_NEAR(x_front, 33.9f, 0.002f);
  ASSERT_EQ(s.boundary_point_count[1], 12);
  for (std::int32_t j = 1; j <= 9; ++j) {
    EXPECT_EQ(s.boundary_x[1][j], s.boundary_x[0][j]);
    EXPECT_EQ(s.boundary_height[1][j], 16.0f);
  }
  EXPECT_LT(s.boundary_x[1][9], x_slope);
  EXPECT_GT(s.boundary_x[0][10], x_slope);
  EXPECT_NEAR(s.boundary_x[1][10], x_slope, 1e-4f);
  EXPECT_FLOAT_EQ(s.boundary_height[1][10], 16.0f);
  EXPECT_NEAR(s.boundary_x[1][11], x_front, 1e-4f);
  EXPECT_FLOAT_EQ(s.boundary_height[1][11], 15.0f);
  EXPECT_EQ(s.boundary_x[1][12], s.boundary_x[0][12]);
  EXPECT_FLOAT_EQ(s.boundary_height[1][12], 15.0f);

  // The layer bottoms lie below the fill bottom and keep their heights; the
  // merge adds the fill's two points x_s and x_F.
  const float heights[] = {0.0f, 0.0f, 14.0f, 11.0f, 0.0f};
  for (std::int32_t k = 2; k <= 4; ++k) {
    ASSERT_EQ(s.boundary_point_count[k], 14) << k;
    EXPECT_EQ(s.boundary_x[k][1], 0.0f);
    EXPECT_NEAR(s.boundary_x[k][14], 40.0f, 1e-4f);
    for (std::int32_t j = 1; j <= 14; ++j) EXPECT_FLOAT_EQ(s.boundary_height[k][j], heights[k]) << k << " " << j;
    for (std::int32_t j = 2; j <= 14; ++j) EXPECT_GT(s.boundary_x[k][j], s.boundary_x[k][j - 1]);
  }
  EXPECT_EQ(s.boundary_point_count[5], 0);
  EXPECT_EQ(program_state.error_state, 0);
}

// Rectangle 1 made 1 m wide in direction 1 -> 2, improvement off: L = 40 -
// 9.9 = 30.1 >= 10 d, no lengthening; ground 12 m >= 4 d, no deepening; the
// area's fill and columns count for nothing.
TEST(SectionSoilProfile, LongSectionWithoutImprovementHasElevenPointsAndNoFill) {
  export_test::set_small_task();
  TaskModel& m = task_model;
  m.soil_improvement = 1;
  m.rect_corner_x[2][1] = m.rect_corner_x[3][1] = 11.0f;
  const SectionSoilProfile s = build(build_section_soil_profile_rect);

  const Plan o = walked_origin({10.5f, 13.5f}, 1.0f, 0.0f, 40.0f, 1.0f);
  EXPECT_EQ(s.section_origin_x, o.x);
  EXPECT_FLOAT_EQ(s.section_back_x, 9.9f);
  EXPECT_EQ(s.widening_front, 0.0f);
  EXPECT_EQ(s.widening_back, 0.0f);
  EXPECT_EQ(s.section_x_shift, 0.0f);
  EXPECT_EQ(s.section_base_depth, 12.0f);
  const float length = o.x - s.section_back_x;
  const float heights[] = {12.0f, 10.0f, 7.0f, 0.0f};
  for (std::int32_t k = 0; k <= 3; ++k) {
    ASSERT_EQ(s.boundary_point_count[k], 11) << k;
    for (std::int32_t j = 0; j <= 10; ++j) {
      EXPECT_NEAR(s.boundary_x[k][j + 1], length * static_cast<float>(j) / 10.0f, 1e-4f);
      EXPECT_FLOAT_EQ(s.boundary_height[k][j + 1], heights[k]);
    }
  }
  EXPECT_EQ(s.boundary_point_count[4], 0);
  ASSERT_EQ(s.groundwater_point_count, 11);
  EXPECT_FLOAT_EQ(s.groundwater_height[11], 9.0f);
}

// The mesh moved to x -15..25; rectangle 1 in direction 2 -> 1 walks to the
// edge at -15, which is negative: one step more back, to about -14.99. The
// side ahead is 4-1 (1.5 m), behind 2-3 (1.0 m).
TEST(SectionSoilProfile, NegativeOriginMovesBackAndTwoToOneTakesTheWideningOfSideFourOne) {
  export_test::set_small_task();
  TaskModel& m = task_model;
  for (std::int32_t p = 1; p <= 4; ++p) m.profile_x[p] -= 15.0f;
  m.export_from_corner = 2;
  m.export_to_corner = 1;
  const SectionSoilProfile s = build(build_section_soil_profile_rect);

  const Plan o = walked_origin({12.0f, 13.5f}, -1.0f, 0.0f, -15.0f, -1.0f);
  EXPECT_NEAR(o.x, -14.99f, 0.001f);
  EXPECT_EQ(s.section_origin_x, o.x);
  EXPECT_EQ(s.widening_front, 1.5f);
  EXPECT_EQ(s.widening_back, 1.0f);
  EXPECT_FLOAT_EQ(s.section_back_x, 12.0f + 2.0f + 0.1f + 1.5f);
  EXPECT_EQ(s.boundary_point_count[0], 12);
  EXPECT_NEAR(s.boundary_x[0][12], 40.0f, 1e-4f);
}

// A triangle of one profile thrice has no area and holds every point by the
// area test; at 5 000 km a step of 1 cm does not move a 4-byte float. The
// walk to the origin ends all the same, at most 10 m beyond the profiles.
TEST(SectionSoilProfile, OriginWalkEndsOnADegenerateMeshAndAtLargeCoordinates) {
  TaskModel& m = task_model;
  export_test::set_small_task();
  m.triangle_count = 3;
  m.triangle_profile_1[3] = m.triangle_profile_2[3] = m.triangle_profile_3[3] = 1;
  SectionSoilProfile s = build(build_section_soil_profile_rect);
  EXPECT_GT(s.section_origin_x, 40.0f);
  EXPECT_LT(s.section_origin_x, 12.0f + std::hypot(28.0f, 26.5f) + 10.1f);
  EXPECT_EQ(s.boundary_point_count[0], 11);

  export_test::set_small_task();
  m.soil_improvement = 1;
  for (std::int32_t p = 1; p <= 4; ++p) m.profile_x[p] += 5.0e6f;
  for (std::int32_t c = 1; c <= 4; ++c) m.rect_corner_x[c][1] += 5.0e6f;
  s = build(build_section_soil_profile_rect);
  EXPECT_EQ(s.section_origin_x, 5.0e6f + 12.0f);
  EXPECT_EQ(s.boundary_point_count[0], 12);
}

// Every pair of adjacent corners takes the widening of the side at its
// to-corner ahead and of the opposite side behind.
TEST(SectionSoilProfile, CornerPairsChooseTheWideningsOfTheirSides) {
  struct Case {
    std::int32_t from, to;
    float front, back;
  };
  // widenings of sides 1-2, 2-3, 3-4, 4-1: 0.5, 1.0, 0.25, 1.5
  const Case cases[] = {{1, 2, 1.0f, 1.5f},  {4, 3, 1.0f, 1.5f},  {2, 3, 0.25f, 0.5f}, {1, 4, 0.25f, 0.5f},
                        {3, 4, 1.5f, 1.0f},  {2, 1, 1.5f, 1.0f},  {4, 1, 0.5f, 0.25f}, {3, 2, 0.5f, 0.25f}};
  export_test::set_small_task();
  task_model.rect_widening_34[1] = 0.25f;
  for (const Case& c : cases) {
    task_model.export_from_corner = c.from;
    task_model.export_to_corner = c.to;
    const SectionSoilProfile s = build(build_section_soil_profile_rect);
    EXPECT_EQ(s.widening_front, c.front) << c.from << "->" << c.to;
    EXPECT_EQ(s.widening_back, c.back) << c.from << "->" << c.to;
    EXPECT_GT(s.boundary_point_count[0], 0);
  }
}

// Twenty layers of 0.5 m under the fill down to 1.0 m: the bottom of layer
// 20 becomes boundary 21; the bottom of layer 1 (0.5 m) lies above the fill
// bottom behind x_F and is pushed down onto it, with the crossing of the 1:1
// slope at x_s + 0.5.
TEST(SectionSoilProfile, TwentyLayersWithAFillUseBoundaryTwentyOne) {
  export_test::set_small_task();
  TaskModel& m = task_model;
  m.layer_count = 20;
  for (std::int32_t p = 1; p <= 4; ++p)
    for (std::int32_t k = 0; k <= 20; ++k) m.profile_level[p][k] = 0.5f * static_cast<float>(k);
  const std::vector<unsigned char> before = task_bytes();
  const SectionSoilProfile s = build(build_section_soil_profile_rect);
  EXPECT_EQ(task_bytes(), before);
  EXPECT_EQ(m.layer_count, 20);

  // ground 10 m deepened by 6 to 16: the surface at 16, the fill bottom at 15
  EXPECT_EQ(s.section_base_depth, 16.0f);
  ASSERT_EQ(s.boundary_point_count[1], 12);
  EXPECT_FLOAT_EQ(s.boundary_height[1][12], 15.0f);
  ASSERT_GT(s.boundary_point_count[21], 0);
  for (std::int32_t j = 1; j <= s.boundary_point_count[21]; ++j) EXPECT_EQ(s.boundary_height[21][j], 0.0f);
  EXPECT_FLOAT_EQ(s.boundary_height[20][1], 16.0f - 9.5f);

  const float x_slope = s.boundary_x[1][10];
  const float x_front = s.boundary_x[1][11];
  const std::int32_t n = s.boundary_point_count[2];
  ASSERT_EQ(n, 15);  // 12 samples, x_s, the crossing, x_F
  EXPECT_FLOAT_EQ(s.boundary_height[2][1], 15.5f);
  bool crossing = false;
  bool at_front = false;
  for (std::int32_t j = 1; j <= n; ++j) {
    const float x = s.boundary_x[2][j];
    const float h = s.boundary_height[2][j];
    if (x <= x_slope + 1e-4f) {
      EXPECT_FLOAT_EQ(h, 15.5f) << j;
    }
    if (x >= x_front - 1e-4f) {
      EXPECT_FLOAT_EQ(h, 15.0f) << j;
    }
    crossing = crossing || (std::fabs(x - (x_slope + 0.5f)) < 1e-3f && std::fabs(h - 15.5f) < 1e-4f);
    at_front = at_front || std::fabs(x - x_front) < 1e-4f;
  }
  EXPECT_TRUE(crossing);
  EXPECT_TRUE(at_front);
}

// Circle 1 (centre 32, 13.5, R = 2) at 45°: the origin at the edge x = 40,
// the back end 2.1 m behind the centre (R + 0.1 + the widening 0 without
// columns); L = 8 × 2.1 / 0.7071 < 20 R: lengthened; 12 m < 8 R: deepened.
TEST(SectionSoilProfile, CircleAtFortyFiveDegrees) {
  export_test::set_small_task();
  TaskModel& m = task_model;
  m.export_rect_area = 0;
  m.export_circ_area = 1;
  m.export_direction = 45.0f;
  const float u = std::cos(45.0f / 180.0f * 3.1415925f);
  SectionSoilProfile s = build(build_section_soil_profile_circle);

  const Plan o = walked_origin({32.0f, 13.5f}, u, std::sin(45.0f / 180.0f * 3.1415925f), 40.0f, 1.0f);
  EXPECT_NEAR(o.x, 40.0f, 0.01f);
  EXPECT_NEAR(o.y, 21.5f, 0.01f);
  EXPECT_EQ(s.section_origin_x, o.x);
  EXPECT_EQ(s.section_origin_y, o.y);
  EXPECT_NEAR(s.section_back_x, 32.0f - 2.1f * u, 1e-4f);
  EXPECT_NEAR(s.section_back_y, 13.5f - 2.1f * u, 1e-4f);
  const float length = plan_distance(o, s.section_back_x, s.section_back_y);
  EXPECT_NEAR(s.section_x_shift, length - 40.0f, 1e-4f);
  EXPECT_EQ(s.section_base_depth, 16.0f);
  ASSERT_EQ(s.boundary_point_count[0], 12);
  EXPECT_NEAR(s.boundary_x[0][2], 40.0f - length, 1e-4f);
  EXPECT_NEAR(s.boundary_x[0][12], 40.0f, 1e-4f);
  EXPECT_EQ(s.boundary_point_count[4], 0);  // no fill
  EXPECT_EQ(s.widening_front, 0.0f);

  // With columns both widenings are the circle's, and the back end moves
  // behind it.
  m.circ_column_count[1] = 4;
  m.circ_widening[1] = 0.5f;
  s = build(build_section_soil_profile_circle);
  EXPECT_EQ(s.widening_front, 0.5f);
  EXPECT_EQ(s.widening_back, 0.5f);
  EXPECT_NEAR(s.section_back_x, 32.0f - 2.6f * u, 1e-4f);
}

// An area outside the mesh: no point of its line towards the origin lies in
// the mesh, so the section cannot be built.
TEST(SectionSoilProfile, BackEndThatNeverEntersTheMeshGivesNoPoints) {
  export_test::set_small_task();
  calc_test::set_rect(1, 50.0f, 11.0f, 54.0f, 16.0f);
  const SectionSoilProfile s = build(build_section_soil_profile_rect);
  EXPECT_EQ(times_reported(5044), 1);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_EQ(s.boundary_point_count[0], 0);
  EXPECT_EQ(s.groundwater_point_count, 0);
  // the origin stays at the centre, the back end where the search began
  EXPECT_FLOAT_EQ(s.section_origin_x, 52.0f);
  EXPECT_FLOAT_EQ(s.section_back_x, 52.0f - 2.1f);
}

TEST(SectionSoilProfile, AreaWithoutWidthGivesMessageAndNoPoints) {
  export_test::set_small_task();
  TaskModel& m = task_model;
  m.rect_corner_x[2][1] = m.rect_corner_x[1][1];
  SectionSoilProfile s = build(build_section_soil_profile_rect);
  EXPECT_EQ(times_reported(5073, 1), 1);
  EXPECT_EQ(s.boundary_point_count[0], 0);

  m.export_rect_area = 0;
  m.export_circ_area = 1;
  m.circ_radius[1] = 0.0f;
  clear_reported_messages(1);
  s = build(build_section_soil_profile_circle);
  EXPECT_EQ(times_reported(5073, 1), 1);
  EXPECT_EQ(s.boundary_point_count[0], 0);
  EXPECT_EQ(program_state.error_state, 1);
}

// A selection that names no area or no adjacent corners (the callers check
// it first) gives an empty section and no message.
TEST(SectionSoilProfile, SelectionWithoutAnAreaGivesAnEmptySection) {
  struct Case {
    std::int32_t area, from, to;
  };
  const Case cases[] = {{3, 1, 2}, {0, 1, 2}, {-1, 1, 2}, {1, 0, 2}, {1, 1, 5}, {1, 1, 3}, {1, 2, 2}};
  export_test::set_small_task();
  for (const Case& c : cases) {
    task_model.export_rect_area = c.area;
    task_model.export_from_corner = c.from;
    task_model.export_to_corner = c.to;
    const SectionSoilProfile s = build(build_section_soil_profile_rect);
    EXPECT_EQ(s.boundary_point_count[0], 0) << c.area << " " << c.from << "->" << c.to;
  }
  task_model.export_circ_area = 2;
  EXPECT_EQ(build(build_section_soil_profile_circle).boundary_point_count[0], 0);
  EXPECT_EQ(reported_messages.reported_count, 0);
}

// A ground whose layer 1 ends alternately 0.2 and 0.6 m deep from profile
// column to column, 1.06 m apart, under a 10 m wide area at the mesh edge:
// the eleven samples fall on the columns, and behind x_F the bottom of
// layer 1 crosses the fill bottom (0.4 m) between every two of them, more
// points than a boundary holds.
TEST(SectionSoilProfile, FillBottomMergeBeyondTwentyPointsGivesMessageAndNoPoints) {
  export_test::set_small_task();
  TaskModel& m = task_model;
  m.layer_count = 2;
  m.profile_count = 0;
  for (std::int32_t i = 0; i <= 11; ++i) {
    const float x = i <= 10 ? 1.06f * static_cast<float>(i) : 12.0f;
    for (const float y : {0.0f, 10.0f}) {
      const std::int32_t p = ++m.profile_count;
      m.profile_x[p] = x;
      m.profile_y[p] = y;
      m.profile_level[p][0] = 0.0f;
      m.profile_level[p][1] = i % 2 == 0 ? 0.2f : 0.6f;
      m.profile_level[p][2] = 12.0f;
      m.profile_gw_after[p] = 3.0f;
    }
  }
  triangulate_profile_points();
  ASSERT_GT(m.triangle_count, 0);
  calc_test::set_rect(1, 0.5f, 4.0f, 10.5f, 6.0f);
  m.export_from_corner = 2;
  m.export_to_corner = 1;
  m.rect_fill_present[1] = 1;
  m.rect_fill_bottom[1] = 0.4f;

  m.soil_improvement = 1;
  SectionSoilProfile s = build(build_section_soil_profile_rect);
  ASSERT_EQ(s.boundary_point_count[0], 12);
  EXPECT_EQ(program_state.error_state, 0);

  m.soil_improvement = 2;
  s = build(build_section_soil_profile_rect);
  EXPECT_EQ(times_reported(5074), 1);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_EQ(s.boundary_point_count[0], 0);
  EXPECT_EQ(s.boundary_point_count[2], 0);
  EXPECT_EQ(s.groundwater_point_count, 0);
}

}  // namespace
