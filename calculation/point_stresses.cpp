#include "calculation/point_stresses.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/column_areas.h"
#include "calculation/mean_settlement.h"
#include "calculation/rect_coordinates.h"
#include "common/program_state/program_state.h"
#include "numerics/circle_stress.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"
#include "numerics/superposition.h"
#include "task/task_data/task_model.h"

namespace {

float distance(float xa, float ya, float xb, float yb) {
  const float dx = xa - xb;
  const float dy = ya - yb;
  return std::sqrt(dx * dx + dy * dy);
}

std::int32_t next_corner(std::int32_t c) { return c == 4 ? 1 : c + 1; }

// Signed area of the triangle (a, b, c), by half the cross product.
float triangle_area(float xa, float ya, float xb, float yb, float xc, float yc) {
  return ((xb - xa) * (yc - ya) - (xc - xa) * (yb - ya)) * 0.5f;
}

// Sum of the four triangles that the point forms with the sides of
// quadrilateral i of the corner tables cx, cy: its area when the point lies
// inside or on it, more otherwise. Half cross products rather than Heron's
// formula: in 4 bytes Heron gives a flat triangle (a point on a slanted
// side) up to 0.02 m², and such a point would fall out of its strip.
template <class Corners>
float triangles_around_point(float x, float y, const Corners& cx, const Corners& cy, std::int32_t i) {
  float sum = 0.0f;
  for (std::int32_t c = 1; c <= 4; ++c) {
    const std::int32_t d = next_corner(c);
    sum += std::fabs(triangle_area(x, y, cx[c][i], cy[c][i], cx[d][i], cy[d][i]));
  }
  return sum;
}

float area_level(std::int32_t k) {
  return k > 0 ? task_model.rect_level[k] : task_model.circ_level[-k];
}

bool in_column_zone(std::int32_t kc, float d) {
  return kc != 0 && d > column_values::column_top(kc) && d <= column_values::column_bottom(kc);
}

// Unit and buoyant weight of the slice ending at depth point n in row L;
// row 0 is the fill of the column area, and within the column length the
// weights of columns and soil are mixed by their cross-sections.
void slice_weights(std::int32_t kc, std::int32_t row, float d, float& gamma, float& gamma_b) {
  const TaskModel& m = task_model;
  if (row == 0) {
    gamma = kc > 0 ? m.rect_fill_unit_weight[kc] : m.circ_fill_unit_weight[-kc];
    gamma_b = kc > 0 ? m.rect_fill_buoyant_weight[kc] : m.circ_fill_buoyant_weight[-kc];
  } else {
    gamma = m.layer_unit_weight[row];
    gamma_b = m.layer_buoyant_weight[row];
  }
  if (!in_column_zone(kc, d)) return;
  float ac = 0.0f;
  float as = 0.0f;
  compute_column_and_soil_area(kc, row, ac, as);
  if (!(ac + as > 0.0f)) return;  // a field without extent has nothing to mix
  const float col = kc > 0 ? m.rect_col_unit_weight[kc][row] : m.circ_col_unit_weight[-kc][row];
  const float col_b =
      kc > 0 ? m.rect_col_buoyant_weight[kc][row] : m.circ_col_buoyant_weight[-kc][row];
  gamma = (as * gamma + ac * col) / (ac + as);
  gamma_b = (as * gamma_b + ac * col_b) / (ac + as);
}

// The change of effective weight from the upper water level down to each
// depth point, summed slice by slice over the part of each slice between
// the levels. Under an area the soil above its level (excavated) has no
// weight to change: points above the level stay 0, and the slice that ends
// at the level adds nothing either. Slices from first_row on; kc 0 for the
// column profile, which has no fill zone and no mixing.
void add_groundwater_increments(const DepthTable& depth, std::int32_t last, std::int32_t first_row,
                                const Table<std::int32_t, depth_row_slots>& last_index,
                                std::int32_t k, std::int32_t kc, float upper, float lower,
                                DepthTable& inc) {
  const float soil_top = k != 0 ? std::max(upper, area_level(k)) : upper;
  float sum = 0.0f;
  for (std::int32_t n = 1; n <= last; ++n) {
    if (k != 0 && depth[n] < area_level(k)) continue;
    const std::int32_t row = column_values::row_of_slice(last_index, first_row, n);
    float gamma = 0.0f;
    float gamma_b = 0.0f;
    slice_weights(kc, row, depth[n], gamma, gamma_b);
    const float top = std::max(depth[n - 1], soil_top);
    const float bottom = std::min(depth[n], lower);
    if (bottom > top) sum += (gamma - gamma_b) * (bottom - top);
    inc[n] = sum;
  }
}

// In a step of loads an unimproved area has neither fill nor columns; a
// circle keeps its user's column count. Calculated on worker threads, the
// step's prepared flags already hold this: the shared tables stay as they
// are, and the point only notes that it went over the areas.
void normalise_unimproved_area(std::int32_t a) {
  if (point_context.area_flags) {
    if (PointRecording* r = point_context.recording; r && a > 0) r->strips_normalised = true;
    return;
  }
  if (a > 0)
    column_values::clear_unimproved_area(task_model.rect_improved[a], task_model.rect_fill_present[a],
                          &calc_work.column_count_real[a]);
  else
    column_values::clear_unimproved_area(task_model.circ_improved[-a], task_model.circ_fill_present[-a], nullptr);
}

}  // namespace

void sum_triangle_areas_around_point(float x, float y, std::int32_t area, float& sum) {
  sum = triangles_around_point(x, y, task_model.rect_corner_x, task_model.rect_corner_y, area);
}

void find_column_field_of_point(std::int32_t mode, float x, float y, std::int32_t& kc) {
  const TaskModel& m = task_model;
  const CalcWork& w = calc_work;
  kc = 0;
  if (m.soil_improvement != 2) return;
  if (m.rect_area_count > 0) {
    const std::int32_t first = mode == 1 ? 1 : m.rect_area_count + 1;
    const std::int32_t last = mode == 1 ? m.rect_area_count : w.rect_area_count_with_strips;
    for (std::int32_t i = first; i <= std::min<std::int32_t>(last, max_rect_slots); ++i) {
      if (column_values::improved_flag(i) != 2) continue;
      const auto& fx = w.column_field_x;
      const auto& fy = w.column_field_y;
      const float around = triangles_around_point(x, y, fx, fy, i);
      const float field = std::fabs(triangle_area(fx[1][i], fy[1][i], fx[2][i], fy[2][i], fx[3][i], fy[3][i])) +
                          std::fabs(triangle_area(fx[1][i], fy[1][i], fx[3][i], fy[3][i], fx[4][i], fy[4][i]));
      if (std::fabs(field - around) < 0.1f) {
        kc = i;
        return;
      }
    }
  }
  for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
    if (column_values::improved_flag(-i) != 2) continue;
    if (distance(x, y, m.circ_center_x[i], m.circ_center_y[i]) <= w.column_field_radius[i]) {
      kc = -i;
      return;
    }
  }
}

bool find_strip_of_point(float x, float y, std::int32_t& strip_k, std::int32_t& strip_kc) {
  const std::int32_t first = task_model.rect_area_count + 1;
  const std::int32_t last = std::min<std::int32_t>(calc_work.rect_area_count_with_strips, max_rect_slots);
  strip_k = 0;
  strip_kc = 0;
  if (last < first) return false;
  for (std::int32_t j = first; j <= last; ++j) {
    float size = 0.0f;
    float around = 0.0f;
    std::int32_t strip = j;
    compute_load_area_size(strip, size);
    sum_triangle_areas_around_point(x, y, j, around);
    if (around - 0.01f < size) strip_k = j;
  }
  find_column_field_of_point(2, x, y, strip_kc);
  return true;
}

std::int32_t last_rect_area_with_strips() {
  return std::min<std::int32_t>(std::max(calc_work.rect_area_count_with_strips, task_model.rect_area_count),
                                max_rect_slots);
}

void compute_point_stresses(std::int32_t area_filter, std::int32_t step, float x, float y,
                            std::int32_t& k, std::int32_t& kc, GroundwaterPair& gw) {
  const TaskModel& m = task_model;
  const CalcWork& w = calc_work;
  PointProfiles& p = point_context.profiles;
  p.stress_step.fill(0.0f);
  p.stress_step_b.fill(0.0f);
  p.settlement_step.fill(0.0f);
  p.stress_step_col.fill(0.0f);
  p.settlement_step_col.fill(0.0f);

  if (m.load_step_kind[step] > 4) {
    stress_from_groundwater_change(k, kc, gw);
    return;
  }

  if (m.rect_area_count != 0) {
    std::int32_t first = 1;
    std::int32_t last = last_rect_area_with_strips();
    if (area_filter > 0) first = last = area_filter;
    // Where the point lies among the strips depends on the point only: look
    // it up once, at the first area whose load was split.
    std::optional<bool> have_strips;
    std::int32_t strip_k = 0;
    std::int32_t strip_kc = 0;
    for (std::int32_t i = first; i <= last; ++i) {
      normalise_unimproved_area(i);
      const std::int32_t kept_k = k;
      const std::int32_t kept_kc = kc;
      if (w.area_active[i][step] == 0) {
        if (!have_strips) have_strips = find_strip_of_point(x, y, strip_k, strip_kc);
        if (*have_strips) {
          if (strip_k != 0) k = strip_k;
          kc = strip_kc;
        }
      }
      CornerCoords u{}, v{}, uc{}, vc{};
      local_rectangle_coordinates(x, y, i, u, v, uc, vc);
      compute_stresses_from_rect_areas(i, step, u, v, k, uc, vc, kc);
      k = kept_k;
      kc = kept_kc;
      if (point_failed()) return;
    }
  }

  if (m.circ_area_count != 0) {
    std::int32_t first = 1;
    std::int32_t last = std::min<std::int32_t>(m.circ_area_count, max_circles);
    if (area_filter < 0) first = last = -area_filter;
    for (std::int32_t i = first; i <= last; ++i) {
      // The user's column count stays; an unimproved circle is never
      // treated as a column field.
      normalise_unimproved_area(-i);
      compute_stresses_from_circles(i, step, x, y, k, kc);
      if (point_failed()) return;
    }
  }
}

void stress_from_groundwater_change(std::int32_t k, std::int32_t kc, GroundwaterPair& gw) {
  const TaskModel& m = task_model;
  PointProfiles& p = point_context.profiles;
  p.stress_step.fill(0.0f);
  p.stress_step_b.fill(0.0f);
  p.stress_step_col.fill(0.0f);
  const bool no_change = gw[1] == gw[2] || (k != 0 && area_level(k) > gw[1] && area_level(k) > gw[2]);
  if (!no_change) {
    const float upper = std::min(gw[1], gw[2]);
    const float lower = std::max(gw[1], gw[2]);
    const float sign = gw[2] <= gw[1] ? -1.0f : 1.0f;
    const std::int32_t last = last_depth_point(p.last_depth_index);
    add_groundwater_increments(p.depth, last, 0, p.last_depth_index, k, kc, upper, lower, p.stress_step);
    for (std::int32_t n = 1; n <= last; ++n) {
      p.stress_step[n] *= sign;
      p.stress_step_b[n] = p.stress_step[n];
    }
    if (m.soil_improvement != 1) {
      const std::int32_t last_col = last_depth_point(p.last_depth_index_col);
      add_groundwater_increments(p.depth_col, last_col, 1, p.last_depth_index_col, k, 0, upper,
                                 lower, p.stress_step_col);
      for (std::int32_t n = 1; n <= last_col; ++n) p.stress_step_col[n] *= sign;
    }
  }
  gw[1] = gw[2];
}
