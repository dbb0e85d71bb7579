#pragma once
// One calculation run of the task in memory: check, phases, points, means
// and tilts, result picture and report, and a defined state on every way
// out.
#include <cstdint>

// How the last run ended, for a batch run's exit status.
enum class CalcRunOutcome : std::int32_t {
  none,            // no run yet
  completed,       // results and report written
  input_errors,    // the plausibility check found errors
  failed,          // an error during the calculation
  cancelled,       // cancelled by the user
  report_failed,   // calculated, but the report could not be written (whole)
  summary_failed,  // a batch run whose summary line could not be written
};

inline CalcRunOutcome last_calc_run_outcome = CalcRunOutcome::none;

// True while the results in the work data (characteristic settlements,
// column loads) are those of the open task: set by a completed run, cleared
// when a task is read or created. The export takes 0.0 otherwise.
inline bool results_of_open_task = false;

// Exit status of a batch run after the last calculation: 0 only for a run
// that completed with its report.
std::int32_t calc_run_exit_status();

// cancel_callback: the start button's identifier (the cancel button during
// the run); results_window, report_viewer, report_tree: the results window
// and its rich-text viewer and chapter tree. The outcome is left in
// error_state, report_available, the work files, the report files and
// last_calc_run_outcome.
void run_calculation(std::int32_t& cancel_callback, std::int32_t& results_window, std::int32_t& report_viewer,
                     std::int32_t& report_tree);

// The start tables of a run: edge-pair table, edge codes of the horizontal
// loads, load shares, isoline grid defaults and the strip count.
void set_run_start_tables();
