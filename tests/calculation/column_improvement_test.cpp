/*
 * Checks how the moduli in task_model are replaced for a run and given back afterwards.
 * prepare_column_improvement() works in both directions: mode 1 converts layer and column moduli,
 * mode 2 restores the entered ones. The originals pass through the saved copies in calc_work, so a
 * conversion has to be paired with a restore, by hand or through the scope guard. On an error the
 * function restores by itself and reports it through mode.
 */
#include "calculation/column_improvement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/column_field.h"
#include "tests/calculation/calc_task_fixture.h"

namespace {

// Layer 1 of stiffness kind 3 (E 10000 kN/m², nu 0.3) down to 10 m.
void set_layer_of_kind_3() {
  // The ground is set first, so that the stiffness values written after it are the ones that stay.
  calc_test::set_ground();
  TaskModel& m = task_model;
  m.layer_stiffness_kind[1] = 3;
  m.layer_modulus_load[1] = 10000.0f;
  m.layer_modulus_unload[1] = 10000.0f;
  m.layer_poisson[1] = 0.3f;
  calc_work.rect_area_count_with_strips = 0;
}

// Rectangle 1 over [0, 5] x [0, 2] (10 m²) with one column of 1 m² cross-
// section from 0 to 5 m in layer 1 (Es 5000 kN/m²), columns of kind `kind`
// with the moduli given in MN/m².
void set_column_area(std::int32_t kind, float modulus) {
  calc_test::set_ground();
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  m.layer_modulus_load[1] = 5000.0f;
  m.layer_modulus_unload[1] = 5000.0f;
  m.layer_poisson[1] = 0.3f;
  calc_test::set_rect(1, 0.0f, 0.0f, 5.0f, 2.0f);
  m.rect_improved[1] = 2;
  m.rect_fill_present[1] = 2;
  m.rect_column_count[1] = 1;
  m.rect_column_kind[1] = kind;
  m.rect_column_top[1] = 0.0f;
  m.rect_column_bottom[1] = 5.0f;
  // The diameter is chosen so that pi x d² / 4 is exactly 1 m², which leaves 9 m² of soil in the
  // field of 10 m².
  m.rect_col_d[1][1] = 2.0f * std::sqrt(1.0f / 3.1415925f);
  m.rect_col_modulus_load[1][1] = modulus;
  m.rect_col_modulus_unload[1][1] = modulus;
  m.rect_col_poisson[1][1] = 0.3f;
  m.rect_col_friction[1][1] = 40.0f;
  m.rect_edge_share[1] = 0.0f;
  build_column_field_outline(1);
  calc_work.column_count_real[1] = 1.0f;
  calc_work.rect_area_count_with_strips = 1;
}

}  // namespace

TEST(ColumnImprovement, LayerModulusConvertedForTheRunAndGivenBack) {
  set_layer_of_kind_3();
  std::int32_t mode = 1;
  prepare_column_improvement(mode);
  EXPECT_EQ(mode, 1);
  // The constrained modulus is E (1 - nu) / ((1 + nu) (1 - 2 nu)) = 10000 x 0.7 / (1.3 x 0.4) =
  // 13461.5.
  EXPECT_NEAR(task_model.layer_modulus_load[1], 13461.5f, 0.1f);
  mode = 2;
  prepare_column_improvement(mode);
  EXPECT_EQ(task_model.layer_modulus_load[1], 10000.0f);
  // Restoring exchanges the two values: the copy now holds the run's modulus. A second exchange
  // would bring 13461.5 back into the task, so a repeated restore must do nothing.
  EXPECT_NEAR(calc_work.saved_layer_modulus_load[1], 13461.5f, 0.1f);
  // A second restore (every way out of a run calls one) changes nothing.
  prepare_column_improvement(mode);
  EXPECT_EQ(task_model.layer_modulus_load[1], 10000.0f);
  EXPECT_NEAR(calc_work.saved_layer_modulus_load[1], 13461.5f, 0.1f);
}

TEST(ColumnImprovement, ScopeGuardRestoresOnEveryWayOut) {
  set_layer_of_kind_3();
  {
    // The guard is created before the conversion and restores when the block ends, so an early
    // return between the two would be covered as well.
    const ColumnImprovementRestore restore;
    std::int32_t mode = 1;
    prepare_column_improvement(mode);
    EXPECT_NEAR(task_model.layer_modulus_load[1], 13461.5f, 0.1f);
  }
  EXPECT_EQ(task_model.layer_modulus_load[1], 10000.0f);
}

TEST(ColumnImprovement, SettlementEquationsSeeTheModuliAsEntered) {
  set_layer_of_kind_3();
  task_model.method = 2;
  // The -1 is a marker: if it is still there at the end, neither call has touched the saved copy.
  calc_work.saved_layer_modulus_load[1] = -1.0f;
  std::int32_t mode = 1;
  prepare_column_improvement(mode);
  EXPECT_EQ(task_model.layer_modulus_load[1], 10000.0f);
  mode = 2;
  prepare_column_improvement(mode);
  EXPECT_EQ(task_model.layer_modulus_load[1], 10000.0f);
  EXPECT_EQ(calc_work.saved_layer_modulus_load[1], -1.0f);
}

TEST(ColumnImprovement, ImprovedModulusBecomesTheEquivalentColumnModulus) {
  set_column_area(1, 20.0f);
  std::int32_t mode = 1;
  prepare_column_improvement(mode);
  EXPECT_EQ(mode, 1);
  // (10 x 20000 - 5000 x 9) / 1 / 1000
  EXPECT_NEAR(task_model.rect_col_modulus_load[1][1], 155.0f, 0.05f);
  EXPECT_EQ(task_model.rect_col_poisson[1][1], 0.0f) << "an improved modulus is constrained already";
  EXPECT_EQ(calc_work.priebe_factors_rect[1][1][6], 1.0f);
  mode = 2;
  prepare_column_improvement(mode);
  EXPECT_EQ(task_model.rect_col_modulus_load[1][1], 20.0f);
  EXPECT_EQ(task_model.rect_col_poisson[1][1], 0.0f) << "stays 0 after the run";
}

TEST(ColumnImprovement, ImprovedModulusBelowTheSoilsShareIsAnError) {
  // The field supplies 10 x 400 = 4000, but 9 m² of soil alone need at least 9 x 4000 = 36000, so
  // the column modulus would come out negative.
  set_column_area(1, 0.4f);
  task_model.layer_stiffness_kind[1] = 3;
  task_model.layer_modulus_load[1] = 4000.0f;
  task_model.layer_modulus_unload[1] = 4000.0f;
  std::int32_t mode = 1;
  prepare_column_improvement(mode);
  // The caller learns of the failure from mode, which comes back as 2 instead of 1.
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(program_state.error_state, 1);
  ASSERT_EQ(error_list.error_count, 1);
  EXPECT_EQ(error_list.error_codes[1], 5230);
  EXPECT_EQ(error_list.error_ivalues[1], 1);
  // restored before the phase returned
  EXPECT_EQ(task_model.rect_col_modulus_load[1][1], 0.4f);
  EXPECT_EQ(task_model.layer_modulus_load[1], 4000.0f);
}

TEST(ColumnImprovement, PlasticColumnsGetTheirFactorAndEquivalentModulus) {
  set_column_area(2, 100.0f);
  std::int32_t mode = 1;
  prepare_column_improvement(mode);
  const auto& f = calc_work.priebe_factors_rect[1][1];
  EXPECT_EQ(f[7], 1.0f);
  EXPECT_GT(f[6], 1.0f);
  // The factor applied is the smaller of the computed one and the limit in f[9].
  EXPECT_EQ(f[8], std::min(f[6], f[9]));
  // Columns and soil of the field together are F times as stiff as the soil.
  const float ec = task_model.rect_col_modulus_load[1][1] * 1000.0f;
  const float es = task_model.layer_modulus_load[1];
  const float es_converted = 5000.0f;  // the layer is of kind 1
  EXPECT_EQ(es, es_converted);
  const float ac = 1.0f, as = 9.0f;
  // Averaged over the areas, columns and soil must give F times the soil modulus. With F = 2 the
  // column modulus would be 5000 x (2 x 10 - 9) = 55000 kN/m², or 55 in the table.
  EXPECT_NEAR((ac * ec + as * es) / (ac + as) / es, f[8], 1e-3f);
  mode = 2;
  prepare_column_improvement(mode);
  EXPECT_EQ(task_model.rect_col_modulus_load[1][1], 100.0f);
}
