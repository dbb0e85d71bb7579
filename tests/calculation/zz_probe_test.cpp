/*
 * Runs a whole calculation through run_calculation with real kit widgets and a fresh task folder,
 * then checks what it leaves behind: error state, outcome, exit status, message boxes, work files
 * and the report. The fixture first creates the widgets, then the ground, one loaded rectangle and
 * the paths, since the run takes its input from these globals. Each test changes one condition
 * before run(): none that hinders it, bad input, a cancel, or a report path that cannot be opened.
 * The last test calls set_run_start_tables directly and looks at the tables it fills.
 */
#include "calculation/run_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "report/rtf_writer.h"
#include "shell/calculation_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/support/test_env.h"

namespace probe {

using calc_test::set_circle;
using calc_test::set_ground;
using calc_test::set_rect;

// Posts the cancel button's callback once the point counter has shown the
// first point, as a user pressing it while point 1 is calculated.
class CancelAfterFirstPointP : public kit::gui::EventSource {
 public:
  explicit CancelAfterFirstPointP(std::int32_t button) : button_(button) {}
  void poll() override {
    const kit::gui::Widget* counter = kit::gui::find_widget(calculation_page_widgets.calc_point_counter);
    // The counter reaches 1 with the first point. posted_ limits the source to one post, however
    // often it is polled afterwards while the counter stays at 1 or more.
    if (!posted_ && counter != nullptr && counter->value >= 1.0) {
      kit::gui::post_identifier(button_, button_);
      posted_ = true;
    }
  }
  bool wait() override { return false; }

 private:
  std::int32_t button_;
  bool posted_ = false;
};

class RunCalculationP : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
    // The identifiers go into the global page struct because poll() looks the counter up there;
    // run() passes just the button, the results window, the viewer and the tree.
    CalculationPageWidgets& page = calculation_page_widgets;
    page.calc_start_button = GMCREATEPUSHBUTTON(master, 0, 0, 100, 20, "Start Berechnung");
    page.calc_progress_bar = GMCREATEPROGRESSBAR(master, 0, 30, 100, 20);
    page.calc_point_counter = GMCREATEVALUEENTRY_REAL(master, 0, 60, 100, 20, 0.0, 8, 0, 0.0, 0.0);
    page.calc_point_total = GMCREATEVALUEENTRY_REAL(master, 0, 90, 100, 20, 0.0, 8, 0, 0.0, 0.0);
    results_window_ = GMCREATECOMPLEXDIALOGUEBOX(master, 0, 0, 400, 400, "Angaben und Ergebnisse");
    viewer_ = GMCREATETEXTENTRY(results_window_, 0, 0, 300, 300, "", 0, 19, {}, 1, 1);
    tree_ = GMCREATETREEVIEWBOX(results_window_, 300, 0, 100, 300);
    // One button serves both purposes: the start button's identifier is handed to the run as its
    // cancel button, and the cancel test posts the same one.
    cancel_ = page.calc_start_button;

    set_ground();
    set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
    folder_ = test_env::fresh_folder("task");
    // The report is expected beside the task file under the same stem, so probe.qvd leads to
    // probe.rtf in this folder.
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign(folder_.string());
    // Flags count from 1. The loop has to come before the next line, or it would overwrite the
    // different value given to colour_pictures.
    for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
    task_model.output_flags[colour_pictures] = 1;
    // A results file left by an earlier test would make the check that bad input creates none
    // fail. Removing a file that does not exist is no error.
    std::filesystem::remove(kit::host_path(results_work_file_path));
  }
  // The cancel test registers a source that lives on its own stack and is gone once the test body
  // returns, so the kit must drop the pointer before the next test runs.
  void TearDown() override { kit::gui::set_event_source(nullptr); }

  void run() { run_calculation(cancel_, results_window_, viewer_, tree_); }
  std::int32_t box_count(const std::string& title) const {
    std::int32_t n = 0;
    for (const auto& b : responder_.boxes()) n += b.title == title ? 1 : 0;
    return n;
  }

  std::int32_t cancel_ = 0, results_window_ = 0, viewer_ = 0, tree_ = 0;
  std::filesystem::path folder_;
  kit::gui::ScriptedResponder responder_;
  // Declared after responder_, which it refers to: it is built later and destroyed earlier. It is
  // in place before SetUp, so boxes shown from then on are recorded.
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(RunCalculationP, CompletedRunLeavesResultsAndReport) {
  // Stiffness and input_modified start at the opposite of what is expected, so the checks below
  // prove that the run itself set them.
  task_model.load_area_stiffness = 0;
  program_state.input_modified = 1;
  run();
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_EQ(calc_run_exit_status(), 0);
  EXPECT_EQ(program_state.report_available, 1);
  EXPECT_EQ(task_model.load_area_stiffness, 1);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(program_state.colour_mode, 1);
  EXPECT_TRUE(responder_.boxes().empty());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "probe.rtf"));
  EXPECT_EQ(report_files.report, nullptr);

  // section 7: the area settles evenly, so its tilts are 0
  std::int32_t k = 6;
  ASSERT_TRUE(open_results_at_section(k));
  // Start values that would fail the checks: a mean of 0 is not above 0 and tilts of 1 are not
  // near 0, so a record that was not read shows up.
  float mean = 0, tilt_12 = 1, tilt_14 = 1;
  calc_work_files.results_reader.read_record(mean, tilt_12, tilt_14);
  EXPECT_GT(mean, 0.0f);
  EXPECT_NEAR(tilt_12, 0.0f, 1e-6f);
  for (int c=1;c<=4;++c) printf("PROBE %d %.7f\n", c, calc_work.char_total_settlement_rect[1][c][1]);
  EXPECT_NEAR(tilt_14, 0.0f, 1e-6f);
  // The section holds this single record and nothing follows it in the file.
  EXPECT_TRUE(calc_work_files.results_reader.at_end());
  // The mean is the plain average of the four characteristic points' settlements, each with weight
  // 0.25.
  EXPECT_FLOAT_EQ(mean, 0.25f * (calc_work.char_total_settlement_rect[1][1][1] +
                                 calc_work.char_total_settlement_rect[1][2][1] +
                                 calc_work.char_total_settlement_rect[1][3][1] +
                                 calc_work.char_total_settlement_rect[1][4][1]));
}

TEST_F(RunCalculationP, InputErrorsStopBeforeAnyWorkFile) {
  // No load step is the input error here. The stiffness is still expected to become 1, although
  // the run stops at the input check.
  task_model.load_step_count = 0;
  task_model.load_area_stiffness = 0;
  program_state.batch_mode = 1;
  run();
  EXPECT_EQ(box_count("Fehler in den Daten"), 1);
  // Failed input ends batch mode, from 1 to 0, whereas a cancel leaves it as it was.
  EXPECT_EQ(program_state.batch_mode, 0);
  EXPECT_EQ(program_state.report_available, 0);
  EXPECT_EQ(task_model.load_area_stiffness, 1);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::input_errors);
  EXPECT_NE(calc_run_exit_status(), 0);
  EXPECT_FALSE(std::filesystem::exists(kit::host_path(results_work_file_path)));
}

TEST_F(RunCalculationP, CancelAfterTheFirstPointWritesNoReport) {
  CancelAfterFirstPointP source(cancel_);
  kit::gui::set_event_source(&source);
  program_state.batch_mode = 2;
  // Set to 1 beforehand, as after an earlier completed run, to show that a cancelled one withdraws
  // the report.
  program_state.report_available = 1;
  run();
  EXPECT_EQ(program_state.error_state, 1000);
  EXPECT_EQ(box_count("Abbruch durch Benutzer"), 1);
  EXPECT_EQ(program_state.batch_mode, 2);  // a cancel is no failed input
  EXPECT_EQ(program_state.report_available, 0);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::cancelled);
  EXPECT_NE(calc_run_exit_status(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "probe.rtf"));
  // Still 1, so the run stopped before the counter moved on to a second point.
  EXPECT_EQ(kit::gui::find_widget(calculation_page_widgets.calc_point_counter)->value, 1.0);
  // A cancel has to close the work files too; the results file is opened again below to count its
  // records.
  EXPECT_FALSE(calc_work_files.results.is_open());
  EXPECT_EQ(calc_work_files.points, nullptr);
  // only the first point's step was written
  RecordReader in(results_work_file_path);
  in.skip_record();
  EXPECT_TRUE(in.at_end());
}

TEST_F(RunCalculationP, ReportThatCannotBeWrittenFailsTheRun) {
  // The folder "missing" is not created, so the report cannot be opened. error_state stays 0 in
  // this case, and a caller has to look at the outcome or the exit status to notice the failure.
  task_paths.task_path.assign((folder_ / "missing" / "probe.qvd").string());
  run();
  EXPECT_EQ(box_count("Fehler beim Datei öffenen"), 1);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::report_failed);
  EXPECT_NE(calc_run_exit_status(), 0);
}

TEST_F(RunCalculationP, StartTablesAndEdgeCodes) {
  // Three steps cover the three cases of the edge code: a pair along a side gives its code (3 for
  // 2 -> 1), a diagonal pair gives 0, and a step without a pair gives 0.
  task_model.load_step_count = 3;
  task_model.rect_load_from_corner[1][1] = 2;  // 2 -> 1 runs opposite to side 3-4's direction
  task_model.rect_load_to_corner[1][1] = 1;
  task_model.rect_load_from_corner[1][2] = 1;  // diagonal pair
  task_model.rect_load_to_corner[1][2] = 3;
  // A value other than the expected 15, so that the 15 must come from the call below.
  calc_point_setup.isoline_grid_rect_n12[1] = 60;
  set_run_start_tables();
  EXPECT_EQ(calc_point_setup.step_edge_code[1][1], 3);
  EXPECT_EQ(calc_point_setup.step_edge_code[1][2], 0);
  EXPECT_EQ(calc_point_setup.step_edge_code[1][3], 0);  // no corner pair
  EXPECT_EQ(calc_point_setup.isoline_grid_rect_n12[1], 15);
  EXPECT_EQ(calc_point_setup.isoline_grid_circ_rays[1], 30);
  EXPECT_FLOAT_EQ(calc_work.column_load_share_rect[550][10], 0.25f);
  EXPECT_EQ(calc_work.rect_area_count_with_strips, 1);
}

}  // namespace
