#include <algorithm>
#include <memory>

#include "calculation/calc_work/calc_point_setup.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "kit/fatal_error.h"
#include "numerics/column_field.h"
#include "pictures/contours/result_contour_plan.h"
#include "report/chapter_rows.h"
#include "report/report_pictures.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "report/rtf_writer.h"
#include "report/section_grid.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

TextRecord& row() { return program_settings.report_line; }

// Text record t with one value in the field from column `first` on, as a
// paragraph of n characters.
template <class Value>
void write_record_with_value(std::int32_t t, std::int32_t first, const char* format, Value value, std::int32_t n) {
  read_record_into_line(t);
  put_row_field(first, format, value);
  write_rtf_line(row(), n);
}

// "1:" directly before the tilt, so that a tilt reads as a ratio. F8.6
// leaves a negative tilt no room for its minus before the leading zero: it
// takes the blank column before the field, and its "1:" moves left with it,
// so that its digits stand where a positive tilt's stand.
void put_tilt(std::int32_t first, float tilt) {
  const bool minus = format_fixed(tilt, 9, 6).front() == '-';
  const std::int32_t at = minus ? first - 1 : first;
  row().data()[at - 1] = '1';
  row().data()[at] = ':';
  put_row_field(at + 2, minus ? "F9.6" : "F8.6", tilt);
}

void put_mean_row(std::int32_t area, std::int32_t step, const MeanResult& r) {
  row().clear();
  if (step == 1) put_row_field(8, "I3", area);
  put_row_field(20, "I3", step);
  put_row_field(27, "F9.2", r.mean * 100.0f);
  put_tilt(42, r.tilt_1);
  put_tilt(56, r.tilt_2);
}

// One table for all areas of a kind, the areas one after the other; false
// when a record could not be read.
bool write_mean_table(std::int32_t head, std::int32_t areas) {
  if (areas <= 0) return true;
  write_text_records(head, 2);
  for (std::int32_t a = 1; a <= areas; ++a) {
    for (std::int32_t s = 1; s <= task_model.load_step_count; ++s) {
      MeanResult r;
      if (!read_mean_result(r)) return false;
      put_mean_row(a, s, r);
      write_rtf_line(row(), 65);
    }
  }
  write_rtf_blank_line();
  return true;
}

// The areas of an isoline setting, ten to a line, each line under the
// label (which covers the numbers where it is longer than 30 characters).
template <class Areas>
void write_area_list(std::int32_t label, std::int32_t count, const Areas& areas, std::int32_t setting) {
  for (std::int32_t first = 1; first <= count; first += 10) {
    row().clear();
    for (std::int32_t j = first; j <= std::min(count, first + 9); ++j)
      put_row_field(31 + 3 * (j - first), "I3", areas[j][setting]);
    put_row_text_record(label, 1);
    write_rtf_line(row(), 66);
  }
}

void describe_isoline_setting(std::int32_t i) {
  const TaskModel& t = task_model;
  write_record_paragraph(5079 + t.isoline_settlement_kind[i]);
  write_record_with_value(5082, 31, "I3", t.isoline_load_step[i], 33);
  // Drawing stores the number of bands it drew back into the setting.
  write_record_with_value(5083, 31, "I3", t.isoline_line_count[i], 33);
  if (t.isoline_rect_count[i] > 0) write_area_list(5084, t.isoline_rect_count[i], t.isoline_rect_areas, i);
  if (t.isoline_circ_count[i] > 0) write_area_list(5085, t.isoline_circ_count[i], t.isoline_circ_areas, i);
  write_rtf_blank_line();
}

// The value of a section's kind in one strip; previous_total is the total
// settlement of the strip above.
float section_value(std::int32_t kind, const StripResult& strip, float previous_total) {
  const auto& item = strip.item;
  switch (kind) {
    case 1: return item[4];
    case 2: return item[3];
    case 3: return item[5] * 100.0f;
    case 4: return item[6] * 100.0f;
    case 5: return settlement_difference_cm(previous_total, item[6]);
    default: return 0.0f;
  }
}

// The strips of one point block; `fill`: the block of the section's load
// step, whose levels and values go into the point's rows.
bool read_section_point_strips(const PointHeader& h, bool fill, std::int32_t value_kind,
                               Table<float, section_row_slots>& depths, Table<float, section_row_slots>& values) {
  float previous_bottom = 0.0f;
  PreviousTotals previous;
  bool carried = false;
  for (std::int32_t j = 1; j <= h.n; ++j) {
    StripResult strip;
    if (!read_strip_result(strip)) return false;
    const float bottom = strip.item[1];
    if (fill) {
      depths[j] = j == 1 ? (h.k != 0 ? h.base : h.top) : 0.5f * (previous_bottom + bottom);
      values[j] = section_value(value_kind, strip, previous.soil_above(strip));
      // Under an area the first row lies at its base level: it takes the
      // value of the first strip that reaches below it.
      if (!carried && h.k != 0 && j >= 2 && bottom > h.base) {
        values[j - 1] = values[j];
        carried = true;
      }
    }
    previous_bottom = bottom;
    previous.advance(strip);
  }
  return true;
}

void describe_section(std::int32_t kind, std::int32_t i) {
  const TaskModel& t = task_model;
  write_record_with_value(kind == 1 ? 5087 : 5088, 55, "F6.2", kind == 1 ? t.section_x_coord[i] : t.section_y_coord[i],
                          60);
  write_record_with_value(5082, 31, "I5", kind == 1 ? t.section_x_load_step[i] : t.section_y_load_step[i], 35);
  read_record_into_line(5089);
  const std::int32_t value_kind = kind == 1 ? t.section_x_value_kind[i] : t.section_y_value_kind[i];
  write_rtf_line(row(), 24 + put_row_text_record(5089 + value_kind, 25));
  write_rtf_blank_line();
}

}  // namespace

bool read_section_grid(std::int32_t kind, std::int32_t section, SectionGridTables& grid) {
  const TaskModel& t = task_model;
  const std::int32_t points =
      kind == 1 ? calc_point_setup.section_x_points[section] : calc_point_setup.section_y_points[section];
  const std::int32_t load_step = kind == 1 ? t.section_x_load_step[section] : t.section_y_load_step[section];
  const std::int32_t value_kind = kind == 1 ? t.section_x_value_kind[section] : t.section_y_value_kind[section];
  grid = SectionGridTables{};
  // Sections parallel to y are numbered on from 11, so that each section
  // has a number of its own in the message list.
  if (points > section_grid_points) show_error_message_value(5967, kind == 1 ? section : max_sections + section);
  for (std::int32_t p = 1; p <= points; ++p) {
    for (std::int32_t s = 1; s <= t.load_step_count; ++s) {
      PointHeader h;
      if (!read_point_header(h)) return false;
      if (h.n > section_grid_rows) throw FatalError("Fehler in Routine overti", "Zu viele Streifen");
      if (p > section_grid_points) {
        if (!skip_results(h.n)) return false;
        continue;
      }
      grid.section_positions[p] = kind == 1 ? h.x : h.y;
      if (!read_section_point_strips(h, s == load_step, value_kind, grid.section_depths[p], grid.section_values[p]))
        return false;
    }
  }
  return true;
}

void write_mean_settlements_chapter() {
  const TaskModel& t = task_model;
  if (!open_chapter_results(6)) return;
  if (!output_flag_on(out_mean_settlements)) return;
  write_rtf_heading(5074, 1);
  if (write_mean_table(5075, t.rect_area_count)) write_mean_table(5077, t.circ_area_count);
}

void write_isoline_pictures_chapter() {
  const TaskModel& t = task_model;
  if (!output_flag_on(pic_isolines)) return;
  write_rtf_heading(5079, 1);
  const std::int32_t before = 5 + diagram_pair_count();
  // The chapter's first lines go with its first picture.
  keep_lines_with_picture();
  write_record_paragraph(t.load_area_stiffness == 1 ? 5193 : 5195);
  write_rtf_blank_line();
  for (std::int32_t i = 1; i <= t.isoline_count; ++i) {
    show_report_progress(before + i);
    keep_lines_with_picture();
    describe_isoline_setting(i);
    write_report_picture(4, [i] { draw_report_result_contours(i); });
    program_state.colour_mode = 1;
    show_report_progress(before + i);
  }
}

void overti() {
  const TaskModel& t = task_model;
  if (!output_flag_on(pic_vertical_sections) || (t.section_x_count == 0 && t.section_y_count == 0)) return;
  write_rtf_heading(5086, 1);
  if (!open_chapter_results(5)) return;
  // The pictures cut the improved zones of the areas.
  build_column_field_outlines();
  const std::int32_t before = 5 + (output_flag_on(pic_isolines) ? t.isoline_count : 0) + diagram_pair_count();
  const auto grid = std::make_unique<SectionGridTables>();
  for (const std::int32_t kind : {1, 2}) {
    const std::int32_t count = kind == 1 ? t.section_x_count : t.section_y_count;
    for (std::int32_t i = 1; i <= count; ++i) {
      if (!read_section_grid(kind, i, *grid)) return;
      keep_lines_with_picture();
      describe_section(kind, i);
      write_report_picture(5, [&] {
        draw_report_section_contours(kind, i, grid->section_positions, grid->section_depths, grid->section_values);
      });
      // After a section parallel to y the work copy's colour mode stays.
      if (kind == 2) program_state.colour_mode = 1;
      show_report_progress(before + (kind == 2 ? t.section_x_count : 0) + i);
    }
  }
}
