/*
 * Checks the stresses and settlements that a loaded rectangle of 4 by 2 adds to the profile below
 * one point. set_task fills the global task_model and the depth points, add_area_at hands over the
 * corners relative to the point, and the results are read from point_context.profiles. References
 * are a numerical integral of the point-load solution, the full load just below the area, and the
 * other of the two methods. The profiles are shared state, so a test that loads the area more than
 * once calls clear_step_profiles before each further pass.
 */
#include "numerics/superposition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/calc_work/point_context.h"
#include "common/program_state/program_state.h"
#include "numerics/compression_curve.h"
#include "task/task_data/task_model.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {
constexpr float q = 100.0f;

// Area 1 spans [0, 4] x [0, 2] with the load q in step 1, level 0, no
// horizontal load; one layer of modulus E, depth points every dz.
void set_task(std::int32_t method, std::int32_t n, float dz, float nu) {
  set_uniform_profile(n, dz);
  set_rectangle(1, 0.0f, 0.0f, 4.0f, 2.0f);
  task_model.method = method;
  task_model.soil_improvement = 1;
  task_model.rect_improved[1] = 1;
  task_model.rect_load_v[1][1] = q;
  task_model.rect_level[1] = 0.0f;
  task_model.layer_modulus_load[1] = 10000.0f;
  task_model.layer_modulus_unload[1] = 10000.0f;
  task_model.layer_poisson[1] = nu;
}

// The corners relative to the point (px, py); the area's axes are x and y.
void corners_from(float px, float py, CornerCoords& u, CornerCoords& v) {
  // Corners count from 1 and entry 0 stays unused. Seen from the point (5, 1), the area's x limits
  // 0 and 4 become -5 and -1, so both signs the same means a point beside the area.
  for (std::int32_t c = 1; c <= 4; ++c) {
    u[c] = task_model.rect_corner_x[c][1] - px;
    v[c] = task_model.rect_corner_y[c][1] - py;
  }
}

void add_area_at(float px, float py) {
  CornerCoords u{}, v{};
  corners_from(px, py, u, v);
  compute_stresses_from_rect_areas(1, 1, u, v, 0, u, v, 0);
}

// Boussinesq's point-load solution integrated over the area, cell by cell.
double integrated_stress(double px, double py, double z) {
  // 400 by 200 cells, each taken at its middle. The sum is good only while h is small against z:
  // the shallowest depth asked for is 0.25, or 25 cells.
  const double h = 0.01;
  double sum = 0.0;
  for (double x = h / 2; x < 4.0; x += h) {
    for (double y = h / 2; y < 2.0; y += h) {
      const double dx = x - px, dy = y - py;
      const double r2 = dx * dx + dy * dy + z * z;
      // The vertical stress of a unit point load, 3 z^3 / (2 pi R^5); r2 * r2 * sqrt(r2) is R^5.
      sum += 3.0 * z * z * z / (2.0 * 3.14159265358979 * r2 * r2 * std::sqrt(r2));
    }
  }
  return q * sum * h * h;
}

// Coordinates are those of the area in set_task, with corner 1 at (0, 0) and corner 3 at (4, 2).
// Changing that rectangle would make the descriptions wrong.
struct Spot {
  const char* where;
  float x, y;
};
// Every way a point can lie against the area.
const Spot spots[] = {{"inside", 1.0f, 0.5f},           {"on edge 1-2", 2.0f, 0.0f},
                      {"before side 1-2", 2.0f, -1.0f}, {"beyond side 2-3", 5.0f, 1.0f},
                      {"beyond side 3-4", 2.0f, 3.0f},  {"before side 4-1", -1.0f, 1.5f},
                      {"on line of 1-2", 6.0f, 0.0f},   {"on corner 3", 4.0f, 2.0f},
                      {"on corner 1", 0.0f, 0.0f},      {"diagonal at 1", -1.0f, -1.0f},
                      {"diagonal at 3", 5.5f, 3.0f}};

// Method 1 settlement of the step: the strains of the constant modulus E
// integrated slice by slice.
float integrated_strain_settlement(std::int32_t n) {
  // A straight two-point curve from the origin to a strain of 100 (percent) at a stress of E. The
  // load of 100 on E = 10000 thus gives 1 percent. The stresses must have been added by
  // add_area_at before.
  task_model.layer_load_curve_points[1] = 2;
  task_model.layer_load_sigma[1][1] = 0.0f;
  task_model.layer_load_strain[1][1] = 0.0f;
  task_model.layer_load_sigma[1][2] = task_model.layer_modulus_load[1];
  task_model.layer_load_strain[1][2] = 100.0f;
  task_model.limit_stress_ratio = 1.0f;
  float total = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    float s = 0.0f;
    slice_settlement_virgin(1, 1, 1, i, 0, 0, point_context.profiles.stress_step_b[i], s);
    total += s;
  }
  return total;
}
}  // namespace

TEST(Superposition, CornerRectanglesGiveTheStressOfTheAreaWhereverThePointLies) {
  set_task(1, 10, 0.5f, 0.3f);
  for (const Spot& p : spots) {
    clear_step_profiles();
    add_area_at(p.x, p.y);
    EXPECT_EQ(program_state.error_state, 0) << p.where;
    for (std::int32_t i = 1; i <= 10; ++i) {
      // depth holds the lower end of a slice, while the stress belongs to its middle: the first
      // slice, 0 to 0.5, is compared at 0.25.
      const double z = point_context.profiles.depth[i] - 0.25;
      EXPECT_NEAR(point_context.profiles.stress_step[i], integrated_stress(p.x, p.y, z), 0.05)
          << p.where << " z " << z;
      EXPECT_EQ(point_context.profiles.stress_step_b[i], point_context.profiles.stress_step[i]) << p.where;
    }
  }
}

TEST(Superposition, FourInsideRectanglesCarryTheFullLoadJustBelowTheArea) {
  // One slice of 0.002 puts the stress at a depth of 0.001, where spreading of the load is still
  // negligible.
  set_task(1, 1, 0.002f, 0.3f);
  add_area_at(1.5f, 0.8f);
  EXPECT_NEAR(point_context.profiles.stress_step[1], q, 0.01f * q);
}

TEST(Superposition, AreaOfNoWidthRaisesAnErrorAndAddsNothing) {
  const PointProfiles& p = point_context.profiles;
  set_task(1, 10, 0.5f, 0.3f);
  // With improvement switched on the column profile is in use as well, so the zeros checked below
  // cover both profiles.
  task_model.soil_improvement = 2;
  set_rectangle(1, 0.0f, 1.0f, 4.0f, 1.0f);
  add_area_at(2.0f, 1.0f);
  EXPECT_EQ(program_state.error_state, 1);
  for (std::int32_t i = 0; i <= 10; ++i) {
    EXPECT_EQ(p.stress_step[i], 0.0f);
    EXPECT_EQ(p.stress_step_col[i], 0.0f);
  }
}

TEST(Superposition, BothMethodsAgreeForAHomogeneousLayerWithoutLateralStrain) {
  for (const Spot& p : spots) {
    // nu must be 0 here. Only then is the vertical strain the vertical stress over E, which is
    // what the slice sum uses; the equations also account for lateral stresses. The 100 thin
    // slices keep the error of the sum within the 1 percent allowed.
    set_task(2, 100, 0.1f, 0.0f);
    clear_step_profiles();
    add_area_at(p.x, p.y);
    float equations = 0.0f;
    for (std::int32_t i = 1; i <= 100; ++i) equations += point_context.profiles.settlement_step[i];

    set_task(1, 100, 0.1f, 0.0f);
    clear_step_profiles();
    add_area_at(p.x, p.y);
    const float strains = integrated_strain_settlement(100);
    // Keeps two settlements of zero from passing as agreement.
    EXPECT_GT(std::fabs(strains), 1e-4f) << p.where;
    EXPECT_NEAR(strains, equations, 0.01f * std::fabs(equations) + 1e-6f) << p.where;
  }
}

TEST(Superposition, SecondPassOfAnUnimprovedAreaAddsNothingToTheSoil) {
  const PointProfiles& p = point_context.profiles;
  for (const std::int32_t method : {1, 2}) {
    set_task(method, 10, 0.5f, 0.3f);
    clear_step_profiles();
    add_area_at(1.0f, 0.5f);
    // Kept by value, since p refers to the live profiles, which the next clear and pass overwrite.
    const DepthTable stress = p.stress_step;
    const DepthTable settlement = p.settlement_step;
    clear_step_profiles();
    // Only the switch of the whole task changes; rect_improved[1] stays 1, so the area itself is
    // still an unimproved one.
    task_model.soil_improvement = 2;
    add_area_at(1.0f, 0.5f);
    for (std::int32_t i = 1; i <= 10; ++i) {
      EXPECT_FLOAT_EQ(p.stress_step[i], stress[i]) << method;
      EXPECT_FLOAT_EQ(p.settlement_step[i], settlement[i]) << method;
      // The column profile carries the full load, from the first pass only.
      EXPECT_FLOAT_EQ(p.stress_step_col[i], stress[i]) << method;
    }
  }
}
