/*
 * Reads the results work file for the report chapters behind one shared failure state: the first
 * error sets it, and from then on opens and reads return false without touching the file until
 * begin_results_reading clears it. The read functions pass their work to checked, which turns a
 * RecordError into that failure. The progress functions are separate and count units from the
 * task's flags and model.
 */
#include "report/results_reading.h"

#include <algorithm>

#include "calculation/calc_progress.h"
#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/record_io.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

bool failed = false;

// Returns false so that callers can pass its result straight on as their own.
bool fail() {
  if (!failed) show_error_message(5965);
  failed = true;
  calc_work_files.results_reader.close();
  return false;
}

// One read of the current results reader; a record error fails the reading.
template <class Read>
bool checked(Read read) {
  if (failed) return false;
  try {
    read(calc_work_files.results_reader);
    return true;
  } catch (const RecordError&) {
    return fail();
  }
}

}  // namespace

void begin_results_reading() {
  failed = false;
  if (!results_file_complete()) fail();
}
bool results_read_failed() { return failed; }

bool open_chapter_results(std::int32_t k) {
  if (failed) return false;
  std::int32_t section = k;
  return open_results_at_section(section) ? true : fail();
}

bool read_surface_result(SurfaceResult& r) {
  return checked([&](RecordReader& in) { in.read_record(r.x, r.y, r.s_step, r.s_total, r.s_step_col, r.s_total_col); });
}

bool skip_results(std::int64_t records) {
  return checked([&](RecordReader& in) {
    for (std::int64_t i = 0; i < records; ++i) in.skip_record();
  });
}

bool read_point_header(PointHeader& h) {
  return checked([&](RecordReader& in) {
    in.read_record(h.x, h.y, h.top, h.base, h.n, h.k);
    // Thrown inside checked, a negative count ends the reading just as a damaged record does; zero
    // passes.
    if (h.n < 0) throw RecordError(RecordFault::bad_length, "negative strip count in the results work file");
  });
}

bool read_strip_result(StripResult& strip) {
  return checked([&](RecordReader& in) {
    in.next_record();
    for (std::int32_t i = 1; i <= 11; ++i) strip.item[i] = in.get_float();
  });
}

bool read_mean_result(MeanResult& r) {
  return checked([&](RecordReader& in) { in.read_record(r.mean, r.tilt_1, r.tilt_2); });
}

std::int32_t diagram_pair_count() {
  const TaskModel& t = task_model;
  if (!output_flag_on(pic_calc_point_curves)) return 0;
  std::int32_t d = 0;
  // The clamp keeps i inside the point tables. With 3 load steps, points of graphic kind 2 at
  // steps 0, 2 and 5 give one pair.
  for (std::int32_t i = 1; i <= std::clamp(t.point_count, 0, max_points); ++i)
    if (t.point_graphic_kind[i] > 1 && t.point_load_step[i] >= 1 && t.point_load_step[i] <= t.load_step_count) ++d;
  return d;
}

std::int32_t report_progress_total() {
  const TaskModel& t = task_model;
  const std::int32_t isolines = output_flag_on(pic_isolines) ? t.isoline_count : 0;
  const std::int32_t sections = output_flag_on(pic_vertical_sections) ? t.section_x_count + t.section_y_count : 0;
  return 5 + isolines + sections + diagram_pair_count();
}

void show_report_progress(std::int32_t units) {
  const std::int32_t total = report_progress_total();
  // With 2 isolines, 1 section and no diagrams the total is 8, so 4 units show 400 / 8 = 50. A
  // total of 5 means no pictures, and the bar goes straight to 100.
  show_calculation_progress(total > 5 ? units * 100 / total : 100);
}
