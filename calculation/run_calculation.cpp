#include "calculation/run_calculation.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "calculation/area_centres.h"
#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calculation_points.h"
#include "calculation/column_improvement.h"
#include "calculation/excavation.h"
#include "calculation/load_share.h"
#include "calculation/mean_settlement.h"
#include "calculation/point_loop.h"
#include "calculation/results_file.h"
#include "calculation/run_lock.h"
#include "calculation/load_strips.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "forms/results_window.h"
#include "input/pages/layer_profile_pages.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/phase_times.h"
#include "numerics/horizontal_stress.h"
#include "pictures/graphics_frames.h"
#include "pictures/result_pictures.h"
#include "pictures/wait_seconds.h"
#include "report/input_report.h"
#include "report/messages_chapter.h"
#include "report/results_reading.h"
#include "report/results_report.h"
#include "report/rtf_writer.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/side_window.h"
#include "task/input_check.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

ProgramState& ps = program_state;

// The run's ways out after the check; not_started: the data folder's lock
// was not had, so nothing of the run took place.
enum class Exit { results, check_failed, error, cancelled, not_started };

void show_cancelled_box() { GMDISPLAYERRORBOX("Abbruch durch Benutzer", "Die Berechnung wurde abgebrochen"); }

// The results window opens after a cancelled run too; the report it held is
// an earlier run's and would pass for this one's, so it says why it is empty.
void show_no_report(std::int32_t& viewer) {
  erase_report_headings();
  std::string text(empty_report_text);
  text.insert(text.find("\\par|"), " Die Berechnung wurde abgebrochen. Es liegen keine Ergebnisse vor.");
  GMSETTEXTSETTING(viewer, text);
}

void input_report_after_failure(const char* text, std::int32_t& viewer, std::int32_t& tree,
                                std::int32_t& results_window) {
  GMDISPLAYERRORBOX(cp1252("Fehler in den Daten"), cp1252(text));
  ps.batch_mode = 0;
  ps.output_device = 2;
  ps.colour_mode = task_model.output_flags[colour_pictures];
  std::int32_t mode = 3;
  write_input_report(mode, viewer, tree);
  GMDRAWWINDOW(results_window, 0);
  ps.report_available = 0;
  ps.output_device = 0;
}

// Steps after the check up to the end of the calculation proper; the
// soil-improvement preparation is undone on every way out once it ran.
Exit calculate(std::int32_t& cancel_callback) {
  const kit::PhaseTime phase("calculation");
  calc_work_files.write_failed = false;
  if (!open_results_file_for_writing()) {
    show_error_message(5965);
    return Exit::error;
  }
  set_run_start_tables();
  const std::int32_t input_rects = task_model.rect_area_count;
  for (std::int32_t i = 1; i <= input_rects; ++i)
    for (std::int32_t j = 1; j <= task_model.load_step_count; ++j) split_varying_load_into_strips(i, j);

  std::int32_t mode = 1;
  prepare_column_improvement(mode);
  if (ps.error_state > 0) return Exit::error;  // a failed preparation restores itself

  compute_excavation_unloading();
  if (ps.error_state <= 0) {
    if (task_model.soil_improvement == 2) {
      init_column_load_share();
      const bool switched = task_model.method == 2;
      if (switched) task_model.method = 1;
      iterate_column_load_share();
      iterate_column_load_share();
      if (switched) task_model.method = 2;
    }
    analyse_area_centres();
    generate_calculation_points();
    if (ps.error_state <= 0) calculate_points(cancel_callback);
    if (ps.error_state <= 0) {
      calc_work_files.surface.close();
      compute_area_mean_settlement_and_tilt();
      if (!finish_results_file()) show_error_message(5965);
    }
  }
  mode = 2;
  prepare_column_improvement(mode);
  if (ps.error_state >= 1000) return Exit::cancelled;
  if (ps.error_state > 0) return Exit::error;
  return Exit::results;
}

// Result picture, report and its closing; false when the report could not
// be written, or only without the results the work file could not give.
bool write_report(std::int32_t& viewer, std::int32_t& tree) {
  const kit::PhaseTime phase("report");
  const std::int32_t saved_colour = ps.colour_mode;
  ps.colour_mode = 1;
  draw_result_contour_plan();
  ps.colour_mode = saved_colour;

  ps.output_device = 2;
  ps.colour_mode = task_model.output_flags[colour_pictures];
  std::int32_t mode = 2;
  write_input_report(mode, viewer, tree);
  if (ps.error_state == 1) {
    ps.error_state = 0;
    ps.output_device = 0;
    return false;
  }
  write_results_report(viewer);
  ps.output_device = 0;

  std::int32_t warning_heading = 398;
  std::int32_t error_heading = 399;
  write_messages_chapter(viewer, warning_heading, error_heading);
  return finish_report_files() && !results_read_failed();
}

}  // namespace

std::int32_t calc_run_exit_status() { return last_calc_run_outcome == CalcRunOutcome::completed ? 0 : 1; }

void set_run_start_tables() {
  CalcPointSetup& setup = calc_point_setup;
  for (std::int32_t r = 1; r <= edge_pair_count; ++r) {
    setup.edge_pair_first[r] = corner_pairs[r].first;
    setup.edge_pair_second[r] = corner_pairs[r].second;
    setup.edge_pair_code[r] = corner_pairs[r].code;
  }
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i)
    for (std::int32_t j = 1; j <= task_model.load_step_count; ++j)
      setup.step_edge_code[i][j] =
          horizontal_load_direction(task_model.rect_load_from_corner[i][j], task_model.rect_load_to_corner[i][j]);
  for (std::int32_t i = 1; i <= max_rect_slots; ++i)
    for (std::int32_t j = 1; j <= max_load_steps; ++j) calc_work.column_load_share_rect[i][j] = 0.25f;
  for (std::int32_t i = 1; i <= max_circles; ++i)
    for (std::int32_t j = 1; j <= task_model.load_step_count; ++j) calc_work.column_load_share_circ[i][j] = 0.25f;
  for (std::int32_t i = 1; i <= max_rect_input; ++i) {
    setup.isoline_grid_rect_n12[i] = 15;
    setup.isoline_grid_rect_n14[i] = 15;
  }
  for (std::int32_t i = 1; i <= max_circles; ++i) {
    setup.isoline_grid_circ_rings[i] = 8;
    setup.isoline_grid_circ_rays[i] = 30;
  }
  calc_work.rect_area_count_with_strips = task_model.rect_area_count;
}

void run_calculation(std::int32_t& cancel_callback, std::int32_t& results_window, std::int32_t& report_viewer,
                     std::int32_t& report_tree) {
  const std::int32_t saved_view_mode = ps.view_mode;
  ps.view_mode = 0;
  close_improvement_dialogs();
  select_graphics_frame(6, 0);
  GFLUSHGRAPHICS();

  ps.error_state = 0;
  error_list.error_count = 0;
  // From the check (its report of input errors also writes into the data
  // folder) to the summary line, which reads the results file back.
  kit::DataFolderLock data_folder_lock;
  const RunLockOutcome lock = take_run_lock(data_folder_lock, cancel_callback);
  ps.output_device = 2;
  // A run without the lock checks nothing.
  if (lock == RunLockOutcome::taken) {
    const kit::PhaseTime phase("check");
    check_input_data(0, 0);  // the whole input, no widget
  }
  // What the run sets in the task the pages show as well, so that reading
  // them back after the run finds no change: flexible areas for a task from
  // before the choice, ...
  if (task_model.load_area_stiffness == 0) {
    task_model.load_area_stiffness = 1;
    GMSETLISTENTRY(evaluation_page_widgets.stiffness_combo, list_choose, task_model.load_area_stiffness);
  }
  // ... and the two-point branches along which layers of kinds 1 and 3
  // settle. Saving the task derives them, but a run may start on input that
  // was changed and not saved (the user declined the save question).
  if (ps.error_state <= 0)
    for (std::int32_t k = 1; k <= std::clamp(task_model.layer_count, 0, max_layers); ++k)
      establish_straight_line_curves(k, false);
  ps.output_device = 0;

  const Exit exit = lock != RunLockOutcome::taken ? Exit::not_started
                    : ps.error_state > 0         ? Exit::check_failed
                                                 : calculate(cancel_callback);
  switch (exit) {
    case Exit::check_failed:
      input_report_after_failure(
          "Die Berechnung kann nicht gestartet werden, |da die Eingabedaten fehlerhaft sind. ||Die Fehler "
          "werden in der Liste der Eingabedaten aufgeführt.",
          report_viewer, report_tree, results_window);
      last_calc_run_outcome = CalcRunOutcome::input_errors;
      break;
    case Exit::error:
      // Results overwritten in part belong to no task.
      results_of_open_task = false;
      close_calc_work_files();
      input_report_after_failure(
          "In der Berechnung traten Fehler auf. ||Die Fehler werden in der Liste der Eingabedaten aufgeführt.",
          report_viewer, report_tree, results_window);
      last_calc_run_outcome = CalcRunOutcome::failed;
      break;
    case Exit::cancelled:
      // A cancelled run has a partial results file and no report: no report
      // chapter reads the one, nothing closes the other. The batch summary
      // below reads only what the file holds whole.
      close_calc_work_files();
      results_of_open_task = false;
      show_cancelled_box();
      ps.report_available = 0;
      show_no_report(report_viewer);
      last_calc_run_outcome = CalcRunOutcome::cancelled;
      break;
    case Exit::results:
      // Calculated: the results are the open task's, whether or not its
      // report could be written.
      results_of_open_task = true;
      last_calc_run_outcome =
          write_report(report_viewer, report_tree) ? CalcRunOutcome::completed : CalcRunOutcome::report_failed;
      close_calc_work_files();
      break;
    case Exit::not_started:
      // No file and no result of the task was touched: what an earlier run
      // left stays, and the run counts as cancelled or as not calculated.
      if (lock == RunLockOutcome::cancelled) show_cancelled_box();
      last_calc_run_outcome =
          lock == RunLockOutcome::cancelled ? CalcRunOutcome::cancelled : CalcRunOutcome::failed;
      break;
  }

  ps.view_mode = saved_view_mode;
  if (ps.batch_mode != 2) {
    place_side_window(results_window);
    GMDRAWWINDOW(results_window, 0);
  }
  // A run whose report was not written adds no summary line: the line would
  // stand for results that have no report.
  if (ps.batch_mode > 0 && exit != Exit::not_started && last_calc_run_outcome != CalcRunOutcome::report_failed) {
    const std::int32_t before = ps.error_state;
    {
      const kit::PhaseTime phase("summary");
      show_max_settlements();
    }
    if (exit == Exit::cancelled) {
      ps.error_state = before;  // a summary the partial file cannot give leaves the run a cancelled one
    } else if (before <= 0 && ps.error_state > 0 && last_calc_run_outcome == CalcRunOutcome::completed) {
      last_calc_run_outcome = CalcRunOutcome::summary_failed;
    }
  }
  data_folder_lock.release();
  if (ps.batch_mode == 1) wait_seconds(2);
  ps.input_modified = 0;
}
