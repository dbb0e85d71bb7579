#include "pictures/drawing/column_grid.h"

#include <algorithm>
#include <cmath>

#include "calculation/calc_work/calc_work.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/column_field.h"
#include "pictures/drawing/plan_helpers.h"
#include "pictures/drawing/primitives.h"
#include "task/input_check_run.h"
#include "task/task_data/task_model.h"

namespace {

const TaskModel& m = task_model;
constexpr std::int32_t selected_field = 4;
constexpr float pi = 3.1415925f;

std::int32_t layers() { return table_count(m.layer_count, max_layers); }

// The largest diameter of rows first..layer_count of an area's column table.
float largest_diameter(const Table<float, layer_rows>& d, std::int32_t first) {
  float most = 0.0f;
  for (std::int32_t k = first; k <= layers(); ++k) most = std::max(most, d[k]);
  return most;
}

// The diameter the columns are drawn and spaced with: the largest of the
// layer rows (the fill row left out), 0.5 m when none is given.
float drawn_diameter(const Table<float, layer_rows>& d) {
  const float most = largest_diameter(d, 1);
  return most == 0.0f ? 0.5f : most;
}

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// n columns to rows 1..rows: whole passes first, an odd rest's extra column
// to the middle row, the remaining pairs to the outer rows inwards.
void share_among_rows(std::int32_t n, std::int32_t rows, Table<std::int32_t, max_field_columns + 1>& counts) {
  std::int32_t r = n;
  while (r > 0 && r >= rows) {
    for (std::int32_t i = 1; i <= rows; ++i) ++counts[i];
    r -= rows;
  }
  if (r % 2 == 1) {
    ++counts[rows / 2 + 1];
    --r;
  }
  for (std::int32_t k = 1; r > 0; ++k, r -= 2) {
    ++counts[k];
    ++counts[rows + 1 - k];
  }
}

// A column off every plan (from a field or diameter no check admits) is left
// out.
void draw_column(float x, float y, float d, std::int32_t colour) {
  if (on_any_plan(x, y) && plan_length(d)) draw_circle(x, y, d / 2.0f, colour, colour, 1);
}

void draw_rect_columns(std::int32_t a, std::int32_t colour) {
  const RectColumnRows rows = layout_rect_column_rows(a);
  if (rows.row_count < 1 || m.rect_column_count[a] > max_drawn_field_columns) return;
  const float d = drawn_diameter(m.rect_col_d[a]);
  const float row_count = static_cast<float>(rows.row_count);
  if (length(rows.across_x, rows.across_y) / row_count < d) show_error_message_value(5199, a);
  const float vx = rows.across_x / row_count;
  const float vy = rows.across_y / row_count;
  for (std::int32_t i = 1; i <= rows.row_count; ++i) {
    const float columns = static_cast<float>(rows.row_columns[i]);
    if (length(rows.along_x, rows.along_y) / columns < d) show_error_message_value(5199, a);
    const float ux = rows.along_x / columns;
    const float uy = rows.along_y / columns;
    const float fi = static_cast<float>(i - 1);
    for (std::int32_t j = 1; j <= rows.row_columns[i]; ++j) {
      const float fj = static_cast<float>(j - 1);
      draw_column(rows.corner_x + vx / 2.0f + fi * vx + ux / 2.0f + fj * ux,
                  rows.corner_y + vy / 2.0f + fi * vy + uy / 2.0f + fj * uy, d, colour);
    }
  }
}

void draw_circ_columns(std::int32_t c, const CircColumnRings& rings, std::int32_t colour) {
  const float d = drawn_diameter(m.circ_col_d[c]);
  const float xc = m.circ_center_x[c];
  const float yc = m.circ_center_y[c];
  if (rings.ring_columns[1] == 1) draw_column(xc, yc, d, colour);
  for (std::int32_t i = rings.ring_count + 1; i >= 2; --i) {
    const std::int32_t n = rings.ring_columns[i];
    const float radius =
        rings.field_radius - rings.ring_width / 2.0f - static_cast<float>(i - 2) * rings.ring_width;
    for (std::int32_t j = 1; j <= n; ++j) {
      const float angle = static_cast<float>(j - 1) * 360.0f / static_cast<float>(n) * (pi / 180.0f);
      draw_column(xc + radius * std::cos(angle), yc + radius * std::sin(angle), d, colour);
    }
  }
}

}  // namespace

std::int32_t whole_part_at_most(float v, std::int32_t cap) {
  if (!(v > 0.0f)) return 0;
  if (v >= static_cast<float>(cap)) return cap;
  return static_cast<std::int32_t>(v);
}

RectColumnRows layout_rect_column_rows(std::int32_t a) {
  RectColumnRows rows;
  const std::int32_t n = m.rect_column_count[a];
  if (n < 1 || n > max_field_columns) return rows;
  build_column_field_outline(a);
  const auto& fx = calc_work.column_field_x;
  const auto& fy = calc_work.column_field_y;
  const float l12 = length(fx[1][a] - fx[2][a], fy[1][a] - fy[2][a]);
  const float l23 = length(fx[3][a] - fx[2][a], fy[3][a] - fy[2][a]);
  const float lmax = std::max(l12, l23);
  const float lmin = std::min(l12, l23);
  // A field of no width has no room for a row (the spacing would be 0/0).
  if (!(lmin > 0.0f) || !std::isfinite(lmax)) return rows;

  rows.corner_x = fx[1][a];
  rows.corner_y = fy[1][a];
  const std::int32_t along_to = l12 <= l23 ? 4 : 2;
  const std::int32_t across_to = l12 <= l23 ? 2 : 4;
  rows.along_x = fx[along_to][a] - fx[1][a];
  rows.along_y = fy[along_to][a] - fy[1][a];
  rows.across_x = fx[across_to][a] - fx[1][a];
  rows.across_y = fy[across_to][a] - fy[1][a];

  const float s = std::sqrt(lmax * lmin / static_cast<float>(n));
  std::int32_t count = static_cast<std::int32_t>(lmin / s + 0.5f);
  // An odd number of columns gets an odd number of rows, an even one an even.
  if (count % 2 == 0 && n % 2 == 1) ++count;
  if (count % 2 == 1 && n % 2 == 0) ++count;
  const float dmax = largest_diameter(m.rect_col_d[a], 0);
  while (count > 0 && dmax * static_cast<float>(count) > lmin) --count;
  if (count == 0 || n == 2) count = 1;
  rows.row_count = count;
  share_among_rows(n, count, rows.row_columns);
  return rows;
}

CircColumnRings layout_circ_column_rings(std::int32_t c) {
  CircColumnRings rings;
  const std::int32_t n = m.circ_column_count[c];
  if (n < 1) return rings;
  const float d = drawn_diameter(m.circ_col_d[c]);
  const float big_r = m.circ_radius[c] + m.circ_widening[c];
  rings.field_radius = big_r;
  auto& counts = rings.ring_columns;
  for (std::int32_t q = 1;; ++q) {
    if (q > max_column_rings) {
      show_error_message_value(5198, c);
      program_state.error_state = 1;
      return CircColumnRings{true};
    }
    counts.fill(0);
    std::int32_t r = n;
    const float w = big_r / static_cast<float>(q + 1);
    if (big_r / static_cast<float>(q) < d) show_error_message_value(5200, c);
    for (std::int32_t i = 1; i <= q; ++i) {
      const float ri = big_r - w / 2.0f - static_cast<float>(i - 1) * w;
      // columns four diameters apart along the ring
      counts[i + 1] = whole_part_at_most(2.0f * pi * ri / (4.0f * d), n);
      r -= counts[i + 1];
      if (r < 0) {
        counts[i + 1] += r;
        r = 0;
      }
    }
    if (r == 1) {
      counts[1] = 1;
      r = 0;
    }
    if (r <= 0) {
      rings.ring_count = q;
      rings.ring_width = w;
      break;
    }
  }
  const std::int32_t q = rings.ring_count;
  // An inner ring keeps at least a quarter of the columns of the ring
  // outside it.
  for (std::int32_t i = 2; i <= q; ++i) {
    const std::int32_t k4 = counts[i] / 4;
    if (counts[i + 1] < k4) {
      counts[i] -= k4 - counts[i + 1];
      counts[i + 1] = k4;
    }
  }
  // A single column on the innermost ring goes to the centre, unless a
  // column stands there already.
  if (counts[q + 1] == 1 && counts[1] == 0) {
    counts[q + 1] = 0;
    counts[1] = 1;
  }
  return rings;
}

void draw_column_grid(const std::int32_t& /*selection*/, const std::int32_t& colour) {
  const std::int32_t selected = program_state.selected_item;
  for (std::int32_t a = 1; a <= table_count(m.rect_area_count, max_rect_input); ++a) {
    if (m.rect_improved[a] != 2) continue;
    draw_rect_columns(a, a == selected ? selected_field : colour);
  }
  for (std::int32_t c = 1; c <= table_count(m.circ_area_count, max_circles); ++c) {
    if (m.circ_column_count[c] < 1) continue;
    const CircColumnRings rings = layout_circ_column_rings(c);
    if (rings.too_dense) return;
    if (m.circ_column_count[c] <= max_drawn_field_columns)
      draw_circ_columns(c, rings, c == -selected ? selected_field : colour);
  }
}
