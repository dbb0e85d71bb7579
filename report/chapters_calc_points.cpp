#include <algorithm>
#include <cmath>
#include <string_view>

#include "calculation/calculation_points.h"
#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "numerics/ground_model.h"
#include "pictures/report/point_diagram.h"
#include "report/chapter_rows.h"
#include "report/report_pictures.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "report/rtf_writer.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

const TaskModel& t = task_model;

// The start of a largest value: no value of its kind seen yet.
constexpr float no_largest = -99999997952.0f;
constexpr std::int32_t diagram_slot = 6;
// The results of the additional points: section 5.
constexpr std::int32_t points_section = 4;
// The second argument of a sub-heading has no effect.
constexpr std::int32_t subheading_unused = 0;

// The diagrams of one picture. Kept from one report to the next: a slot is
// emptied when it is taken and after its picture, so that no entry of an
// earlier diagram shows.
struct PointDiagramSet {
  std::int32_t count = 0;
  DiagramIntegers diagram_kind{};
  DiagramIntegers diagram_point{};
  DiagramIntegers diagram_step{};
  DiagramIntegers diagram_area{};
  DiagramIntegers diagram_column_area{};
  // [slot][strip][1 level, 2 soil profile, 3 column profile]
  DiagramValues diagram_values{};
};
PointDiagramSet diagrams;

// The largest total settlement (cm), settlement difference (cm) and total
// stress (kN/m²) over all points of each graphic kind: the common scale of
// the diagrams.
struct DiagramMaxima {
  float settlement = no_largest, difference = no_largest, stress = no_largest;
};

std::int32_t point_total() { return std::clamp(t.point_count, 0, max_points); }
std::int32_t step_total() { return std::clamp(t.load_step_count, 0, max_load_steps); }

bool any_point(bool (*qualifies)(std::int32_t)) {
  for (std::int32_t i = 1; i <= point_total(); ++i)
    if (qualifies(i)) return true;
  return false;
}
bool surface_points_exist() {
  return any_point([](std::int32_t i) { return t.point_result_kind[i] == 1; });
}
bool depth_diagrams_exist() {
  return any_point([](std::int32_t i) { return t.point_result_kind[i] == 2 && t.point_graphic_kind[i] > 1; });
}

FixedText<name_length>& line() { return program_settings.report_line; }
template <class Value>
void put(std::int32_t first, std::int32_t last, std::string_view format, Value value) {
  write_formatted(line(), first, last, format, {value});
}
void write_line(std::int32_t n) { write_rtf_line(line(), n); }

// The profiles of a strip record: soil from item 2, column from item 7.
constexpr std::int32_t soil_profile = 0;
constexpr std::int32_t column_profile = 5;

// A strip's diagram value of graphic kind `kind` in one profile; for the
// difference, `previous` is the total settlement of the strip above.
float diagram_value(std::int32_t kind, const StripResult& strip, std::int32_t profile, float previous) {
  if (kind == 2) return strip.item[6 + profile] * 100.0f;
  if (kind == 3) return settlement_difference_cm(previous, strip.item[6 + profile]);
  return strip.item[3 + profile];
}

// One pass over section 5, from its start (opened here unless the reader
// stands there already), in file order: per point i and step s the header,
// each strip with the lower boundary of the strip above (the header's top
// level for the first), then the end of the header and, after its last
// step, the end of the point. False at the first failed open or read;
// nothing of a record not read is passed on.
struct PointsPass {
  void header(std::int32_t, std::int32_t, const PointHeader&) {}
  void strip(std::int32_t, std::int32_t, std::int32_t, const StripResult&, float) {}
  void header_end(std::int32_t, std::int32_t) {}
  void point_end(std::int32_t) {}
};

template <class Pass>
bool read_points_section(Pass& pass, bool open = true) {
  if (open && !open_chapter_results(points_section)) return false;
  for (std::int32_t i = 1; i <= point_total(); ++i) {
    for (std::int32_t s = 1; s <= step_total(); ++s) {
      PointHeader header;
      if (!read_point_header(header)) return false;
      pass.header(i, s, header);
      float above = header.top;
      for (std::int32_t j = 1; j <= header.n; ++j) {
        StripResult strip;
        if (!read_strip_result(strip)) return false;
        pass.strip(i, s, j, strip, above);
        above = strip.item[1];
      }
      pass.header_end(i, s);
    }
    pass.point_end(i);
  }
  return true;
}

float shown_middle(const StripResult& strip, float above) {
  return convert_z_to_display((above + strip.item[1]) / 2.0f);
}

// Per point of the course with depth and step: the point, its position and
// a table of the strips.
struct DepthTables : PointsPass {
  float base = 0.0f;
  static bool wanted(std::int32_t i) { return t.point_result_kind[i] == 2; }

  void header(std::int32_t i, std::int32_t s, const PointHeader& h) {
    if (!wanted(i)) return;
    base = h.base;
    keep_lines_with_table();
    read_record_into_line(5068);
    put(19, 21, "I3", i);
    put(40, 42, "I3", s);
    write_line(42);
    write_rtf_blank_line();
    read_record_into_line(5069);
    put(19, 27, "F9.2", h.x);
    put(33, 41, "F9.2", h.y);
    put(58, 66, "F9.2", convert_z_to_display(h.top));
    write_line(66);
    write_rtf_blank_line();
    write_text_records(5070, 2);
  }
  void strip(std::int32_t i, std::int32_t, std::int32_t, const StripResult& r, float above) {
    if (!wanted(i)) return;
    line().clear();
    put(1, 9, "F9.2", shown_middle(r, above));
    // Above the area's base a strip the step does not load shows its level alone.
    if (r.item[4] != 0.0f || (above + r.item[1]) / 2.0f >= base) {
      put(11, 20, "F10.2", r.item[2]);
      put(22, 31, "F10.2", r.item[4]);
      put(33, 42, "F10.2", r.item[3]);
      put(45, 53, "F9.2", r.item[5] * 100.0f);
      put(56, 64, "F9.2", r.item[6] * 100.0f);
    }
    write_line(64);
  }
  void header_end(std::int32_t i, std::int32_t) {
    if (wanted(i)) write_rtf_blank_line();
  }
};

// One row per surface point and step: its first strip that the step loads.
struct SurfaceTable : PointsPass {
  bool done = true;
  void header(std::int32_t i, std::int32_t, const PointHeader&) { done = t.point_result_kind[i] != 1; }
  void strip(std::int32_t i, std::int32_t s, std::int32_t, const StripResult& r, float above) {
    if (done || r.item[4] == 0.0f) return;
    done = true;
    line().clear();
    if (s == 1) put(5, 7, "I3", i);
    put(14, 16, "I3", s);
    put(20, 26, "F7.2", shown_middle(r, above));
    put(34, 44, "F11.2", r.item[5] * 100.0f);
    put(50, 60, "F11.2", r.item[6] * 100.0f);
    write_line(60);
  }
};

// The largest values over every strip of every point and step.
struct MaximaPass : PointsPass {
  DiagramMaxima m;
  PreviousTotals previous;
  void header(std::int32_t, std::int32_t, const PointHeader&) { previous = {}; }
  void strip(std::int32_t i, std::int32_t, std::int32_t, const StripResult& r, float) {
    const std::int32_t kind = t.point_graphic_kind[i];
    float* largest = kind == 2 ? &m.settlement : kind == 3 ? &m.difference : kind == 4 ? &m.stress : nullptr;
    if (largest != nullptr) {
      *largest = std::max(*largest, diagram_value(kind, r, soil_profile, previous.soil_above(r)));
      if (t.soil_improvement == 2)
        *largest = std::max(*largest, diagram_value(kind, r, column_profile, previous.column_above(r)));
    }
    previous.advance(r);
  }
};

void clear_slot(std::int32_t c) { diagrams.diagram_values[c] = {}; }

// The last entry of a row continues the line through the two entries above
// it; a diagram of fewer than three strips keeps its own last value.
void extrapolate_last(Table2<float, depth_point_slots, 4>& v, std::int32_t n, std::int32_t q) {
  if (n < 3) return;
  v[n][q] = interpolate_linear(v[n - 1][q], v[n - 2][q], v[n - 1][1], v[n - 2][1], v[n][1]);
}

// Collects the diagram of each point on its chosen step, three to a
// picture.
struct CollectionPass : PointsPass {
  DiagramMaxima m;
  bool pictures = false;
  std::int32_t drawn_count = 0;
  std::int32_t collecting = 0;  // the slot of the current header, 0 none
  std::int32_t strips = 0;
  std::int32_t k = 0;
  float base = 0.0f;
  PreviousTotals previous;

  void header(std::int32_t i, std::int32_t s, const PointHeader& h) {
    collecting = 0;
    previous = {};
    std::int32_t area = 0, field = 0;
    float level = no_largest;
    locate_point_in_load_area(h.x, h.y, area, field, level);
    if (t.point_graphic_kind[i] <= 1 || t.point_load_step[i] != s) return;
    const std::int32_t c = collecting = ++diagrams.count;
    clear_slot(c);
    diagrams.diagram_kind[c] = t.point_graphic_kind[i];
    diagrams.diagram_point[c] = i;
    diagrams.diagram_step[c] = s;
    diagrams.diagram_area[c] = area;
    diagrams.diagram_column_area[c] = field;
    strips = std::min(h.n, diagram_depth_points);
    k = h.k;
    base = h.base;
    if (output_flag_on(pic_calc_point_curves)) show_report_progress(5 + ++drawn_count);
  }
  void strip(std::int32_t, std::int32_t, std::int32_t j, const StripResult& r, float) {
    if (collecting == 0 || j > diagram_depth_points) return;
    auto& v = diagrams.diagram_values[collecting][j];
    const std::int32_t kind = diagrams.diagram_kind[collecting];
    v[1] = j == 1 && k != 0 ? base : r.item[1];
    v[2] = diagram_value(kind, r, soil_profile, previous.soil_above(r));
    if (t.soil_improvement == 2) v[3] = diagram_value(kind, r, column_profile, previous.column_above(r));
    previous.advance(r);
  }
  void header_end(std::int32_t, std::int32_t) {
    if (collecting == 0) return;
    auto& v = diagrams.diagram_values[collecting];
    extrapolate_last(v, strips, 2);
    if (t.soil_improvement == 2) extrapolate_last(v, strips, 3);
  }
  void point_end(std::int32_t i) {
    if ((diagrams.count == 3 || i == point_total()) && pictures && diagrams.count > 0) draw();
    if (diagrams.count == 3) diagrams.count = 0;
  }

  void draw() {
    PointDiagramSet& d = diagrams;
    // The picture scales each kind by the size of its largest value.
    const float m2 = std::fabs(m.settlement), m3 = std::fabs(m.difference), m4 = std::fabs(m.stress);
    write_report_picture(
        diagram_slot,
        [&] {
          draw_report_point_diagram(d.count, d.diagram_area, d.diagram_column_area, d.diagram_point,
                                    d.diagram_kind, d.diagram_step, d.diagram_values, m2, m3, m4);
        },
        false, 1);
    for (std::int32_t c = 1; c <= d.count; ++c) clear_slot(c);
  }
};

// Section 5 is open at its start.
bool write_depth_tables() {
  if (depth_diagrams_exist()) write_rtf_subheading(5111, subheading_unused);
  DepthTables pass;
  return read_points_section(pass, false);
}

bool write_surface_table() {
  const bool surface = surface_points_exist();
  if (surface) {
    write_rtf_subheading(5112, subheading_unused);
    write_text_records(5072, 2);
  }
  SurfaceTable pass;
  if (!read_points_section(pass)) return false;
  if (surface) write_rtf_blank_line();
  return true;
}

bool write_diagram_pictures() {
  const bool pictures = output_flag_on(pic_calc_point_curves) && depth_diagrams_exist();
  if (pictures) write_rtf_subheading(5113, subheading_unused);
  MaximaPass maxima;
  if (!read_points_section(maxima)) return false;
  CollectionPass pass;
  pass.m = maxima.m;
  pass.pictures = pictures;
  diagrams.count = 0;
  return read_points_section(pass);
}

}  // namespace

void write_calc_point_settlements_chapter() {
  if (open_chapter_results(points_section)) {
    const bool tables = output_flag_on(out_calc_point_settlements) && point_total() > 0;
    if ((output_flag_on(out_calc_point_settlements) || output_flag_on(pic_calc_point_curves)) && point_total() > 0)
      write_rtf_heading(5050, 1);
    if (!tables || (write_depth_tables() && write_surface_table())) write_diagram_pictures();
  }
  write_rtf_blank_line();
}
