// The points of a run calculated on several worker threads: a cancel, an
// error or a fatal error at a given point leaves the files, the messages
// and the outcome of the calculation on one worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "calculation/calc_work/point_context.h"
#include "calculation/point_loop.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "shell/pages/calculation_page_widgets.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/calculation/page_run_fixture.h"
#include "tests/calculation/point_loop_fixture.h"

namespace {

// Posts the cancel button's callback once the point counter has shown
// point n, as a user pressing it while point n is calculated.
class CancelAtPoint : public kit::gui::EventSource {
 public:
  CancelAtPoint(std::int32_t button, std::int32_t n) : button_(button), n_(n) {}
  void poll() override {
    const kit::gui::Widget* counter = kit::gui::find_widget(calculation_page_widgets.point_number_entry);
    if (!posted_ && counter != nullptr && counter->value >= n_) {
      kit::gui::post_identifier(button_, button_);
      posted_ = true;
    }
  }
  bool wait() override { return false; }

 private:
  std::int32_t button_;
  std::int32_t n_;
  bool posted_ = false;
};

std::string file_bytes(const char* program_path) {
  std::ifstream in(kit::host_path(program_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a point loop leaves: its two result files, the error state, the
// listed messages and whether it ended the program.
struct LoopEnd {
  std::string results, surface;
  std::int32_t error_state = 0;
  std::vector<std::int32_t> messages;
  bool fatal = false;
  bool operator==(const LoopEnd&) const = default;
};

enum class Trouble { cancel, outside_the_ground, damaged_record, infinite_settlement, fatal_error };

constexpr std::int32_t point_count = 24;
constexpr std::int32_t trouble_at = 9;

// 24 surface points over two steps of a rectangle on the 20 m ground;
// point 9 brings the trouble. Several workers then have points beyond it
// in hand when the run ends.
LoopEnd run_loop(Trouble trouble, std::int32_t threads) {
  const calc_test::CalculationThreads workers(threads);
  const std::int32_t master = page_run::open_main_window(800, 600);
  std::int32_t results_window = 0, viewer = 0, tree = 0;
  page_run::build_run_widgets(master, 420, results_window, viewer, tree);
  calc_test::set_ground();
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  task_model.load_step_count = 2;
  task_model.load_step_kind[2] = 2;
  task_model.rect_load_v[1][2] = 50.0f;
  std::vector<PointRecord> points;
  for (std::int32_t i = 1; i <= point_count; ++i)
    points.push_back({static_cast<float>(i % 5) * 4.0f + 1.0f, static_cast<float>(i / 5) * 4.0f + 1.0f, 0, 0, 1});
  PointRecord& p = points[trouble_at - 1];
  const std::int32_t button = calculation_page_widgets.start_button;
  CancelAtPoint cancel(button, trouble_at);
  switch (trouble) {
    case Trouble::cancel: kit::gui::set_event_source(&cancel); break;
    case Trouble::outside_the_ground: p.x = 500.0f; break;
    case Trouble::damaged_record: p.k = 9999; break;
    case Trouble::infinite_settlement:
    case Trouble::fatal_error:
      // A tiny area with an absurd load right below the point: far too
      // much stress for the settlement equations of method 2, a settlement
      // beyond every bound with the compression curves.
      calc_test::set_rect(2, p.x - 0.5f, p.y - 0.5f, p.x + 0.5f, p.y + 0.5f, 1, 1,
                          trouble == Trouble::fatal_error ? 2e11f : 1e15f);
      if (trouble == Trouble::fatal_error) {
        task_model.method = 2;
        task_model.layer_poisson[1] = 0.3f;
      }
      break;
  }
  LoopEnd end;
  try {
    point_test::run_point_loop(points, button);
  } catch (const FatalError&) {
    end.fatal = true;
  }
  kit::gui::set_event_source(nullptr);
  close_calc_work_files();
  end.results = file_bytes(results_work_file_path);
  end.surface = file_bytes(surface_work_file_path);
  end.error_state = program_state.error_state;
  for (std::int32_t i = 1; i <= error_list.error_count; ++i) end.messages.push_back(error_list.error_codes[i]);
  return end;
}

TEST(PointWorkers, TroubleAtAPointEndsTheRunAsOnOneWorker) {
  kit::gui::ScriptedResponder responder;
  const kit::gui::ResponderScope scope(responder);
  struct Case {
    Trouble trouble;
    const char* name;
    std::int32_t error_state;
    std::vector<std::int32_t> messages;
    bool fatal;
    std::int32_t steps_written;  // surface records
  };
  const Case cases[] = {
      {Trouble::cancel, "cancel", 1000, {}, false, 2 * trouble_at},
      {Trouble::outside_the_ground, "outside the ground", 1, {5044}, false, 2 * (trouble_at - 1)},
      {Trouble::damaged_record, "damaged record", 1, {5965}, false, 2 * (trouble_at - 1)},
      // the first step of the point is written, then the program ends
      {Trouble::infinite_settlement, "infinite settlement", 0, {}, true, 2 * (trouble_at - 1) + 1},
      {Trouble::fatal_error, "fatal error", 0, {}, true, 2 * (trouble_at - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoopEnd one = run_loop(c.trouble, 1);
    EXPECT_EQ(one.error_state, c.error_state);
    EXPECT_EQ(one.messages, c.messages);
    EXPECT_EQ(one.fatal, c.fatal);
    // x, y, two settlements: 16 bytes in a frame of 4 + 4
    EXPECT_EQ(one.surface.size(), static_cast<std::size_t>(c.steps_written) * 24);
    for (const std::int32_t threads : {4, 7}) {
      const LoopEnd many = run_loop(c.trouble, threads);
      EXPECT_TRUE(many == one) << threads << " workers: results " << many.results.size() << " bytes, surface "
                               << many.surface.size() << ", error state " << many.error_state;
    }
  }
}

TEST(PointWorkers, TheThreadCountComesFromTheEnvironmentOrTheCores) {
  const std::int32_t cores = std::clamp<std::int32_t>(static_cast<std::int32_t>(std::thread::hardware_concurrency()),
                                                      1, max_calculation_threads);
  const struct {
    const char* value;
    std::int32_t threads;
  } cases[] = {{"1", 1}, {"4", 4}, {"64", 64}, {"1000", 64}, {"0", cores}, {"-2", cores},
               {"3x", cores}, {"", cores}, {"vier", cores}};
  for (const auto& c : cases) {
    setenv("KOLVANE_CALC_THREADS", c.value, 1);
    EXPECT_EQ(calculation_threads(), c.threads) << '"' << c.value << '"';
  }
  unsetenv("KOLVANE_CALC_THREADS");
  EXPECT_EQ(calculation_threads(), cores);
}

}  // namespace
