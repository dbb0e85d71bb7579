/*
 * Works out how an area's load divides between its columns and the soil between them.
 * init_column_load_share sets start values and derives the stiffness shares and total column
 * areas; iterate_column_load_share reads them and must run after it. Each area and step then gets
 * passes with the whole load and with the soil's part, from which the column stresses follow. For
 * kind 3 columns the cycle repeats until soil and columns settle alike. Results go to calc_work,
 * while point_context holds the profiles of the current pass and is overwritten by the next.
 */
#include "calculation/load_share.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/groundwater.h"
#include "calculation/mean_settlement.h"
#include "calculation/point_loop.h"
#include "calculation/point_stresses.h"
#include "calculation/step_results.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/circle_stress.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "numerics/improvement_factors.h"
#include "numerics/rect_stress.h"
#include "task/task_data/task_model.h"

namespace {

constexpr float pi = 3.1415925f;

// Index of an area in the tables of 600: rectangles 1..550, circles behind.
std::int32_t share_index(std::int32_t area) { return area > 0 ? area : max_rect_slots - area; }

bool rect_has_columns(std::int32_t i) {
  return task_model.rect_improved[i] == 2 && calc_work.column_count_real[i] > 0.0f &&
         task_model.soil_improvement == 2;
}
bool circ_has_columns(std::int32_t i) {
  return task_model.circ_improved[i] == 2 && task_model.circ_column_count[i] > 0 &&
         task_model.soil_improvement == 2;
}

std::span<float> levels_span(BoundaryLevels& levels) {
  return std::span<float>(levels).first(static_cast<std::size_t>(task_model.layer_count) + 1);
}

// The soil column below (x, y) for area (i rectangle, -i circle) as its own
// point and column area; false when the point lies in no triangle or the
// depth points cannot be built (the message is listed).
bool build_centre_column(std::int32_t area, float x, float y, BoundaryLevels& levels,
                         GroundwaterPair& gw, bool with_overburden) {
  // Finds the triangle first, since the layer and water planes belong to it, and then builds the
  // depth points from both. The overburden is needed only by the iteration, so init_area leaves it
  // out.
  std::int32_t t = 0;
  find_mesh_triangle(x, y, t);
  if (t < 1 || program_state.error_state == 1) return false;
  Table<float, depth_row_slots> a{}, b{}, c{};
  interpolate_layer_levels(levels_span(levels), x, y, t, levels_span(a), levels_span(b),
                           levels_span(c));
  GroundwaterPair ga{}, gb{}, gc{};
  interpolate_groundwater_levels(gw, x, y, t, ga, gb, gc);
  build_depth_points(x, y, levels, gw, area, area);
  if (program_state.error_state > 0) return false;
  if (with_overburden) {
    compute_geostatic_stress(gw);
    if (program_state.error_state > 0) return false;
  }
  return true;
}

void compute_load_share(std::int32_t area, float a, float& share_load, float& share_unload) {
  // The soil's part of the load if both are compressed equally. With ac = 1, as = 3, ec = 50, es =
  // 10 and a = 4 it is 10 * 4 / (50 + 30) * 3 / 4 = 0.375, the same as 30 / 80. The column area is
  // stored as well, because iterate_area divides by it.
  float ec = 0.0f, ec_u = 0.0f, es = 0.0f, es_u = 0.0f, ac = 0.0f, as = 0.0f;
  average_over_column_length(area, a, ec, ec_u, es, es_u, ac, as);
  column_area_totals.column_area_total[share_index(area)] = ac;
  share_load = es * (ac + as) / (ac * ec + as * es) * as / a;
  share_unload = es_u * (ac + as) / (ac * ec_u + as * es_u) * as / a;
}

void init_area(std::int32_t area) {
  build_column_field_outline(area);
  float x = 0.0f, y = 0.0f;
  if (area > 0) {
    const auto& fx = calc_work.column_field_x;
    const auto& fy = calc_work.column_field_y;
    // Centre of the column field, which need not be that of the loaded rectangle.
    x = (fx[1][area] + fx[2][area] + fx[3][area] + fx[4][area]) / 4.0f;
    y = (fy[1][area] + fy[2][area] + fy[3][area] + fy[4][area]) / 4.0f;
  } else {
    compute_area_centre(area, x, y);
  }
  float af = 0.0f;
  compute_column_field_area(area, af);
  BoundaryLevels levels{};
  GroundwaterPair gw{};
  // On failure the area keeps the share of 1 set beforehand.
  if (!build_centre_column(area, x, y, levels, gw, false)) return;
  if (area > 0)
    compute_load_share_rect(area, af);
  else
    compute_load_share_circle(-area, af);
}

// Returns the task's own cell: iterate_area writes a reduced load through it and has to put the
// full one back.
float& area_load(std::int32_t area, std::int32_t s) {
  return area > 0 ? task_model.rect_load_v[area][s] : task_model.circ_load_v[-area][s];
}

// The first slice that reaches down past depth z: depth(n-1) <= z < depth(n).
std::int32_t slice_holding(float z, std::int32_t last) {
  // Half-open slices give a depth on a boundary to the slice below: with depths 0, 1, 2 a z of 1
  // yields 2. The result is 0 above the first depth and from the last one downwards.
  const auto& d = point_context.profiles.depth;
  for (std::int32_t n = 1; n <= last; ++n)
    if (d[n - 1] <= z && z < d[n]) return n;
  return 0;
}

// Stops the area with a numbered message where a division has nothing to
// divide by.
void report_unusable_columns(std::int32_t area, bool head_stress) {
  const std::int32_t n = area > 0 ? area : -area;
  if (head_stress) {
    if (area > 0)
      show_error_message_value(5262, n);
    else
      show_error_message_value(5263, n);
  } else {
    if (area > 0)
      show_error_message_value(5260, n);
    else
      show_error_message_value(5261, n);
  }
}

// With done the next area follows, even if this one was given up with a message; stop_all ends the
// iteration for all remaining areas.
enum class AreaOutcome { done, stop_all };

// The iteration of one area (i rectangle, -i circle) over all steps.
AreaOutcome iterate_area(std::int32_t area) {
  // For each step a first pass with the full load gives the stress at the column top, a second
  // with the soil's part gives the transfer along the columns, and for kind 3 a third gives the
  // settlements that steer the load share. Other kinds go through the cycle once.
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
  PointProfiles& p = point_context.profiles;
  const std::int32_t idx = share_index(area);
  const std::int32_t n_area = area > 0 ? area : -area;
  // Zeroed before the test for columns, so an area without them shows no stresses of an earlier
  // run.
  for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
    w.column_head_stress[idx][s] = 0.0f;
    w.column_base_stress[idx][s] = 0.0f;
  }
  std::int32_t area_arg = area;
  float a = 0.0f;
  compute_load_area_size(area_arg, a);
  float af = 0.0f;
  compute_column_field_area(area, af);
  if (area > 0 ? !rect_has_columns(area) : !circ_has_columns(-area)) return AreaOutcome::done;
  float xc = 0.0f, yc = 0.0f;
  compute_area_centre(area, xc, yc);
  BoundaryLevels levels{};
  GroundwaterPair gw{};
  clear_point_profiles(levels, gw);

  const std::int32_t kind = area > 0 ? m.rect_column_kind[n_area] : m.circ_column_kind[n_area];
  const float top = area > 0 ? m.rect_column_top[n_area] : m.circ_column_top[n_area];
  const float bottom = area > 0 ? m.rect_column_bottom[n_area] : m.circ_column_bottom[n_area];
  const float level = area > 0 ? m.rect_level[n_area] : m.circ_level[n_area];
  const float columns =
      area > 0 ? w.column_count_real[n_area] : static_cast<float>(m.circ_column_count[n_area]);
  const float share_load =
      area > 0 ? w.soil_stiffness_share_rect[n_area] : w.soil_stiffness_share_circ[n_area];
  const float share_unload = area > 0 ? w.soil_stiffness_share_rect_unload[n_area]
                                      : w.soil_stiffness_share_circ_unload[n_area];
  const float column_area = column_area_totals.column_area_total[idx];
  // Copies of the stress profile, since each pass overwrites the one in point_context and the
  // transfer needs two passes side by side.
  DepthTable sigma_a{}, sigma_b{};

  for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
    // A reference into calc_work: the search changes the share in place, the next cycle reads it
    // there and the final value stays as the result.
    float& share = area > 0 ? w.column_load_share_rect[n_area][s] : w.column_load_share_circ[n_area][s];
    if (area > 0 && area <= m.rect_area_count && w.area_active[area][s] == 0) {
      // The step's varying load went to the strips, which are iterated as
      // areas of their own; this step keeps its start values and no
      // transfer of an earlier run.
      for (auto& row : w.column_transfer_profile) row[idx][s] = 0.0f;
      continue;
    }
    // New for each step, so search direction and factors do not carry over between steps.
    LoadShareSearch search;
    for (std::int32_t r = 1;; ++r) {
      w.column_base_stress[idx][s] = 0.0f;
      // Cleared and rebuilt in each cycle, so results of the previous share cannot add to the new
      // ones.
      clear_point_profiles(levels, gw);
      if (!build_centre_column(area, xc, yc, levels, gw, true)) return AreaOutcome::stop_all;
      const std::int32_t last = std::min<std::int32_t>(p.last_depth_index[m.layer_count], max_depth_points);
      for (std::int32_t n = 1; n <= last; ++n) w.column_transfer_profile[n][idx][s] = 0.0f;

      std::int32_t k = area, kc = area;
      compute_point_stresses(area, s, xc, yc, k, kc, gw);
      sigma_a = p.stress_step;

      // Stress at the column top.
      float head = 0.0f;
      const std::int32_t nt = slice_holding(top, last);
      if (nt > 0) {
        head = interpolate_linear(sigma_a[nt - 1], sigma_a[nt], p.depth[nt - 1], p.depth[nt], top);
        // Interpolating against a zero would understate the stress: 0 above and 80 below would
        // give 40 halfway, so 80 is used. If the lower value is zero, the next one down is taken.
        if (sigma_a[nt - 1] == 0.0f) head = sigma_a[nt];
        if (sigma_a[nt] == 0.0f && nt < max_depth_points) head = sigma_a[nt + 1];
      }
      w.column_head_stress[idx][s] = head;

      float& q_cell = area_load(area, s);
      float soil_percent = 0.0f;
      float col_percent = 100.0f;
      float sigma_s = 0.0f;
      if (kind == 3) {
        const float q_pass = q_cell;
        // Keeps the ratio head / q defined for a rectangle without load; q_pass remembers the real
        // load for the test below. A circle keeps its 0 and gets a ratio of 0.
        if (area > 0 && q_cell == 0.0f) q_cell = 0.001f;
        if (!(column_area > 0.0f) || !(af > 0.0f)) {
          report_unusable_columns(area, false);
          return AreaOutcome::done;
        }
        // No stress at the head is only sound where the step has no load.
        if (head == 0.0f && q_pass != 0.0f) {
          report_unusable_columns(area, true);
          return AreaOutcome::done;
        }
        const float q = q_cell;
        // Part of the load that arrives at the column top. With head = 80, q = 100 and share =
        // 0.25 it is 0.8, so soil_percent is 0.75 * 100 * 0.8 = 60 and col_percent 40.
        const float rho = q == 0.0f ? 0.0f : head / q;
        soil_percent = (1.0f - share) * 100.0f * rho;
        (area > 0 ? w.soil_share_percent_rect[n_area][s] : w.soil_share_percent_circ[n_area][s]) =
            soil_percent;
        col_percent = 100.0f - soil_percent;
        // Spreads that percentage of the field's force over the column cross-section: head 80, af
        // 4, 60 percent and column area 1 give 192.
        sigma_s = head * af * soil_percent / 100.0f / column_area;
        w.column_top_soil_stress[idx][s] =
            head == 0.0f ? 0.0f : sigma_s * q / head * soil_percent / 100.0f;
      }

      // Second pass with the soil's part of the load.
      const float q = q_cell;
      // Loading and unloading have their own stiffness shares, and a load of 0 leaves qm at 0. For
      // kind 3, q = 100, share = 0.25 and 60 percent give 15.
      float qm = 0.0f;
      if (kind == 3)
        qm = q * share * soil_percent / 100.0f;
      else if (q > 0.0f)
        qm = q * share_load;
      else if (q < 0.0f)
        qm = q * share_unload;
      q_cell = qm;
      k = area;
      kc = area;
      compute_point_stresses(area, s, xc, yc, k, kc, gw);
      sigma_b = p.stress_step;
      // The full load goes back at once; the third pass and later readers of the task data depend
      // on it.
      q_cell = q;

      // Load handed from the columns to the soil along their length.
      float d_last = 0.0f;
      for (std::int32_t n = 1; n <= last; ++n) {
        // Only slices lying wholly between column top and bottom count. d_last ends with the
        // deepest of them, or 0 if none fits.
        if (!(top <= p.depth[n - 1] && p.depth[n] <= bottom)) continue;
        // Load lost to spreading in the full pass less that lost in the soil pass: q = 100,
        // sigma_a = 70, qm = 40, sigma_b = 30 give 30 - 10 = 20. The factor a / af refers it to
        // the column field.
        const float d = (q - sigma_a[n]) - (qm - sigma_b[n]);
        w.column_transfer_profile[n][idx][s] = kind == 3 ? 0.0f : d * a / af;
        d_last = d;
      }
      float base = 0.0f;
      stress_below_area_centre(area, q + d_last, bottom, base);
      w.column_base_stress[idx][s] = base * a / af;
      // Other kinds have a fixed stiffness share, so there is nothing to iterate.
      if (kind != 3) break;

      float sigma_bottom = 0.0f;
      for (std::int32_t n = 1; n <= last; ++n) {
        if (p.depth[n - 1] <= bottom && bottom <= p.depth[n])
          sigma_bottom = interpolate_linear(sigma_a[n - 1], sigma_a[n], p.depth[n - 1], p.depth[n], bottom);
      }
      // Replaces the base stress stored above, which stands only for the other kinds.
      w.column_base_stress[idx][s] = sigma_bottom * (1.0f - share);
      w.transfer_depth_stress[idx][s] =
          head == 0.0f ? 0.0f : sigma_s / head * w.column_base_stress[idx][s] * soil_percent / 100.0f;
      w.column_transfer_depth[idx] = bottom + column_transfer_depth_below_bottom(af, column_area, columns);

      // Third pass with the whole load: the settlements of soil and columns.
      k = area;
      kc = area;
      compute_point_stresses(area, s, xc, yc, k, kc, gw);
      if (m.method == 1) integrate_point_settlement(s, area, area);
      accumulate_step_results(s);

      float s_soil = 0.0f;
      float s_col = 0.0f;
      for (std::int32_t n = 1; n <= last; ++n) {
        // Compares depths exactly, so it needs a depth point at the area level. Without one both
        // settlements stay 0 and the search ends.
        if (p.depth[n - 1] == level) {
          s_soil = p.settlement_step[n];
          s_col = p.settlement_step_col[n] * col_percent / 100.0f;
          break;
        }
      }
      // The cycle number is passed because the search also stops at max_load_share_cycles.
      if (!search.next(r, s_soil, s_col, share)) break;
    }
  }
  return AreaOutcome::done;
}

}  // namespace

bool LoadShareSearch::next(std::int32_t cycle, float s_soil, float s_col, float& share) {
  // Settlements count as equal when they differ by no more than 0.0001 in their own unit.
  const float delta = std::fabs(s_soil - s_col) * 100.0f;
  if (delta <= 0.01f || cycle >= max_load_share_cycles) return false;
  if (s_soil > s_col) {
    // A change of direction means the share overshot, so that direction's factor is replaced by
    // its root: 4 becomes 2, then about 1.41. Raising the share lowers soil_percent in
    // iterate_area and so increases the column settlement, which closes the gap.
    if (direction != 1) {
      factor_up = std::sqrt(factor_up);
      direction = 1;
    }
    share = share * factor_up;
    return true;
  }
  if (s_soil < s_col) {
    if (direction != -1) {
      factor_down = std::sqrt(factor_down);
      direction = -1;
    }
    share = share * factor_down;
    return true;
  }
  // Reached when a settlement is not a number, as every comparison above then fails; this ends the
  // search.
  return false;
}

float column_transfer_depth_below_bottom(float field_area, float column_area, float columns) {
  // Radii of circles with the field area and the column area per column; the depth is where the
  // smaller grows to the larger at 0.5773502 per unit of depth. With radii 1 and 0.5 it is 0.5 /
  // 0.5773502 = 0.866. The column count must be above 0.
  const float rf = std::sqrt(field_area / pi / columns);
  const float rc = std::sqrt(column_area / pi / columns);
  return (rf - rc) / 0.5773502f;
}

void compute_load_share_rect(std::int32_t i, float a) {
  compute_load_share(i, a, calc_work.soil_stiffness_share_rect[i],
                     calc_work.soil_stiffness_share_rect_unload[i]);
}

void compute_load_share_circle(std::int32_t i, float a) {
  compute_load_share(-i, a, calc_work.soil_stiffness_share_circ[i],
                     calc_work.soil_stiffness_share_circ_unload[i]);
}

void compute_area_centre(std::int32_t area, float& x, float& y) {
  const TaskModel& m = task_model;
  if (area > 0) {
    const auto& cx = m.rect_corner_x;
    const auto& cy = m.rect_corner_y;
    // Corner 1 plus half of both edges leaving it: (0,0), (4,0), (4,2), (0,2) give (2,1). For area
    // 0 x and y stay unchanged.
    x = cx[1][area] + (cx[2][area] - cx[1][area]) * 0.5f + (cx[4][area] - cx[1][area]) * 0.5f;
    y = cy[1][area] + (cy[2][area] - cy[1][area]) * 0.5f + (cy[4][area] - cy[1][area]) * 0.5f;
  } else if (area < 0) {
    x = m.circ_center_x[-area];
    y = m.circ_center_y[-area];
  }
}

void stress_below_area_centre(std::int32_t area, float q, float z, float& sigma) {
  const TaskModel& m = task_model;
  if (area > 0) {
    const auto& cx = m.rect_corner_x;
    const auto& cy = m.rect_corner_y;
    // Half side lengths from the edges at corner 1, so a rotated rectangle works too. Depth is
    // measured from the area level, not from the ground surface.
    const float a = std::hypot(cx[2][area] - cx[1][area], cy[2][area] - cy[1][area]) * 0.5f;
    const float b = std::hypot(cx[4][area] - cx[1][area], cy[4][area] - cy[1][area]) * 0.5f;
    float corner = 0.0f;
    // Four times the stress below the corner of a quarter of the area.
    stress_below_rect_corner(q, z - m.rect_level[area], 1, a, b, corner);
    sigma = 4.0f * corner;
  } else if (area < 0) {
    const std::int32_t c = -area;
    sigma = circle_influence_value(m.circ_center_x[c], m.circ_center_y[c], m.circ_radius[c], q,
                                   z - m.circ_level[c], m.circ_center_x[c], m.circ_center_y[c]);
  }
}

void init_column_load_share() {
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
  if (m.rect_area_count > 0) {
    // Defaults go to all areas and strips first, including those without columns, whose load then
    // counts wholly as the soil's. The share starts at 0.25 anew, so a previous run's result has
    // no influence.
    for (std::int32_t i = 1; i <= w.rect_area_count_with_strips; ++i) {
      w.soil_stiffness_share_rect[i] = 1.0f;
      w.soil_stiffness_share_rect_unload[i] = 1.0f;
      for (std::int32_t s = 1; s <= max_load_steps; ++s) w.column_load_share_rect[i][s] = 0.25f;
    }
    for (std::int32_t i = 1; i <= w.rect_area_count_with_strips; ++i)
      if (rect_has_columns(i)) init_area(i);
  }
  if (m.circ_area_count > 0) {
    for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
      w.soil_stiffness_share_circ[i] = 1.0f;
      w.soil_stiffness_share_circ_unload[i] = 1.0f;
      for (std::int32_t s = 1; s <= max_load_steps; ++s) w.column_load_share_circ[i][s] = 0.25f;
    }
    for (std::int32_t i = 1; i <= m.circ_area_count; ++i)
      if (circ_has_columns(i)) init_area(-i);
  }
}

// Strips are iterated as rectangles of their own. A stop among the rectangles leaves the circles
// out too.
void iterate_column_load_share() {
  const TaskModel& m = task_model;
  if (m.rect_area_count > 0) {
    for (std::int32_t i = 1; i <= calc_work.rect_area_count_with_strips; ++i)
      if (iterate_area(i) == AreaOutcome::stop_all) return;
  }
  if (m.circ_area_count > 0) {
    for (std::int32_t i = 1; i <= m.circ_area_count; ++i)
      if (iterate_area(-i) == AreaOutcome::stop_all) return;
  }
}
