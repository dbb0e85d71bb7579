// Settlements of whole points through the point loop, against Boussinesq's
// solution integrated independently in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/messages.h"
#include "kit/gui/model.h"
#include "common/program_state/program_state.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/calculation/point_loop_fixture.h"
#include "tests/support/boussinesq.h"

namespace {

using point_test::read_surface_settlements;
using point_test::run_point_loop;

using boussinesq::Rect;

double boussinesq_stress(double q, double px, double py, double z, const Rect& r) {
  return boussinesq::stress(q, px, py, z, r);
}

double boussinesq_stress_integral(double q, double px, double py, double zmax, const Rect& r) {
  return boussinesq::stress_integral(q, px, py, zmax, r);
}

// Slices of 0.5 m down to 10 m, stress in the middle of each.
template <class Stress>
double slice_sum(Stress stress) {
  // This is the midpoint rule: i = 1 takes the stress at 0.25 m and i = 20 at 9.75 m. The sum is
  // stress times length, so callers divide it by a modulus to get metres.
  double sum = 0.0;
  for (int i = 1; i <= 20; ++i) sum += stress(0.5 * i - 0.25) * 0.5;
  return sum;
}

void expect_close(float value, double reference) {
  // The bound is mostly relative: a reference of 0.06 m allows about 1.2e-5 m. The constant keeps
  // it above zero when the reference is zero or nearly so.
  EXPECT_NEAR(value, reference, 2e-4 * std::fabs(reference) + 1e-7) << "reference " << reference;
}

// Shared ground, rectangle and points. Straight compression curves make strain proportional to
// stress, and the 10 m layer matches the depth of slice_sum, so the references stay simple. Tests
// adjust the global task_model after SetUp and before run_point_loop.
class PointSettlement : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground();  // 20 m x 20 m, one layer down to 10 m, Es 10000, unloading 30000
    task_model.limit_stress_ratio = 1.0f;  // every slice counts
    TaskModel& m = task_model;
    // Each curve reaches strain 100 where the stress equals the modulus, so strains are in
    // percent: a stress of 100 on a modulus of 10000 gives 1, the 0.01 that the references get by
    // dividing.
    m.layer_load_curve_points[1] = m.layer_unload_curve_points[1] = 2;
    m.layer_load_sigma[1][2] = m.layer_modulus_load[1];
    m.layer_load_strain[1][2] = 100.0f;
    m.layer_unload_sigma[1][2] = m.layer_modulus_unload[1];
    m.layer_unload_strain[1][2] = 100.0f;
    m.layer_poisson[1] = 0.0f;
    calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  }
  // The model's tables count from 1, hence s + 1. Each load is a change against the step before:
  // -100 after 100 leaves nothing on the area.
  void set_steps(std::vector<std::pair<std::int32_t, float>> steps) {
    task_model.load_step_count = static_cast<std::int32_t>(steps.size());
    for (std::size_t s = 0; s < steps.size(); ++s) {
      task_model.load_step_kind[s + 1] = steps[s].first;
      task_model.rect_load_v[1][s + 1] = steps[s].second;
    }
  }
  // Repeats the corners given to set_rect in SetUp; the references use this copy, so both have to
  // change together.
  const Rect area{5.0, 5.0, 15.0, 15.0};
  // The centre, a corner and a point 3 m outside the side at x = 15.
  const std::vector<PointRecord> points{{10.0f, 10.0f, 1, 0, point_rect_grid},
                                        {5.0f, 5.0f, 1, 0, point_rect_grid},
                                        {18.0f, 10.0f, 0, 0, point_rect_grid}};
};

TEST_F(PointSettlement, StrainIntegrationUnderARectangle) {
  run_point_loop(points);
  ASSERT_EQ(program_state.error_state, 0);
  const auto result = read_surface_settlements(points.size());
  for (std::size_t p = 0; p < points.size(); ++p) {
    const double reference = slice_sum([&](double z) {
      return boussinesq_stress(100.0, points[p].x, points[p].y, z, area);
    }) / 10000.0;
    expect_close(result[p][1].step, reference);
    expect_close(result[p][1].total, reference);
  }
  // A check apart from the reference: a constant stress of 100 over 10 m would give 0.1 m, and its
  // decrease with depth leaves less.
  EXPECT_GT(result[0][1].total, 0.05f);  // about 6 cm at the centre
}

TEST_F(PointSettlement, SettlementEquationsUnderARectangle) {
  // Poisson's ratio 0: the strain is the vertical stress over E, and the
  // equations give its exact integral over the layer. The first step does
  // not settle.
  task_model.method = 2;
  // Both steps bring 100, and the reference uses 100, not 200: step 2 settles under its own
  // increment only.
  set_steps({{1, 100.0f}, {2, 100.0f}});
  run_point_loop(points);
  ASSERT_EQ(program_state.error_state, 0);
  const auto result = read_surface_settlements(points.size());
  for (std::size_t p = 0; p < points.size(); ++p) {
    const double reference =
        boussinesq_stress_integral(100.0, points[p].x, points[p].y, 10.0, area) / 10000.0;
    EXPECT_EQ(result[p][1].step, 0.0f);
    EXPECT_EQ(result[p][1].total, 0.0f);
    expect_close(result[p][2].step, reference);
    expect_close(result[p][2].total, reference);
  }
}

TEST_F(PointSettlement, CircleOnItsAxis) {
  task_model.rect_area_count = 0;
  calc_test::set_circle(1, 10.0f, 10.0f, 3.0f);
  run_point_loop({{10.0f, 10.0f, -1, 0, point_circ_grid}});
  ASSERT_EQ(program_state.error_state, 0);
  const auto result = read_surface_settlements(1);
  // Closed form on the axis, with 9.0 as the radius squared: nearly the full 100 at 0.25 m, about
  // 12.7 at 9.75 m.
  const double reference = slice_sum([](double z) {
    return 100.0 * (1.0 - std::pow(z / std::sqrt(z * z + 9.0), 3));
  }) / 10000.0;
  expect_close(result[0][1].total, reference);
}

TEST_F(PointSettlement, StepsThatAccumulateUnloadAndReload) {
  // Load, take it off (heave on the unloading modulus), put it back on
  // (reloading up to the largest stress so far).
  set_steps({{2, 100.0f}, {2, -100.0f}, {2, 100.0f}});
  run_point_loop({points[0]});
  ASSERT_EQ(program_state.error_state, 0);
  const auto r = read_surface_settlements(1)[0];
  const double load = slice_sum([&](double z) { return boussinesq_stress(100.0, 10.0, 10.0, z, area); });
  // With 6 cm for the first load the steps are +6, -2 and +2 cm, as the unloading modulus is three
  // times the loading one; the totals run 6, 4, 6.
  expect_close(r[1].step, load / 10000.0);
  expect_close(r[2].step, -load / 30000.0);
  expect_close(r[3].step, load / 30000.0);
  expect_close(r[2].total, load / 10000.0 - load / 30000.0);
  expect_close(r[3].total, load / 10000.0);
}

TEST_F(PointSettlement, StepThatDoesNotSettleStillRaisesTheStresses) {
  // Kind 1 loads without settling; the later unloading comes off that load.
  set_steps({{1, 100.0f}, {2, -50.0f}});
  run_point_loop({points[0]});
  ASSERT_EQ(program_state.error_state, 0);
  const auto r = read_surface_settlements(1)[0];
  EXPECT_EQ(r[1].step, 0.0f);
  EXPECT_EQ(r[1].total, 0.0f);
  // The 50 taken off is less than the 100 of step 1, so all of it acts on the unloading modulus.
  const double unload = slice_sum([&](double z) { return boussinesq_stress(50.0, 10.0, 10.0, z, area); });
  expect_close(r[2].step, -unload / 30000.0);
  expect_close(r[2].total, -unload / 30000.0);
}

TEST_F(PointSettlement, AreaAboveTheGroundAtAPointStopsTheLoop) {
  task_model.rect_level[1] = -0.5f;
  run_point_loop(points);
  EXPECT_EQ(program_state.error_state, 1);
  bool listed = false;
  // The whole list is searched, so other messages do not matter; the value stored with the code
  // must be the area's number.
  for (std::int32_t i = 1; i <= error_list.error_count; ++i)
    listed = listed || (error_list.error_codes[i] == 5042 && error_list.error_ivalues[i] == 1);
  EXPECT_TRUE(listed);
}

TEST_F(PointSettlement, CancelBeforeAPointEndsTheLoopWithoutItsResults) {
  kit::gui::post_identifier(77);
  run_point_loop(points, 77);
  EXPECT_EQ(program_state.error_state, 1000);
  // Closed before reading, so that anything still buffered would be in the file and show up as a
  // record.
  calc_work_files.surface.close();
  RecordReader in(surface_work_file_path);
  EXPECT_TRUE(in.at_end());

  // A cancel queued behind another callback is discarded with it.
  program_state.error_state = 0;
  kit::gui::post_identifier(5);
  kit::gui::post_identifier(77);
  run_point_loop(points, 77);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(read_surface_settlements(points.size()).size(), points.size());
}

}  // namespace
