/*
 * Runs whole calculations and checks where the sections of the results file begin and how load
 * steps add up, then calls jt4900 directly with settlements set by hand. For the sections, the
 * finished file is read record by record in the order of the points file, and the offsets found
 * are compared with those open_results_at_section seeks to. The task, the work arrays and the open
 * files are global, so each test starts from set_ground, and the tests that call jt4900 themselves
 * open both result files first and close them afterwards.
 */
#include "calculation/results_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/work_files.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/support/test_env.h"

namespace {

using calc_test::set_circle;
using calc_test::set_ground;
using calc_test::set_rect;

class ResultsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    set_ground();
    const auto folder = test_env::fresh_folder("results");
    task_paths.task_path.assign((folder / "probe.qvd").string());
    program_settings.data_root.assign(folder.string());
    for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
  }
  void run() {
    std::int32_t none = 0;
    run_calculation(none, none, none, none);
    ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  }
  kit::gui::ScriptedResponder responder_;
  // Has to stay below responder_, which it refers to: members are built in this order and
  // destroyed in reverse.
  kit::gui::ResponderScope scope_{responder_};
};

// Where each section begins, found by reading every record in the order of
// the points file: one record per surface point and step, a header and its
// depth records per profile point and step.
std::vector<std::int64_t> section_starts_by_reading() {
  const auto points = calc_test::read_points_file();
  const std::int32_t steps = task_model.load_step_count;
  RecordReader in(results_work_file_path);
  // Entry 0 stays unused, 1 to 6 are the point sections, 7 the records per area and 8 the end of
  // the file.
  std::vector<std::int64_t> start(9, -1);
  const auto section_of = [](std::int32_t kind) {
    // Indexed by point kind: kinds 1 and 2 share section 1, 3 and 4 section 2, 8 and 9 section 6.
    const std::int32_t s[] = {0, 1, 1, 2, 2, 3, 4, 5, 6, 6};
    return s[kind];
  };
  // Call it before reading the record that may open a section. It also fills earlier sections
  // still at -1, so an empty one starts where the next begins: with no point in section 3, the
  // first point of section 4 sets both to the same offset.
  const auto mark = [&](std::int32_t section) {
    for (std::int32_t q = 1; q <= section; ++q)
      if (start[static_cast<std::size_t>(q)] < 0) start[static_cast<std::size_t>(q)] = in.tell();
  };
  for (const PointRecord& p : points)
    for (std::int32_t s = 1; s <= steps; ++s) {
      mark(section_of(p.kind));
      in.next_record();
      // A profile point's header holds four floats and then the number of depth records that
      // follow; that number has to be read to reach the next header.
      if (p.kind >= point_additional) {
        for (int i = 0; i < 4; ++i) in.get_float();
        const std::int32_t n = in.get_int();
        for (std::int32_t j = 0; j < n; ++j) EXPECT_EQ(in.next_record(), 44);
      } else {
        EXPECT_EQ(in.record_length(), 24);
      }
    }
  mark(7);
  for (std::int32_t r = 0; r < (task_model.rect_area_count + task_model.circ_area_count) * steps; ++r)
    EXPECT_EQ(in.next_record(), 12);
  mark(8);
  EXPECT_TRUE(in.at_end());
  return start;
}

TEST_F(ResultsFile, SectionSeekMatchesReadingThroughOnBothWays) {
  set_rect(1, 2.0f, 2.0f, 8.0f, 8.0f, 1, 2);
  set_rect(2, 10.0f, 2.0f, 18.0f, 6.0f, 2, 1);
  set_circle(1, 14.0f, 14.0f, 3.0f, 1, 4);
  task_model.load_step_count = 2;
  task_model.load_step_kind[2] = 2;
  task_model.rect_load_v[1][2] = 50.0f;
  task_model.isoline_count = 1;
  task_model.isoline_load_step[1] = 2;
  task_model.isoline_settlement_kind[1] = 2;
  task_model.isoline_line_count[1] = 5;
  task_model.isoline_rect_count[1] = 1;
  task_model.isoline_rect_areas[1][1] = 2;
  task_model.isoline_circ_count[1] = 1;
  task_model.isoline_circ_areas[1][1] = 1;
  task_model.point_count = 2;
  task_model.point_x[1] = 5.0f;
  task_model.point_y[1] = 5.0f;
  task_model.point_x[2] = 19.0f;
  task_model.point_y[2] = 19.0f;
  task_model.section_x_count = 1;
  task_model.section_x_coord[1] = 4.0f;
  task_model.section_y_count = 1;
  task_model.section_y_coord[1] = 14.0f;
  run();
  const auto expected = section_starts_by_reading();

  const auto positions = [] {
    std::vector<std::int64_t> at;
    for (std::int32_t k = 0; k <= 7; ++k) {
      // A copy goes into the call, so the loop counter cannot be changed by it.
      std::int32_t section = k;
      EXPECT_TRUE(open_results_at_section(section)) << k;
      at.push_back(calc_work_files.results_reader.tell());
    }
    return at;
  };
  // Section k of open_results_at_section is entry k + 1 here: 0 is the first point section and 7
  // the end of the file.
  const std::vector<std::int64_t> want(expected.begin() + 1, expected.end());
  EXPECT_EQ(positions(), want);  // by the offsets remembered while writing

  // A file that is no longer the one written (a record more) is found by counting.
  {
    std::FILE* f = kit::open_file(results_work_file_path, "ab");
    // Two zero lengths of 4 bytes frame a record without content. It stands at the end, so the
    // file's size changes while the section starts stay put.
    const char empty_record[8] = {};
    std::fwrite(empty_record, 1, sizeof empty_record, f);
    std::fclose(f);
  }
  EXPECT_EQ(positions(), want);

  // A file shorter than the counts say is no section at all.
  std::filesystem::resize_file(kit::host_path(results_work_file_path), static_cast<std::uintmax_t>(want[4]));
  // The cut lies where section 4 begins, so the records that should precede section 5 are gone.
  std::int32_t section = 5;
  EXPECT_FALSE(open_results_at_section(section));
  EXPECT_FALSE(calc_work_files.results_reader.is_open());
}

// Kinds 1, 3, 5 change the stresses without settling; 2, 4, 6 add the
// step's settlement to the total.
TEST_F(ResultsFile, LoadStepKindsRestartOrAccumulate) {
  struct Case {
    std::int32_t kind_1, kind_2;
  };
  const Case cases[] = {{2, 2}, {1, 2}, {2, 1}};
  float single = 0.0f;
  {
    set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
    run();
    // The settlement of one load of 100, by area, characteristic point and step. It must be above
    // zero, or the comparisons below would prove little.
    single = calc_work.char_total_settlement_rect[1][1][1];
    ASSERT_GT(single, 0.0f);
  }
  for (const Case& c : cases) {
    // Clears the step count and kinds left by the previous case.
    set_ground();
    set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
    task_model.load_step_count = 2;
    task_model.load_step_kind[1] = c.kind_1;
    task_model.load_step_kind[2] = c.kind_2;
    task_model.rect_load_v[1][2] = 100.0f;  // the same load again: a second 100 on top
    run();
    const float step_1 = calc_work.char_step_settlement_rect[1][1][1];
    const float step_2 = calc_work.char_step_settlement_rect[1][1][2];
    const float total_2 = calc_work.char_total_settlement_rect[1][1][2];
    if (c.kind_1 == 1) {
      EXPECT_EQ(step_1, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(step_1, single);
    }
    if (c.kind_2 == 1) {
      EXPECT_EQ(step_2, 0.0f);
    } else {
      EXPECT_GT(step_2, 0.0f);
    }
    // Holds for each pair of kinds: with {1, 2} the total is step 2 alone, with {2, 1} it stays at
    // step 1.
    EXPECT_FLOAT_EQ(total_2, step_1 + step_2) << c.kind_1 << c.kind_2;
  }
}

TEST(Jt4900, InfiniteOrUndefinedSettlementEndsTheProgram) {
  PointProfiles& p = point_context.profiles;
  // Two ways to fail: 2e11 is finite but too large, while a NaN makes ordinary comparisons with a
  // limit false and so needs its own trial.
  for (const float bad : {2e11f, std::numeric_limits<float>::quiet_NaN()}) {
    set_ground();
    calc_point_setup.n_surface_points = 1;
    p.settlement_step[1] = 0.0f;
    p.settlement_total[1] = bad;
    ASSERT_TRUE(open_results_file_for_writing());
    ASSERT_TRUE(calc_work_files.surface.open(surface_work_file_path));
    std::int32_t step = 1, index = 1, k = 1, kind = point_rect_grid;
    float x = 1.0f, y = 2.0f;
    EXPECT_THROW(jt4900(step, x, y, index, k, kind), FatalError) << bad;
    close_calc_work_files();
  }
}

TEST(Jt4900, CharacteristicPointsCountOneToFourPerStep) {
  set_ground();
  calc_point_setup.n_surface_points = 8;
  calc_point_setup.char_point_counter_rect[1] = 0;
  ASSERT_TRUE(open_results_file_for_writing());
  ASSERT_TRUE(calc_work_files.surface.open(surface_work_file_path));
  std::int32_t step = 1, k = 3, kind = point_rect_characteristic;
  float x = 0.0f, y = 0.0f;
  for (std::int32_t p = 1; p <= 4; ++p) {
    // Step and total differ by a factor of ten and grow with p, so a mixed-up point or a swap of
    // the two arrays would show.
    point_context.profiles.settlement_step[1] = 0.001f * static_cast<float>(p);
    point_context.profiles.settlement_total[1] = 0.01f * static_cast<float>(p);
    jt4900(step, x, y, p, k, kind);
  }
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_FLOAT_EQ(calc_work.char_step_settlement_rect[3][c][1], 0.001f * static_cast<float>(c));
    EXPECT_FLOAT_EQ(calc_work.char_total_settlement_rect[3][c][1], 0.01f * static_cast<float>(c));
  }
  // After the fourth point the counter of step 1 is back at 0, so the next four points count from
  // 1 again.
  EXPECT_EQ(calc_point_setup.char_point_counter_rect[1], 0);
  close_calc_work_files();
}

}  // namespace
