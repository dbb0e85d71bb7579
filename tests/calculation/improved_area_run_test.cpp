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
#include "task/task_data/output_flags.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/support/test_env.h"

namespace {

// One slice of the depth profile of the additional point: its depth range,
// its stress increment and its compression.
struct Slice {
  float top, bottom, stress, compression;
};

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
