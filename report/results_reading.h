#pragma once
// What the result chapters share: the checked reading of the results work
// file and the progress bar over the picture chapters.
//
// A results file that is missing, ends early or holds a damaged record
// stops the reading: message 5965 is listed (once per run), and from then
// on every open and read fails at once, so a chapter prints no number of a
// half-read file and the report counts as incomplete.
#include <cstdint>

#include "task/task_data/limits.h"

// A record of sections 1 to 4 (metres).
struct SurfaceResult {
  float x = 0.0f, y = 0.0f;
  float s_step = 0.0f, s_total = 0.0f;
  float s_step_col = 0.0f, s_total_col = 0.0f;
};

// The header of one point and load step in sections 5 and 6: position,
// level of the top of the first strip and base level of area k (internal
// levels, downwards), n strip records follow; k > 0 rectangle, < 0 circle.
struct PointHeader {
  float x = 0.0f, y = 0.0f, top = 0.0f, base = 0.0f;
  std::int32_t n = 0, k = 0;
};

// A strip record: items 1..11 (lower boundary; start, total and step
// stress; step and total settlement; the same five of the column profile).
struct StripResult {
  Table<float, 12> item{};
};

// The change of the total settlement (m) from the strip above to this one,
// in cm: the settlement difference of the depth diagrams and the sections.
inline float settlement_difference_cm(float total_above, float total) { return (total_above - total) * 100.0f; }

// The total settlements of the strip above, in the soil (item 6) and in the
// column (item 11), walking the strips of one point downwards. The first
// strip has none above it: it differs by nothing. (A total of 0 above it
// would give it the whole settlement of the point at that depth, and its
// diagram would run far outside its picture.)
struct PreviousTotals {
  bool known = false;
  float soil = 0.0f, column = 0.0f;
  float soil_above(const StripResult& r) const { return known ? soil : r.item[6]; }
  float column_above(const StripResult& r) const { return known ? column : r.item[11]; }
  void advance(const StripResult& r) {
    soil = r.item[6];
    column = r.item[11];
    known = true;
  }
};

// A record of section 7: mean settlement (m) and the two tilts.
struct MeanResult {
  float mean = 0.0f, tilt_1 = 0.0f, tilt_2 = 0.0f;
};

// At the start of a report's results part: the whole file is checked
// (results_file_complete), so that a file cut short or damaged fails before
// anything of it is printed; otherwise no failure yet.
void begin_results_reading();
bool results_read_failed();

// open_results_at_section(k), checked.
bool open_chapter_results(std::int32_t k);
bool read_surface_result(SurfaceResult& record);
bool skip_results(std::int64_t records);
bool read_point_header(PointHeader& header);
bool read_strip_result(StripResult& strip);
bool read_mean_result(MeanResult& record);

// The picture chapters' share of the progress bar: T = 5 + I + S + D, with
// I the isoline settings (picture flag on), S the sections (flag on) and D
// the pairs of a diagram point and its chosen load step (flag on).
std::int32_t diagram_pair_count();
std::int32_t report_progress_total();
// The bar at units * 100 / T (integer division), redrawn.
void show_report_progress(std::int32_t units);
