#include <array>
#include <string>
#include <string_view>

#include "calculation/calc_work/calc_work.h"
#include "calculation/mean_settlement.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "common/text_utils.h"
#include "pictures/contours/result_contour_plan.h"
#include "report/chapter_rows.h"
#include "report/report_pictures.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "report/rtf_writer.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

// Areas are signed here as in the calculation: i rectangle i, -i circle i.

namespace {

TextRecord& row() { return program_settings.report_line; }
void write_row(std::int32_t n) { write_rtf_line(row(), n); }

std::int32_t area_count(std::int32_t sign) {
  return sign > 0 ? task_model.rect_area_count : task_model.circ_area_count;
}

// The layout of an area's rows follows its improved flag alone.
bool flagged_improved(std::int32_t area) { return area_improvement(area).improved == 2; }
// Load shares, and so loads per column, exist only where the run computed
// them: with soil improvement on, for an improved area with columns.
bool has_column_rows(std::int32_t area) {
  return task_model.soil_improvement == 2 && flagged_improved(area) && area_improvement(area).column_count > 0;
}

// The loads of an area in a step (kN/m²); a circle has no varying or
// horizontal load.
struct StepLoad {
  float v = 0.0f, t = 0.0f, h = 0.0f;
};
StepLoad step_load(std::int32_t area, std::int32_t s) {
  const TaskModel& m = task_model;
  if (area < 0) return {m.circ_load_v[-area][s], 0.0f, 0.0f};
  return {m.rect_load_v[area][s], m.rect_tri_load_v[area][s], m.rect_load_h[area][s]};
}

// The soil's share (per cent) of an elastic-column area in a step. A step
// whose varying load was cut into strips has it only on the strips: the
// area's first strip of that step stands for it.
float elastic_soil_percent(std::int32_t area, std::int32_t s) {
  const CalcWork& w = calc_work;
  if (area < 0) return w.soil_share_percent_circ[-area][s];
  if (task_model.rect_tri_load_v[area][s] != 0.0f) {
    for (std::int32_t j = task_model.rect_area_count + 1; j <= w.rect_area_count_with_strips; ++j)
      if (w.strip_parent[j][s] == area) return w.soil_share_percent_rect[j][s];
  }
  return w.soil_share_percent_rect[area][s];
}

// How the load of an area with columns divides in a step: the soil's and
// the columns' share in per cent and the load per column (kN). A
// horizontal or varying load (marked) leaves the load per column unknown.
struct ColumnLoad {
  bool shares = false;
  float first_share = 0.0f, second_share = 0.0f;
  bool load = false;
  bool marked = false;
  float per_column = 0.0f;  // from the uniform vertical load
};

// The soil's share of the load of an area with plastic columns or an
// improved modulus: for loading, or for un- and reloading.
float stiffness_share(std::int32_t area, bool unloading) {
  const CalcWork& w = calc_work;
  if (area > 0) return unloading ? w.soil_stiffness_share_rect_unload[area] : w.soil_stiffness_share_rect[area];
  return unloading ? w.soil_stiffness_share_circ_unload[-area] : w.soil_stiffness_share_circ[-area];
}

bool loaded(const StepLoad& q) { return q.v != 0.0f || q.t > 0.0f || q.h != 0.0f; }

float area_size(std::int32_t area) {
  float size = 0.0f;
  std::int32_t a = area;
  compute_load_area_size(a, size);
  return size;
}

ColumnLoad column_load(std::int32_t area, std::int32_t s) {
  const AreaImprovement imp = area_improvement(area);
  const StepLoad q = step_load(area, s);
  ColumnLoad c;
  float f = 0.0f;  // the columns' part of the load
  if (imp.column_kind == 3) {
    const float p = elastic_soil_percent(area, s);
    c.shares = true;
    c.first_share = 100.0f - p;
    c.second_share = p;
    f = p / 100.0f;
  } else if (loaded(q)) {
    // Unloading takes the factor of the un- and reloading moduli.
    const float share = stiffness_share(area, q.v < 0.0f);
    c.shares = true;
    c.first_share = share * 100.0f;
    c.second_share = (1.0f - share) * 100.0f;
    f = 1.0f - share;
  }
  c.load = loaded(q);
  if (!c.load) return c;
  c.per_column = area_size(area) * q.v * f / static_cast<float>(imp.column_count);
  c.marked = q.t != 0.0f || q.h != 0.0f;
  return c;
}

// The load per column of the results summary (kN), from the uniform
// vertical load alone: an unloading step that also carries a horizontal or
// varying load takes both factors, elastic columns the area's own share.
// False when the step loads the area with nothing.
bool summary_column_load(std::int32_t area, std::int32_t s, float& per_column) {
  const CalcWork& w = calc_work;
  const AreaImprovement imp = area_improvement(area);
  const StepLoad q = step_load(area, s);
  if (!loaded(q)) return false;
  float p = area_size(area) * q.v;
  if (imp.column_kind == 3) {
    p *= (area > 0 ? w.soil_share_percent_rect[area][s] : w.soil_share_percent_circ[-area][s]) / 100.0f;
  } else {
    if (q.v > 0.0f || q.t > 0.0f || q.h != 0.0f) p *= 1.0f - stiffness_share(area, false);
    if (q.v < 0.0f) p *= 1.0f - stiffness_share(area, true);
  }
  per_column = p / static_cast<float>(imp.column_count);
  return true;
}

// Whether the column-load table of the areas of one kind is written.
bool column_load_table_wanted(std::int32_t sign) {
  const TaskModel& m = task_model;
  if (m.soil_improvement != 2) return false;
  if (sign > 0) {
    bool settles = false;
    for (std::int32_t s = 1; s <= m.load_step_count; ++s) settles = settles || m.load_step_kind[s] <= 5;
    if (!settles) return false;
  }
  for (std::int32_t i = 1; i <= area_count(sign); ++i)
    if (has_column_rows(sign * i)) return true;
  return false;
}

// The table of the loads of the columns, one row per area with columns and
// step; each area's loads summed over the steps are kept for the export.
template <class Kept>
void write_column_load_table(std::int32_t sign, std::int32_t subheading, Kept& kept) {
  write_rtf_subheading(subheading, 10);
  write_text_records(5153, 2);
  kept.fill(0.0f);
  bool any_marked = false;
  for (std::int32_t i = 1; i <= area_count(sign); ++i) {
    const std::int32_t area = sign * i;
    if (!has_column_rows(area)) continue;
    for (std::int32_t s = 1; s <= task_model.load_step_count; ++s) {
      const ColumnLoad c = column_load(area, s);
      row().clear();
      put_row_field(2, "I2", i);
      put_row_field(11, "I2", s);
      if (c.shares) {
        put_row_field(21, "F6.2", c.first_share);
        put_row_field(32, "F6.2", c.second_share);
      }
      if (c.load) {
        const float load = c.marked ? 0.0f : c.per_column;
        put_row_field(46, "F9.1", load);
        if (c.marked) put_row_field(63, "A", "*");
        kept[i] += load;
        any_marked = any_marked || c.marked;
      }
      write_row(sign > 0 ? 63 : 61);
    }
  }
  if (any_marked) {
    assign_utf8(row(), "* Für Horizontal- oder Dreieckslasten kann Pfahllast nicht angegeben werden.");
    write_rtf_small_line(row().data(), 80, static_cast<std::int32_t>(name_length));
  }
  write_rtf_blank_line();
}

// The tables of the four characteristic points of every area of one kind;
// false once a record could not be read.
bool write_characteristic_point_tables(std::int32_t sign) {
  const std::int32_t steps = task_model.load_step_count;
  for (std::int32_t i = 1; i <= area_count(sign); ++i) {
    const bool improved = flagged_improved(sign * i);
    const std::int32_t l = read_record_into_line(sign > 0 ? 5061 : 5064);
    put_row_field(l + 2, "I3", i);
    keep_lines_with_table();
    write_row(l + 4);
    write_rtf_blank_line();
    write_text_records(improved ? 5162 : 5066, 2);
    for (std::int32_t p = 1; p <= char_point_count; ++p) {
      for (std::int32_t s = 1; s <= steps; ++s) {
        SurfaceResult r;
        if (!read_surface_result(r)) return false;
        row().clear();
        if (s == 1) {
          put_row_field(1, "F9.2", r.x);
          put_row_field(11, "F9.2", r.y);
        }
        if (improved) {
          put_row_field(27, "I3", s);
          put_row_field(33, "F7.2", r.s_step * 100.0f);
          put_row_field(42, "F7.2", r.s_total * 100.0f);
          put_row_field(51, "F7.2", r.s_step_col * 100.0f);
          put_row_field(60, "F7.2", r.s_total_col * 100.0f);
        } else {
          put_row_field(28, "I3", s);
          put_row_field(43, "F7.2", r.s_step * 100.0f);
          put_row_field(58, "F7.2", r.s_total * 100.0f);
        }
        write_row(66);
      }
    }
    write_rtf_blank_line();
  }
  return true;
}

// The rows of one area in the summary: per step the means over the four
// characteristic points; false once a record could not be read.
bool write_summary_area_rows(std::int32_t area) {
  const std::int32_t steps = task_model.load_step_count;
  // [step]: means of s_step, s_total, s_step_col, s_total_col (m)
  Table<std::array<float, 4>, step_slots> mean{};
  for (std::int32_t p = 1; p <= char_point_count; ++p) {
    for (std::int32_t s = 1; s <= steps; ++s) {
      SurfaceResult r;
      if (!read_surface_result(r)) return false;
      mean[s][0] += r.s_step;
      mean[s][1] += r.s_total;
      mean[s][2] += r.s_step_col;
      mean[s][3] += r.s_total_col;
    }
  }
  const bool improved = flagged_improved(area);
  const bool columns = has_column_rows(area);
  for (std::int32_t s = 1; s <= steps; ++s) {
    for (float& m : mean[s]) m *= 0.25f;
    row().clear();
    if (s == 1) put_row_field(3, "I2", area > 0 ? area : -area);
    put_row_field(11, "I2", s);
    if (improved) {
      put_row_field(17, "F7.2", mean[s][0] * 100.0f);
      put_row_field(26, "F7.2", mean[s][1] * 100.0f);
      float per_column = 0.0f;
      if (columns && summary_column_load(area, s, per_column)) put_row_field(33, "F9.1", per_column);
    }
    put_row_field(44, "F7.2", mean[s][improved ? 2 : 0] * 100.0f);
    put_row_field(53, "F7.2", mean[s][improved ? 3 : 1] * 100.0f);
    write_row(59);
  }
  return true;
}

}  // namespace

void write_characteristic_settlements_chapter() {
  const TaskModel& m = task_model;
  const bool opened = open_chapter_results(2);
  if (m.output_flags[out_characteristic_settlements] != 1 || !opened) return;
  write_rtf_heading(5065, 1);
  if (m.rect_area_count > 0) {
    if (column_load_table_wanted(1)) write_column_load_table(1, 5152, calc_work.column_load_rect);
    write_rtf_subheading(5024, 10);
    if (!write_characteristic_point_tables(1)) return;
  }
  if (m.circ_area_count > 0) {
    write_rtf_subheading(5025, 10);
    if (column_load_table_wanted(-1)) write_column_load_table(-1, 5155, calc_work.column_load_circ);
    write_characteristic_point_tables(-1);
  }
}

void write_results_summary_chapter(std::int32_t& input_written) {
  if (input_written == 1) write_page_break();
  write_chapter_heading(35, 25);
  write_summary_area_step_tables();
  write_summary_result_pictures();
}

void write_summary_area_step_tables() {
  if (!open_chapter_results(2)) return;
  write_rtf_heading(5250, 0);
  for (const std::int32_t sign : {1, -1}) {
    if (area_count(sign) <= 0) continue;
    write_rtf_subheading(sign > 0 ? 5024 : 5025, 3);
    write_text_records(5251, 2);
    for (std::int32_t i = 1; i <= area_count(sign); ++i)
      if (!write_summary_area_rows(sign * i)) return;
    write_rtf_blank_line();
  }
}

void write_summary_result_pictures() {
  const TaskModel& m = task_model;
  // A results file that could not be read whole gives no picture of it.
  if (m.isoline_count <= 0 || results_read_failed()) return;
  write_rtf_heading(5095, 0);
  keep_lines_with_picture();
  write_record_paragraph(m.load_area_stiffness == 1 ? 5193 : 5195);

  // "<kind>, <text of the step> <step>"
  const std::int32_t l = read_record_into_line(5079 + m.isoline_settlement_kind[1]);
  put_row_field(l + 1, "A", ",");
  TextRecord step_text;
  std::int32_t n = 0;
  read_text_record(5082, step_text, n);
  write_formatted(step_text, 26, 28, "I3", {m.isoline_load_step[1]});
  put_row_field(l + 3, "A", std::string_view(step_text.data(), 28));
  write_row(l + 35);
  write_rtf_blank_line();

  write_report_picture(
      0,
      [] {
        const std::int32_t setting = 1;
        draw_report_result_contours(setting);
      },
      false, 1);
  program_state.colour_mode = 1;
}
