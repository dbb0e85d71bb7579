// A whole run over an area improved by plastic columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calculation/column_improvement.h"
#include "calculation/results_file.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "numerics/column_field.h"
#include "tests/calculation/column_task_fixture.h"

namespace {

// One slice of the depth profile of the additional point: its depth range,
// its stress increment and its compression.
struct Slice {
  float top, bottom, stress, compression;
};

class ImprovedAreaRun : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::start_run_task("improved");
    calc_test::set_column_area(2);
    // an additional point at the centre of the column field
    task_model.point_count = 1;
    task_model.point_x[1] = 10.0f;
    task_model.point_y[1] = 10.0f;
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
  // The slices below the additional point as the results file holds them.
  static std::vector<Slice> centre_slices() {
    std::int32_t section = 4;
    EXPECT_TRUE(open_results_at_section(section));
    RecordReader& in = calc_work_files.results_reader;
    float x = 0, y = 0, ground = 0, level = 0;
    std::int32_t n = 0, k = 0;
    in.read_record(x, y, ground, level, n, k);
    EXPECT_EQ(k, 1);
    std::vector<float> depth(static_cast<std::size_t>(n) + 1, ground), stress(depth.size()),
        settlement(depth.size() + 1, 0.0f);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(n); ++j) {
      float start = 0, total = 0, total_step = 0, rest = 0;
      in.read_record(depth[j], start, total, stress[j], settlement[j], total_step, rest, rest, rest, rest,
                     rest);
    }
    std::vector<Slice> slices;
    for (std::size_t j = 1; j <= static_cast<std::size_t>(n); ++j)
      slices.push_back({depth[j - 1], depth[j], stress[j], settlement[j] - settlement[j + 1]});
    return slices;
  }
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

// The constrained modulus each slice shows, increment x thickness over
// compression, against the one expected of it; slices whose stress change
// is too small to count (they settle 1e-7 m) are passed over.
void expect_slice_moduli(const std::vector<Slice>& slices, float column_bottom, float inside,
                         float below) {
  std::int32_t counted = 0;
  for (const Slice& s : slices) {
    if (s.compression < 1e-6f) continue;
    const float modulus = s.stress * (s.bottom - s.top) / s.compression;
    const float expected = s.bottom <= column_bottom ? inside : below;
    EXPECT_NEAR(modulus, expected, expected * 1e-3f) << "slice " << s.top << " - " << s.bottom;
    ++counted;
  }
  EXPECT_GE(counted, 12);  // at least the twelve slices along the columns
}

}  // namespace

TEST_F(ImprovedAreaRun, ColumnsStiffenTheirZoneByTheReportedFactor) {
  const float es = task_model.layer_modulus_load[1];
  const float plain = run(1);
  expect_slice_moduli(centre_slices(), 6.0f, es, es);

  const float improved = run(2);
  const float factor = calc_work.priebe_factors_rect[1][1][8];
  ASSERT_GT(factor, 1.0f);
  // Along the columns the ground is F times stiffer, below them unchanged.
  expect_slice_moduli(centre_slices(), 6.0f, es * factor, es);

  EXPECT_GT(plain, 0.01f);
  EXPECT_LT(improved, plain);
  // The columns reach 6 of the 10 m and hand load down to the soil along
  // their length: the settlement falls by less than F.
  EXPECT_GT(improved, plain / factor);

  // The user's moduli are back after the run; the copies keep the run's.
  EXPECT_EQ(task_model.rect_col_modulus_load[1][1], 80.0f);
  EXPECT_EQ(task_model.layer_modulus_load[1], 10000.0f);
  EXPECT_GT(saved_column_moduli.saved_rect_col_modulus_load[1][1], 0.0f);
  EXPECT_NE(saved_column_moduli.saved_rect_col_modulus_load[1][1], 80.0f);
  EXPECT_EQ(saved_column_moduli.moduli_replaced, 0);
}

TEST_F(ImprovedAreaRun, FillBottomLeftOverFromASwitchedOffFillChangesNothing) {
  // Elastic columns through a soft top layer down to 1 m; the fill is
  // switched off, but the task still holds its bottom at 3 m. A load step
  // and a fall of the water from 0.5 to 4 m.
  TaskModel& m = task_model;
  m.layer_count = 2;
  for (std::int32_t p = 1; p <= 4; ++p) {
    m.profile_level[p][1] = 1.0f;
    m.profile_level[p][2] = 10.0f;
    m.profile_gw_before[p] = 0.5f;
    m.profile_gw_after[p] = 4.0f;
  }
  m.layer_modulus_load[1] = 2000.0f;
  m.layer_modulus_unload[1] = 6000.0f;
  set_two_point_curves(1, 2000.0f, 6000.0f);
  m.layer_stiffness_kind[2] = 1;
  m.layer_unit_weight[2] = 19.0f;
  m.layer_buoyant_weight[2] = 9.0f;
  m.layer_poisson[2] = 0.3f;
  m.layer_modulus_load[2] = 10000.0f;
  m.layer_modulus_unload[2] = 30000.0f;
  set_two_point_curves(2, 10000.0f, 30000.0f);
  m.rect_column_kind[1] = 3;
  for (const std::int32_t r : {0, 1, 2}) {
    m.rect_col_d[1][r] = 0.8f;
    m.rect_col_modulus_load[1][r] = 80.0f;
    m.rect_col_modulus_unload[1][r] = 240.0f;
    m.rect_col_poisson[1][r] = 0.3f;
    m.rect_col_unit_weight[1][r] = 21.0f;
    m.rect_col_buoyant_weight[1][r] = 11.0f;
    m.rect_col_friction[1][r] = 40.0f;
  }
  m.load_step_count = 2;
  m.load_step_kind[2] = 6;
  m.rect_load_v[1][2] = 0.0f;
  m.rect_fill_present[1] = 2;

  struct Outcome {
    std::vector<float> settlement;  // characteristic points 1..4, steps 1..2
    std::vector<Slice> slices;
  };
  const auto outcome = [&](float fill_bottom) {
    m.rect_fill_bottom[1] = fill_bottom;
    Outcome o;
    run(2);
    for (std::int32_t s = 1; s <= 2; ++s)
      for (std::int32_t p = 1; p <= 4; ++p) o.settlement.push_back(calc_work.char_total_settlement_rect[1][p][s]);
    o.slices = centre_slices();
    return o;
  };
  const Outcome cleared = outcome(0.0f);
  const Outcome leftover = outcome(3.0f);
  EXPECT_GT(cleared.settlement[0], 0.01f);
  EXPECT_GT(cleared.settlement[4], cleared.settlement[0]);  // the water's fall settles too
  EXPECT_EQ(leftover.settlement, cleared.settlement);
  ASSERT_EQ(leftover.slices.size(), cleared.slices.size());
  for (std::size_t i = 0; i < cleared.slices.size(); ++i) {
    EXPECT_EQ(leftover.slices[i].bottom, cleared.slices[i].bottom) << i;
    EXPECT_EQ(leftover.slices[i].compression, cleared.slices[i].compression) << i;
  }
}
