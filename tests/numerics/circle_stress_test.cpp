#include "numerics/circle_stress.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "common/program_state/program_state.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {

// Boussinesq point loads summed over the loaded circle (radius r, unit
// load), midpoint rule in polar coordinates about the centre, in double.
double integrated_circle_stress(double r, double z, double offset) {
  const int nr = 1000, nphi = 2000;
  const double hr = r / nr, hphi = 2.0 * M_PI / nphi;
  double sum = 0.0;
  for (int i = 0; i < nr; ++i) {
    const double s = (i + 0.5) * hr;
    for (int j = 0; j < nphi; ++j) {
      const double phi = (j + 0.5) * hphi;
      const double d2 = s * s + offset * offset - 2.0 * s * offset * std::cos(phi) + z * z;
      sum += s / std::pow(d2, 2.5);
    }
  }
  return 3.0 * z * z * z / (2.0 * M_PI) * sum * hr * hphi;
}

}  // namespace

TEST(CircleStress, CentreOfTheCircleAtClassicalValues) {
  const float q = 100.0f;
  EXPECT_NEAR(circle_influence_value(3, 4, 2.0f, q, 2.0f, 3, 4), 0.6464f * q, 1e-3f * q);
  EXPECT_NEAR(circle_influence_value(3, 4, 2.0f, q, 4.0f, 3, 4), 0.2845f * q, 1e-3f * q);
  EXPECT_NEAR(circle_influence_value(3, 4, 2.0f, q, 0.001f, 3, 4), q, 1e-3f * q);
  // 0.05 mm from the centre counts as on the axis.
  EXPECT_EQ(circle_influence_value(3.00005f, 4, 2.0f, q, 2.0f, 3, 4), circle_stress_on_axis(q, 2.0f, 2.0f));
}

TEST(CircleStress, InsideEdgeAndOutsideAgreeWithIntegratedPointLoads) {
  const float r = 2.0f;
  for (const float z : {1.0f, 2.0f, 4.0f}) {
    for (const float offset : {0.6f, 1.4f, 2.0f, 3.0f, 6.0f}) {
      const double reference = integrated_circle_stress(r, z, offset);
      EXPECT_NEAR(circle_influence_value(offset, 0, r, 1.0f, z, 0, 0), reference, 1e-3)
          << "z " << z << " offset " << offset;
      // Only the offset matters, not which point is the centre.
      EXPECT_FLOAT_EQ(circle_influence_value(0, 0, r, 1.0f, z, 0, offset),
                      circle_influence_value(offset, 0, r, 1.0f, z, 0, 0));
    }
  }
}

TEST(CircleStress, LimitsAtTheSurfaceFarAwayAndNearTheCentre) {
  const float q = 50.0f;
  EXPECT_NEAR(circle_stress_on_edge(q, 0.001f, 1.0f), q / 2, 0.01f * q);
  EXPECT_NEAR(circle_stress_outside(q, 1.0f, 1.0f, 100.0f), 0.0f, 1e-4f * q);
  EXPECT_NEAR(circle_stress_inside(q, 1.5f, 1.0f, 0.001f), circle_stress_on_axis(q, 1.5f, 1.0f), 1e-3f * q);
  // 0.05 mm from the edge counts as on it.
  EXPECT_EQ(circle_influence_value(1.00005f, 0, 1.0f, q, 1.0f, 0, 0), circle_stress_on_edge(q, 1.0f, 1.0f));
  for (const float rho : {0.0f, 0.5f, 1.0f, 2.0f}) {
    EXPECT_EQ(circle_influence_value(rho, 0, 1.0f, q, 0.0f, 0, 0), q) << rho;
    EXPECT_EQ(circle_influence_value(rho, 0, 1.0f, q, -1.0f, 0, 0), -1.0f) << rho;
  }
}

TEST(CircleStress, CircleOfNoRadiusGivesNoStress) {
  for (const float rho : {0.0f, 0.5f, 3.0f}) EXPECT_EQ(circle_influence_value(rho, 0, 0.0f, 10.0f, 1.0f, 0, 0), 0.0f) << rho;
}

TEST(CircleStress, UndefinedOffsetRaisesTheMessageAndAddsNoNumber) {
  program_state.error_state = 0;
  const float s = circle_influence_value(std::nanf(""), 0, 1.0f, 10.0f, 1.0f, 0, 0);
  EXPECT_TRUE(std::isfinite(s));
  EXPECT_EQ(program_state.error_state, 1);
}

TEST(Romberg, FourThirdsAtEveryLevel) {
  const RombergIntegrand square = [](float t, float, float, float, float) { return t * t; };
  const RombergIntegrand fourth = [](float t, float, float, float, float) { return t * t * t * t; };
  EXPECT_NEAR(romberg_integrate(square, 0, 1, 3, 0, 0, 0, 0), 1.0f / 3.0f, 1e-6f);
  // One level is Simpson's rule; further levels keep the factor 4/3 and so
  // do not reach Boole's exact value for t^4 (0.2).
  EXPECT_NEAR(romberg_integrate(fourth, 0, 1, 1, 0, 0, 0, 0), 0.2000326f, 1e-6f);
  EXPECT_NEAR(romberg_integrate(fourth, 0, 1, 2, 0, 0, 0, 0), 0.1999919f, 1e-6f);
  EXPECT_EQ(romberg_integrate(fourth, 0, 1, 9, 0, 0, 0, 0), romberg_integrate(fourth, 0, 1, 7, 0, 0, 0, 0));
}

TEST(CircleAreaStress, UnimprovedAndImprovedCircles) {
  program_state.error_state = 0;
  task_model.soil_improvement = 1;
  task_model.circ_improved[1] = 1;
  task_model.circ_center_x[1] = 10.0f;
  task_model.circ_center_y[1] = 5.0f;
  task_model.circ_radius[1] = 2.0f;
  task_model.circ_level[1] = 0.5f;
  task_model.circ_load_v[1][1] = 100.0f;
  set_point_profile({0.0f, 0.5f, 1.0f, 2.5f, 4.5f});
  compute_stresses_from_circles(1, 1, 10.0f, 5.0f, -1, 0);
  const PointProfiles& p = point_context.profiles;
  EXPECT_EQ(p.stress_step[1], 0.0f);
  EXPECT_NEAR(p.stress_step[3], circle_stress_on_axis(100.0f, 1.25f, 2.0f), 1e-4f);
  EXPECT_NEAR(p.stress_step[4], circle_stress_on_axis(100.0f, 3.0f, 2.0f), 1e-4f);
  EXPECT_EQ(p.stress_step_b[4], p.stress_step[4]);
  EXPECT_EQ(p.stress_step_col[4], 0.0f);

  // Improved (plastic columns 1 to 2 m): the area-level load spreads over
  // the column field; the column profile keeps the circle's own radius.
  task_model.soil_improvement = 2;
  task_model.circ_improved[1] = 2;
  task_model.circ_column_kind[1] = 2;
  task_model.circ_column_top[1] = 1.0f;
  task_model.circ_column_bottom[1] = 2.5f;
  calc_work.column_field_radius[1] = 3.0f;
  calc_work.soil_stiffness_share_circ[1] = 0.5f;
  calc_work.column_base_stress[551][1] = 40.0f;
  calc_work.column_transfer_profile[3][551][1] = 20.0f;
  set_point_profile({0.0f, 0.5f, 1.0f, 2.5f, 4.5f});
  compute_stresses_from_circles(1, 1, 10.0f, 5.0f, 0, -1);
  EXPECT_NEAR(p.stress_step[2], circle_stress_on_axis(100.0f, 0.25f, 3.0f), 1e-4f);
  EXPECT_NEAR(p.stress_step[3], circle_stress_on_axis(120.0f, 1.25f, 3.0f), 1e-4f);
  EXPECT_NEAR(p.stress_step[4],
              circle_stress_on_axis(50.0f, 3.0f, 3.0f) + circle_stress_on_axis(20.0f, 1.0f, 3.0f), 1e-4f);
  EXPECT_NEAR(p.stress_step_col[4], circle_stress_on_axis(100.0f, 3.0f, 2.0f), 1e-4f);
}

TEST(CircleAreaStress, ElasticColumnsReadTheCirclesOwnShareValues) {
  program_state.error_state = 0;
  task_model.soil_improvement = 2;
  task_model.circ_improved[1] = 2;
  task_model.circ_column_kind[1] = 3;
  task_model.circ_center_x[1] = 10.0f;
  task_model.circ_center_y[1] = 5.0f;
  task_model.circ_radius[1] = 2.0f;
  task_model.circ_level[1] = 0.0f;
  task_model.circ_load_v[1][1] = 100.0f;
  task_model.circ_column_top[1] = 1.0f;
  task_model.circ_column_bottom[1] = 2.5f;
  CalcWork& w = calc_work;
  const PointProfiles& profiles = point_context.profiles;
  w.column_field_radius[1] = 3.0f;
  w.column_load_share_circ[1][1] = 0.3f;
  w.column_load_share_rect[1][1] = 0.9f;  // a rectangle's value, not to be read
  const std::int32_t c = 551;           // circle 1 behind the 550 rectangles
  w.column_head_stress[c][1] = 50.0f;
  w.column_top_soil_stress[c][1] = 20.0f;  // set B at the column top
  w.column_base_stress[c][1] = 40.0f;
  w.transfer_depth_stress[c][1] = 30.0f;   // set B at the column bottom
  w.column_transfer_depth[c] = 4.0f;
  w.column_transfer_profile[3][c][1] = 10.0f;
  const auto p = [](float load, float z) { return circle_stress_on_axis(load, z, 3.0f); };

  // Point on the axis, in the circle.
  set_point_profile({0.0f, 0.5f, 1.0f, 2.5f, 3.5f, 5.0f});
  compute_stresses_from_circles(1, 1, 10.0f, 5.0f, -1, -1);
  struct Slice {
    float a, b;
  };
  const float p2 = 30.0f + 10.0f * (1.0f / 1.5f);  // at 3.5 between 30 at 2.5 and 40 at 4.0
  const float below_a = p(30.0f, 3.0f) + p(40.0f, 0.5f);
  const float deep_a = p(30.0f, 4.25f) + p(40.0f, 1.75f);
  const Slice inside[] = {{0, 0},
                          {p(100, 0.25f), p(60, 0.25f)},  // set B falls from q to 20 at the top
                          {p(100, 0.75f), p(20, 0.75f)},
                          {p(110, 1.75f), p(30, 1.75f)},  // along the columns, with the transfer
                          {below_a, below_a + p(p2 * 0.7f, 0.5f)},
                          {deep_a, deep_a + p(40.0f, 1.75f)}};  // below the transfer depth
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(profiles.stress_step[i], inside[i].a, 1e-3f) << i;
    EXPECT_NEAR(profiles.stress_step_b[i], inside[i].b, 1e-3f) << i;
    // The column profile takes the full load on the circle itself.
    EXPECT_NEAR(profiles.stress_step_col[i],
                circle_stress_on_axis(100.0f, (profiles.depth[i] + profiles.depth[i - 1]) / 2, 2.0f), 1e-4f)
        << i;
  }

  // A point of no part of the circle, within the column length: the soil's
  // share plus what the columns do not take at their heads.
  set_point_profile({0.0f, 0.5f, 1.0f, 2.5f});
  compute_stresses_from_circles(1, 1, 10.0f, 5.0f, 0, 0);
  for (int i = 1; i <= 3; ++i) {
    const float mid = (profiles.depth[i] + profiles.depth[i - 1]) / 2;
    EXPECT_NEAR(profiles.stress_step[i], p(0.3f * 100 + 100 - 50, mid), 1e-3f) << i;
    EXPECT_EQ(profiles.stress_step_b[i], profiles.stress_step[i]) << i;
  }
  EXPECT_EQ(program_state.error_state, 0);
}
