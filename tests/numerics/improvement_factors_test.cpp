/*
 * Checks the improvement factors of columns in soil against closed-form values, and the averages
 * of moduli and areas that go with them. Input and results pass through the globals task_model,
 * calc_work and point_context, so the helpers fill these first and the tests read them back. A
 * basic stage fills slots 1 to 3 of priebe_factors_rect, a corrected stage slots 4 to 6, and the
 * depth factor works with the area ratio in slot 10. set_centre_column writes that slot by hand,
 * so the depth tests need neither earlier stage.
 */
#include "numerics/improvement_factors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "task/task_data/task_model.h"
#include "tests/numerics/column_field_fixture.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {
// Priebe's basic improvement factor for nu = 1/3, in his own form.
double priebe_n0(double phi_degrees, double x) {
  const double t = std::tan((45.0 - phi_degrees / 2.0) * 3.14159265358979 / 180.0);
  // For 40 degrees this is tan² 25° = 0.217443, the number the edge factor is divided by further
  // down.
  const double k = t * t;
  // With x = 0.1: 4.9 / (4 * 0.217443 * 0.9) = 6.2596, less 1 and times 0.1, gives n0 = 1.52596.
  // The form has a pole at x = 1, so x must stay below that.
  return 1.0 + x * ((5.0 - x) / (4.0 * k * (1.0 - x)) - 1.0);
}

// Area 1, layer 1: soil nu = 1/3, Es = 5000; columns phi = 40 deg.
void set_area(float edge_share) {
  task_model.layer_count = 1;
  task_model.layer_poisson[1] = 1.0f / 3.0f;
  task_model.layer_modulus_load[1] = 5000.0f;
  task_model.rect_col_friction[1][1] = 40.0f;
  task_model.rect_edge_share[1] = edge_share;
}

// A reference, so each call shows what the routines have written since.
const auto& factors() { return calc_work.priebe_factors_rect[1][1]; }

// Depth points every metre to 10 m with the largest stress 20 kN/m² per metre.
void set_centre_column(float column_top, float column_bottom) {
  // Comes first because it also resets layer_count to 1 and the last depth indices; a test with
  // more layers sets them after this helper.
  set_uniform_profile(10, 1.0f);
  for (std::int32_t i = 0; i <= 10; ++i) point_context.profiles.stress_max[i] = 20.0f * static_cast<float>(i);
  task_model.rect_column_top[1] = column_top;
  task_model.rect_column_bottom[1] = column_bottom;
  task_model.rect_overburden[1] = 1;
  calc_work.priebe_factors_rect[1][1][10] = 0.1f;
}
}  // namespace

TEST(PriebeFactors, BasicAndEdgeFactorsOfInnerColumns) {
  EXPECT_NEAR(priebe_f(1.0f / 3.0f, 0.1f), 1.384615f, 1e-6f);
  set_area(0.2f);
  priebe_improvement_factor(0, 1, 1, 0.1f);
  EXPECT_NEAR(factors()[1], 1.525963f, 2e-6f);
  EXPECT_NEAR(factors()[1], priebe_n0(40.0, 0.1), 2e-6);
  // The area ratio does not enter here: 2/3 * 0.5 / 0.217443 = 1.53297. With an edge share of 0.2,
  // slot 3 is 0.8 * 1.52596 + 0.2 * 1.53297 = 1.52736.
  const float edge = (1.0f - 1.0f / 3.0f) * 0.5f / 0.217443f;
  EXPECT_NEAR(factors()[2], edge, 1e-5f);
  EXPECT_NEAR(factors()[3], 0.8f * 1.525963f + 0.2f * edge, 1e-5f);
  // Area index 0 touches nothing.
  priebe_improvement_factor(0, 0, 1, 0.3f);
  EXPECT_NEAR(factors()[1], 1.525963f, 2e-6f);
}

TEST(PriebeFactors, CorrectedStageScalesTheEdgeFactor) {
  set_area(0.2f);
  // The area ratio at which n0 is 1.6.
  double lo = 0.0, hi = 0.5;
  // Bisection: n0 grows with x, from 1.53 at 0.1 to 5.67 at 0.5, so 1.6 lies in the bracket. The
  // conditional picks the bound that takes the midpoint.
  for (int i = 0; i < 60; ++i) (priebe_n0(40.0, (lo + hi) / 2) < 1.6 ? lo : hi) = (lo + hi) / 2;
  // The corrected stage reads the basic factors, planted here as round numbers. It scales the
  // excess over 1: slot 5 = 1 + 0.6 * 0.5 / 1 = 1.3, and slot 6 = 0.8 * 1.6 + 0.2 * 1.3 = 1.54.
  calc_work.priebe_factors_rect[1][1][1] = 2.0f;
  calc_work.priebe_factors_rect[1][1][2] = 1.5f;
  priebe_improvement_factor(1, 1, 1, static_cast<float>(lo));
  EXPECT_NEAR(factors()[4], 1.6f, 1e-5f);
  EXPECT_NEAR(factors()[5], 1.3f, 1e-5f);
  EXPECT_NEAR(factors()[6], 1.54f, 1e-5f);
}

TEST(PriebeFactors, CompressibilityCorrectionFindsTheModulusRatio) {
  set_area(0.0f);
  priebe_improvement_factor(0, 1, 1, 0.1f);
  // Columns of 100 MN/m² against 5000 kN/m²: n0 reaches 20 at the area
  // ratio x of the search, and a1 = 1 / (1 / ratio + 1 / x - 1).
  task_model.rect_col_modulus_load[1][1] = 100.0f;
  float ec = 0.0f, es = 0.0f, a1 = 0.0f;
  priebe_compressibility_correction(1, 1, 0.1f, ec, es, a1);
  EXPECT_EQ(ec, 100000.0f);
  EXPECT_EQ(es, 5000.0f);
  // Solves the a1 formula for x. It comes to about 0.804, so a1 is about 1 / (10 + 1.244 - 1) =
  // 0.0976, a little below the plain ratio 0.1.
  const double x = 1.0 / (1.0 / a1 - 1.0 / 0.1 + 1.0);
  EXPECT_NEAR(priebe_n0(40.0, x), 20.0, 0.002);
  EXPECT_EQ(factors()[10], a1);
  EXPECT_NEAR(factors()[4], priebe_n0(40.0, a1), 1e-4);
}

TEST(PriebeFactors, CorrectionAtTheModulusRatioMakesNoStep) {
  set_area(0.0f);
  priebe_improvement_factor(0, 1, 1, 0.2f);
  // The 5 is Es in MN/m², so the search ends at x = 0.2, the area ratio itself. Then a1 = 1 / (5 +
  // 5 - 1) = 1/9, the same as 0.2 / 1.8.
  task_model.rect_col_modulus_load[1][1] = factors()[1] * 5.0f;  // MN/m²: Ec / Es = n0
  float ec = 0.0f, es = 0.0f, a1 = 0.0f;
  priebe_compressibility_correction(1, 1, 0.2f, ec, es, a1);
  EXPECT_NEAR(a1, 0.2f / (2.0f - 0.2f), 1e-6f);
}

TEST(PriebeDepthFactor, RaisesTheFactorWithTheOverburden) {
  set_area(0.0f);
  set_centre_column(0.0f, 10.0f);
  // No load in any step counts as 50 kN/m²; sigma_v at 2.5 m is 50.
  float fd = 0.0f;
  priebe_depth_factor(2.5f, 1, 2, 1, fd);
  EXPECT_NEAR(fd, 1.781478f, 1e-4f);
  task_model.rect_load_v[1][1] = 30.0f;
  task_model.rect_tri_load_v[1][2] = 40.0f;  // counts half
  // 30 + 40 / 2 is again 50, so only sigma_v changes, from 50 to 40. The reduction 1 - 1 / fd
  // shrinks in proportion, from 0.4387 to 0.3509.
  priebe_depth_factor(2.0f, 1, 2, 1, fd);
  EXPECT_NEAR(fd, 1.540677f, 1e-4f);
  // With the overburden switch off the factor is 1 at every depth.
  task_model.rect_overburden[1] = 2;
  for (const float z : {0.5f, 2.5f, 9.0f, 12.0f}) {
    priebe_depth_factor(z, 1, 2, 1, fd);
    EXPECT_EQ(fd, 1.0f) << z;
  }
}

TEST(PriebeDepthFactor, HasAValueAboveTheSecondAndBelowTheLastDepthPoint) {
  set_area(0.0f);
  set_centre_column(0.0f, 10.0f);
  float at_top = 0.0f, below = 0.0f, last = 0.0f;
  priebe_depth_factor(0.5f, 1, 1, 1, at_top);
  // 15 m is deeper than the last point at 10 m, so the factor must keep its value from there.
  priebe_depth_factor(15.0f, 1, 1, 1, below);
  priebe_depth_factor(10.0f, 1, 1, 1, last);
  EXPECT_TRUE(std::isfinite(at_top));
  EXPECT_GE(at_top, 1.0f);
  EXPECT_EQ(below, last);
}

TEST(PriebeDepthFactor, RowCutByTheGroundwaterGetsTheWeightedMean) {
  PointProfiles& p = point_context.profiles;
  set_area(0.0f);
  set_centre_column(1.0f, 3.0f);
  // A second layer below the column bottom gets the factor at the bottom.
  task_model.layer_count = 2;
  p.last_depth_index[1] = 5;
  p.last_depth_index[2] = 10;
  task_model.layer_poisson[2] = 1.0f / 3.0f;
  task_model.rect_col_friction[1][2] = 40.0f;
  calc_work.priebe_factors_rect[1][2][10] = 0.1f;
  // The columns fill 1 m to 3 m of row 1. Groundwater at 1.5 m splits this into 0.5 m with its
  // middle at 1.25 and 1.5 m with its middle at 2.25, hence the weights and depths below.
  apply_priebe_depth_factor(1, 1, nullptr, 1.5f);
  float f1 = 0.0f, f2 = 0.0f, f_bottom = 0.0f;
  priebe_depth_factor(1.25f, 1, 1, 1, f1);
  priebe_depth_factor(2.25f, 1, 1, 1, f2);
  priebe_depth_factor(3.0f, 1, 1, 2, f_bottom);
  EXPECT_FLOAT_EQ(calc_work.priebe_depth_factor_rect[1][1][1], (f1 * 0.5f + f2 * 1.5f) / 2.0f);
  EXPECT_FLOAT_EQ(calc_work.priebe_depth_factor_rect[1][1][2], f_bottom);
  EXPECT_EQ(calc_work.priebe_depth_factor_rect[1][1][0], 0.0f);  // no fill: untouched
}

TEST(PriebeDepthFactor, LayerCountBeyondTheTablesWritesNoFactorPastThem) {
  set_area(0.0f);
  set_centre_column(0.0f, 10.0f);
  task_model.layer_count = max_layers + 5;  // as a damaged task file may hold
  for (std::int32_t r = 1; r < static_cast<std::int32_t>(depth_row_slots); ++r)
    point_context.profiles.last_depth_index[r] = 10;
  // No factor is negative, so a write running past step 1's row would show up as a changed -7.
  calc_work.priebe_depth_factor_rect[1][2].fill(-7.0f);  // the row after step 1's
  apply_priebe_depth_factor(1, 1, nullptr, 20.0f);
  EXPECT_GE(calc_work.priebe_depth_factor_rect[1][1][1], 1.0f);
  for (std::int32_t r = 0; r <= max_layers; ++r)
    EXPECT_EQ(calc_work.priebe_depth_factor_rect[1][2][r], -7.0f) << r;
}

TEST(ColumnAverages, WeighTheRowsByTheirThicknessWithinTheColumns) {
  PointProfiles& p = point_context.profiles;
  set_square_column_field(1, 0.0f);
  // Sets a single layer, so the split into rows of 0 to 3 m and 3 to 6 m has to follow it.
  set_uniform_profile(6, 1.0f);
  task_model.layer_count = 2;
  p.last_depth_index[1] = 3;
  p.last_depth_index[2] = 6;
  task_model.rect_column_top[1] = 1.0f;
  task_model.rect_column_bottom[1] = 4.0f;  // 2 m of row 1, 1 m of row 2
  const float d[3] = {0.0f, 0.6f, 0.9f};
  const float es[3] = {0.0f, 1000.0f, 4000.0f};
  for (std::int32_t r = 1; r <= 2; ++r) {
    task_model.rect_col_d[1][r] = d[r];
    task_model.layer_modulus_load[r] = es[r];
    task_model.layer_modulus_unload[r] = 3.0f * es[r];
    task_model.rect_col_modulus_load[1][r] = 10.0f * static_cast<float>(r);
    task_model.rect_col_modulus_unload[1][r] = 30.0f * static_cast<float>(r);
  }
  float ecl, ecu, esl, esu, ac, as;
  average_over_column_length(1, 120.0f, ecl, ecu, esl, esu, ac, as);
  // Circle area times 25 gives 7.069 and 15.904. Weighted 2 to 1 they average 10.014, and the soil
  // gets the rest of the 120 passed in.
  const float ac1 = 3.1415925f * 0.09f * 25.0f, ac2 = 3.1415925f * 0.2025f * 25.0f;
  EXPECT_NEAR(ac, (2.0f * ac1 + ac2) / 3.0f, 1e-4f);
  EXPECT_NEAR(as, 120.0f - ac, 1e-4f);
  EXPECT_NEAR(ecl, (2.0f * 10000.0f + 20000.0f) / 3.0f, 0.01f);
  EXPECT_NEAR(ecu, (2.0f * 30000.0f + 60000.0f) / 3.0f, 0.01f);
  EXPECT_NEAR(esl, 2000.0f, 0.01f);
  EXPECT_NEAR(esu, 6000.0f, 0.01f);

  // A column within one slice still has the values of its row.
  task_model.rect_column_top[1] = 1.2f;
  // No depth point lies between 1.2 and 1.8, so the weighting must work with a part of one slice.
  task_model.rect_column_bottom[1] = 1.8f;
  average_over_column_length(1, 120.0f, ecl, ecu, esl, esu, ac, as);
  EXPECT_NEAR(ecl, 10000.0f, 0.01f);
  EXPECT_NEAR(esl, 1000.0f, 0.01f);
  EXPECT_NEAR(ac, ac1, 1e-4f);
}

TEST(ColumnSoilModuli, CombineColumnsAndSoilByArea) {
  set_square_column_field(1, 0.8f);
  task_model.layer_count = 1;
  task_model.rect_col_modulus_load[1][1] = 100.0f;
  task_model.rect_col_modulus_unload[1][1] = 300.0f;
  task_model.rect_col_poisson[1][1] = 0.2f;
  task_model.layer_modulus_load[1] = 5000.0f;
  task_model.layer_modulus_unload[1] = 15000.0f;
  task_model.layer_poisson[1] = 0.3f;
  const double ac = 3.14159265 * 0.16 * 25.0, as = 100.0 - ac;
  float e = 0.0f, nu = 0.0f;
  // A load of 0 counts as loading, so both values give 12566 + 4372 = 16938.
  for (const float q : {50.0f, 0.0f}) {
    get_column_soil_moduli(1, 1, q, e, nu);
    EXPECT_NEAR(e, (ac * 100000.0 + as * 5000.0) / 100.0, 0.05) << q;
  }
  EXPECT_NEAR(nu, (ac * 0.2 + as * 0.3) / 100.0, 1e-6);
  // A negative load selects the unloading moduli: 37699 + 13115 = 50814.
  get_column_soil_moduli(1, 1, -50.0f, e, nu);
  EXPECT_NEAR(e, (ac * 300000.0 + as * 15000.0) / 100.0, 0.1);
}
