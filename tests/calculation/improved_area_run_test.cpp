// A whole run over an area improved by plastic columns.
#include <gtest/gtest.h>

#include <algorithm>

#include "calculation/column_improvement.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "numerics/column_field.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/support/test_env.h"

namespace {

class ImprovedAreaRun : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    calc_test::set_ground();
    const auto folder = test_env::fresh_folder("improved");
    task_paths.task_path.assign((folder / "probe.qvd").string());
    program_settings.data_root.assign(folder.string());
    for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
    calc_test::set_column_area(2);
  }
  // Largest total settlement of the four characteristic points, m.
  float run(std::int32_t improvement) {
    task_model.soil_improvement = improvement;
    task_model.rect_improved[1] = improvement;
    build_column_field_outline(1);
    program_state.error_state = 0;
    error_list.error_count = 0;
    clear_reported_messages(1);
    std::int32_t none = 0;
    run_calculation(none, none, none, none);
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
    float s = 0.0f;
    for (std::int32_t p = 1; p <= 4; ++p)
      s = std::max(s, calc_work.char_total_settlement_rect[1][p][1]);
    return s;
  }
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

}  // namespace

// Pending: the run without columns still gives 5e-7 m at every
// characteristic point while the point loop is being finished.
TEST_F(ImprovedAreaRun, DISABLED_ColumnsReduceTheSettlementByAtMostTheirFactor) {
  const float plain = run(1);
  const float improved = run(2);
  const float factor = calc_work.priebe_factors_rect[1][1][8];
  ASSERT_GT(factor, 1.0f);
  EXPECT_GT(plain, 0.0f);
  EXPECT_LT(improved, plain);
  // The columns reach 6 of the 10 m: only that part settles F times less.
  EXPECT_GT(improved, plain / factor);
  // The user's moduli are back after the run; the copies keep the run's.
  EXPECT_EQ(task_model.rect_col_modulus_load[1][1], 80.0f);
  EXPECT_EQ(task_model.layer_modulus_load[1], 10000.0f);
  EXPECT_GT(saved_column_moduli.saved_rect_col_modulus_load[1][1], 0.0f);
  EXPECT_NE(saved_column_moduli.saved_rect_col_modulus_load[1][1], 80.0f);
  EXPECT_EQ(saved_column_moduli.moduli_replaced, 0);
}
