/*
 * Writes the input summary chapter in reading order: description, texts on method and soil
 * improvement, a vertical section picture, a load plan and a table of loads by area and step. The
 * values come from the global task_model, and text rows are assembled in the one shared
 * report_line, so a row must be written out before the next is begun. The section picture also
 * changes the model: a fill found on a load area goes into layer row 0 before the drawing starts.
 */
#include <algorithm>
#include <string>

#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "pictures/report/report_plans.h"
#include "pictures/report/report_section.h"
#include "report/chapter_rows.h"
#include "report/input_chapters.h"
#include "report/report_pictures.h"
#include "report/rtf_writer.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"

namespace {

TextRecord& row() { return program_settings.report_line; }
void write_row(std::int32_t n) { write_rtf_line(row(), n); }

// A method other than 1 or 2 gets no method paragraphs, only those on soil improvement.
void write_summary_method_text() {
  const TaskModel& t = task_model;
  write_rtf_heading(2202, 0);
  if (t.method == 1 || t.method == 2) {
    write_record_paragraph(t.method == 1 ? 5166 : 5168);
    write_record_paragraph(t.method == 1 ? 5167 : 5169);
  }
  // The setting picks the record: soil_improvement 2 gives 5121, which 5122 and the user's own
  // text then follow.
  write_record_paragraph(5119 + t.soil_improvement);
  if (t.soil_improvement == 2) {
    write_record_paragraph(5122);
    row().clear();
    // The text is indented by three columns, and copying three characters fewer keeps it inside
    // the row.
    std::copy_n(t.improvement_text.data(), name_length - 3, row().data() + 3);
    write_rtf_typed_line(row(), 66);
  }
  write_rtf_blank_line();
}

// A fill as layer row 0 holds it for the section picture.
struct FillRow {
  float unit_weight, buoyant_weight, modulus_load, modulus_unload, poisson;
};

// Writes to the shared task_model itself, so each later call replaces the fill set before.
void set_layer_row_0(const FillRow& fill) {
  TaskModel& t = task_model;
  t.layer_unit_weight[0] = fill.unit_weight;
  t.layer_buoyant_weight[0] = fill.buoyant_weight;
  t.layer_modulus_load[0] = fill.modulus_load;
  t.layer_modulus_unload[0] = fill.modulus_unload;
  t.layer_poisson[0] = fill.poisson;
}

// Mean of the areas' centres; the fill of the last area that has one in
// row 0 (fill flag 1), the flag left at 2 without one.
template <class Centre, class Fill>
void place_section(std::int32_t count, Centre centre, Fill fill_of, float& x, float& y, std::int32_t& fill_flag) {
  // The count must be at least 1 because the sums are divided by it; both calls are guarded by
  // that test.
  x = 0.0f;
  y = 0.0f;
  for (std::int32_t a = 1; a <= count; ++a) {
    float cx = 0.0f, cy = 0.0f;
    centre(a, cx, cy);
    x += cx;
    y += cy;
    FillRow fill{};
    // The callback may set the values even when it returns false; they count only on true.
    if (fill_of(a, fill)) {
      set_layer_row_0(fill);
      fill_flag = 1;
    }
  }
  // Two centres at x = 2 and x = 6 give 8 / 2 = 4.
  x /= static_cast<float>(count);
  y /= static_cast<float>(count);
}

void write_summary_area_pictures() {
  const TaskModel& t = task_model;
  write_rtf_heading(36, 1);
  // Without any load area the section runs along the x axis.
  float x = 0.0f, y = 0.0f;
  std::int32_t fill_flag = 2;
  // Rectangles take precedence: circles set the position and fill only when there is no rectangle.
  if (t.rect_area_count > 0) {
    place_section(
        t.rect_area_count,
        [&t](std::int32_t a, float& cx, float& cy) {
          // Corners 1 and 3 are taken as diagonally opposite, so their midpoint is the centre even
          // of a rotated rectangle.
          cx = (t.rect_corner_x[1][a] + t.rect_corner_x[3][a]) * 0.5f;
          cy = (t.rect_corner_y[1][a] + t.rect_corner_y[3][a]) * 0.5f;
        },
        [&t](std::int32_t a, FillRow& fill) {
          fill = {t.rect_fill_unit_weight[a], t.rect_fill_buoyant_weight[a], t.rect_fill_modulus_load[a],
                  t.rect_fill_modulus_unload[a], t.rect_fill_poisson[a]};
          return t.rect_fill_present[a] == 1;
        },
        x, y, fill_flag);
  } else if (t.circ_area_count > 0) {
    place_section(
        t.circ_area_count,
        [&t](std::int32_t n, float& cx, float& cy) {
          cx = t.circ_center_x[n];
          cy = t.circ_center_y[n];
        },
        [&t](std::int32_t n, FillRow& fill) {
          fill = {t.circ_fill_unit_weight[n], t.circ_fill_buoyant_weight[n], t.circ_fill_modulus_load[n],
                  t.circ_fill_modulus_unload[n], t.circ_fill_poisson[n]};
          return t.circ_fill_present[n] == 1;
        },
        x, y, fill_flag);
  }
  write_report_picture(
      0, [&] { draw_report_vertical_section(fill_flag, x, y); }, false, 1);
}

void write_summary_overview_picture() {
  write_rtf_heading(5238, 1);
  write_report_picture(0, [] { draw_report_load_plan(); }, false, 1);
}

// A row of the load table ends with the kind's text from text_column; the
// area number stands on the area's first row only.
void write_load_table_row(bool& first_of_area, std::int32_t k, std::int32_t text_column) {
  // Indexes count from 0, so these are columns 3 and 4, which hold the area number. The flag drops
  // only when a row is written, so an area without a row for step 1 still shows its number on its
  // first later row.
  if (!first_of_area) row()[2] = row()[3] = ' ';
  first_of_area = false;
  // The text enters the row while the width is being worked out, before write_row runs. Text
  // column 55 and a length of 10 give a width of 64.
  write_row(text_column - 1 + put_row_text_record(5243 + k, text_column));
}

// The rows of one kind of area: per area and step, put_loads writes the
// loads of a step of kinds 1 and 2 and tells whether there is one.
template <class Flags, class Loads>
void write_load_rows(std::int32_t head, std::int32_t count, const Flags& unloaded, std::int32_t text_column,
                     Loads put_loads) {
  const TaskModel& t = task_model;
  write_text_records(head, 2);
  for (std::int32_t a = 1; a <= count; ++a) {
    bool first = true;
    for (std::int32_t s = 1; s <= t.load_step_count; ++s) {
      const std::int32_t k = t.load_step_kind[s];
      // A step that yields no row leaves its numbers in the buffer, hence the clearing each time.
      row().clear();
      put_row_field(3, "I2", a);
      put_row_field(11, "I2", s);
      // The loads are put in for kinds 1 and 2 only; rows of other kinds carry just the kind's
      // text.
      const bool loaded = (k == 1 || k == 2) && put_loads(a, s);
      // Kinds 3 and 4 need the area's own flag for that step, while 5 and 6 give every area a row.
      const bool without_loads = ((k == 3 || k == 4) && unloaded[a][s] == 1) || k == 5 || k == 6;
      if (loaded || without_loads) write_load_table_row(first, k, text_column);
    }
  }
  write_rtf_blank_line();
}

// Only the loads that are not 0; the corner pair of a linearly varying load
// replaces that of the horizontal load.
bool put_rect_loads(std::int32_t a, std::int32_t s) {
  const TaskModel& t = task_model;
  const float v = t.rect_load_v[a][s], h = t.rect_load_h[a][s], tri = t.rect_tri_load_v[a][s];
  if (v != 0.0f) put_row_field(17, "F8.2", v);
  if (h != 0.0f) {
    put_row_field(27, "F8.2", h);
    put_row_field(47, "I2", t.rect_load_from_corner[a][s]);
    put_row_field(51, "I2", t.rect_load_to_corner[a][s]);
  }
  if (tri != 0.0f) {
    // Writing at column 37 blanks all to its right, including corners already set at 47 and 51, so
    // fields must be filled from left to right.
    put_row_field(37, "F8.2", tri);
    put_row_field(47, "I2", t.rect_tri_from_corner[a][s]);
    put_row_field(51, "I2", t.rect_tri_to_corner[a][s]);
  }
  return v != 0.0f || h != 0.0f || tri != 0.0f;
}

// Negative loads count too; only a load of exactly 0 gives no row.
bool put_circ_load(std::int32_t n, std::int32_t s) {
  const float v = task_model.circ_load_v[n][s];
  if (v != 0.0f) put_row_field(23, "F8.2", v);
  return v != 0.0f;
}

void write_summary_load_step_table() {
  write_rtf_heading(5239, 0);
  const TaskModel& t = task_model;
  if (t.rect_area_count > 0) write_load_rows(5240, t.rect_area_count, t.rect_unload_flag, 55, put_rect_loads);
  if (t.circ_area_count > 0) write_load_rows(5242, t.circ_area_count, t.circ_unload_flag, 35, put_circ_load);
}

}  // namespace

// The flag is only read here: 1 puts a page break ahead of the heading.
void write_input_summary_chapter(std::int32_t& input_written) {
  if (input_written == 1) write_page_break();
  write_chapter_heading(34, 25);
  write_general_text_lines(-6, project_texts.description_lines, 80);
  write_summary_method_text();
  write_summary_area_pictures();
  write_summary_overview_picture();
  write_summary_load_step_table();
}
