/*
 * Builds the load-area chapter from the task data: a table of the rectangles, one of the circles,
 * the fill and column data of improved areas, and a plan picture. Three output flags switch the
 * tables, the improvement part and the picture independently. An area travels as one signed
 * number, a for rectangle a and -i for circle i, so the same helpers serve both shapes. Texts come
 * from numbered records and are composed with their values in the shared
 * program_settings.report_line, so a row has to be written before the next one is started.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "common/text_records.h"
#include "common/text_utils.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "pictures/report/report_plans.h"
#include "report/input_chapters.h"
#include "report/chapter_rows.h"
#include "report/report_pictures.h"
#include "report/rtf_writer.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

FixedText<name_length>& line() { return program_settings.report_line; }

// Text record t with one value in columns first..last, as a paragraph of
// width characters; width 0: the record's own length, at least up to the
// value, so that the value shows even when the record could not be read.
void write_record_value(std::int32_t t, std::int32_t first, std::int32_t last, std::string_view format,
                        FortranItem value, std::int32_t width = 0) {
  // The record goes into the shared line first and the value is then laid over columns
  // first..last; in the opposite order the record's text would replace the value.
  const std::int32_t n = read_record_into_line(t);
  write_formatted(line(), first, last, format, {value});
  write_rtf_line(line(), width > 0 ? width : std::max(n, last));
}

// The sign selects the array and the magnitude the entry. Areas count from 1, so a is never 0
// here.
std::int32_t improved(std::int32_t a) { return a > 0 ? task_model.rect_improved[a] : task_model.circ_improved[-a]; }

// ---- the tables of the load areas ----

// Where one kind of area puts its columns; a row r of area a holds the
// area number, the level, the divisions and the mark only in its first row.
struct AreaTable {
  std::int32_t sign;  // 1 rectangles, -1 circles
  std::int32_t subheading;
  std::int32_t head;
  std::int32_t count;
  std::int32_t rows;          // per area
  std::int32_t corner_first;  // 0: no corner column
  // First columns of the F8.2 fields, 0 for a value the table leaves out: rectangles print two
  // values, circles three.
  std::array<std::int32_t, 3> value_first;
  std::int32_t level_first;
  std::array<std::int32_t, 2> divisions_first;
  // Filled only when soil_improvement is 2; otherwise the columns stay blank.
  std::int32_t mark_first;
  std::int32_t width;
};

struct AreaRow {
  std::array<float, 3> values;
  float level;
  std::array<std::int32_t, 2> divisions;
};

// For a rectangle r is the corner number, 1 to 4, and comes first in the index. A circle has the
// same centre for any r, and its third value is the radius, where a rectangle returns an unused 0.
AreaRow area_row(std::int32_t a, std::int32_t r) {
  const TaskModel& t = task_model;
  if (a > 0) {
    return {{t.rect_corner_x[r][a], t.rect_corner_y[r][a], 0.0f},
            t.rect_level[a],
            {t.rect_divisions_12[a], t.rect_divisions_14[a]}};
  }
  const std::int32_t i = -a;
  return {{t.circ_center_x[i], t.circ_center_y[i], t.circ_radius[i]},
          t.circ_level[i],
          {t.circ_divisions_radial[i], t.circ_divisions_around[i]}};
}

void write_area_table(const AreaTable& table) {
  // A kind without areas leaves no subheading or table head behind.
  if (table.count <= 0) return;
  write_rtf_subheading(table.subheading, 8);
  write_text_records(table.head, 2);
  const std::int32_t soil_improvement = task_model.soil_improvement;
  for (std::int32_t i = 1; i <= table.count; ++i) {
    const std::int32_t a = table.sign * i;
    for (std::int32_t r = 1; r <= table.rows; ++r) {
      const AreaRow row = area_row(a, r);
      line().clear();
      if (r == 1) write_formatted(line(), 2, 4, "I3", {i});
      if (table.corner_first > 0) write_formatted(line(), table.corner_first, table.corner_first + 1, "I2", {r});
      for (std::size_t v = 0; v < table.value_first.size(); ++v) {
        if (table.value_first[v] > 0)
          write_formatted(line(), table.value_first[v], table.value_first[v] + 7, "F8.2", {row.values[v]});
      }
      if (r == 1) {
        write_formatted(line(), table.level_first, table.level_first + 7, "F8.2", {convert_z_to_display(row.level)});
        // With soil_improvement 1 the divisions of every area are printed, with 2 just those of
        // areas whose own flag is at most 1. An area with flag 2 therefore shows "mit" and blank
        // division columns, one with flag 1 shows its divisions and "ohne".
        if (soil_improvement == 1 || (soil_improvement == 2 && improved(a) <= 1)) {
          for (std::size_t d = 0; d < 2; ++d)
            write_formatted(line(), table.divisions_first[d], table.divisions_first[d] + 2, "I3", {row.divisions[d]});
        }
        if (soil_improvement == 2)
          write_formatted(line(), table.mark_first, table.mark_first + 3, "A", {improved(a) <= 1 ? "ohne" : "mit"});
      }
      write_rtf_line(line(), table.width);
    }
  }
  write_rtf_blank_line();
}

// ---- the soil improvement of one area ----

// What a circle writes differently from a rectangle.
struct ImprovementTexts {
  std::int32_t heading;
  std::array<std::int32_t, 4> widening;  // one record per side
  std::int32_t widening_first;
  std::int32_t overburden_yes;
  std::int32_t overburden_no;
};

// Rectangles have four side records, a circle has one. The zeros in circ_texts are no records, so
// widening_count for a circle must not go beyond 1.
constexpr ImprovementTexts rect_texts{5061, {5142, 5143, 5144, 5145}, 50, 5156, 5157};
constexpr ImprovementTexts circ_texts{5064, {5149, 0, 0, 0}, 33, 5227, 5228};

void write_fill(const AreaImprovement& m) {
  // The value 2 gives a single paragraph and no numbers; other values print levels, weights and
  // moduli.
  if (m.fill_present == 2) {
    write_record_paragraph(5131);
  } else {
    write_record_paragraph(5132);
    write_record_value(5136, 29, 35, "F7.2", convert_z_to_display(m.fill_top), 35);
    write_record_value(5137, 29, 35, "F7.2", convert_z_to_display(m.fill_bottom), 35);
    write_record_value(5150, 56, 62, "F7.2", m.fill_unit_weight, 62);
    write_record_value(5151, 56, 62, "F7.2", m.fill_buoyant_weight, 62);
    // Without a Poisson ratio the moduli are constrained moduli.
    const bool elastic = m.fill_poisson != 0.0f;
    // The same two moduli are printed either way. The ratio changes the record that labels them
    // and adds a row of its own.
    write_record_value(elastic ? 5173 : 5134, 54, 62, "F9.1", m.fill_modulus_load, 62);
    write_record_value(elastic ? 5174 : 5135, 54, 62, "F9.1", m.fill_modulus_unload, 62);
    if (elastic) write_record_value(5175, 54, 62, "F9.2", m.fill_poisson, 62);
  }
  write_rtf_blank_line();
}

void write_column_field(const AreaImprovement& m, const ImprovementTexts& texts) {
  write_record_value(5138, 28, 32, "I5", m.column_count, 32);
  // The kind is an offset into consecutive records: 1 reads 5196, 2 reads 5197.
  write_record_paragraph(5195 + m.column_kind);
  write_record_value(5139, 29, 35, "F7.2", convert_z_to_display(m.column_top), 35);
  write_record_value(5140, 29, 35, "F7.2", convert_z_to_display(m.column_bottom), 35);
  // The introductory record 5141 must precede the side rows but should not stand alone, so the
  // sides are scanned once before any is written. The widening entries are pointers, and those
  // below widening_count must be set.
  bool widened = false;
  for (std::int32_t s = 0; s < m.widening_count; ++s) widened = widened || *m.widening[s] > 0.0f;
  if (widened) write_record_paragraph(5141);
  for (std::int32_t s = 0; s < m.widening_count; ++s) {
    if (*m.widening[s] > 0.0f)
      write_record_value(texts.widening[s], texts.widening_first, texts.widening_first + 6, "F7.2", *m.widening[s]);
  }
  if (m.column_kind == 2) {
    // The share is stored as a fraction and printed as a percentage: 0.25 becomes 25.00.
    write_record_value(5202, 50, 56, "F7.2", m.edge_share * 100.0f, 56);
    // An overburden value other than 1 or 2 gives t = 0, and an empty line takes the place of the
    // paragraph.
    const std::int32_t t = m.overburden == 1 ? texts.overburden_yes : m.overburden == 2 ? texts.overburden_no : 0;
    if (t > 0) {
      write_record_paragraph(t);
    } else {
      line().clear();
      write_rtf_line(line(), 0);
    }
  }
  write_rtf_blank_line();
}

void write_column_values(std::int32_t a, const AreaImprovement& m) {
  // Row 0 stands for the fill and rows 1 to layer_count for the soil layers, so layer_count must
  // stay below layer_rows. Rows left at 0 are not printed.
  std::array<std::int32_t, layer_rows> crossed{};
  mark_layers_crossed_by_columns(1, a, crossed);
  write_text_records(5146, 3);
  const std::string fill_name = cp1252("Schüttung");
  for (std::int32_t r = 0; r <= task_model.layer_count; ++r) {
    if (crossed[static_cast<std::size_t>(r)] <= 0) continue;
    line().clear();
    if (r == 0)
      write_formatted(line(), 1, 9, "A", {fill_name});
    else {
      write_formatted(line(), 1, 17, "A17", {task_model.layer_name[r]});
      keep_typed_columns(1, 17);
    }
    write_formatted(line(), 19, 24, "F6.2", {m.col_d[r]});
    write_formatted(line(), 26, 32, "F7.1", {m.col_modulus_load[r]});
    write_formatted(line(), 34, 40, "F7.1", {m.col_modulus_unload[r]});
    // A ratio of 0 leaves columns 42-45 blank instead of showing 0.00.
    if (m.col_poisson[r] > 0.0f) write_formatted(line(), 42, 45, "F4.2", {m.col_poisson[r]});
    write_formatted(line(), 47, 52, "F6.2", {m.col_unit_weight[r]});
    write_formatted(line(), 54, 59, "F6.2", {m.col_buoyant_weight[r]});
    write_formatted(line(), 61, 66, "F6.2", {m.col_friction[r]});
    write_rtf_line(line(), 66);
  }
  // Notes in the small size, decimal points kept.
  std::array<std::int32_t, 3> notes{};
  // Column kinds other than 1 get three notes. Kind 1 gets two under method 1 and none under other
  // methods; the zero entries are skipped below.
  if (m.column_kind != 1)
    notes = {5170, 5171, 5172};
  else if (task_model.method == 1)
    notes = {5200, 5201, 0};
  for (const std::int32_t t : notes) {
    if (t == 0) continue;
    const std::int32_t n = read_record_into_line(t);
    write_rtf_small_line(line().data(), n, static_cast<std::int32_t>(name_length));
  }
  write_rtf_blank_line();
}

void write_improvement_block(std::int32_t a, const ImprovementTexts& texts) {
  const AreaImprovement m = area_improvement(a);
  const std::int32_t n = read_record_into_line(texts.heading);
  // One blank column separates text and number: a heading of 20 characters puts the number in
  // columns 22-23. The sign of a circle is dropped.
  write_formatted(line(), n + 2, n + 3, "I2", {a > 0 ? a : -a});
  write_rtf_minor_heading(0, 10);
  write_fill(m);
  if (m.column_count <= 0) return;
  write_column_field(m, texts);
  write_column_values(a, m);
}

void write_soil_improvement() {
  const TaskModel& t = task_model;
  if (t.soil_improvement != 2) return;
  // Both kinds are searched before anything is written, so that the subheading appears only when
  // at least one block follows it.
  bool any = false;
  for (std::int32_t a = 1; a <= t.rect_area_count; ++a) any = any || t.rect_improved[a] == 2;
  for (std::int32_t i = 1; i <= t.circ_area_count; ++i) any = any || t.circ_improved[i] == 2;
  if (!any) return;
  write_rtf_subheading(5130, 10);
  for (std::int32_t a = 1; a <= t.rect_area_count; ++a)
    if (t.rect_improved[a] == 2) write_improvement_block(a, rect_texts);
  for (std::int32_t i = 1; i <= t.circ_area_count; ++i)
    if (t.circ_improved[i] == 2) write_improvement_block(-i, circ_texts);
  write_rtf_blank_line();
}

}  // namespace

void write_load_areas_chapter() {
  const TaskModel& t = task_model;
  if (output_flag_on(out_load_areas)) {
    write_rtf_heading(5021, 1);
    // Four rows per rectangle: corner in columns 9-10, x in 14-21, y in 23-30, level in 33-40,
    // divisions in 44-46 and 50-52, mark in 58-61. The mark ends at the width 61, so moving a
    // column may mean changing the width too.
    write_area_table({1, 5024, 5022, t.rect_area_count, 4, 9, {14, 23, 0}, 33, {44, 50}, 58, 61});
    // One row per circle without a corner column: centre in 7-14 and 16-23, radius in 25-32, level
    // in 34-41, divisions in 47-49 and 54-56, mark in 61-64.
    write_area_table({-1, 5025, 5123, t.circ_area_count, 1, 0, {7, 16, 25}, 34, {47, 54}, 61, 64});
  }
  if (output_flag_on(out_improvement)) write_soil_improvement();
  if (output_flag_on(pic_profiles_load_areas)) {
    write_rtf_subheading(5026, 29);
    write_report_picture(2, [] { draw_report_load_plan(); });
  }
}
