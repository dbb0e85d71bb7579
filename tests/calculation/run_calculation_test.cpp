#include "calculation/run_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "calculation/calculation_points.h"
#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/clock.h"
#include "kit/system/data_folder_lock.h"
#include "kit/system/files.h"
#include "common/fortran_format.h"
#include "common/messages.h"
#include "pictures/drawing/wmf_pictures.h"
#include "report/rtf_writer.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/calculation/page_run_fixture.h"
#include "tests/support/test_env.h"

namespace {

using calc_test::set_circle;
using calc_test::set_ground;
using calc_test::set_rect;

// Posts the cancel button's callback once the point counter has shown
// point `last` (asked when the points are known), as a user pressing it
// while that point is calculated.
class CancelAfterPoint : public kit::gui::EventSource {
 public:
  CancelAfterPoint(std::int32_t button, std::function<std::int64_t()> last) : button_(button), last_(std::move(last)) {}
  void poll() override {
    const kit::gui::Widget* counter = kit::gui::find_widget(calculation_page_widgets.point_number_entry);
    if (!posted_ && counter != nullptr && counter->value >= static_cast<double>(last_())) {
      kit::gui::post_identifier(button_, button_);
      posted_ = true;
    }
  }
  bool wait() override { return false; }

 private:
  std::int32_t button_;
  std::function<std::int64_t()> last_;
  bool posted_ = false;
};

struct CancelAfterFirstPoint : CancelAfterPoint {
  explicit CancelAfterFirstPoint(std::int32_t button) : CancelAfterPoint(button, [] { return 1; }) {}
};

class RunCalculation : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
    page_run::build_run_widgets(master, 0, results_window_, viewer_, tree_);
    cancel_ = calculation_page_widgets.start_button;

    set_ground();
    set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
    folder_ = test_env::fresh_folder("task");
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign(folder_.string());
    for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
    task_model.output_flags[colour_pictures] = 1;
    std::filesystem::remove(kit::host_path(results_work_file_path));
  }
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
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(RunCalculation, CompletedRunLeavesResultsAndReport) {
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
  float mean = 0, tilt_12 = 1, tilt_14 = 1;
  calc_work_files.results_reader.read_record(mean, tilt_12, tilt_14);
  EXPECT_GT(mean, 0.0f);
  EXPECT_NEAR(tilt_12, 0.0f, 1e-6f);
  EXPECT_NEAR(tilt_14, 0.0f, 1e-6f);
  EXPECT_TRUE(calc_work_files.results_reader.at_end());
  EXPECT_FLOAT_EQ(mean, 0.25f * (calc_work.char_total_settlement_rect[1][1][1] +
                                 calc_work.char_total_settlement_rect[1][2][1] +
                                 calc_work.char_total_settlement_rect[1][3][1] +
                                 calc_work.char_total_settlement_rect[1][4][1]));
}

// Section 7 of a run whose areas tilt: behind grids, isoline grids and a
// circle, each mean and tilt comes from the four characteristic points of
// its own area and step.
TEST_F(RunCalculation, MeansAndTiltsFollowTheCharacteristicPointsOfEachArea) {
  TaskModel& m = task_model;
  set_rect(2, 15.0f, 5.0f, 19.0f, 15.0f, 1, 1, 200.0f);  // beside area 1 at larger x
  set_circle(1, 3.0f, 17.0f, 2.0f);
  calc_test::set_isoline_setting(2, 5, false);
  m.load_step_count = 2;
  m.load_step_kind[2] = 2;
  m.rect_load_v[2][2] = 150.0f;
  m.circ_load_v[1][2] = 80.0f;
  run();
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);

  struct Expected {
    const Table2<float, char_point_slots, step_slots>& totals;
    float base_1, base_2;  // the distances each tilt divides by
    bool circle;
  };
  const CalcWork& w = calc_work;
  const Expected areas[] = {
      {w.char_total_settlement_rect[1], 7.4f, 7.4f, false},
      {w.char_total_settlement_rect[2], 2.96f, 7.4f, false},
      {w.char_total_settlement_circ[1], 1.195f * 2.0f, 1.195f * 2.0f, true},
  };
  std::int32_t k = 6;
  ASSERT_TRUE(open_results_at_section(k));
  float tilt_toward_area_2 = 0.0f, circle_tilt_x = 0.0f, circle_tilt_y = 0.0f;
  for (const Expected& a : areas)
    for (std::int32_t s = 1; s <= 2; ++s) {
      SCOPED_TRACE(testing::Message() << "base " << a.base_1 << " step " << s);
      const auto t = [&](std::int32_t c) { return a.totals[c][s]; };
      float mean = 0, tilt_1 = 0, tilt_2 = 0;
      calc_work_files.results_reader.read_record(mean, tilt_1, tilt_2);
      const float d1 = a.circle ? (t(1) + t(4) - t(2) - t(3)) * 0.5f : (t(3) + t(4) - t(1) - t(2)) * 0.5f;
      const float d2 = a.circle ? (t(1) + t(2) - t(3) - t(4)) * 0.5f : (t(2) + t(4) - t(1) - t(3)) * 0.5f;
      EXPECT_GT(mean, 0.0f);
      EXPECT_NEAR(mean, 0.25f * (t(1) + t(2) + t(3) + t(4)), 1e-7f);
      EXPECT_NEAR(tilt_1, d1 / a.base_1, 1e-6f);
      EXPECT_NEAR(tilt_2, d2 / a.base_2, 1e-6f);
      if (&a == &areas[0] && s == 1) tilt_toward_area_2 = tilt_1;
      if (a.circle && s == 1) {
        circle_tilt_x = tilt_1;
        circle_tilt_y = tilt_2;
      }
    }
  EXPECT_TRUE(calc_work_files.results_reader.at_end());
  // area 1 leans towards the heavier area 2 (side 1-2 runs along x); the
  // circle towards area 1, at its larger x and smaller y
  EXPECT_GT(tilt_toward_area_2, 1e-4f);
  EXPECT_LT(circle_tilt_x, -1e-5f);
  EXPECT_GT(circle_tilt_y, 1e-5f);
}

TEST_F(RunCalculation, InputErrorsStopBeforeAnyWorkFile) {
  task_model.load_step_count = 0;
  task_model.load_area_stiffness = 0;
  program_state.batch_mode = 1;
  run();
  EXPECT_EQ(box_count("Fehler in den Daten"), 1);
  EXPECT_EQ(program_state.batch_mode, 0);
  EXPECT_EQ(program_state.report_available, 0);
  EXPECT_EQ(task_model.load_area_stiffness, 1);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::input_errors);
  EXPECT_NE(calc_run_exit_status(), 0);
  EXPECT_FALSE(std::filesystem::exists(kit::host_path(results_work_file_path)));
}

TEST_F(RunCalculation, CancelAfterTheFirstPointWritesNoReport) {
  CancelAfterFirstPoint source(cancel_);
  kit::gui::set_event_source(&source);
  program_state.batch_mode = 2;
  program_state.report_available = 1;
  run();
  EXPECT_EQ(program_state.error_state, 1000);
  EXPECT_EQ(box_count("Abbruch durch Benutzer"), 1);
  EXPECT_EQ(program_state.batch_mode, 2);  // a cancel is no failed input
  EXPECT_EQ(program_state.report_available, 0);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::cancelled);
  EXPECT_NE(calc_run_exit_status(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "probe.rtf"));
  EXPECT_EQ(kit::gui::find_widget(calculation_page_widgets.point_number_entry)->value, 1.0);
  EXPECT_FALSE(calc_work_files.results.is_open());
  EXPECT_EQ(calc_work_files.points, nullptr);
  // only the first point's step was written
  RecordReader in(results_work_file_path);
  in.skip_record();
  EXPECT_TRUE(in.at_end());
}

// What the screen is given while the points are calculated: at each poll
// the counter and the bar as the program left them, so the display follows
// the run point by point and does not jump from empty to full at its end.
TEST_F(RunCalculation, TheCounterAndTheBarFollowEveryPointWhileTheRunPolls) {
  set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 12, 12);
  struct Shown {
    double point;
    std::int32_t percent;
    bool operator==(const Shown&) const = default;
  };
  struct Watch : kit::gui::EventSource {
    std::vector<Shown> seen;
    void poll() override {
      const CalculationPageWidgets& c = calculation_page_widgets;
      const Shown now{kit::gui::find_widget(c.point_number_entry)->value,
                      kit::gui::find_widget(c.progress_bar)->progress};
      if (seen.empty() || !(seen.back() == now)) seen.push_back(now);
    }
    bool wait() override { return false; }
  } watch;
  kit::gui::set_event_source(&watch);
  run();
  ASSERT_EQ(program_state.error_state, 0);
  const auto total = static_cast<std::int32_t>(kit::gui::find_widget(calculation_page_widgets.point_total_entry)->value);
  ASSERT_GT(total, 150);
  // Each point from the first to the one before the last was seen with its
  // share, in order, before the next point was calculated.
  std::vector<Shown> points;
  for (const Shown& s : watch.seen)
    if (s.point >= 1 && s.point < total && (points.empty() || s.point > points.back().point)) points.push_back(s);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(total - 1));
  for (std::int32_t i = 1; i < total; ++i)
    EXPECT_EQ(points[static_cast<std::size_t>(i - 1)], (Shown{static_cast<double>(i), i * 100 / total})) << i;
  EXPECT_EQ(kit::gui::find_widget(calculation_page_widgets.progress_bar)->progress, 100);
}

// A user's cancel press reaches the run whenever it comes in: the run polls
// the screen three times a point (the look for the cancel, the flush after
// it, the flush of the progress), and a press taken in by any of them ends
// the run at the latest at the next look.
TEST_F(RunCalculation, ACancelPressedAtAnyPollOfThePointLoopEndsTheRun) {
  class CancelAtPoll : public kit::gui::EventSource {
   public:
    CancelAtPoll(std::int32_t button, std::int32_t poll) : button_(button), poll_(poll) {}
    void poll() override {
      if (++polls_ == poll_) kit::gui::post_identifier(button_, button_);
    }
    bool wait() override { return false; }

   private:
    std::int32_t button_, poll_, polls_ = 0;
  };
  for (std::int32_t poll = 1; poll <= 6; ++poll) {
    SCOPED_TRACE(testing::Message() << "pressed at poll " << poll);
    SetUp();
    responder_ = {};
    CancelAtPoll source(cancel_, poll);
    kit::gui::set_event_source(&source);
    run();
    kit::gui::set_event_source(nullptr);
    EXPECT_EQ(program_state.error_state, 1000);
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::cancelled);
    EXPECT_EQ(box_count("Abbruch durch Benutzer"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "probe.rtf"));
    // the point counter stops at the point whose look took the press
    EXPECT_LE(kit::gui::find_widget(calculation_page_widgets.point_number_entry)->value, (poll + 2) / 3 + 0.5);
  }
}

// A cancel in batch mode keeps the batch steps of the end: picture 11 with
// the summary line of what the results file holds whole, then with "-c" the
// wait. Cancelled before the characteristic points, the file cannot give
// the means: 5965 and no line. The run stays a cancelled one.
TEST_F(RunCalculation, CancelInBatchModeEndsWithTheSummaryAndTheWait) {
  const auto after_characteristic_points = [] {
    return rect_result_grid_points(1) + isoline_grid_result_points(1) + 4;
  };
  struct Case {
    const char* name;
    std::int32_t batch_mode;
    bool late;  // cancelled once the characteristic points are written
    bool line;
    std::int32_t clock_readings;  // 3 for the wait of two seconds on a clock a second on per reading
  };
  const Case cases[] = {
      {"-c, characteristic points written", 1, true, true, 3},
      {"-c, after the first point", 1, false, false, 3},
      {"-C, characteristic points written", 2, true, true, 0},
      {"interactive", 0, true, false, 0},
  };
  const std::filesystem::path previous = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    responder_ = {};
    task_model.soil_improvement = 1;
    calc_test::add_point(10.0f, 10.0f, 1, 1);  // behind the characteristic points, left uncalculated
    std::filesystem::current_path(folder_);
    CancelAfterPoint source(cancel_, c.late ? std::function<std::int64_t()>(after_characteristic_points)
                                            : std::function<std::int64_t()>([] { return 1; }));
    kit::gui::set_event_source(&source);
    std::int64_t now = 1'000'000;
    std::int32_t readings = 0;
    kit::set_clock_source([&] {
      ++readings;
      return kit::ClockReading{now++, 0};
    });
    program_state.batch_mode = c.batch_mode;
    run();
    kit::set_clock_source({});
    kit::gui::set_event_source(nullptr);
    std::ifstream in("vaxoerge.dat", std::ios::binary);
    const std::string summary{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::current_path(previous);

    EXPECT_EQ(box_count("Abbruch durch Benutzer"), 1);
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::cancelled);
    EXPECT_GE(program_state.error_state, 1000);
    EXPECT_EQ(program_state.batch_mode, c.batch_mode);
    if (c.batch_mode > 0) {
      EXPECT_EQ(program_state.picture_id, 11);
    }
    EXPECT_EQ(readings, c.clock_readings);
    std::int32_t unreadable = 0;
    for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i)
      unreadable += reported_messages.reported_codes[i] == 5965;
    EXPECT_EQ(unreadable, c.batch_mode > 0 && !c.line ? 1 : 0);
    if (!c.line) {
      EXPECT_EQ(summary, "");
      continue;
    }
    // the means over the four characteristic points of the one step
    float sum = 0.0f;
    for (std::int32_t p = 1; p <= 4; ++p) sum += calc_work.char_total_settlement_rect[1][p][1];
    const std::string mean = format_fixed(100.0f * 0.25f * sum, 7, 2);
    ASSERT_NE(mean, "   0.00");
    std::string line = mean + "   " + mean + "      0.00      0.00";
    line.resize(100, ' ');
    EXPECT_EQ(summary, line + "\n");
  }
}

// Records the state field of the status line each time the window is
// polled, as a user sees it while the run waits.
class StatusWatch : public kit::gui::EventSource {
 public:
  explicit StatusWatch(std::function<void()> on_poll = {}) : on_poll_(std::move(on_poll)) {}
  void poll() override {
    seen.push_back(kit::gui::status_field(main_window_widgets.status_bar, 0));
    if (on_poll_) on_poll_();
  }
  bool wait() override { return false; }
  std::vector<std::string> seen;

 private:
  std::function<void()> on_poll_;
};

constexpr const char* waiting_status = "Berechnung wartet auf eine andere Berechnung ...";

// Another run holds the data folder: this one writes nothing there nor
// beside the task. It gives up after its bound (on a clock a second on per
// reading) with its message, or at once when the lock file cannot be had,
// and ends as a run that could not be calculated, without a summary line.
TEST_F(RunCalculation, ARunThatCannotHaveTheDataFolderEndsWithoutAnyFile) {
  const struct {
    const char* name;
    bool folder_in_place;  // a folder where the lock file belongs
    std::int32_t batch_mode;
    const char* title;
  } cases[] = {
      {"held, interactive", false, 0, "Arbeitsdateien von einer anderen Berechnung belegt"},
      {"held, -c", false, 1, "Arbeitsdateien von einer anderen Berechnung belegt"},
      {"no lock file, -c", true, 1, "Sperrdatei der Berechnung nicht verfügbar"},
  };
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path data = kit::shared_data_folder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    responder_ = {};
    clear_reported_messages(1);
    main_window_widgets.status_bar = GMCREATESTATUSBAR(GMCREATEMASTERWINDOW(0, 0, 800, 600, "Kolvane"), {300, 1800});
    GMSETSTATUSBARTEXT(main_window_widgets.status_bar, 0, "Berechnung l\xE4uft ...");
    std::filesystem::remove_all(data / "vaxo.lock");
    kit::DataFolderLock other(data);
    if (c.folder_in_place) {
      std::filesystem::create_directory(data / "vaxo.lock");
    } else {
      ASSERT_EQ(other.try_take(), kit::LockResult::taken);
    }
    program_state.report_available = 1;
    results_of_open_task = true;
    program_state.batch_mode = c.batch_mode;
    std::filesystem::current_path(folder_);
    StatusWatch watch;
    kit::gui::set_event_source(&watch);
    std::int64_t now = 1'000'000;
    kit::set_clock_source([&] { return kit::ClockReading{now++, 0}; });
    run();
    kit::set_clock_source({});
    kit::gui::set_event_source(nullptr);
    std::filesystem::current_path(previous);

    EXPECT_EQ(box_count(c.title), 1);
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::failed);
    EXPECT_NE(calc_run_exit_status(), 0);
    EXPECT_GT(program_state.error_state, 0);
    EXPECT_FALSE(std::filesystem::exists(kit::host_path(results_work_file_path)));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "probe.rtf"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "vaxoerge.dat"));
    // What an earlier run left is still the task's.
    EXPECT_EQ(program_state.report_available, 1);
    EXPECT_TRUE(results_of_open_task);
    // The clock says how long the run waited: ten minutes, or not at all.
    const std::int64_t waited = now - 1'000'000;
    if (c.folder_in_place) {
      EXPECT_LE(waited, 5);
      EXPECT_TRUE(watch.seen.empty() || watch.seen.front() != waiting_status);
    } else {
      EXPECT_GE(waited, 600);
      EXPECT_LE(waited, 610);
      ASSERT_FALSE(watch.seen.empty());
      EXPECT_EQ(watch.seen.front(), waiting_status);
    }
    EXPECT_EQ(kit::gui::status_field(main_window_widgets.status_bar, 0), "Berechnung läuft ...");
    std::filesystem::remove_all(data / "vaxo.lock");
  }
}

// While another run holds the data folder this one waits with the window
// answering: once the other lets go it calculates; the cancel button ends
// the wait as a cancelled run that leaves the earlier results alone.
TEST_F(RunCalculation, ARunWaitsForTheDataFolderUntilItIsFreeOrCancelled) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "freed");
    SetUp();
    responder_ = {};
    clear_reported_messages(1);
    main_window_widgets.status_bar = GMCREATESTATUSBAR(GMCREATEMASTERWINDOW(0, 0, 800, 600, "Kolvane"), {300, 1800});
    kit::DataFolderLock other;
    ASSERT_EQ(other.try_take(), kit::LockResult::taken);
    program_state.report_available = 1;
    results_of_open_task = true;
    program_state.batch_mode = 0;
    bool acted = false;
    StatusWatch watch([&] {
      if (acted) return;
      acted = true;
      if (cancelled) {
        kit::gui::post_identifier(cancel_, cancel_);
      } else {
        other.release();
      }
    });
    kit::gui::set_event_source(&watch);
    run();
    kit::gui::set_event_source(nullptr);

    ASSERT_FALSE(watch.seen.empty());
    EXPECT_EQ(watch.seen.front(), waiting_status);
    EXPECT_EQ(kit::gui::status_field(main_window_widgets.status_bar, 0), "Berechnung läuft ...");
    EXPECT_EQ(box_count("Abbruch durch Benutzer"), cancelled ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(folder_ / "probe.rtf"), !cancelled);
    EXPECT_EQ(std::filesystem::exists(kit::host_path(results_work_file_path)), !cancelled);
    if (cancelled) {
      EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::cancelled);
      EXPECT_EQ(program_state.error_state, 1000);
      EXPECT_EQ(program_state.report_available, 1);
      EXPECT_TRUE(results_of_open_task);
      EXPECT_TRUE(other.held());
    } else {
      EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
      EXPECT_TRUE(responder_.boxes().empty());
      // The run let go of the lock at its end.
      EXPECT_EQ(other.try_take(), kit::LockResult::taken);
    }
  }
}

TEST_F(RunCalculation, ReportThatCannotBeWrittenFailsTheRun) {
  task_paths.task_path.assign((folder_ / "missing" / "probe.qvd").string());
  run();
  EXPECT_EQ(box_count("Bericht nicht geschrieben: Ordner fehlt"), 1);
  EXPECT_EQ(responder_.boxes().size(), 1u);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::report_failed);
  EXPECT_NE(calc_run_exit_status(), 0);
}

// A report that cannot be written whole is no report: a picture file of the
// data folder that cannot be written (a folder in its place) fails it in the
// middle. Afterwards no report stands beside the task, not even the old one,
// nor a temporary file; the box names the file and the reason; the run is a
// report_failed one, and a batch run appends no summary line for it.
TEST_F(RunCalculation, ReportNotWrittenWholeLeavesNoReportAndNoSummaryLine) {
  const struct {
    const char* name;
    std::int32_t picture_kind;
    std::int32_t batch_mode;
  } cases[] = {
      {"the work copy's picture, -C", 1, 2},
      {"the report's picture, -C", 2, 2},
      {"the report's picture, interactive", 2, 0},
  };
  const std::filesystem::path previous = std::filesystem::current_path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    responder_ = {};
    task_model.output_flags[pic_profiles_load_areas] = 1;
    std::ofstream(folder_ / "probe.rtf") << "Bericht einer frueheren Berechnung";
    const std::filesystem::path picture = kit::host_path(wmf_picture_path(c.picture_kind));
    std::filesystem::remove(picture);
    std::filesystem::create_directories(picture / "inhalt");
    std::filesystem::current_path(folder_);
    program_state.batch_mode = c.batch_mode;
    run();
    program_state.batch_mode = 0;
    const bool summary_written = std::filesystem::exists("vaxoerge.dat");
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(picture);

    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::report_failed);
    EXPECT_NE(calc_run_exit_status(), 0);
    EXPECT_FALSE(summary_written);
    EXPECT_EQ(program_state.report_available, 0);
    EXPECT_EQ(report_files.report, nullptr);
    EXPECT_EQ(report_files.preview, nullptr);
    for (const auto& e : std::filesystem::directory_iterator(folder_)) {
      EXPECT_NE(e.path().extension(), ".rtf") << e.path();
      EXPECT_FALSE(kit::is_unfinished_save(e.path().string())) << e.path();
    }
    EXPECT_FALSE(std::filesystem::exists(kit::host_path(task_paths.work_report_path.trimmed())));
    ASSERT_EQ(responder_.boxes().size(), 1u);
    EXPECT_EQ(responder_.boxes()[0].title, "Bericht nicht geschrieben: Ordner statt Datei");
    EXPECT_NE(responder_.boxes()[0].text.find("Der neue Bericht wurde nicht geschrieben"), std::string::npos);
    EXPECT_NE(responder_.boxes()[0].text.find("|" + picture.string() + "|"), std::string::npos)
        << responder_.boxes()[0].text;
  }
}

TEST_F(RunCalculation, StartTablesAndEdgeCodes) {
  task_model.load_step_count = 3;
  task_model.rect_load_from_corner[1][1] = 2;  // 2 -> 1 runs opposite to side 3-4's direction
  task_model.rect_load_to_corner[1][1] = 1;
  task_model.rect_load_from_corner[1][2] = 1;  // diagonal pair
  task_model.rect_load_to_corner[1][2] = 3;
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

// A run on input changed since the last save: the branches of kind-1 and
// kind-3 layers follow their present moduli, as saving would make them.
TEST_F(RunCalculation, UnsavedModuliAreCalculatedAsSavedOnes) {
  TaskModel& m = task_model;
  auto centre_settlement = [&] {
    run();
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
    return calc_work.char_total_settlement_rect[1][1][1];
  };
  const float saved = centre_settlement();
  ASSERT_GT(saved, 0.001f);

  // the modulus halved on the page, curves not yet derived again
  m.layer_modulus_load[1] = 5000.0f;
  const float halved = centre_settlement();
  EXPECT_NEAR(halved, 2.0f * saved, 1e-4f * saved);

  // a layer switched to kind 3 whose branches were never derived
  m.layer_stiffness_kind[1] = 3;
  m.layer_modulus_load[1] = 10000.0f;
  m.layer_poisson[1] = 0.2f;  // Es = E 0.8 / 0.72
  m.layer_load_curve_points[1] = 0;
  m.layer_unload_curve_points[1] = 0;
  EXPECT_NEAR(centre_settlement(), 0.9f * saved, 1e-4f * saved);
}

}  // namespace
