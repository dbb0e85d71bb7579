#include "numerics/rect_stress.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "numerics/ground_model.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {

float corner_stress(float q, float z, std::int32_t sign, float a, float b) {
  float sigma = -1.0f;
  stress_below_rect_corner(q, z, sign, a, b, sigma);
  return sigma;
}

// Boussinesq point load integrated over the corner rectangle, midpoint rule
// in double: a check that does not use the closed form.
double integrated_corner_stress(double a, double b, double z) {
  const int n = 600;
  const double ha = a / n, hb = b / n;
  double sum = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = (i + 0.5) * ha, y = (j + 0.5) * hb;
      const double r2 = x * x + y * y + z * z;
      sum += 3.0 * z * z * z / (2.0 * M_PI * std::pow(r2, 2.5));
    }
  return sum * ha * hb;
}

// A huge corner rectangle gives q/4 at every depth: each slice then shows
// the load that the model puts on it.
constexpr float huge = 1.0e4f;

}  // namespace

TEST(RectCornerStress, ClassicalInfluenceFactors) {
  struct Case {
    float a, b, z, factor;
  };
  const Case cases[] = {{1, 1, 1, 0.1752f}, {2, 1, 1, 0.1999f}, {1, 2, 1, 0.1999f},
                        {1000, 1000, 1, 0.25f}, {1, 1, 1000, 0.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(corner_stress(100.0f, c.z, 1, c.a, c.b), 100.0f * c.factor, 0.01f) << c.a << " " << c.z;
  for (const auto& [a, b, z] : {std::array{3.0, 1.5, 2.0}, std::array{0.5, 4.0, 0.7}})
    EXPECT_NEAR(corner_stress(1.0f, float(z), 1, float(a), float(b)), integrated_corner_stress(a, b, z), 2e-4)
        << a << " " << b << " " << z;
}

TEST(RectCornerStress, SignsZeroWidthAndDepthsAtOrAboveTheLevel) {
  EXPECT_FLOAT_EQ(corner_stress(100.0f, 1.0f, -1, 1, 1), -corner_stress(100.0f, 1.0f, 1, 1, 1));
  EXPECT_EQ(corner_stress(100.0f, 1.0f, 0, 1, 1), 0.0f);
  EXPECT_EQ(corner_stress(100.0f, 0.0f, 1, 1, 1), 0.0f);
  EXPECT_EQ(corner_stress(100.0f, -1.0f, 1, 1, 1), 0.0f);
  EXPECT_EQ(corner_stress(100.0f, 1.0f, 1, 0, 2), 0.0f);
  EXPECT_EQ(corner_stress(100.0f, 1.0f, 1, 2, 0), 0.0f);
  // Just below a long side R² - b² rounds to 0 in 4 bytes: still a number,
  // 0 for a rectangle of no width and the right value for a narrow one.
  EXPECT_EQ(corner_stress(100.0f, 0.005f, 1, 0, 20), 0.0f);
  const double a = 0.001, b = 20, z = 0.005, r = std::sqrt(a * a + b * b + z * z);
  const double exact = (std::atan(a * b / (z * r)) + a * b * z / r * (1 / (a * a + z * z) + 1 / (b * b + z * z))) /
                       (2 * M_PI);
  EXPECT_NEAR(corner_stress(100.0f, 0.005f, 1, 0.001f, 20), 100.0 * exact, 0.01);
  // Called directly with no load it computes with 0.001.
  EXPECT_NEAR(corner_stress(0.0f, 1.0f, 1, 1, 1), 0.001f * 0.17522f, 1e-8f);
}

TEST(RectCornerStress, FourCornerRectanglesGiveTheFullLoadBelowTheMiddle) {
  // A 10 x 6 area, point at (3, 2) from corner 1: four corner rectangles.
  const float z = 0.01f;
  const float sum = corner_stress(50, z, 1, 3, 2) + corner_stress(50, z, 1, 7, 2) +
                    corner_stress(50, z, 1, 7, 4) + corner_stress(50, z, 1, 3, 4);
  EXPECT_NEAR(sum, 50.0f, 0.01f);
}

class RectAreaStress : public ::testing::Test {
 protected:
  void SetUp() override {
    task_model.soil_improvement = 1;
    task_model.rect_improved[1] = 1;
    task_model.rect_load_v[1][1] = 80.0f;
    task_model.rect_level[1] = 0.8f;
    set_point_profile({0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 5.0f});
  }
};

TEST_F(RectAreaStress, UnimprovedAreaLoadsSlicesBelowItsLevel) {
  stress_rect_by_corners(1, 1, 1, 1, 0, 2.0f, 1.0f, 0, 0, 1, 0);
  const PointProfiles& p = point_context.profiles;
  EXPECT_EQ(p.stress_step[1], 0.0f);  // above the level
  EXPECT_EQ(p.stress_step[2], 0.0f);  // lower boundary below, middle at 0.75 above
  for (int i = 3; i <= 5; ++i) {
    const float mid = (p.depth[i] + p.depth[i - 1]) / 2.0f;
    EXPECT_NEAR(p.stress_step[i], corner_stress(80.0f, mid - 0.8f, 1, 2, 1), 1e-5f) << i;
    EXPECT_EQ(p.stress_step_b[i], p.stress_step[i]) << i;
    EXPECT_EQ(p.stress_step_col[i], 0.0f) << i;  // no column profile without improvement
  }

  // With soil improvement switched on the column profile gets the full load too.
  set_point_profile({0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 5.0f});
  task_model.soil_improvement = 2;
  stress_rect_by_corners(1, 1, 1, 1, 0, 2.0f, 1.0f, 0, 0, 1, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.stress_step_col[i], p.stress_step[i]) << i;
}

// Every slice of a long profile adds the scalar formula bit for bit to the
// value it held, whichever of four neighbouring slices lie below the level,
// and one above the level keeps its bits, -0 included; a rectangle of
// another size is computed afresh, not taken from the slices kept before.
TEST_F(RectAreaStress, EverySliceAddsTheFormulaBitForBit) {
  set_point_profile({0.0f, 0.3f, 0.6f, 0.7f, 0.9f, 1.3f, 1.8f, 2.6f, 3.5f, 4.1f, 5.0f, 6.5f});
  PointProfiles& p = point_context.profiles;
  for (const auto& [a, b] : {std::array{2.0f, 1.0f}, std::array{2.5f, 1.0f}}) {
    for (int i = 0; i <= 11; ++i) {
      p.stress_step[i] = i % 3 == 0 ? -0.0f : 1.7f * static_cast<float>(i);
      p.stress_step_b[i] = -3.1f * static_cast<float>(i);
    }
    const PointProfiles before = p;
    stress_rect_by_corners(1, 1, 1, 1, 0, a, b, 0, 0, -1, 0);
    for (int i = 1; i <= 11; ++i) {
      const bool below = p.depth[i] > 0.8f;
      const float mid = p.depth[i] - (p.depth[i] - p.depth[i - 1]) * 0.5f;
      const float add = corner_stress(80.0f, mid - 0.8f, -1, a, b);
      const float set_a = below ? before.stress_step[i] + add : before.stress_step[i];
      const float set_b = below ? before.stress_step_b[i] + add : before.stress_step_b[i];
      EXPECT_EQ(std::bit_cast<std::uint32_t>(p.stress_step[i]), std::bit_cast<std::uint32_t>(set_a))
          << a << ", slice " << i;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(p.stress_step_b[i]), std::bit_cast<std::uint32_t>(set_b))
          << a << ", slice " << i;
    }
  }
}

TEST_F(RectAreaStress, ZeroLoadAddsNothing) {
  const PointProfiles& p = point_context.profiles;
  task_model.rect_load_v[1][1] = 0.0f;
  task_model.soil_improvement = 2;
  stress_rect_by_corners(1, 1, 1, 1, 0, 2.0f, 1.0f, 2.0f, 1.0f, 1, 1);
  for (int i = 0; i <= 5; ++i) {
    EXPECT_EQ(p.stress_step[i], 0.0f);
    EXPECT_EQ(p.stress_step_col[i], 0.0f);
  }
}

namespace {

void improve_area(std::int32_t kind) {
  task_model.soil_improvement = 2;
  task_model.rect_improved[1] = 2;
  task_model.rect_column_kind[1] = kind;
  task_model.rect_level[1] = 0.0f;
  task_model.rect_column_top[1] = 1.0f;
  task_model.rect_column_bottom[1] = 3.0f;
  set_point_profile({0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f});
  for (int i = 0; i <= 6; ++i) calc_work.column_transfer_profile[i][1][1] = 10.0f * i;
  calc_work.soil_stiffness_share_rect[1] = 0.4f;
  calc_work.soil_stiffness_share_rect_unload[1] = 0.9f;
  calc_work.column_load_share_rect[1][1] = 0.25f;
  calc_work.column_base_stress[1][1] = 60.0f;
  calc_work.column_head_stress[1][1] = 50.0f;
  calc_work.column_top_soil_stress[1][1] = 20.0f;  // set B at the column top
  calc_work.transfer_depth_stress[1][1] = 40.0f;   // set B at the column bottom
  calc_work.column_transfer_depth[1] = 5.0f;
}

}  // namespace

TEST_F(RectAreaStress, ColumnsOfKindTwoShareTheLoadWithTheSoil) {
  improve_area(2);
  const PointProfiles& p = point_context.profiles;
  // Inside: both passes. Area level: load at the area; column bottom: the
  // load that passes the columns.
  stress_rect_by_corners(1, 1, 1, 1, 0, huge, huge, 0, 0, 1, 0);
  stress_rect_by_corners(1, 1, 1, 1, 0, 0, 0, huge, huge, 0, 1);
  const float expected_inside[] = {0, 80, 80, 80 + 30, 80 + 40, 0.4f * 80 + 0.6f * 60, 0.4f * 80 + 0.6f * 60};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(p.stress_step[i], expected_inside[i] / 4.0f, 1e-3f) << i;
    EXPECT_EQ(p.stress_step_b[i], p.stress_step[i]) << i;
    EXPECT_NEAR(p.stress_step_col[i], 20.0f, 1e-3f) << i;  // always the full load
  }

  // Outside: the soil's share down to the column bottom; an unloading takes
  // the unloading share.
  set_point_profile({0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f});
  task_model.rect_load_v[1][1] = -80.0f;
  stress_rect_by_corners(1, 1, 1, 0, 0, huge, huge, huge, huge, 1, 1);
  const float expected_outside[] = {0, -72, -72, -72, -72, -72 + 0.1f * 60, -72 + 0.1f * 60};
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(p.stress_step[i], expected_outside[i] / 4.0f, 1e-3f) << i;
}

TEST_F(RectAreaStress, ElasticColumnsGiveSetBTheLoadTransfer) {
  improve_area(3);
  set_point_profile({0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f});
  const PointProfiles& p = point_context.profiles;
  stress_rect_by_corners(1, 1, 1, 1, 1, huge, huge, huge, huge, 1, 1);
  // Above the column top set B falls from q at the level to 20 at the top.
  EXPECT_NEAR(p.stress_step[1], 80.0f / 4, 1e-3f);
  EXPECT_NEAR(p.stress_step_b[1], interpolate_linear(80, 20, 0, 1, 0.5f) / 4, 1e-3f);
  EXPECT_NEAR(p.stress_step_b[2], 20.0f / 4, 1e-3f);
  // Along the columns: the load plus the transfer, set B from the top's soil stress.
  EXPECT_NEAR(p.stress_step[3], (80.0f + 30) / 4, 1e-3f);
  EXPECT_NEAR(p.stress_step_b[3], (20.0f + 30) / 4, 1e-3f);
  // Below the bottom, within the transfer depth: set B adds the spread load.
  const float p2 = interpolate_linear(40, 60, 3, 5, 4);
  EXPECT_NEAR(p.stress_step[5], (0.25f * 80 + 60) / 4, 1e-3f);
  EXPECT_NEAR(p.stress_step_b[5], (0.25f * 80 + 60 + p2 * 0.75f) / 4, 1e-3f);

  // Outside, within the column length.
  set_point_profile({0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f});
  stress_rect_by_corners(1, 1, 1, 0, 0, huge, huge, 0, 0, 1, 0);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(p.stress_step[i], (0.25f * 80 + 80 - 50) / 4, 1e-3f) << i;
    EXPECT_EQ(p.stress_step_b[i], p.stress_step[i]) << i;
  }
}

TEST_F(RectAreaStress, SliceAcrossTheColumnTopRepeatsTheSliceAbove) {
  const PointProfiles& p = point_context.profiles;
  improve_area(2);
  set_point_profile({0.0f, 0.5f, 1.5f, 2.5f, 4.0f});  // the top at 1.0 is no depth point
  stress_rect_by_corners(1, 1, 1, 1, 0, 3.0f, 2.0f, 0, 0, 1, 0);
  EXPECT_EQ(p.stress_step[2], p.stress_step[1]);
  EXPECT_GT(p.stress_step[1], 0.0f);
}
