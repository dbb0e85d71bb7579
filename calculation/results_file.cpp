/*
 * Moves the results of a point's load steps into the results work file and later finds the way
 * back to a given section of it. take_step_results copies one step out of the current point's
 * profiles, and write_step_results puts that copy into the files, so the two can run at different
 * times; jt4900 does both at once. The section offsets are state shared by both sides: opening for
 * writing clears them, writing fills them, finish_results_file completes them, and readers fall
 * back on counting records when they don't fit the file. The counts must therefore match the
 * records written exactly.
 */
#include "calculation/results_file.h"

#include <algorithm>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/calculation_points.h"
#include "calculation/work_files.h"
#include "kit/fatal_error.h"
#include "kit/system/files.h"
#include "task/task_data/task_model.h"

namespace {

// Where each section of the file written last begins (8: the end of the
// file), -1 until known. Readers seek there directly while the file is the
// one these offsets describe; otherwise they count records.
struct ResultsSectionOffsets {
  std::int64_t start[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};
ResultsSectionOffsets section_offsets;

// Sections lie in the file in this order. Section 7 belongs to no point kind: it holds one record
// per area and load step.
constexpr std::int32_t section_of_kind(std::int32_t kind) {
  switch (kind) {
    case point_rect_grid:
    case point_rect_isoline: return 1;
    case point_circ_grid:
    case point_circ_isoline: return 2;
    case point_rect_characteristic: return 3;
    case point_circ_characteristic: return 4;
    case point_additional: return 5;
    default: return 6;
  }
}

// A failure sticks: later successful writes don't clear it, and finish_results_file reports it.
void note_write(bool ok) {
  if (!ok) calc_work_files.write_failed = true;
}

bool infinite(float s) { return !(s <= 1e11f); }  // a value that is not a number counts as infinite

// Surface records of one area's grids per load step, as the generator writes them.
std::int64_t rect_grid_records(std::int32_t i) { return rect_result_grid_points(i) + isoline_grid_result_points(i); }
std::int64_t circ_grid_records(std::int32_t i) { return circ_result_grid_points(i) + isoline_grid_result_points(-i); }

// Passes over the point blocks of `points` points, each header telling how
// many depth records follow.
void skip_profile_points(RecordReader& in, std::int64_t points) {
  // A point has one block per load step, so the headers number points times steps.
  const std::int32_t steps = task_model.load_step_count;
  for (std::int64_t p = 0; p < points * steps; ++p) {
    in.next_record();
    // The depth count is the header's fifth item, after x, y, the first depth and the area level.
    for (std::int32_t item = 0; item < 4; ++item) in.get_float();
    const std::int32_t n = in.get_int();
    for (std::int32_t j = 0; j < n; ++j) in.skip_record();
  }
}

void skip_records(RecordReader& in, std::int64_t n) {
  for (std::int64_t r = 0; r < n; ++r) in.skip_record();
}

// Counting from the task data and the point counts of the run.
void skip_to_section_by_counts(RecordReader& in, std::int32_t k) {
  // Each k includes the smaller ones: sections 1 to k are passed and the reader ends at the start
  // of section k + 1.
  const TaskModel& tm = task_model;
  const CalcPointSetup& setup = calc_point_setup;
  const std::int64_t steps = tm.load_step_count;
  if (k >= 1)
    for (std::int32_t i = 1; i <= tm.rect_area_count; ++i) skip_records(in, rect_grid_records(i) * steps);
  if (k >= 2)
    for (std::int32_t i = 1; i <= tm.circ_area_count; ++i) skip_records(in, circ_grid_records(i) * steps);
  // Four characteristic points per area: 3 areas and 5 steps make 4 * 3 * 5 = 60 records.
  if (k >= 3) skip_records(in, 4 * static_cast<std::int64_t>(tm.rect_area_count) * steps);
  if (k >= 4) skip_records(in, 4 * static_cast<std::int64_t>(tm.circ_area_count) * steps);
  if (k >= 5) skip_profile_points(in, tm.point_count);
  if (k >= 6) {
    std::int64_t points = 0;
    for (std::int32_t s = 1; s <= tm.section_x_count; ++s) points += setup.section_x_points[s];
    for (std::int32_t s = 1; s <= tm.section_y_count; ++s) points += setup.section_y_points[s];
    skip_profile_points(in, points);
  }
  if (k >= 7) skip_records(in, (static_cast<std::int64_t>(tm.rect_area_count) + tm.circ_area_count) * steps);
}

}  // namespace

// Divisions of 4 by 3 on a rectangle give 5 * 4 = 20 points; 3 rings with 8 rays on a circle give
// 1 + 24 = 25. Circles are passed as negative numbers.
std::int64_t isoline_grid_result_points(std::int32_t area) {
  const CalcPointSetup& setup = calc_point_setup;
  if (task_model.load_area_stiffness != 1) return 0;
  if (area > 0)
    return setup.isoline_grid_rect[area] == 1
               ? (static_cast<std::int64_t>(setup.isoline_grid_rect_n12[area]) + 1) * (setup.isoline_grid_rect_n14[area] + 1)
               : 0;
  return setup.isoline_grid_circ[-area] == 1
             ? 1 + static_cast<std::int64_t>(setup.isoline_grid_circ_rings[-area]) * setup.isoline_grid_circ_rays[-area]
             : 0;
}

bool open_results_file_for_writing() {
  calc_work_files.results_reader.close();
  section_offsets = ResultsSectionOffsets{};
  return calc_work_files.results.open(results_work_file_path);
}

// Call it before a section's first record. Lower sections still unknown get the same position, so
// an empty section begins where the next one does; positions already known stay. If the first
// record belongs to section 3, sections 1 to 3 all begin there.
void mark_results_section(std::int32_t section) {
  const std::int64_t at = calc_work_files.results.tell();
  for (std::int32_t q = 1; q <= section; ++q)
    if (section_offsets.start[q] < 0) section_offsets.start[q] = at;
}

// The state is read before closing, and the file is closed even after a failure. Offsets of a
// failed file are dropped, so no reader seeks by them.
bool finish_results_file() {
  mark_results_section(8);
  const bool ok = calc_work_files.results.ok() && !calc_work_files.write_failed;
  const bool closed = calc_work_files.results.close();
  if (!(ok && closed)) section_offsets = ResultsSectionOffsets{};
  return ok && closed;
}

// Call it once per load step, in order: for a profile point it also advances the start stresses.
// Rows are appended to those of earlier steps, and first_row is an index because a growing vector
// may move its data.
void take_step_results(std::int32_t point_index, std::int32_t k, std::vector<float>& rows, StepResults& r) {
  const TaskModel& tm = task_model;
  PointProfiles& p = point_context.profiles;
  r.first_row = rows.size();
  r.profile = point_index > calc_point_setup.n_surface_points;
  if (!r.profile) {
    r.s_step = p.settlement_step[1];
    r.s_total = p.settlement_total[1];
    r.s_step_col = p.settlement_step_col[1];
    r.s_total_col = p.settlement_total_col[1];
    return;
  }
  // The index at the bottom of the last layer is the number of depth points.
  r.n = std::clamp(p.last_depth_index[tm.layer_count], 0, max_depth_points);
  r.depth0 = p.depth[0];
  const PointRecording* recording = point_context.recording;
  r.area_level = k == 0 && recording && recording->ground_level_set ? recording->ground_level
                 : k >= 0                                           ? tm.rect_level[k]
                                                                    : tm.circ_level[-k];
  for (std::int32_t j = 1; j <= r.n; ++j) {
    rows.insert(rows.end(), {p.depth[j], p.stress_start[j], p.stress_total[j], p.stress_step[j],
                             p.settlement_step[j], p.settlement_total[j], p.stress_start_col[j],
                             p.stress_total_col[j], p.stress_step_col[j], p.settlement_step_col[j],
                             p.settlement_total_col[j]});
    // Only after the row is copied does the step's stress join the start stress. With start 50 and
    // step 20 the row keeps 50, and the next step starts from 70.
    p.stress_start[j] += p.stress_step[j];
    p.stress_start_b[j] += p.stress_step_b[j];
  }
}

bool step_results_infinite(const StepResults& r) {
  return !r.profile && (infinite(r.s_step) || infinite(r.s_total));
}

// rows must point at this step's own first row, not at the start of a vector shared by several
// steps; surface points don't use it.
void write_step_results(const StepResults& r, const float* rows, std::int32_t step, float x, float y,
                        std::int32_t k, std::int32_t kind) {
  CalcWork& w = calc_work;
  RecordWriter& out = calc_work_files.results;
  mark_results_section(section_of_kind(kind));

  if (r.profile) {
    note_write(out.write_record(x, y, r.depth0, r.area_level, r.n, k));
    for (std::int32_t j = 0; j < r.n; ++j, rows += step_result_row_length)
      note_write(out.write_record(rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7],
                                  rows[8], rows[9], rows[10]));
    return;
  }

  const float s_step = r.s_step;
  const float s_total = r.s_total;
  note_write(out.write_record(x, y, s_step, s_total, r.s_step_col, r.s_total_col));
  note_write(calc_work_files.surface.write_record(x, y, s_step, s_total));
  // Thrown only after both records are written, so the files still hold the infinite values.
  if (step_results_infinite(r)) throw FatalError("Fehler in Routine jt4900", "Setzungen unendlich");

  // The counter numbers an area's corner results 1 to 4 within a step and restarts after the
  // fourth, so the four points of one area must come one after another.
  if (kind == point_rect_characteristic && k > 0) {
    std::int32_t& counter = calc_point_setup.char_point_counter_rect[step];
    const std::int32_t c = ++counter;
    w.char_step_settlement_rect[k][c][step] = s_step;
    w.char_total_settlement_rect[k][c][step] = s_total;
    if (c >= 4) counter = 0;
  } else if (kind == point_circ_characteristic && k < 0) {
    std::int32_t& counter = calc_point_setup.char_point_counter_circ[step];
    const std::int32_t c = ++counter;
    w.char_step_settlement_circ[-k][c][step] = s_step;
    w.char_total_settlement_circ[-k][c][step] = s_total;
    if (c >= 4) counter = 0;
  }
}

void jt4900(std::int32_t& step, float& x, float& y, std::int32_t& point_index, std::int32_t& k,
            std::int32_t& kind) {
  std::vector<float> rows;
  StepResults r;
  take_step_results(point_index, k, rows, r);
  write_step_results(r, rows.data(), step, x, y, k, kind);
}

// k is the number of sections to pass: 0 or less stays at the beginning, 2 leads to section 3, and
// 7 or more to the end of the file.
bool open_results_at_section(std::int32_t& k) {
  calc_work_files.results.close();
  RecordReader& in = calc_work_files.results_reader;
  in.close();
  if (!in.open(results_work_file_path)) return false;
  if (k <= 0) return true;
  const std::int32_t section = std::min(k, 7) + 1;
  try {
    // A matching file size is the test that the offsets describe this file. Once the end is known,
    // finishing has filled every start, so no -1 reaches the seek.
    const std::int64_t end = section_offsets.start[8];
    if (end >= 0 && end == in.file_size()) {
      in.seek(section_offsets.start[section]);
    } else {
      skip_to_section_by_counts(in, std::min(k, 7));
    }
    return true;
  } catch (const RecordError&) {
    in.close();
    return false;
  }
}

// Counts throughout and ignores the offsets. A file that is too short raises RecordError, one with
// surplus records is not at its end; both give false.
bool results_file_complete() {
  calc_work_files.results.close();
  RecordReader& in = calc_work_files.results_reader;
  in.close();
  if (!in.open(results_work_file_path)) return false;
  bool complete = false;
  try {
    skip_to_section_by_counts(in, 7);
    complete = in.at_end();
  } catch (const RecordError&) {
  }
  in.close();
  return complete;
}

// Gives -1 for a section outside 1 to 8 as well as for one not yet known.
std::int64_t results_section_start(std::int32_t section) {
  return section >= 1 && section <= 8 ? section_offsets.start[section] : -1;
}
