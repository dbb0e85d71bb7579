#include "numerics/settlement_equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculation/calc_work/point_context.h"
#include "kit/fatal_error.h"
#include "numerics/rect_stress.h"
#include "task/task_data/task_model.h"
#include "tests/numerics/column_field_fixture.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {
// Steinbrenner's influence values of the corner of a flexible rectangle of
// width 1: s = q / E ((1 - nu^2) I1 + (1 - nu - 2 nu^2) I2). nu = 0.5
// leaves I1 alone.
void influence_values(float a, float z, float& i1, float& i2) {
  i1 = steinbrenner_coefficient(1.0f, 0.5f, 1.0f, a, 1.0f, z) / 0.75f;
  i2 = steinbrenner_coefficient(1.0f, 0.0f, 1.0f, a, 1.0f, z) - i1;
}

// One layer of modulus e_load / e_unload and Poisson's ratio nu, one area
// loaded by q in step 1, depth points every 0.5 m down to 10 m.
void set_ground(float e_load, float e_unload, float nu, float q, float level) {
  set_uniform_profile(20, 0.5f);
  task_model.layer_modulus_load[1] = e_load;
  task_model.layer_modulus_unload[1] = e_unload;
  task_model.layer_poisson[1] = nu;
  task_model.rect_load_v[1][1] = q;
  task_model.rect_level[1] = level;
  task_model.soil_improvement = 1;
  task_model.rect_improved[1] = 1;
}

float sum_of_slices() {
  float s = 0.0f;
  for (std::int32_t i = 1; i <= 20; ++i) s += point_context.profiles.settlement_step[i];
  return s;
}

std::string fatal_text(std::int32_t kc) {
  try {
    JT3800SGl(1, 1, 1, kc, 2.0f, 1.0f, 0.0f, 0.0f, 1, 0);
  } catch (const FatalError& e) {
    EXPECT_EQ(e.title(), "Fehler in Routine JT3800SGl");
    return e.text();
  }
  return "";
}
}  // namespace

TEST(SteinbrennerCoefficient, GivesTheClassicalCornerInfluenceValues) {
  struct Case {
    float a, z, i1, i2;
  };
  for (const Case& c : {Case{1.0f, 1.0f, 0.1419f, 0.0833f}, Case{1.0f, 2.0f, 0.2851f, 0.0641f}}) {
    float i1 = 0.0f, i2 = 0.0f;
    influence_values(c.a, c.z, i1, i2);
    EXPECT_NEAR(i1, c.i1, 2e-4f) << c.z;
    EXPECT_NEAR(i2, c.i2, 2e-4f) << c.z;
  }
  // At great depth the half-space settlement of the corner of a square.
  float i1 = 0.0f, i2 = 0.0f;
  influence_values(1.0f, 2000.0f, i1, i2);
  EXPECT_NEAR(i1, 0.561f, 1e-3f);
  EXPECT_NEAR(i2, 0.0f, 1e-3f);
}

TEST(SteinbrennerCoefficient, VanishesAtTheLoadedLevelAndForZeroWidth) {
  EXPECT_EQ(steinbrenner_coefficient(100.0f, 0.3f, 1e4f, 2.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_EQ(steinbrenner_coefficient(100.0f, 0.3f, 1e4f, 2.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(steinbrenner_coefficient(100.0f, 0.3f, 1e4f, 0.0f, 1.0f, 3.0f), 0.0f);
}

TEST(SettlementEquations, SlicesAddUpToTheSettlementAtTheBottom) {
  const PointProfiles& p = point_context.profiles;
  struct Case {
    float q, level, nu;
    std::int32_t sign;
    float modulus;  // the one the load's sign selects
  };
  // A negative load takes the un-/reloading modulus; an area level on a
  // depth point leaves the slices above it alone.
  for (const Case& c :
       {Case{100.0f, 0.0f, 0.3f, 1, 8000.0f}, Case{-40.0f, 0.0f, 0.25f, 1, 24000.0f},
        Case{100.0f, 1.0f, 0.0f, -1, 8000.0f}}) {
    clear_step_profiles();
    set_ground(8000.0f, 24000.0f, c.nu, c.q, c.level);
    JT3800SGl(1, 1, 1, 0, 3.0f, 2.0f, 0.0f, 0.0f, c.sign, 0);
    const float closed =
        static_cast<float>(c.sign) *
        steinbrenner_coefficient(c.q, c.nu, c.modulus, 3.0f, 2.0f, 10.0f - c.level);
    EXPECT_NEAR(sum_of_slices(), closed, std::fabs(closed) * 1e-5f) << c.q;
    for (std::int32_t i = 1; i <= 20; ++i) {
      const float mid = p.depth[i] - 0.25f;
      float sigma = 0.0f;
      stress_below_rect_corner(c.q, mid - c.level, c.sign, 3.0f, 2.0f, sigma);
      EXPECT_FLOAT_EQ(p.stress_step[i], sigma) << i;
      EXPECT_FLOAT_EQ(p.stress_step_b[i], sigma) << i;
      if (p.depth[i] <= c.level) {
        EXPECT_EQ(p.settlement_step[i], 0.0f);
      }
    }
  }
}

TEST(SettlementEquations, LayerCountBeyondTheTablesTakesTheLastLayerRow) {
  PointProfiles& p = point_context.profiles;
  // As a damaged task file may hold: the slices reach rows past the layer
  // tables, which must not be read for their moduli.
  set_ground(1.0f, 1.0f, 0.0f, 100.0f, 0.0f);
  const std::int32_t rows = max_layers + 5;
  task_model.layer_count = rows;
  p.last_depth_index.fill(0);
  p.last_depth_index[rows] = 20;
  task_model.layer_modulus_load[max_layers] = 8000.0f;
  task_model.layer_poisson[max_layers] = 0.3f;
  JT3800SGl(1, 1, 1, 0, 3.0f, 2.0f, 0.0f, 0.0f, 1, 0);
  const float closed = steinbrenner_coefficient(100.0f, 0.3f, 8000.0f, 3.0f, 2.0f, 10.0f);
  EXPECT_NEAR(sum_of_slices(), closed, closed * 1e-5f);
}

TEST(SettlementEquations, AreaSignZeroAddsNothing) {
  set_ground(8000.0f, 8000.0f, 0.3f, 100.0f, 0.0f);
  JT3800SGl(1, 1, 1, 0, 3.0f, 2.0f, 0.0f, 0.0f, 0, 1);
  EXPECT_EQ(sum_of_slices(), 0.0f);
  EXPECT_EQ(point_context.profiles.stress_step[1], 0.0f);
}

TEST(SettlementEquations, InvalidModuliAndStressesEndTheProgram) {
  set_ground(-5.0f, 8000.0f, 0.3f, 100.0f, 0.0f);
  EXPECT_EQ(fatal_text(0), "Elast.Modul falsch");
  set_ground(2e11f, 8000.0f, 0.3f, 100.0f, 0.0f);
  EXPECT_EQ(fatal_text(0), "Elast.Modul falsch");
  // A modulus of 0 would give an infinite settlement.
  set_ground(0.0f, 8000.0f, 0.3f, 100.0f, 0.0f);
  EXPECT_EQ(fatal_text(0), "Elast.Modul falsch");
  set_ground(8000.0f, 8000.0f, 0.3f, 1e12f, 0.0f);
  EXPECT_EQ(fatal_text(0), "Spannungen in den Streifen falsch");
  // The column profile needs a Poisson ratio.
  set_ground(8000.0f, 8000.0f, 0.0f, 100.0f, 0.0f);
  task_model.soil_improvement = 2;
  EXPECT_EQ(fatal_text(0), "Querdehnungszahl oder Ealst.Modul gleich Null");
}

TEST(SettlementEquations, ImprovedAreaAddsNothingToTheSoilProfile) {
  const PointProfiles& p = point_context.profiles;
  set_ground(8000.0f, 8000.0f, 0.3f, 100.0f, 0.0f);
  task_model.soil_improvement = 2;
  task_model.rect_improved[1] = 2;
  JT3800SGl(1, 1, 1, 0, 3.0f, 2.0f, 0.0f, 0.0f, 1, 0);
  for (std::int32_t i = 0; i <= 20; ++i) {
    EXPECT_EQ(p.settlement_step[i], 0.0f) << i;
    EXPECT_EQ(p.stress_step[i], 0.0f) << i;
    EXPECT_EQ(p.stress_step_b[i], 0.0f) << i;
  }
}

TEST(SettlementEquations, AreaMarkedImprovedCountsAsPlainWithImprovementSwitchedOff) {
  set_ground(8000.0f, 8000.0f, 0.3f, 100.0f, 0.0f);
  task_model.rect_improved[1] = 2;
  JT3800SGl(1, 1, 1, 0, 3.0f, 2.0f, 0.0f, 0.0f, 1, 0);
  const float closed = steinbrenner_coefficient(100.0f, 0.3f, 8000.0f, 3.0f, 2.0f, 10.0f);
  EXPECT_NEAR(sum_of_slices(), closed, closed * 1e-5f);
}

TEST(SettlementEquations, ColumnFieldTakesCompositeModuliOnlyForWholeSlicesWithin) {
  const PointProfiles& p = point_context.profiles;
  set_ground(5000.0f, 5000.0f, 0.3f, 100.0f, 0.0f);
  set_uniform_profile(4, 1.0f);
  // The point lies in the column field of area 2: 10 m x 10 m, 25 columns
  // of 0.8 m, 100 MN/m², nu 0.2, from 1 m to 2.5 m.
  set_square_column_field(2, 0.8f);
  task_model.rect_col_modulus_load[2][1] = 100.0f;
  task_model.rect_col_poisson[2][1] = 0.2f;
  task_model.rect_column_top[2] = 1.0f;
  task_model.rect_column_bottom[2] = 2.5f;
  JT3800SGl(1, 1, 1, 2, 3.0f, 2.0f, 0.0f, 0.0f, 1, 0);

  const double ac = 3.14159265 * 0.4 * 0.4 * 25.0;
  const double as = 100.0 - ac;
  const float e_composite = static_cast<float>((ac * 100000.0 + as * 5000.0) / 100.0);
  const float nu_composite = static_cast<float>((ac * 0.2 + as * 0.3) / 100.0);
  for (std::int32_t i = 1; i <= 4; ++i) {
    const bool within = i == 2;
    const float e = within ? e_composite : 5000.0f;
    const float nu = within ? nu_composite : 0.3f;
    const float expected =
        steinbrenner_coefficient(100.0f, nu, e, 3.0f, 2.0f, p.depth[i]) -
        steinbrenner_coefficient(100.0f, nu, e, 3.0f, 2.0f, p.depth[i - 1]);
    EXPECT_NEAR(p.settlement_step[i], expected, std::fabs(expected) * 1e-4f) << i;
  }
}
