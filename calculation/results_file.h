#pragma once
// The results work file: seven sections of framed records in the order of
// the points work file, found by counting records from the task data and
// the point counts of the run (the file has no marks).
//   1 grid and isoline points of the rectangular areas  (surface records)
//   2 grid and isoline points of the circular areas     (surface records)
//   3 characteristic points of the rectangular areas    (surface records)
//   4 characteristic points of the circular areas       (surface records)
//   5 additional points         (point header and its depth records)
//   6 section points            (point header and its depth records)
//   7 mean settlement and tilts, per area and step
// Each point has one block per load step.
#include <cstddef>
#include <cstdint>
#include <vector>

// Points of the isoline grid of area `area` (a rectangle as k, a circle as
// -k) in sections 1 and 2, per load step: none for rigid areas, whose
// isoline values are interpolated.
std::int64_t isoline_grid_result_points(std::int32_t area);

// Opens the results work file for a run, written from its start; false when
// it cannot be opened.
bool open_results_file_for_writing();
// Notes that section `section` (1..7, 8 the end of the file) begins at the
// record written next; earlier sections without records begin there too.
void mark_results_section(std::int32_t section);
// Closes the file after section 7; false when any record could not be
// written.
bool finish_results_file();

// The results of one point and load step as taken from its profiles: the
// surface values of a point of kinds 1 to 6, or the header values of a
// point of kinds 7 to 9 with n depth rows of step_result_row_length values
// from first_row on in the point's row buffer.
inline constexpr std::size_t step_result_row_length = 11;
struct StepResults {
  bool profile = false;
  float s_step = 0, s_total = 0, s_step_col = 0, s_total_col = 0;
  float depth0 = 0, area_level = 0;
  std::int32_t n = 0;
  std::size_t first_row = 0;
};

// Takes the step's results of the point being calculated (point_index in
// the order of the points file, k its area); for a profile point the rows
// are appended to `rows` and the start stresses advance to this step's
// totals.
void take_step_results(std::int32_t point_index, std::int32_t k, std::vector<float>& rows, StepResults& r);

// Whether a surface settlement of the step is infinite (or not a number).
bool step_results_infinite(const StepResults& r);

// Writes taken results (rows: the point's first depth row of the step) and
// keeps the characteristic points' settlements; an infinite surface
// settlement ends the program after its records are written.
void write_step_results(const StepResults& r, const float* rows, std::int32_t step, float x, float y,
                        std::int32_t k, std::int32_t kind);

// Writes the results of one point and load step: the surface record (and
// the surface settlement record) of a point of kinds 1 to 6, or the point
// header and the depth records of kinds 7 to 9, which also advance the
// start stresses to this step's totals. Keeps the characteristic points'
// settlements. An infinite (or not a number) surface settlement ends the
// program.
void jt4900(std::int32_t& step, float& x, float& y, std::int32_t& point_index, std::int32_t& k,
            std::int32_t& kind);

// Reopens the results work file so that the next record read from
// calc_work_files.results_reader is the first of section k + 1 (k = 0..7;
// 7 the end of the file). Records before it are passed by their length
// markers. False, with the reader closed, when the file is missing or
// shorter than the counts of the last run say.
bool open_results_at_section(std::int32_t& k);

// True when the results work file holds exactly the records that the task
// data and the point counts of the last run imply, each framed whole: it is
// read through from its start, whatever the offsets remembered say. The
// reader is left closed.
bool results_file_complete();
// Where section `section` (1..7, 8 the end of the file) of the file written
// last begins; -1 when not known.
std::int64_t results_section_start(std::int32_t section);
