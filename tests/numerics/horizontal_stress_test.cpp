#include "numerics/horizontal_stress.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {

constexpr float qh = 30.0f;

// Area 1 at level 0 with the horizontal load qh from corner `from` to `to`
// in step 1; the point's slice 2 has its middle at z = 1.
void set_load(std::int32_t from, std::int32_t to) {
  task_model.soil_improvement = 1;
  task_model.rect_improved[1] = 1;
  task_model.rect_level[1] = 0.0f;
  task_model.rect_load_h[1][1] = qh;
  task_model.rect_load_from_corner[1][1] = from;
  task_model.rect_load_to_corner[1][1] = to;
  set_point_profile({0.0f, 0.5f, 1.5f, 2.5f});
}

// Corners of a 10 m x 4 m area whose corner 1 lies at (-pu, -pv) from the point.
void corners(float pu, float pv, CornerCoords& u, CornerCoords& v) {
  u = {0, -pu, 10 - pu, 10 - pu, -pu};
  v = {0, -pv, -pv, 4 - pv, 4 - pv};
}

}  // namespace

TEST(HorizontalLoad, DirectionCodesOfTheAdjacentCornerPairs) {
  const std::int32_t pairs[][3] = {{1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 1, 4}, {2, 1, 3},
                                   {3, 2, 4}, {4, 3, 1}, {1, 4, 2}, {1, 3, 0}, {1, 1, 0},
                                   {4, 4, 0}, {0, 2, 0}, {5, 1, 0}};
  for (const auto& p : pairs) EXPECT_EQ(horizontal_load_direction(p[0], p[1]), p[2]) << p[0] << p[1];
}

TEST(HorizontalLoad, StripBesideTheAreaAtTheClassicalValue) {
  const PointProfiles& p = point_context.profiles;
  set_load(1, 4);
  stress_from_horizontal_strip(1, 1, 1.0f, 3.0f, 1, 1, 0, 0);
  // qh (sin² atan 3 - sin² 45°) / pi
  EXPECT_NEAR(p.stress_step[2], 0.1273f * qh, 1e-3f * qh);
  EXPECT_EQ(p.stress_step_b[2], p.stress_step[2]);
  EXPECT_EQ(p.stress_step[1], p.stress_step[1]);  // finite at z = 0.25

  // The opposite band is relieved by the same amount.
  set_load(1, 4);
  stress_from_horizontal_strip(3, -1, 1.0f, 3.0f, 1, 1, 0, 0);
  EXPECT_NEAR(p.stress_step[2], -0.1273f * qh, 1e-3f * qh);

  // No band, or a direction sign of no side: nothing.
  for (const auto& [band, sign] : {std::pair{0, 1}, std::pair{1, -3}, std::pair{2, 2}}) {
    set_load(1, 4);
    stress_from_horizontal_strip(band, sign, 1.0f, 3.0f, 1, 1, 0, 0);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(p.stress_step[i], 0.0f) << band << sign;
  }
}

TEST(HorizontalLoad, InsideTheAreaRelievesTheStartAndCompressesTheEnd) {
  const PointProfiles& p = point_context.profiles;
  CornerCoords u{}, v{};
  struct Case {
    float pu;      // the point's distance from side 4-1 along u
    float factor;  // of qh / pi / (1 + (z/L)²)
  };
  const Case cases[] = {{5.0f, 0.0f}, {0.0f, -1.0f}, {10.0f, 1.0f}, {2.5f, -0.5f}};
  for (const Case& c : cases) {
    set_load(1, 2);
    corners(c.pu, 2.0f, u, v);
    stress_from_horizontal_load_inside(1, 1, u, v, 1, 0);
    const float expected = c.factor * qh / 3.1415925f / (1.0f + 0.01f);  // z = 1, L = 10
    EXPECT_NEAR(p.stress_step[2], expected, 1e-4f) << c.pu;
    EXPECT_EQ(p.stress_step_b[2], p.stress_step[2]);
  }
  // Against the direction (2 to 1) the signs turn round.
  set_load(2, 1);
  corners(0.0f, 2.0f, u, v);
  stress_from_horizontal_load_inside(1, 1, u, v, 1, 0);
  EXPECT_NEAR(p.stress_step[2], qh / 3.1415925f / 1.01f, 1e-4f);
}

TEST(HorizontalLoad, EveryDirectionRelievesItsStartEdgeAndCompressesItsEnd) {
  const PointProfiles& p = point_context.profiles;
  // Point 2.5 m from side 4-1, 7.5 m from side 2-3, 0.5 m from side 1-2 and
  // 3.5 m from side 3-4 of the 10 m x 4 m area. The change is
  // qh / pi x (distance to the start edge - distance to the end edge) / L,
  // fading with (z / L)².
  struct Case {
    std::int32_t from, to;
    float to_start, to_end, length;
  };
  const Case cases[] = {{1, 2, 2.5f, 7.5f, 10}, {4, 3, 2.5f, 7.5f, 10}, {3, 4, 7.5f, 2.5f, 10},
                        {2, 1, 7.5f, 2.5f, 10}, {2, 3, 0.5f, 3.5f, 4},  {1, 4, 0.5f, 3.5f, 4},
                        {4, 1, 3.5f, 0.5f, 4},  {3, 2, 3.5f, 0.5f, 4}};
  for (const Case& c : cases) {
    CornerCoords u{}, v{};
    set_load(c.from, c.to);
    corners(2.5f, 0.5f, u, v);
    stress_from_horizontal_load_inside(1, 1, u, v, 1, 0);
    const float fade = 1.0f + (1.0f / c.length) * (1.0f / c.length);  // z = 1
    const float expected = qh / 3.1415925f * (c.to_start - c.to_end) / c.length / fade;
    EXPECT_NEAR(p.stress_step[2], expected, 1e-4f) << c.from << c.to;
    EXPECT_EQ(p.stress_step_b[2], p.stress_step[2]) << c.from << c.to;
  }
}

TEST(HorizontalLoad, NoDirectionOrNoLengthAddsNothing) {
  const PointProfiles& p = point_context.profiles;
  CornerCoords u{}, v{};
  corners(3.0f, 2.0f, u, v);
  for (const auto& [from, to] : {std::pair{1, 1}, std::pair{4, 4}, std::pair{1, 3}}) {
    set_load(from, to);
    stress_from_horizontal_load_inside(1, 1, u, v, 1, 0);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(p.stress_step[i], 0.0f) << from << to;
  }
  // An area of no length along the load: no division by zero.
  set_load(1, 2);
  u = {0, -1, -1, -1, -1};
  stress_from_horizontal_load_inside(1, 1, u, v, 1, 0);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(p.stress_step[i], 0.0f);
}

TEST(HorizontalLoad, DeeperAreaLevelAndTheColumnReduction) {
  const PointProfiles& p = point_context.profiles;
  // The area's level below the slice middle: nothing.
  set_load(1, 4);
  task_model.rect_level[1] = 1.2f;
  stress_from_horizontal_strip(1, 1, 1.0f, 3.0f, 1, 1, 0, 0);
  EXPECT_EQ(p.stress_step[2], 0.0f);

  // Improved area, point outside: the soil's share within the column length,
  // the full load on the column profile.
  set_load(1, 4);
  task_model.soil_improvement = 2;
  task_model.rect_improved[1] = 2;
  task_model.rect_column_top[1] = 0.5f;
  task_model.rect_column_bottom[1] = 1.5f;
  calc_work.soil_stiffness_share_rect[1] = 0.25f;
  stress_from_horizontal_strip(1, 1, 1.0f, 3.0f, 1, 1, 0, 0);
  EXPECT_NEAR(p.stress_step[2], 0.25f * 0.1273f * qh, 1e-3f);
  EXPECT_NEAR(p.stress_step_col[2], 0.1273f * qh, 1e-3f);
  // Inside the area (k = area) the load is not reduced.
  set_load(1, 4);
  task_model.soil_improvement = 2;
  stress_from_horizontal_strip(1, 1, 1.0f, 3.0f, 1, 1, 1, 0);
  EXPECT_NEAR(p.stress_step[2], 0.1273f * qh, 1e-3f);
}
