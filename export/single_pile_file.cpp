#include "export/single_pile_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "calculation/calc_work/calc_work.h"
#include "calculation/groundwater.h"
#include "calculation/run_calculation.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "common/text_utils.h"
#include "export/export_file_head.h"
#include "numerics/column_field.h"
#include "numerics/column_values.h"
#include "numerics/constrained_modulus.h"
#include "numerics/ground_model.h"
#include "task/task_data/limits.h"
#include "task/task_data/task_model.h"

namespace {

constexpr float water_unit_weight = 10.0f;  // kN/m³

// Rows 0..25 as the file's row tables count them; a task has at most 20
// layers.
constexpr std::size_t row_slots = 26;
using RowFlags = std::array<std::int32_t, row_slots>;
using RowValues = std::array<float, row_slots>;

// The exported area: a > 0 rectangle a, a < 0 circle -a, as the column
// routines take it.
struct PileArea {
  std::int32_t a = 0;
  std::int32_t number = 0;  // as the user counts it
  bool circle() const { return a < 0; }
  std::int32_t n() const { return a > 0 ? a : -a; }
  const TaskModel& m() const { return task_model; }

  float column_top() const { return column_values::column_top(a); }
  float column_bottom() const { return column_values::column_bottom(a); }
  std::int32_t column_count() const { return circle() ? m().circ_column_count[n()] : m().rect_column_count[n()]; }
  bool fill_present() const { return (circle() ? m().circ_fill_present[n()] : m().rect_fill_present[n()]) == 1; }
  float fill_bottom() const { return circle() ? m().circ_fill_bottom[n()] : m().rect_fill_bottom[n()]; }
  float fill_unit_weight() const { return circle() ? m().circ_fill_unit_weight[n()] : m().rect_fill_unit_weight[n()]; }
  float fill_buoyant_weight() const {
    return circle() ? m().circ_fill_buoyant_weight[n()] : m().rect_fill_buoyant_weight[n()];
  }
  float col_d(std::int32_t k) const { return circle() ? m().circ_col_d[n()][k] : m().rect_col_d[n()][k]; }
  float col_g(std::int32_t k) const {
    return circle() ? m().circ_col_unit_weight[n()][k] : m().rect_col_unit_weight[n()][k];
  }
  // Unit weight g and buoyant unit weight g' of soil row k (0 the fill).
  float unit_weight(std::int32_t k) const { return k == 0 ? fill_unit_weight() : m().layer_unit_weight[k]; }
  float buoyant_weight(std::int32_t k) const { return k == 0 ? fill_buoyant_weight() : m().layer_buoyant_weight[k]; }
};

// Working data of the writer; every entry is set before it is used.
struct PileWork {
  RowFlags export_row_flags{};
  RowValues export_row_thickness{};
  RowValues area_boundary_levels{};
  float area_groundwater_level = 0.0f;
  RowValues row_modulus{};
  float column_length = 0.0f;
  float mean_column_diameter = 0.0f;
  float mean_column_unit_weight = 0.0f;
  float mean_settlement = 0.0f;  // mm
  float column_load = 0.0f;      // kN
  float column_head_overburden = 0.0f;
  std::int32_t row_count = 0;
};

void refuse(std::int32_t code, std::int32_t value) {
  show_error_message_value(code, value);
  program_state.error_state = 1;
}

// The area named by the export settings, with columns whose bottom lies
// below their top: the means divide by the column length.
std::optional<PileArea> exported_area() {
  const TaskModel& m = task_model;
  PileArea area;
  if (m.export_rect_area > 0) {
    area.a = m.export_rect_area;
    area.number = m.export_rect_area;
    if (area.number > std::min(m.rect_area_count, max_rect_input)) {
      refuse(5069, area.number);
      return std::nullopt;
    }
  } else if (m.export_circ_area > 0) {
    area.a = -m.export_circ_area;
    area.number = m.export_circ_area;
    if (area.number > std::min(m.circ_area_count, max_circles)) {
      refuse(5069, area.number);
      return std::nullopt;
    }
  } else {
    show_error_message(5068);
    program_state.error_state = 1;
    return std::nullopt;
  }
  if (area.column_count() < 1 || !(area.column_bottom() > area.column_top())) {
    refuse(5071, area.number);
    return std::nullopt;
  }
  return area;
}

// Layer boundaries and groundwater (after a change of the level) at the
// centre of the area, the mean of the points at which its columns are
// sampled. The centre must lie in the mesh, or the levels would rest on
// ground that is not known there (message 5044).
bool take_ground_at_centre(const PileArea& area, PileWork& w) {
  ColumnSamplePoints px{};
  ColumnSamplePoints py{};
  find_column_sample_points(1, area.a, px, py);
  std::int32_t t = 0;
  find_mesh_triangle(px[5], py[5], t);
  if (t <= 0) {
    program_state.error_state = 1;
    return false;
  }
  const std::size_t rows = static_cast<std::size_t>(column_values::last_layer_row()) + 1;
  RowValues a{};
  RowValues b{};
  RowValues c{};
  interpolate_layer_levels(std::span<float>(w.area_boundary_levels).first(rows), px[5], py[5], t,
                           std::span<float>(a).first(rows), std::span<float>(b).first(rows),
                           std::span<float>(c).first(rows));
  GroundwaterPair gw{};
  GroundwaterPair ga{};
  GroundwaterPair gb{};
  GroundwaterPair gc{};
  interpolate_groundwater_levels(gw, px[5], py[5], t, ga, gb, gc);
  w.area_groundwater_level = gw[2];
  return true;
}

// Length of the column inside each row it crosses, and the column's means
// of diameter and of unit weight (less the water along its submerged part).
void measure_columns(const PileArea& area, PileWork& w) {
  const std::int32_t last = column_values::last_layer_row();
  const float top = area.column_top();
  const float bottom = area.column_bottom();
  w.export_row_thickness.fill(0.0f);
  float prev = w.area_boundary_levels[0];
  for (std::int32_t k = 0; k <= last; ++k) {
    if (w.export_row_flags[k] != 1) continue;
    if (k == 0) {
      w.export_row_thickness[0] = area.fill_bottom() - top;
      prev = area.fill_bottom();
      continue;
    }
    prev = std::max(prev, top);
    const float cur = std::min(w.area_boundary_levels[k], bottom);
    w.export_row_thickness[k] = cur - prev;
    prev = cur;
  }
  w.column_length = bottom - top;
  float sum_d = 0.0f;
  float sum_g = 0.0f;
  for (std::int32_t k = 0; k <= last; ++k) {
    if (w.export_row_flags[k] != 1) continue;
    sum_d += w.export_row_thickness[k] * area.col_d(k);
    sum_g += w.export_row_thickness[k] * area.col_g(k);
  }
  const float gw = w.area_groundwater_level;
  float submerged = 0.0f;
  if (gw <= top) {
    submerged = w.column_length;
  } else if (gw < bottom) {
    submerged = bottom - gw;
  }
  w.mean_column_diameter = sum_d / w.column_length;
  w.mean_column_unit_weight = (sum_g - water_unit_weight * submerged) / w.column_length;
}

// The results of the last calculation, if it was one of the open task; a
// task without a load step has no settlement to hand over.
void take_results(const PileArea& area, PileWork& w) {
  w.mean_settlement = 0.0f;
  w.column_load = 0.0f;
  if (!results_of_open_task) return;
  w.column_load = area.circle() ? calc_work.column_load_circ[area.n()] : calc_work.column_load_rect[area.n()];
  const std::int32_t step = std::min(task_model.load_step_count, max_load_steps);
  if (step < 1) return;
  float sum = 0.0f;
  for (std::int32_t p = 1; p <= 4; ++p)
    sum += area.circle() ? calc_work.char_total_settlement_circ[area.n()][p][step]
                         : calc_work.char_total_settlement_rect[area.n()][p][step];
  w.mean_settlement = 0.25f * sum * 1000.0f;
}

// Every layer below the lowest row the columns reach is handed over too.
void add_rows_below_columns(PileWork& w) {
  for (std::int32_t k = column_values::last_layer_row(); k > 0 && w.export_row_flags[k] == 0; --k)
    w.export_row_flags[k] = 1;
  w.row_count = static_cast<std::int32_t>(std::count(w.export_row_flags.begin(), w.export_row_flags.end(), 1));
}

// Constrained modulus of soil row k (0 the fill); none when its Poisson's
// ratio gives no finite one. Compression curves hand over 0.
std::optional<float> row_constrained_modulus(const PileArea& area, std::int32_t k) {
  const float modulus = column_values::soil_modulus(area.a, k, 1);
  const float poisson = column_values::soil_poisson(area.a, k);
  const std::int32_t kind = k == 0 ? 3 : task_model.layer_stiffness_kind[k];
  if (kind == 1 || (k == 0 && poisson == 0.0f)) return modulus;
  if (kind != 3) return 0.0f;
  if (!(poisson >= 0.0f && poisson < 0.5f)) return std::nullopt;
  const std::optional<float> es = oedometric_modulus(modulus, poisson);
  if (!es || !std::isfinite(*es)) return std::nullopt;
  return es;
}

bool take_row_moduli(const PileArea& area, PileWork& w) {
  for (std::int32_t k = 0; k <= column_values::last_layer_row(); ++k) {
    if (w.export_row_flags[k] != 1) continue;
    const std::optional<float> es = row_constrained_modulus(area, k);
    if (!es) {
      refuse(5072, k);
      return false;
    }
    w.row_modulus[k] = *es;
  }
  return true;
}

// Weight of the slice [z0, z1] with the water at depth gw: g above the
// water, g' below it.
float slice_weight(float z0, float z1, float gw, float g, float g_buoyant) {
  if (gw >= z1) return g * (z1 - z0);
  if (gw > z0) return g * (gw - z0) + g_buoyant * (z1 - gw);
  return g_buoyant * (z1 - z0);
}

// Effective vertical stress at the column head, slice by slice from the
// top: the fill, then the layers down to the head.
void sum_head_overburden(const PileArea& area, PileWork& w) {
  const float surface = w.area_boundary_levels[0];
  const float top = area.column_top();
  const float gw = w.area_groundwater_level;
  float s = 0.0f;
  float t = area.circle() ? task_model.circ_level[area.n()] : surface;
  if (area.fill_present()) {
    t = std::min(area.fill_bottom(), top);
    s += slice_weight(surface, t, gw, area.unit_weight(0), area.buoyant_weight(0));
  }
  for (std::int32_t k = 1; k <= column_values::last_layer_row(); ++k) {
    if (w.area_boundary_levels[k] <= t) continue;
    const float b = std::min(w.area_boundary_levels[k], top);
    s += slice_weight(t, b, gw, area.unit_weight(k), area.buoyant_weight(k));
    t = b;
    if (b == top) break;
  }
  w.column_head_overburden = s;
}

void write_pile_records(RecordWriter& out, const PileArea& area, const PileWork& w) {
  using I = std::int32_t;
  const float top = area.column_top();
  out.write_record(I{4}, I{1}, I{1});
  out.write_record(I{1});
  out.write_record(w.mean_column_diameter, w.column_length, 0.0f, w.mean_settlement, 0.0f, 0.0f);
  out.write_record(I{1});
  out.write_record(0.0f, 0.0f);
  out.write_record(w.row_count);
  FixedText<name_length> fill_row_name;
  fill_row_name.assign(cp1252("Schüttung"));
  for (std::int32_t k = 0; k <= column_values::last_layer_row(); ++k) {
    if (w.export_row_flags[k] != 1) continue;
    out.write_record(k == 0 ? fill_row_name : task_model.layer_name[k]);
    out.write_record(area.unit_weight(k), area.buoyant_weight(k), 0.0f, 0.0f, w.row_modulus[k], 0.5f);
    const float row_bottom = k == 0 ? area.fill_bottom() : w.area_boundary_levels[k];
    out.write_record(row_bottom - top, 0.0f, 0.0f, 0.0f);
    out.write_record(0.0f, 0.0f, 0.0f, 0.0f);
  }
  out.write_record(w.area_groundwater_level - w.area_boundary_levels[0]);
  out.write_record(0.0f, 0.0f, w.column_load, 0.0f, 0.0f, 0.0f);
  out.write_record(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  out.write_record(0.0f, 0.0f);
  out.write_record(I{1}, I{0});
  out.write_record(1.35f, 1.35f, 1.35f, 1.35f);
  out.write_record(1.5f, 1.5f, 1.5f, 1.5f);
  out.write_record(1.1f, 1.1f);
  for (I i = 1; i <= 20; ++i) out.put(I{i == 12 || i == 16 ? 2 : 1});
  out.end_record();
  out.write_record(I{0}, I{0}, I{0});
  out.write_record(w.mean_column_unit_weight);
  out.write_record(0.0f, 0.0f, 0.0f, 0.0f);
  out.write_record(1.0f, 1.0f, 1.0f, 1.0f);
  out.write_record(1.0f, 1.0f, 1.0f, 1.0f);
  for (I i = 1; i <= w.row_count; ++i) out.write_record(0.0f);
  out.write_record(1.0f, 1.0f);
  for (int i = 0; i < 4; ++i) out.write_record(0.0f, 0.0f);
  out.write_record(1.0f, 1.0f);
  out.write_record(1.0f, 1.0f);
  out.write_record(0.0f, 0.0f);
  out.write_record(I{0}, I{0});
  out.write_record(I{0}, I{0});
  out.write_record(I{0});
  out.write_record(w.column_head_overburden);
}

}  // namespace

void export_columns_to_pile_task() {
  const std::optional<PileArea> area = exported_area();
  if (!area) return;
  PileWork w;
  if (!take_ground_at_centre(*area, w)) return;
  mark_layers_crossed_by_columns(1, area->a, std::span<std::int32_t>(w.export_row_flags));
  measure_columns(*area, w);
  take_results(*area, w);
  add_rows_below_columns(w);
  if (!take_row_moduli(*area, w)) return;
  sum_head_overburden(*area, w);

  // Every value is known before the first record: a refused area leaves no
  // file, and an old one as it was.
  RecordWriter out;
  open_export_file(out);
  write_export_file_head(out, ExportFileKind::single_pile);
  write_pile_records(out, *area, w);
  close_export_file(out);
}
