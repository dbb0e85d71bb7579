// A task calculated from the task data and calculated again after it went
// into every widget and back gives the same results, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "forms/results_window_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/system/files.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

// Reads the whole file in binary mode, so that no byte is translated before the comparison. A
// missing file gives an empty string, which expect_same_results rejects for the first calculation.
std::string results_work_file() {
  std::ifstream in(kit::host_path(results_work_file_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Calculates the task data as they are and gives the results work file.
std::string calculate() {
  // Removes the results of an earlier calculation; otherwise a run that writes nothing would hand
  // back the old file and the comparison would pass.
  std::filesystem::remove(kit::host_path(results_work_file_path));
  std::int32_t cancel = calculation_page_widgets.start_button;
  run_calculation(cancel, results_window_widgets.results_window, results_window_widgets.report_text,
                  results_window_widgets.section_tree);
  std::string codes;
  // The error codes start at index 1. They are collected only to name them if the check below
  // fails.
  for (std::int32_t i = 1; i <= error_list.error_count; ++i)
    codes += std::to_string(error_list.error_codes[static_cast<std::size_t>(i)]) + " ";
  EXPECT_EQ(program_state.error_state, 0) << "messages " << codes;
  return results_work_file();
}

class CalculationRoundTrip : public ::testing::Test {
 protected:
  // Puts the task file and the data root into a fresh folder, so that nothing from another test is
  // picked up.
  void SetUp() override {
    folder_ = test_env::fresh_folder("task");
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign(folder_.string());
  }
  // Calculated, then filled into the widgets and read back, then again.
  void expect_same_results() {
    // The widgets must already hold the task when this is called, since collect_input_texts takes
    // the input from them. The first result is kept in memory because the second calculation
    // removes the file.
    const std::string before = calculate();
    ASSERT_FALSE(before.empty());
    collect_input_texts();
    const std::string after = calculate();
    // Finds the first differing byte, or the length of the shorter result if one is the beginning
    // of the other. The comparison is wrapped in EXPECT_TRUE, so a failure reports this position
    // and the sizes instead of printing the binary contents.
    std::size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    EXPECT_TRUE(before == after) << "the results differ after the widgets were read back, from byte "
                                 << at << " of " << before.size() << " and " << after.size();
  }

  transfer_fixture::Program program_;
  std::filesystem::path folder_;
};

TEST_F(CalculationRoundTrip, TheExampleTask) {
  transfer_fixture::load_example_task();
  expect_same_results();
}

TEST_F(CalculationRoundTrip, BothAreaKindsWithSoilImprovementInTwoSteps) {
  calc_test::set_ground();
  calc_test::set_column_area(2);
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  m.rect_improved[1] = 2;
  calc_test::set_circle(1, 17.5f, 17.5f, 2.0f, 2, 8, 80.0f);
  m.circ_improved[1] = 2;
  m.circ_fill_present[1] = 1;
  m.circ_fill_top[1] = 0.0f;
  m.circ_fill_bottom[1] = 0.5f;
  m.circ_fill_unit_weight[1] = 19.0f;
  m.circ_fill_buoyant_weight[1] = 10.0f;
  m.circ_fill_modulus_load[1] = 40000.0f;
  m.circ_fill_modulus_unload[1] = 120000.0f;
  m.circ_fill_poisson[1] = 0.3f;
  m.load_step_count = 2;
  m.load_step_kind[1] = 2;
  m.load_step_kind[2] = 2;
  // The second index is the load step: area 1 of each kind gets a load of its own in step 2.
  m.rect_load_v[1][2] = 150.0f;
  m.circ_load_v[1][2] = 120.0f;
  std::int32_t mode = 0;
  // The task was built directly in the task data, so it has to be written into the widgets first;
  // otherwise the read back would collect what they held before.
  fill_input_widgets(mode);
  expect_same_results();
}

}  // namespace
