/*
 * Checks how a change of stress becomes the settlement of one soil slice, first by reading a
 * stress-strain branch and then by the composite modulus inside a column field. The helpers fill
 * the shared task_model, calc_work and point_context tables, and the functions under test read
 * their input from there, so branch, slice and field must be set before the call. Strains are in
 * percent and settlements in metres: 5 % more strain over 0.5 m gives 0.025.
 */
#include "numerics/compression_curve.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "task/task_data/task_model.h"
#include "tests/numerics/column_field_fixture.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {
using Points = std::initializer_list<std::pair<float, float>>;

// Points are stored from index 1 and the count is written last. Entries of an earlier, longer
// branch stay in the table beyond the count, so a reader must stop at the count.
void set_branch(bool loading, std::int32_t layer, Points points) {
  auto& sig = loading ? task_model.layer_load_sigma[layer] : task_model.layer_unload_sigma[layer];
  auto& eps = loading ? task_model.layer_load_strain[layer] : task_model.layer_unload_strain[layer];
  std::int32_t n = 0;
  for (const auto& [s, e] : points) {
    ++n;
    sig[n] = s;
    eps[n] = e;
  }
  (loading ? task_model.layer_load_curve_points : task_model.layer_unload_curve_points)[layer] = n;
}

// Slice 1 of layer 1, 0.5 m thick, with its stresses before the step.
void set_slice(float total, float largest, float overburden) {
  PointProfiles& p = point_context.profiles;
  set_uniform_profile(1, 0.5f);
  p.stress_total_b[1] = total;
  p.stress_max_b[1] = largest;
  p.geostatic_stress_b[1] = overburden;
  // A ratio of 1.2 means that a stress change below 20 % of the reference stress is ignored. The
  // two branches below are straight lines through the origin, loading at 0.1 % per kN/m² and
  // unloading at half that, so expected values can be worked by hand.
  task_model.limit_stress_ratio = 1.2f;
  set_branch(true, 1, {{0.0f, 0.0f}, {1000.0f, 100.0f}});
  set_branch(false, 1, {{0.0f, 0.0f}, {2000.0f, 100.0f}});
}

// Column field of area 1: 10 m x 10 m, 25 columns of 0.8 m between 0 and
// 2 m depth, soil 1000 kN/m², columns 40 MN/m².
void set_column_field(std::int32_t kind) {
  set_square_column_field(1, 0.8f);
  task_model.rect_col_modulus_load[1][1] = 40.0f;
  task_model.rect_col_modulus_unload[1][1] = 40.0f;
  task_model.layer_modulus_load[1] = 1000.0f;
  task_model.layer_modulus_unload[1] = 1000.0f;
  task_model.rect_column_kind[1] = kind;
  task_model.rect_column_top[1] = 0.0f;
  task_model.rect_column_bottom[1] = 2.0f;
  task_model.load_step_kind[1] = 1;
}
}  // namespace

TEST(CompressionCurve, InterpolatesAndExtendsTheLastSegment) {
  struct Case {
    Points branch;
    float sigma, strain;
  };
  // Beyond 200 the last slope of 0.005 goes on: 1.5 + 100 * 0.005 = 2.0. Below a first point of 50
  // the first segment is extended backwards: 0.2 - 30 * 0.016 = -0.28. A negative stress gives 0
  // instead of the extended -0.1.
  const Case cases[] = {
      {{{0.0f, 0.0f}, {100.0f, 1.0f}, {200.0f, 1.5f}}, 150.0f, 1.25f},
      {{{0.0f, 0.0f}, {100.0f, 1.0f}, {200.0f, 1.5f}}, 300.0f, 2.0f},
      {{{0.0f, 0.0f}, {100.0f, 1.0f}, {200.0f, 1.5f}}, -10.0f, 0.0f},
      {{{0.0f, 0.0f}, {100.0f, 1.0f}, {200.0f, 1.5f}}, 50.0f, 0.5f},
      {{{50.0f, 0.2f}, {100.0f, 1.0f}}, 20.0f, -0.28f},
  };
  for (const Case& c : cases) {
    for (const bool loading : {true, false}) {
      set_branch(loading, 3, c.branch);
      // No branch yields this start value, so a call that leaves strain unwritten fails the check.
      float strain = -99.0f;
      if (loading)
        interpolate_loading_curve(3, c.sigma, strain);
      else
        interpolate_unloading_curve(3, c.sigma, strain);
      EXPECT_NEAR(strain, c.strain, 1e-5f) << c.sigma;
    }
  }
}

TEST(SliceSettlement, FirstLoadingFollowsTheLoadingBranch) {
  set_slice(100.0f, 100.0f, 100.0f);
  float s = 0.0f;
  slice_settlement_virgin(1, 1, 1, 1, 0, 0, 150.0f, s);
  // From 100 to 150 the strain goes from 10 to 15 %, and 5 % of 0.5 m is 0.025.
  EXPECT_NEAR(s, 0.025f, 1e-7f);
  slice_settlement_virgin(1, 1, 1, 1, 0, 0, 125.0f, s);
  EXPECT_NEAR(s, 0.0125f, 1e-7f);
  // Less than 20 % of the overburden: only the token settlement.
  slice_settlement_virgin(1, 1, 1, 1, 0, 0, 115.0f, s);
  EXPECT_EQ(s, ignored_slice_settlement);
}

TEST(SliceSettlement, ReloadingFollowsTheUnloadingBranch) {
  set_slice(100.0f, 100.0f, 100.0f);
  float s = 1.0f;
  slice_settlement_reloading(1, 1, 1, 1, 0, 0, 50.0f, s);
  EXPECT_NEAR(s, -0.0125f, 1e-7f);
  slice_settlement_reloading(1, 1, 1, 1, 0, 0, 90.0f, s);
  // A change of 10 against an overburden of 100 stays under the 20 % limit, in unloading as in
  // loading.
  EXPECT_EQ(s, ignored_slice_settlement);
  set_slice(80.0f, 100.0f, 100.0f);
  slice_settlement_reloading(1, 1, 1, 1, 0, 0, 80.0005f, s);
  // A change of 0.0005 counts as no change and gives exactly 0, not the token settlement.
  EXPECT_EQ(s, 0.0f);
}

TEST(SliceSettlement, ReloadThenVirginJoinsBothBranches) {
  set_slice(50.0f, 100.0f, 50.0f);
  float s = 0.0f;
  slice_settlement_reload_then_virgin(1, 1, 1, 1, 0, 0, 150.0f, s);
  // Reloading from 50 to the earlier maximum of 100 adds 2.5 % on the unloading branch, and going
  // on to 150 adds 5 % on the loading branch.
  EXPECT_NEAR(s, 0.0125f + 0.025f, 1e-7f);
  // The reloading part is ignored against the total stress, not the
  // overburden; the loading part still counts.
  set_slice(100.0f, 105.0f, 10.0f);
  // The reloading part is 5, below 20 % of the total stress (20) but above 20 % of the overburden
  // (2), so the result shows which of them is the reference. The loading part from 105 to 110 adds
  // 0.5 % of 0.5 m.
  slice_settlement_reload_then_virgin(1, 1, 1, 1, 0, 0, 110.0f, s);
  EXPECT_NEAR(s, ignored_slice_settlement + 0.0025f, 1e-8f);
}

TEST(SliceSettlement, ColumnProfileUsesItsOwnStresses) {
  PointProfiles& p = point_context.profiles;
  // With the set B stresses at zero, reading them by mistake would give 15 % of 0.5 m, 0.075,
  // instead of 0.025.
  set_slice(0.0f, 0.0f, 0.0f);
  p.stress_total_col[1] = 100.0f;
  p.stress_max_col[1] = 100.0f;
  p.geostatic_stress_col[1] = 100.0f;
  float s = 0.0f;
  slice_settlement_virgin(2, 1, 1, 1, 0, 0, 150.0f, s);
  EXPECT_NEAR(s, 0.025f, 1e-7f);
}

TEST(SliceSettlement, ColumnZoneUsesTheCompositeModulus) {
  const float ac = 3.1415925f * 0.16f * 25.0f;
  const float as = 100.0f - ac;
  set_slice(0.0f, 0.0f, 0.0f);
  // Must follow set_slice, which sets up a single slice of 0.5 m.
  set_uniform_profile(4, 1.0f);  // slices 1, 2 within the columns, 3, 4 below
  set_column_field(1);
  float s = 0.0f;
  slice_settlement_virgin(1, 1, 1, 2, 1, 1, 100.0f, s);
  // The moduli are weighted by area, with the column modulus converted from MN/m² to kN/m². Ac is
  // about 12.57 m², so the composite is about 5901 kN/m² and the 1 m slice settles about 0.017 m.
  EXPECT_NEAR(s, 100.0f / ((ac * 40000.0f + as * 1000.0f) / 100.0f), 1e-7f);
  slice_settlement_virgin(1, 1, 1, 3, 1, 1, 100.0f, s);
  EXPECT_NEAR(s, 0.1f, 1e-7f);  // the curve (0, 0), (1000, 100)

  // Plastic columns with the overburden: the composite is Es n fd, capped at Es m.
  set_column_field(2);
  task_model.rect_overburden[1] = 1;
  // Entry 6 holds n and entry 9 the cap m. Here n fd = 2 * 1.5 = 3 stays below 10, so the
  // composite is 3000 kN/m² and the settlement 0.1 m.
  calc_work.priebe_factors_rect[1][1][6] = 2.0f;
  calc_work.priebe_factors_rect[1][1][9] = 10.0f;
  calc_work.priebe_depth_factor_rect[1][1][1] = 1.5f;
  slice_settlement_virgin(1, 1, 1, 2, 1, 1, 300.0f, s);
  EXPECT_NEAR(s, 300.0f / (1000.0f * 3.0f), 1e-6f);
  // Unloading by excavation leaves the factors out.
  task_model.load_step_kind[1] = 3;
  slice_settlement_virgin(1, 1, 1, 2, 1, 1, 300.0f, s);
  EXPECT_NEAR(s, 300.0f / ((ac * 40000.0f + as * 1000.0f) / 100.0f), 1e-6f);
}

TEST(ImprovedSliceModulus, MakesTheCompositeEqualToTheImprovedSoil) {
  struct Case {
    float n, fd, ec;
  };
  // The areas are Ac = 0.5 and As = 4.5. In the first case the improved soil has 1000 * 2.4 =
  // 2400, so Ec = (2400 * 5 - 1000 * 4.5) / 0.5 = 15000. In the second, n fd = 6 is capped at 5,
  // which gives 41000. Zero factors count as 1 and leave Ec equal to the soil modulus.
  for (const Case& c :
       {Case{2.0f, 1.2f, 15000.0f}, Case{3.0f, 2.0f, 41000.0f}, Case{0.0f, 0.0f, 1000.0f}}) {
    calc_work.priebe_factors_rect[1][1][6] = c.n;
    calc_work.priebe_factors_rect[1][1][9] = 5.0f;
    calc_work.priebe_depth_factor_rect[1][1][1] = c.fd;
    float ec = 0.0f;
    improved_slice_modulus(1, 1, 1, 0.5f, 4.5f, ec, 1000.0f);
    EXPECT_NEAR(ec, c.ec, 0.01f) << c.n;
  }
  // The factors held as 0 now hold 1.0.
  EXPECT_EQ(calc_work.priebe_factors_rect[1][1][6], 1.0f);
  EXPECT_EQ(calc_work.priebe_depth_factor_rect[1][1][1], 1.0f);
}
