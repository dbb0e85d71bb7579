/*
 * Builds the plan outlines of column fields and derives from them field areas, overlaps, the
 * layers the columns cross and the ratio of free perimeter to column count. One signed index names
 * an area: positive for rectangles, negative for circles, 0 for none. The outlines live in
 * calc_work, written by build_column_field_outline from the task data. The area, sample point and
 * overlap functions only read them, so the build has to come first; compute_edge_column_share
 * rebuilds the outlines it needs itself.
 */
#include "numerics/column_field.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calculation/calc_work/calc_work.h"
#include "numerics/column_values.h"
#include "numerics/ground_model.h"
#include "numerics/plane_geometry.h"
#include "task/task_data/task_model.h"

namespace {
constexpr float pi = 3.1415925f;

std::int32_t next_corner(std::int32_t c) { return c == 4 ? 1 : c + 1; }

// Signed area of the triangle p, q, r.
float triangle_area(float xp, float yp, float xq, float yq, float xr, float yr) {
  // Shoelace formula, positive for counterclockwise corners: (0,0), (1,0), (0,1) gives 0.5.
  return (xp * yq + xq * yr + xr * yp - xp * yr - xq * yp - xr * yq) * 0.5f;
}

float distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

float field_x(std::int32_t c, std::int32_t a) { return calc_work.column_field_x[c][a]; }
float field_y(std::int32_t c, std::int32_t a) { return calc_work.column_field_y[c][a]; }

float widening(std::int32_t side, std::int32_t a) {
  switch (side) {
    case 1:
      return task_model.rect_widening_12[a];
    case 2:
      return task_model.rect_widening_23[a];
    case 3:
      return task_model.rect_widening_34[a];
    default:
      return task_model.rect_widening_41[a];
  }
}

// Length of side (e1, e2) of a field that field j shares.
float shared_side_length(float e1x, float e1y, float e2x, float e2y, std::int32_t j) {
  std::array<std::int32_t, 5> code{};
  std::int32_t sum = 0;
  for (std::int32_t l = 1; l <= 4; ++l) {
    code[l] = point_on_segment(e1x, e1y, e2x, e2y, field_x(l, j), field_y(l, j));
    sum += code[l];
  }
  if (sum < 1) return 0.0f;
  // First and last corner of field j with a code above 0. With a single such corner both are the
  // same, and code 1 then gives length 0.
  std::int32_t l1 = 0;
  std::int32_t l2 = 0;
  for (std::int32_t l = 1; l <= 4; ++l) {
    if (code[l] > 0) {
      if (l1 == 0) l1 = l;
      l2 = l;
    }
  }
  const float q1x = field_x(l1, j), q1y = field_y(l1, j);
  const float q2x = field_x(l2, j), q2y = field_y(l2, j);
  if (code[l1] == 1 && code[l2] == 1) return distance(q1x, q1y, q2x, q2y);
  // Neither corner ends the shared stretch, so it is the whole side or nothing, depending on
  // whether both side ends lie on the neighbour's line.
  if (code[l1] == 2 && code[l2] == 2) {
    const bool e1_on = point_on_segment(q1x, q1y, q2x, q2y, e1x, e1y) == 1;
    const bool e2_on = point_on_segment(q1x, q1y, q2x, q2y, e2x, e2y) == 1;
    return e1_on && e2_on ? distance(e1x, e1y, e2x, e2y) : 0.0f;
  }
  // With mixed codes the stretch runs from the code 1 corner to the side end lying between the two
  // corners. For a side from 0 to 10 and a neighbour from 6 to 14 it runs from 6 to 10, length 4.
  const float qx = code[l1] == 1 ? q1x : q2x;
  const float qy = code[l1] == 1 ? q1y : q2y;
  if (point_on_segment(q1x, q1y, q2x, q2y, e1x, e1y) == 1) return distance(e1x, e1y, qx, qy);
  return distance(e2x, e2y, qx, qy);
}
}  // namespace

// Starts again from the task's corners on every call, so repeated calls do not add up the
// widening.
void build_column_field_outline(std::int32_t a) {
  if (a < 0) {
    calc_work.column_field_radius[-a] = task_model.circ_radius[-a] + task_model.circ_widening[-a];
    return;
  }
  if (a == 0) return;
  for (std::int32_t c = 1; c <= 4; ++c) {
    calc_work.column_field_x[c][a] = task_model.rect_corner_x[c][a];
    calc_work.column_field_y[c][a] = task_model.rect_corner_y[c][a];
  }
  for (std::int32_t side = 1; side <= 4; ++side) {
    const float w = widening(side, a);
    // Written as a negation so that a NaN width is skipped too.
    if (!(w > 0.0f)) continue;
    const std::int32_t c1 = side;
    const std::int32_t c2 = next_corner(side);
    // The direction comes from the task's corners, not the shifted ones, so widening one side does
    // not turn the next.
    const float dx = task_model.rect_corner_x[c2][a] - task_model.rect_corner_x[c1][a];
    const float dy = task_model.rect_corner_y[c2][a] - task_model.rect_corner_y[c1][a];
    const float length = std::sqrt(dx * dx + dy * dy);
    // A side of no length has no outward direction to widen in.
    if (length == 0.0f) continue;
    const float ux = dx / length;
    const float uy = dy / length;
    for (const std::int32_t c : {c1, c2}) {
      // Moves the side along its right-hand normal, which points outward for counterclockwise
      // corners: the side (0,0) to (10,0) with w = 1 goes to y = -1. A corner between two widened
      // sides receives both shifts.
      calc_work.column_field_x[c][a] += w * uy;
      calc_work.column_field_y[c][a] -= w * ux;
    }
  }
}

void build_column_field_outlines() {
  if (task_model.soil_improvement != 2) return;
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) build_column_field_outline(i);
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) build_column_field_outline(-i);
}

// Leaves area unchanged for index 0. A rectangle is split along the diagonal 1-3, and the absolute
// values make the corner order's direction irrelevant.
void compute_column_field_area(std::int32_t a, float& area) {
  if (a == 0) return;
  if (a < 0) {
    const float r = calc_work.column_field_radius[-a];
    area = pi * (r * r);
    return;
  }
  const float t123 = triangle_area(field_x(1, a), field_y(1, a), field_x(2, a), field_y(2, a),
                                   field_x(3, a), field_y(3, a));
  const float t134 = triangle_area(field_x(1, a), field_y(1, a), field_x(3, a), field_y(3, a),
                                   field_x(4, a), field_y(4, a));
  area = std::fabs(t123) + std::fabs(t134);
}

// Fills entries 1 to 4 with corners or circle extremes and entry 5 with their mean. Kind 2 takes
// the widened field for rectangles; circles use the task's radius for either kind.
void find_column_sample_points(std::int32_t kind, std::int32_t a, ColumnSamplePoints& px,
                               ColumnSamplePoints& py) {
  if (a == 0) return;
  if (a > 0) {
    for (std::int32_t c = 1; c <= 4; ++c) {
      px[c] = kind == 2 ? field_x(c, a) : task_model.rect_corner_x[c][a];
      py[c] = kind == 2 ? field_y(c, a) : task_model.rect_corner_y[c][a];
    }
  } else {
    const float xm = task_model.circ_center_x[-a];
    const float ym = task_model.circ_center_y[-a];
    const float r = task_model.circ_radius[-a];
    px = {0.0f, xm, xm, xm - r, xm + r, 0.0f};
    py = {0.0f, ym - r, ym + r, ym, ym, 0.0f};
  }
  px[5] = (px[1] + px[2] + px[3] + px[4]) / 4.0f;
  py[5] = (py[1] + py[2] + py[3] + py[4]) / 4.0f;
}

void mark_layers_crossed_by_columns(std::int32_t kind, std::int32_t a,
                                    std::span<std::int32_t> flag) {
  if (flag.empty()) return;
  const std::int32_t n =
      std::min(column_values::last_layer_row(), static_cast<std::int32_t>(flag.size()) - 1);
  for (std::int32_t k = 0; k <= n; ++k) flag[k] = 1;
  if (a == 0) return;

  ColumnSamplePoints px{};
  ColumnSamplePoints py{};
  find_column_sample_points(kind, a, px, py);

  const bool rect = a > 0;
  const float z_top = rect ? task_model.rect_column_top[a] : task_model.circ_column_top[-a];
  const float z_bot = rect ? task_model.rect_column_bottom[a] : task_model.circ_column_bottom[-a];
  const float z_fill = rect ? task_model.rect_fill_bottom[a] : task_model.circ_fill_bottom[-a];
  const float level = rect ? task_model.rect_level[a] : task_model.circ_level[-a];
  const std::int32_t fill =
      rect ? task_model.rect_fill_present[a] : task_model.circ_fill_present[-a];

  std::array<float, layer_rows> z{};
  std::array<float, layer_rows> zs{};
  std::array<float, layer_rows> ca{};
  std::array<float, layer_rows> cb{};
  std::array<float, layer_rows> cc{};
  const auto levels = std::span<float>(z).first(n + 1);
  std::int32_t t = 0;
  bool any_levels = false;
  // Starts above the row numbers, so the first row deeper than the column top replaces it.
  std::int32_t k_top = 100;
  std::int32_t k_bot = 0;
  for (std::int32_t p = 1; p <= 5; ++p) {
    // A point in no triangle keeps the triangle of the point before it.
    find_mesh_triangle(px[p], py[p], t);
    if (t <= 0) continue;
    interpolate_layer_levels(levels, px[p], py[p], t, std::span<float>(ca).first(n + 1),
                             std::span<float>(cb).first(n + 1), std::span<float>(cc).first(n + 1));
    if (!any_levels) zs = z;  // a start for a field whose levels never move the bounds
    any_levels = true;
    for (std::int32_t k = 0; k <= n; ++k) {
      // The whole level set of a point is kept whenever it finds a smaller row below the top or a
      // larger row above the bottom; the last such point decides the flags.
      if (z[k] > z_top && k < k_top) {
        zs = z;
        k_top = k;
      }
      if (z[k] < z_bot && k > k_bot) {
        zs = z;
        k_bot = k;
      }
    }
  }

  flag[0] = level < z_fill && fill == 1 ? 1 : 0;
  // The fill bottom stays in the task when the fill is switched off; only a
  // fill in use takes the layers above its bottom out of the column.
  for (std::int32_t k = 1; k <= n; ++k) {
    // Row k holds the lower boundary of layer k. With top 2, bottom 6 and levels 0, 1, 4, 7, 9,
    // layer 1 is cleared here and layer 4 below, leaving 2 and 3.
    if (zs[k] <= z_top || (fill == 1 && zs[k] <= z_fill)) flag[k] = 0;
  }
  for (std::int32_t k = 1; k <= n - 1; ++k) {
    if (z_bot <= zs[k]) flag[k + 1] = 0;
  }
  if (z_fill <= z_top) flag[0] = 0;
}

// Sets flag to 1 when a corner region of field b lies in field a, and otherwise leaves it alone,
// so the caller has to clear it first.
void test_column_field_inner_points(std::int32_t a, std::int32_t b, std::int32_t& flag) {
  const float d13 = distance(field_x(1, b), field_y(1, b), field_x(3, b), field_y(3, b));
  const float d24 = distance(field_x(4, b), field_y(4, b), field_x(2, b), field_y(2, b));
  if (d13 == 0.0f || d24 == 0.0f) return;
  const float u13x = (field_x(3, b) - field_x(1, b)) / d13;
  const float u13y = (field_y(3, b) - field_y(1, b)) / d13;
  const float u24x = (field_x(2, b) - field_x(4, b)) / d24;
  const float u24y = (field_y(2, b) - field_y(4, b)) / d24;
  // The corners are drawn 0.01 inward along the diagonals, so fields that merely touch do not
  // count as overlapping.
  const std::array<float, 4> tx = {field_x(1, b) + 0.01f * u13x, field_x(2, b) - 0.01f * u24x,
                                   field_x(3, b) - 0.01f * u13x, field_x(4, b) + 0.01f * u24x};
  const std::array<float, 4> ty = {field_y(1, b) + 0.01f * u13y, field_y(2, b) - 0.01f * u24y,
                                   field_y(3, b) - 0.01f * u13y, field_y(4, b) + 0.01f * u24y};
  float area = 0.0f;
  compute_column_field_area(a, area);
  for (std::size_t p = 0; p < 4; ++p) {
    float sum = 0.0f;
    for (std::int32_t l = 1; l <= 4; ++l) {
      const std::int32_t m = next_corner(l);
      sum += std::fabs(
          triangle_area(tx[p], ty[p], field_x(l, a), field_y(l, a), field_x(m, a), field_y(m, a)));
    }
    // Triangles from an inner point to the four sides add up to the field's area; from an outer
    // point they exceed it.
    if (std::fabs(area - sum) < 0.0001f) {
      flag = 1;
      return;
    }
  }
}

// Here kind 2 means a circle, and a is positive for both shapes. The outline is rebuilt even when
// the share stays 0.
void compute_edge_column_share(std::int32_t kind, std::int32_t a, float& share) {
  share = 0.0f;
  if (kind == 2) {
    build_column_field_outline(-a);
    const std::int32_t count = task_model.circ_column_count[a];
    if (count == 0 || task_model.circ_column_kind[a] != 2) return;
    const float r = calc_work.column_field_radius[a];
    const float n = static_cast<float>(count);
    const float perimeter = 2.0f * pi * r;
    // Radius of a circle with one column's part of the area. For r = 5 and 25 columns it is 1, and
    // the share is 0.2.
    const float cell = std::sqrt(pi * (r * r) / n / pi);
    share = perimeter / (2.0f * cell * pi * n);
    return;
  }
  build_column_field_outline(a);
  const std::int32_t count = task_model.rect_column_count[a];
  if (count == 0 || task_model.rect_column_kind[a] != 2) return;
  const float l12 = distance(field_x(1, a), field_y(1, a), field_x(2, a), field_y(2, a));
  const float l23 = distance(field_x(2, a), field_y(2, a), field_x(3, a), field_y(3, a));
  float perimeter = 2.0f * l12 + 2.0f * l23;
  for (std::int32_t j = 1; j <= task_model.rect_area_count; ++j) {
    if (j == a || task_model.rect_column_count[j] == 0 || task_model.rect_column_kind[j] != 2)
      continue;
    // The neighbour's field as its area stands now, not as last built.
    build_column_field_outline(j);
    for (std::int32_t side = 1; side <= 4; ++side) {
      const std::int32_t e2 = next_corner(side);
      perimeter -=
          shared_side_length(field_x(side, a), field_y(side, a), field_x(e2, a), field_y(e2, a), j);
    }
  }
  const float n = static_cast<float>(count);
  // Side of a square with one column's part of the area. A 10 by 10 field with 25 columns has cell
  // 2 and share 40 / 200 = 0.2; a neighbour along one full side lowers it to 0.15.
  const float cell = std::sqrt(l12 * l23 / n);
  share = perimeter / (4.0f * cell * n);
}
