/*
 * Drives the results part in a fixed order: the check of the results file, the chapters under one
 * common heading, the summary, then the progress bar and the work copy on screen. A failed check
 * does not stop the sequence; the shared state in results_reading makes the chapters' reads fail
 * instead.
 */
#include "report/results_report.h"

#include "calculation/calc_progress.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "report/rtf_writer.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

bool results_part_open() {
  for (const std::int32_t flag : {out_grid_settlements, out_calc_point_settlements, out_mean_settlements,
                                  pic_isolines, pic_vertical_sections, pic_calc_point_curves,
                                  out_characteristic_settlements, out_moduli})
    if (output_flag_on(flag)) return true;
  return false;
}

}  // namespace

void write_results_report(std::int32_t& viewer) {
  begin_results_reading();
  std::int32_t input_written = 0;
  // Needs the output flags between these two to be numbered without a gap for other uses.
  for (std::int32_t f = out_profiles; f <= pic_profiles_evaluation; ++f)
    if (output_flag_on(f)) input_written = 1;
  if (output_flag_on(out_input_summary)) input_written = 1;

  if (results_part_open()) {
    write_rtf_blank_line();
    write_rtf_blank_line();
    std::int32_t heading = 3;
    std::int32_t ignored = 25;
    write_chapter_heading(heading, ignored);
    write_moduli_chapter();
    write_grid_settlements_chapter();
    write_characteristic_settlements_chapter();
    write_calc_point_settlements_chapter();
    write_mean_settlements_chapter();
    write_isoline_pictures_chapter();
    overti();
  }
  if (output_flag_on(out_results_summary)) write_results_summary_chapter(input_written);

  show_calculation_progress(100);
  // Passing false refreshes the heading positions but leaves the viewer's selection alone.
  show_work_copy(viewer, false);
}
