/*
 * Prints two results chapters: the moduli and improvement factors the calculation worked with, and
 * the settlements at the grid points of the load areas. The first reads values held in memory, in
 * calc_work and column_values. The second reads result records in sequence, so its loops must
 * consume or skip exactly the records stored for an area, or later areas would show wrong values.
 * Both number rectangles as a and circles as -i and compose their rows in the shared report line.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calculation_points.h"
#include "calculation/results_file.h"
#include "common/program_state/program_settings.h"
#include "common/text_utils.h"
#include "numerics/column_field.h"
#include "numerics/column_values.h"
#include "report/chapter_rows.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "report/rtf_writer.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

FixedText<name_length>& line() { return program_settings.report_line; }

// Every load area in report order: rectangles a, then circles -i.
template <class Visit>
void for_each_area(Visit visit) {
  for (std::int32_t a = 1; a <= task_model.rect_area_count; ++a) visit(a);
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) visit(-i);
}

// Area title (5061 rectangle, 5064 circle) in report_line, the number in
// the field of `format` one column after the text; the text's length.
std::int32_t put_area_title(std::int32_t a, std::string_view format) {
  // The returned length leaves out the number, so a caller that writes the line itself has to add
  // the blank column and the field width.
  const std::int32_t n = read_record_into_line(a > 0 ? 5061 : 5064);
  put_row_field(n + 2, format, a > 0 ? a : -a);
  return n;
}

// ---- moduli and improvement factors ----

// Something of the task that the calculation converted or improved.
bool anything_converted() {
  const TaskModel& t = task_model;
  const std::int32_t layers = column_values::last_layer_row();
  bool any = false;
  for (std::int32_t k = 1; k <= layers; ++k) any = any || t.layer_stiffness_kind[k] == 3;
  // Without area improvement the layers alone decide, and the areas need not be visited.
  if (t.soil_improvement != 2) return any;
  for_each_area([&](std::int32_t a) {
    const AreaImprovement m = area_improvement(a);
    any = any || m.column_kind == 2;
    // This leaves only the visit of the current area; the loop goes on with the next.
    if (m.improved != 2) return;
    any = any || (m.fill_present == 1 && m.fill_poisson != 0.0f);
    // Row 0 is the fill crossed by the columns, so the search starts there. The count in the loop
    // condition skips the rows of an area without columns.
    for (std::int32_t r = 0; r <= layers && m.column_count > 0; ++r) any = any || m.col_poisson[r] != 0.0f;
  });
  return any;
}

// Columns 1-23 of a row of layer row r: its number and name, or the fill.
void put_layer_row_name(std::int32_t r) {
  // Clearing comes first, so this must be called before other fields of the row are set. The fill
  // row has a name but no number.
  line().clear();
  if (r == 0) {
    put_row_field(4, "A", cp1252("Schüttung"));
    return;
  }
  put_row_field(1, "I2", r);
  put_row_field(4, "A20", task_model.layer_name[static_cast<std::size_t>(r)]);
  keep_typed_columns(4, 20);
}

void write_layer_moduli() {
  const TaskModel& t = task_model;
  const CalcWork& w = calc_work;
  write_rtf_subheading(5188, 10);
  write_text_records(5181, 2);
  for (std::int32_t k = 1; k <= column_values::last_layer_row(); ++k) {
    const std::int32_t kind = t.layer_stiffness_kind[k];
    // Kind 2 layers have compression curves rather than a pair of moduli, so they get no row.
    if (kind == 2) continue;
    put_layer_row_name(k);
    put_row_field(27, "F10.1", w.saved_layer_modulus_load[k]);
    put_row_field(45, "F10.1", w.saved_layer_modulus_unload[k]);
    // The star marks layers of kind 3, the kind that carries a Poisson ratio.
    if (kind == 3) put_row_field(56, "A", "*");
    write_rtf_line(line(), 57);
  }
  write_rtf_blank_line();
}

void write_fill_modulus(std::int32_t t, float modulus, std::string_view marker) {
  read_record_into_line(t);
  put_row_field(54, "F9.1", modulus);
  // The marker starts in column 64, directly after the modulus field 54-62 and one blank. Width 65
  // leaves room for the two characters of the circle marker.
  if (!marker.empty()) put_row_field(64, "A", marker);
  write_rtf_line(line(), 65);
}

void write_fill_moduli(std::int32_t a, const AreaImprovement& m) {
  const CalcWork& w = calc_work;
  const bool rect = a > 0;
  // No marker for a fill whose ratio is 0. The saved moduli of a circle are indexed with -a, since
  // a is negative there.
  const std::string_view marker = m.fill_poisson == 0.0f ? "" : rect ? "*" : "*)";
  write_fill_modulus(5134, rect ? w.saved_rect_fill_modulus_load[a] : w.saved_circ_fill_modulus_load[-a], marker);
  write_fill_modulus(5135, rect ? w.saved_rect_fill_modulus_unload[a] : w.saved_circ_fill_modulus_unload[-a],
                     marker);
  write_rtf_blank_line();
}

// The factors of plastic columns per crossed row and per load step.
void write_priebe_factors(std::int32_t a, const AreaImprovement& m, const std::array<std::int32_t, layer_rows>& crossed) {
  const std::int32_t layers = column_values::last_layer_row();
  write_text_records(5206, 2);
  for (std::int32_t r = 0; r <= layers; ++r) {
    if (crossed[static_cast<std::size_t>(r)] <= 0) continue;
    const Table<float, priebe_member_slots>& f = column_values::priebe_factors(a, r);
    put_layer_row_name(r);
    // Six fields of six columns with one blank between them: f[1] in 25-30, f[2] in 32-37, up to
    // f[6] in 60-65.
    for (std::int32_t j = 1; j <= 6; ++j) put_row_field(25 + 7 * (j - 1), "F6.2", f[j]);
    write_rtf_line(line(), 65);
  }
  write_rtf_blank_line();
  write_text_records(5225, 1);
  // The factors are listed per load step only when overburden is 1; otherwise one pass with s = 1
  // is printed without a step number. The clamp keeps s within the step range and gives one pass
  // even for a step count of 0.
  const bool per_step = m.overburden == 1;
  const std::int32_t steps = per_step ? std::clamp(task_model.load_step_count, 1, max_load_steps) : 1;
  for (std::int32_t s = 1; s <= steps; ++s) {
    bool first = true;
    for (std::int32_t r = 0; r <= layers; ++r) {
      if (crossed[static_cast<std::size_t>(r)] <= 0) continue;
      const Table<float, priebe_member_slots>& f = column_values::priebe_factors(a, r);
      const float fd = column_values::depth_factor(a, s, r);
      put_layer_row_name(r);
      // The step number appears on the first crossed row of a step, which need not be row 0.
      if (first && per_step) put_row_field(29, "I3", s);
      first = false;
      put_row_field(36, "F6.2", fd);
      put_row_field(43, "F6.2", f[9]);
      // The product of f[6] and the depth factor is capped at f[9]. With f[6] = 2.00 and fd = 1.50
      // the result is 3.00 if f[9] is 3.50, but 2.80 if f[9] is 2.80.
      put_row_field(50, "F6.2", std::min(f[6] * fd, f[9]));
      write_rtf_line(line(), 55);
    }
  }
  write_rtf_blank_line();
}

// One improved area: its fill and, for plastic columns, the factor tables.
void write_improved_area(std::int32_t a, const AreaImprovement& m) {
  put_area_title(a, "I2");
  write_rtf_minor_heading(0, 10);
  if (m.fill_present == 1) write_fill_moduli(a, m);
  // An area with fill alone ends here, after its moduli.
  if (m.column_count <= 0) return;
  std::array<std::int32_t, layer_rows> crossed{};
  mark_layers_crossed_by_columns(1, a, crossed);
  if (m.column_kind != 2) return;
  write_priebe_factors(a, m, crossed);
}

void write_small_record(std::int32_t t) {
  const std::int32_t n = read_record_into_line(t);
  write_rtf_small_line(line().data(), n, static_cast<std::int32_t>(name_length));
}

// ---- grid settlements ----

bool has_result_grid(std::int32_t a) { return a > 0 ? rect_has_result_grid(a) : circ_has_result_grid(-a); }

std::int64_t result_grid_points(std::int32_t a) {
  return a > 0 ? rect_result_grid_points(a) : circ_result_grid_points(-a);
}

// The table of one area from the next records; false when a read failed.
bool write_grid_table(std::int32_t a) {
  const std::int32_t n = put_area_title(a, "I3");
  keep_lines_with_table();
  // One blank and the three digits of I3 follow the text, hence n + 4.
  write_rtf_line(line(), n + 4);
  write_rtf_blank_line();
  write_text_records(5062, 2);
  const std::int32_t steps = task_model.load_step_count;
  // Points run outside and load steps inside because the records are stored in that order;
  // swapping the loops would assign values to the wrong point and step.
  for (std::int64_t p = 0; p < result_grid_points(a); ++p)
    for (std::int32_t s = 1; s <= steps; ++s) {
      SurfaceResult r;
      if (!read_surface_result(r)) return false;
      line().clear();
      // The coordinates are printed once per point; the rows of its further steps leave them
      // blank.
      if (s == 1) {
        put_row_field(1, "F9.2", r.x);
        put_row_field(11, "F9.2", r.y);
      }
      put_row_field(28, "I3", s);
      // Settlements are scaled by 100 for printing: 0.0123 appears as 1.23.
      put_row_field(43, "F7.2", r.s_step * 100.0f);
      put_row_field(58, "F7.2", r.s_total * 100.0f);
      write_rtf_line(line(), 66);
    }
  write_rtf_blank_line();
  return true;
}

// The tables of one kind of area (sign 1 rectangles, -1 circles) from the
// first record of its section; false when a read failed.
bool write_grid_tables(std::int32_t sign, std::int32_t count, std::int32_t subheading) {
  write_rtf_subheading(subheading, 10);
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t a = sign * i;
    if (has_result_grid(a) && !write_grid_table(a)) return false;
    // The isoline grid records of an area follow its result grid and are not printed here. They
    // are skipped even for an area without a table, so that reading resumes at the next area.
    if (!skip_results(isoline_grid_result_points(a) * task_model.load_step_count)) return false;
  }
  return true;
}

bool any_result_grid(std::int32_t sign, std::int32_t count) {
  for (std::int32_t i = 1; i <= count; ++i)
    if (has_result_grid(sign * i)) return true;
  return false;
}

}  // namespace

void write_moduli_chapter() {
  const TaskModel& t = task_model;
  // anything_converted comes last, so the areas are searched only when the method and the flag
  // allow the chapter.
  if (t.method == 2 || !output_flag_on(out_moduli) || !anything_converted()) return;
  write_rtf_heading(5179, 1);
  write_layer_moduli();
  bool plastic_columns = false;  // a block of an area on plastic columns was written
  if (t.soil_improvement == 2) {
    write_rtf_subheading(5130, 10);
    for_each_area([&](std::int32_t a) {
      const AreaImprovement m = area_improvement(a);
      // An improved area with neither fill nor columns would leave a bare title, so it is passed
      // over.
      if (m.improved != 2 || (m.fill_present != 1 && m.column_count <= 0)) return;
      write_improved_area(a, m);
      if (m.column_kind == 2) plastic_columns = true;
    });
  }
  write_small_record(5189);
  // These nine notes belong to the factor tables of column kind 2, so they depend on the flag set
  // during the area loop.
  if (plastic_columns)
    for (std::int32_t r = 5209; r <= 5217; ++r) write_small_record(r);
  write_rtf_blank_line();
}

void write_grid_settlements_chapter() {
  const TaskModel& t = task_model;
  if (!open_chapter_results(0) || !output_flag_on(out_grid_settlements)) return;
  // Both kinds are checked before the heading is written, so a task without any result grid gets
  // no empty chapter.
  const bool rects = any_result_grid(1, t.rect_area_count);
  const bool circles = any_result_grid(-1, t.circ_area_count);
  if (!rects && !circles) return;
  write_rtf_heading(5060, 1);
  // The circle records follow those of the rectangles. Writing the rectangle tables reads up to
  // that point; without them open_chapter_results(1) sets the position instead. A failure on
  // either way ends the chapter before the circles.
  if (rects ? !write_grid_tables(1, t.rect_area_count, 5024) : !open_chapter_results(1)) return;
  if (circles) write_grid_tables(-1, t.circ_area_count, 5025);
}
