/*
 * Writes two input chapters of the report, the load steps and the evaluation points, from the task
 * model, each only when its output flags ask for it. Every table row takes the same path: the
 * shared report line is cleared, fields are put at fixed columns, and the line is written up to a
 * given column. Areas, steps and points count from 1, and the area tables are indexed by area
 * first, then step.
 */
#include "common/text_records.h"
#include "pictures/report/report_plans.h"
#include "report/chapter_rows.h"
#include "report/input_chapters.h"
#include "report/report_pictures.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_model.h"

namespace {

// One line serves all rows, so a row must be written before the next is begun.
TextRecord& row() { return program_settings.report_line; }
// n is the last column used: an F8.2 field from column 20 ends at 27.
void write_row(std::int32_t n) { write_rtf_line(row(), n); }

// One row per area: its number and whether step s unloads it.
template <class Flags>
void write_unloading_table(std::int32_t head, std::int32_t count, const Flags& unloaded, std::int32_t s) {
  // Without areas not even the table head appears, so callers need not test the count.
  if (count <= 0) return;
  write_text_records(head, 1);
  for (std::int32_t a = 1; a <= count; ++a) {
    row().clear();
    put_row_field(10, "I3", a);
    // A cleared flag (0) counts as not unloaded.
    write_row(25 + put_row_text_record(unloaded[a][s] == 1 ? 14 : 15, 26));
  }
  write_rtf_blank_line();
}

// The second table follows only if some area has a nonzero rect_tri_load_v in this step; it then
// lists all areas, those with zero too.
void write_rect_loads(std::int32_t s) {
  const TaskModel& t = task_model;
  write_text_records(5048, 2);
  bool varying = false;
  for (std::int32_t a = 1; a <= t.rect_area_count; ++a) {
    row().clear();
    put_row_field(4, "I3", a);
    put_row_field(20, "F8.2", t.rect_load_v[a][s]);
    put_row_field(35, "F8.2", t.rect_load_h[a][s]);
    // Without a horizontal load the corner columns stay blank, though the row keeps its full width
    // of 57.
    if (t.rect_load_h[a][s] != 0.0f) {
      put_row_field(48, "I2", t.rect_load_from_corner[a][s]);
      put_row_field(56, "I2", t.rect_load_to_corner[a][s]);
    }
    write_row(57);
    varying = varying || t.rect_tri_load_v[a][s] != 0.0f;
  }
  write_rtf_blank_line();
  if (!varying) return;
  write_text_records(5190, 2);
  for (std::int32_t a = 1; a <= t.rect_area_count; ++a) {
    row().clear();
    put_row_field(4, "I3", a);
    put_row_field(20, "F8.2", t.rect_tri_load_v[a][s]);
    if (t.rect_tri_load_v[a][s] != 0.0f) {
      put_row_field(36, "I2", t.rect_tri_from_corner[a][s]);
      put_row_field(44, "I2", t.rect_tri_to_corner[a][s]);
    }
    write_row(45);
  }
  write_rtf_blank_line();
}

void write_circ_loads(std::int32_t s) {
  const TaskModel& t = task_model;
  write_text_records(5057, 1);
  for (std::int32_t c = 1; c <= t.circ_area_count; ++c) {
    row().clear();
    put_row_field(4, "I3", c);
    put_row_field(20, "F8.2", t.circ_load_v[c][s]);
    write_row(27);
  }
  write_rtf_blank_line();
}

}  // namespace

// Sub-headings of steps 1 to 10.
constexpr std::int32_t first_step_heading = 5029;

void write_load_steps_chapter() {
  const TaskModel& t = task_model;
  if (t.output_flags[out_load_steps] != 1) return;
  write_rtf_heading(5027, 1);
  for (std::int32_t s = 1; s <= t.load_step_count; ++s) {
    const std::int32_t k = t.load_step_kind[s];
    // Step 1 takes record 5029 and step 10 takes 5038; the next one, 5039, already belongs to the
    // line below.
    write_rtf_subheading(first_step_heading + s - 1, 10);
    row().clear();
    std::int32_t n = 0;
    // The length n goes unused: the row's end is counted from the kind text, 15 plus its length.
    read_text_record(5039, row(), n);
    // The kind text from column 16; a kind outside 1..6 has none.
    const std::int32_t kind_length = k >= 1 && k <= 6 ? put_row_text_record(5039 + k, 16) : 0;
    // The kind of a step that loads or unloads areas is the title of its tables.
    if (k >= 1 && k <= 4 && (t.rect_area_count > 0 || t.circ_area_count > 0)) keep_lines_with_table();
    write_row(15 + kind_length);
    write_rtf_blank_line();
    // Kinds 1 to 4 have tables; any other kind ends with its line. The load writers put out their
    // heads unconditionally, hence the count tests before them.
    if (k == 3 || k == 4) {
      write_unloading_table(5046, t.rect_area_count, t.rect_unload_flag, s);
      write_unloading_table(5047, t.circ_area_count, t.circ_unload_flag, s);
    } else if (k == 1 || k == 2) {
      if (t.rect_area_count > 0) write_rect_loads(s);
      if (t.circ_area_count > 0) write_circ_loads(s);
    }
  }
}

void write_evaluation_points_chapter() {
  const TaskModel& t = task_model;
  const bool table = t.output_flags[out_evaluation] == 1;
  const bool picture = t.output_flags[pic_profiles_evaluation] == 1;
  // Table and picture are independent; the heading needs at least one of them and at least one
  // point.
  if (t.point_count <= 0 || !(table || picture)) return;
  write_rtf_heading(5050, 1);
  if (table) {
    write_text_records(5051, 2);
    for (std::int32_t i = 1; i <= t.point_count; ++i) {
      row().clear();
      put_row_field(3, "I4", i);
      put_row_field(14, "F10.2", t.point_x[i]);
      put_row_field(26, "F10.2", t.point_y[i]);
      write_row(35);
    }
    write_rtf_blank_line();
  }
  if (picture) {
    write_rtf_subheading(5053, 29);
    write_report_picture(3, [] { draw_report_point_plan(); });
  }
}
