#pragma once
// A calculation run of the task in memory as the calculation page starts
// it: the page's buttons and entries and a results window on `master`, the
// task and its report in a fresh folder.
#include <cstdint>
#include <filesystem>
#include <string>

#include "calculation/run_calculation.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/task_data/task_paths.h"
#include "tests/support/test_env.h"

namespace page_run {

// The main window of the given size with the calculation frame (600 x 400
// at its top left), the kit opened, the pictures beside the input pages and
// the picture colours the tests look for.
inline std::int32_t open_main_window(std::int32_t width, std::int32_t height) {
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, width, height, "Kolvane");
  ProgramState& ps = program_state;
  ps.calc_picture_frame = GMCREATEGRAPHICSFRAME(master, 0, 0, 600, 400, 0, 1, 0, 1);
  GOPENGINO();
  ps.main_window_width = width;
  ps.main_window_height = height;
  ps.colour_mode = 1;
  ps.colour_title = 15;
  ps.colour_axes = 14;
  ps.colour_load_areas = 13;
  ps.view_mode = 0;
  ps.keep_zoomed_window = 0;
  ps.batch_mode = 0;
  return master;
}

// The calculation page's start button, progress bar and point entries
// below y on `master`, and the results window with its report viewer and
// chapter tree.
inline void build_run_widgets(std::int32_t master, std::int32_t y, std::int32_t& results_window,
                              std::int32_t& viewer, std::int32_t& tree) {
  CalculationPageWidgets& page = calculation_page_widgets;
  page.start_button = GMCREATEPUSHBUTTON(master, 0, y, 100, 20, "Start Berechnung");
  page.progress_bar = GMCREATEPROGRESSBAR(master, 0, y + 30, 100, 20);
  page.point_number_entry = GMCREATEVALUEENTRY_REAL(master, 0, y + 60, 100, 20, 0.0, 8, 0, 0.0, 0.0);
  page.point_total_entry = GMCREATEVALUEENTRY_REAL(master, 0, y + 90, 100, 20, 0.0, 8, 0, 0.0, 0.0);
  results_window = GMCREATECOMPLEXDIALOGUEBOX(master, 0, 0, 400, 400, "Angaben und Ergebnisse");
  viewer = GMCREATETEXTENTRY(results_window, 0, 0, 300, 300, "", 0, 19, {}, 1, 1);
  tree = GMCREATETREEVIEWBOX(results_window, 300, 0, 100, 300);
}

class PageRun {
 public:
  explicit PageRun(std::int32_t master, const std::string& folder_name) : folder_(test_env::fresh_folder(folder_name)) {
    build_run_widgets(master, 420, results_window_, viewer_, tree_);
  }

  // The task path and data root are set afresh, as a test may have moved them.
  void run() {
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign(folder_.string());
    std::int32_t cancel = calculation_page_widgets.start_button;
    run_calculation(cancel, results_window_, viewer_, tree_);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::int32_t results_window_ = 0;
  std::int32_t viewer_ = 0;
  std::int32_t tree_ = 0;
};

}  // namespace page_run
