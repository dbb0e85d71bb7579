#include "pictures/report/point_diagram.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "common/text_utils.h"
#include "kit/graphics/primitives.h"
#include "numerics/ground_model.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

namespace {

WorldMapping& wm = world_mapping;
const ProgramState& ps = program_state;
TaskModel& task = task_model;

constexpr float no_value = 1e11f;
constexpr std::int32_t curve_fill_colour = 7;
constexpr std::int32_t unimproved_colour = 8;
constexpr std::int32_t foundation_colour = 15;

using DiagramTable = Table2<float, depth_point_slots, 4>;

// visit(j) for the diagram's depth points: the first, then every later one
// with a depth (the rest of the table is empty).
template <typename Visit>
void for_each_depth_point(const DiagramTable& d, Visit visit) {
  for (std::int32_t j = 1; j <= diagram_depth_points; ++j)
    if (j == 1 || d[j][1] != 0.0f) visit(j);
}

// The largest value of quantity q and its depth, the last of equal ones.
void find_largest(const DiagramTable& d, std::int32_t q, float& largest, float& depth) {
  largest = -no_value;
  depth = 0.0f;
  for_each_depth_point(d, [&](std::int32_t j) {
    if (d[j][q] < largest) return;
    largest = d[j][q];
    depth = d[j][1];
  });
}

void draw_small(float x, float y, std::string_view text, std::int32_t colour) {
  draw_text(0, 0, x, y, 2, text, colour, 0, 1);
}

void draw_box(float x0, float y0, float x1, float y1, std::int32_t outline, std::int32_t fill_colour,
              std::int32_t fill) {
  const float xs[] = {x0, x1, x1, x0};
  const float ys[] = {y0, y0, y1, y1};
  for (std::int32_t c = 1; c <= 4; ++c) {
    wm.poly_x[c] = xs[c - 1];
    wm.poly_y[c] = ys[c - 1];
  }
  draw_polygon_world(4, outline, fill_colour, fill);
}

void draw_segment(float x0, float y0, float x1, float y1, std::int32_t colour) {
  set_current_point(x0, y0);
  draw_line_world(x1, y1, colour);
}

// Text record `record` with the number written in two characters at
// column `column`, the rest of the line blank.
std::string header_row(std::int32_t record, std::int32_t column, std::int32_t number) {
  TextRecord text;
  std::int32_t length = 0;
  read_text_record(record, text, length);
  std::string row(text.view());
  const auto at = static_cast<std::size_t>(column - 1);
  row.replace(at, 2, format_integer(number, 2));
  std::fill(row.begin() + static_cast<std::ptrdiff_t>(at + 2), row.end(), ' ');
  return row;
}

std::string value_text(std::int32_t kind, float value) {
  return kind == 4 ? format_fixed(value, 6, 1) + " kN/m2" : format_fixed(value, 5, 2) + " cm";
}

struct Layout {
  float W, H, B, T, dxs, dy;
};

// The lines of a diagram's curves on the device, each curve a polyline.
using CurveLines = std::vector<std::vector<kit::graphics::Point>>;

// The largest x of the curves' lines between the heights y0 and y1 (device
// units) for curve c, or -1e30 when it does not reach there.
float rightmost_in_band(const std::vector<kit::graphics::Point>& c, float y0, float y1) {
  float right = -1e30f;
  for (std::size_t k = 1; k < c.size(); ++k) {
    const kit::graphics::Point a = c[k - 1], b = c[k];
    const float lo = std::max(std::min(a.y, b.y), y0), hi = std::min(std::max(a.y, b.y), y1);
    if (a.y == b.y) {
      if (y0 < a.y && a.y < y1) right = std::max({right, a.x, b.x});
      continue;
    }
    if (!(lo < hi)) continue;
    for (const float y : {lo, hi}) right = std::max(right, a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
  }
  return right;
}

bool crosses_curves(const DeviceBox& box, const CurveLines& curves) {
  for (const auto& c : curves)
    for (std::size_t k = 1; k < c.size(); ++k)
      if (segment_meets_box(box, c[k - 1].x, c[k - 1].y, c[k].x, c[k].y)) return true;
  return false;
}

// A value at (x, y) or, where a curve runs through it there, right of one of
// the curves at that height, or at a height a step further from the
// maximum's line, as far as y_end; within its diagram's part of the picture
// (up to x_end), over nothing drawn before it. Where no place is clear of
// the curves it stays at (x, y).
void draw_value_clear_of_curves(float x, float y, float step, float y_end, float x_end, std::string_view text,
                                std::int32_t colour, const CurveLines& curves) {
  const float gap = printed_letter_height_on_device(0) / 4.0f;
  const float device_x_end = map_x(x_end);
  for (float at = y; step > 0.0f ? at <= y_end : at >= y_end; at += step) {
    std::vector<float> xs{x};
    const DeviceBox first = text_box_on_device(0, 0, x, at, 2, text, 0, 1);
    for (const auto& c : curves) {
      const float right = rightmost_in_band(c, first.ymin, first.ymax);
      if (right > first.xmin) xs.push_back(unmap_x(right + gap));
    }
    std::sort(xs.begin() + 1, xs.end());
    for (const float tx : xs) {
      const DeviceBox box = text_box_on_device(0, 0, tx, at, 2, text, 0, 1);
      if (box.xmax <= device_x_end && !crosses_curves(box, curves) && picture_room_free(box)) {
        draw_small(tx, at, text, colour);
        return;
      }
    }
    if (step == 0.0f) break;
  }
  draw_small(x, y, text, colour);
}

// What the legend needs to know of the diagrams drawn.
struct Drawn {
  bool any = false;
  float first_x0 = 0.0f;
  bool scaled_curve = false;
};

// A layer's name in the middle of the layer or, where it has no room
// there, at the first height that gives it room in the layer's part below
// the foundation (level, 0 for none), stepping down from its top, else moved
// to the right past what is in its way; always between the layer's
// boundaries, and left out where the layer gives it no room. A name that
// would reach past x_end, into the next diagram, moves left to end there.
void draw_layer_name(std::string_view name, float x, float x_end, float upper, float lower, float level,
                     const Layout& L, std::int32_t colour) {
  const DeviceBox box = text_box_on_device(0, 0, x, L.T, 2, name, 0, 1);
  x = std::min(x, unmap_x(map_x(x_end) - (box.xmax - map_x(x))));
  std::vector<TextSpot> spots{{x, L.T - lower + (lower - upper) / 2.0f - L.dy / 2.0f}};
  const float letter = printed_letter_height_on_device(0) * L.H / static_cast<float>(ps.device_height);
  const float top = L.T - std::max(upper, level);
  // Not below the window: a boundary deeper than the diagram reaches has no
  // room to give there.
  const float bottom = std::max(L.T - lower, wm.world_ymin);
  if (letter > 0.0f)
    for (float y = top - letter; y >= bottom; y -= letter / 4.0f) spots.push_back({x, y});
  const float upper_line = map_y(top), lower_line = map_y(L.T - lower);
  draw_text_where_free(spots, name, colour, 0, x_end,
                       [&](const DeviceBox& b) { return lower_line <= b.ymin && b.ymax <= upper_line; });
}

// The layer boundaries at the point, below the fill of its column field
// when there is one; none where the point lies beside the mesh.
void draw_ground_at_point(std::int32_t field, std::int32_t point, float x0, float x_end, float top, float level,
                          const Layout& L) {
  const float t0 = L.T - top;
  float f = 0.0f;
  std::array<float, layer_rows> z{}, a{}, b{}, c{};
  const bool rect_fill = field > 0 && task.rect_fill_present[field] == 1;
  const bool circ_fill = field < 0 && task.circ_fill_present[-field] == 1;
  std::int32_t t = 0;
  find_mesh_triangle(task.point_x[point], task.point_y[point], t);
  const bool inside = t != 0;
  if (inside) interpolate_layer_levels(z, task.point_x[point], task.point_y[point], t, a, b, c);
  if (rect_fill || circ_fill) {
    f = rect_fill ? task.rect_fill_top[field] : task.circ_fill_top[-field];
    z[0] = rect_fill ? task.rect_fill_bottom[field] : task.circ_fill_bottom[-field];
    task.layer_name[0].assign(cp1252("Schüttung"));
  } else {
    task.layer_name[0].clear();
  }
  const std::int32_t colour = ps.colour_profiles;
  auto boundary = [&](float depth) {
    draw_segment(x0, L.T - depth, x0 + L.B, L.T - depth, colour);
    draw_segment(x0, L.T - depth, x0, t0, colour);
  };
  if (field != 0 && f > 0.0f) boundary(f);
  if (!inside) return;
  const std::int32_t layers = std::clamp(task.layer_count, 0, max_layers);
  for (std::int32_t k = field != 0 ? 0 : 1; k <= layers; ++k) {
    boundary(z[k]);
    draw_layer_name(task.layer_name[k].view(), x0 + 2.2f * L.B / 3.0f, x_end, k == 0 ? f : z[k - 1], z[k], level,
                    L, colour);
  }
}

// x_end: where the diagram's part of the picture ends, for its values.
void draw_diagram(std::int32_t i, std::int32_t area, std::int32_t field, std::int32_t point, std::int32_t kind,
                  const DiagramTable& d, float s, float x_end, const Layout& L, Drawn& drawn) {
  const bool improvement = task.soil_improvement == 2;
  const float xi = wm.world_xmin + L.W / 20.0f + static_cast<float>(i - 1) * L.W / 3.0f;
  float vmax = 0.0f, tm = 0.0f, umax = 0.0f, um = 0.0f;
  find_largest(d, 2, vmax, tm);
  if (improvement) find_largest(d, 3, umax, um);
  // A heave draws to the left, from the column's right edge.
  const float x0 = (improvement ? umax : vmax) < 0.0f ? xi + L.B : xi;
  if (!drawn.any) drawn.first_x0 = x0;
  drawn.any = true;

  const float top = d[1][1];
  float deepest = top;
  for_each_depth_point(d, [&](std::int32_t j) { deepest = std::max(deepest, d[j][1]); });
  draw_segment(x0, L.T - top, x0, L.T - deepest, ps.colour_load_areas);

  const float level = area > 0 ? task.rect_level[area] : area < 0 ? task.circ_level[-area] : 0.0f;
  CurveLines curves;
  auto curve_polygon = [&](std::int32_t q, std::int32_t outline, std::int32_t fill) {
    std::int32_t k = 0;
    curves.emplace_back();
    auto add = [&](float x, float y) {
      ++k;
      wm.poly_x[k] = x;
      wm.poly_y[k] = y;
      curves.back().push_back({map_x(x), map_y(y)});
    };
    const float y1 = area != 0 ? L.T - level : L.T - top;
    add(x0, y1);
    add(x0 + d[1][q] * s, y1);
    for_each_depth_point(d, [&](std::int32_t j) {
      if (j == 1) return;
      const float depth = area != 0 && d[j][1] < level ? level : d[j][1];
      add(x0 + d[j][q] * s, L.T - depth);
    });
    add(x0, L.T - deepest);
    curves.back().push_back(curves.back().front());
    draw_polygon_world(k, outline, curve_fill_colour, fill);
  };
  auto value_line = [&](std::int32_t q, float factor, std::int32_t colour) {
    curves.emplace_back();
    for_each_depth_point(d, [&](std::int32_t j) {
      const float x = x0 + d[j][q] * s * factor;
      curves.back().push_back({map_x(x), map_y(L.T - d[j][1])});
      if (j == 1)
        set_current_point(x, L.T - d[j][1]);
      else
        draw_line_world(x, L.T - d[j][1], colour);
    });
  };
  if (improvement) curve_polygon(3, unimproved_colour, ps.report_picture == 1 ? 3 : 10);
  curve_polygon(2, ps.colour_load_areas, 1);
  const std::int32_t column_kind = area > 0 ? task.rect_column_kind[area] : area < 0 ? task.circ_column_kind[-area] : 0;
  // The curve without improvement scaled to start at the improved value;
  // without a first value there is nothing to scale it to.
  if (improvement && column_kind == 3 && d[1][3] != 0.0f) {
    value_line(3, d[1][2] / d[1][3], ps.colour_axes);
    drawn.scaled_curve = true;
  }
  if (improvement) value_line(3, 1.0f, unimproved_colour);

  // The values stand below the maximum's line (above it for stresses) and
  // move further from it, within the diagram's depths, while a curve runs
  // through them.
  const float ty = kind == 4 ? L.T - tm + L.dy / 3.0f : L.T - tm - L.dy / 1.5f;
  const float step = kind == 4 ? L.dy / 2.0f : -L.dy / 2.0f;
  const float y_end = kind == 4 ? L.T - top : L.T - deepest;
  draw_value_clear_of_curves(x0 + L.dxs / 2.0f, ty, step, y_end, x_end, value_text(kind, vmax), ps.colour_load_areas,
                             curves);
  draw_segment(x0, L.T - tm, x0 + vmax * s, L.T - tm, ps.colour_load_areas);
  if (improvement) {
    const float ux = x0 + (kind == 4 ? (L.W - L.W / 5.0f) / 6.0f : (L.W - L.W / 5.0f) * 0.125f);
    draw_value_clear_of_curves(ux, ty, step, y_end, x_end, value_text(kind, umax), unimproved_colour, curves);
  }

  // The foundation is drawn over the ground; the names keep clear of it.
  if (area != 0) note_picture_room(world_box_on_device(x0, L.T, x0 + L.B, L.T - level));
  draw_ground_at_point(field, point, x0, x_end, top, level, L);

  if (area == 0) return;
  const bool excavation =
      (area > 0 ? task.rect_encloses_unloaded[area] : task.circ_encloses_unloaded[-area]) == 1;
  draw_box(x0, L.T, x0 + L.B, L.T - level, foundation_colour, unimproved_colour, excavation ? 0 : 1);
  draw_small(x0 + L.B / 4.0f, L.T - level + level / 4.0f, excavation ? "Aushub" : "Fundament", foundation_colour);
}

void draw_legend(const Layout& L, const Drawn& drawn) {
  const float x1 = drawn.first_x0;
  const float y1 = wm.world_ymin + L.H / 80.0f;
  const float bw = L.W / 25.0f, bh = L.H / 40.0f, gap = L.W / 50.0f;
  draw_box(x1, y1, x1 + bw, y1 + bh, ps.colour_load_areas, curve_fill_colour, 1);
  draw_small(x1 + bw + gap, y1, cp1252(drawn.scaled_curve ? "Säulen" : "verbessert"), ps.colour_load_areas);
  const float x2 = x1 + L.W / 4.0f;
  draw_box(x2, y1, x2 + bw, y1 + bh, unimproved_colour, curve_fill_colour, ps.report_picture == 1 ? 2 : 8);
  draw_small(x2 + bw + gap, y1, "unverbessert", unimproved_colour);
  if (!drawn.scaled_curve) return;
  const float x3 = x1 + L.W / 2.0f;
  draw_segment(x3, y1, x3 + bw, y1, ps.colour_axes);
  draw_small(x3 + bw + gap, y1, "Boden verbessert", unimproved_colour);
}

}  // namespace

void draw_report_point_diagram(const std::int32_t& n, const DiagramIntegers& area, const DiagramIntegers& field,
                               const DiagramIntegers& point, const DiagramIntegers& kind,
                               const DiagramIntegers& step, const DiagramValues& V, const float& m2,
                               const float& m3, const float& m4) {
  const KeptPictureRoom room;
  const std::int32_t count = std::clamp(n, 0, max_point_diagrams);
  float zmin = no_value, zmax = -no_value;
  bool any_depth = false;
  for (std::int32_t i = 1; i <= count; ++i)
    for (std::int32_t j = 1; j <= diagram_depth_points; ++j) {
      zmin = std::min(zmin, V[i][j][1]);
      zmax = std::max(zmax, V[i][j][1]);
      any_depth = any_depth || V[i][j][1] != 0.0f;
    }
  if (!any_depth) {
    float x0 = 0.0f, x1 = 10.0f, y0 = 0.0f, y1 = 1.0f;
    fit_plot_window(x0, x1, y0, y1);
    draw_text_by_number(10, 20, 0.0f, 0.0f, 1, 5108, ps.colour_title, 2, 1);
    return;
  }
  float ymax = zmax + (zmax - zmin) / 5.0f;
  float ymin = zmin - (ymax - zmin) / 50.0f;
  float xmin = 0.0f, xmax = 10.0f;
  fit_plot_window(xmin, xmax, ymin, ymax);
  Layout L{};
  L.W = wm.world_xmax - wm.world_xmin;
  L.H = wm.world_ymax - wm.world_ymin;
  draw_text_by_number(10, 20, 0.0f, 0.0f, 1, 5108, ps.colour_title, 2, 1);
  L.dxs = L.W / 160.0f;
  L.dy = L.H / 25.0f;
  L.B = (L.W - L.W / 5.0f) / 3.0f;
  L.T = wm.world_ymax - 6.0f * L.dy;
  // A largest value of 0 leaves its curves flat.
  auto scale = [&](float m) { return m != 0.0f ? L.B / m : 0.0f; };
  const float s2 = scale(m2), s3 = scale(m3), s4 = scale(m4);

  for (std::int32_t i = 1; i <= count; ++i) {
    const float xi = wm.world_xmin + L.W / 20.0f + static_cast<float>(i - 1) * L.W / 3.0f;
    const std::int32_t colour = ps.colour_title;
    draw_text(0, 0, xi, wm.world_ymax - 3.0f * L.dy, 2, header_row(5109, 18, point[i]), colour, 1, 1);
    draw_text(0, 0, xi, wm.world_ymax - 4.0f * L.dy, 2, header_row(5110, 13, step[i]), colour, 1, 1);
    if (kind[i] >= 2 && kind[i] <= 4)
      draw_text_by_number(0, 0, xi, wm.world_ymax - 5.0f * L.dy, 2, 5112 + kind[i], colour, 1, 1);
  }
  Drawn drawn;
  for (std::int32_t i = 1; i <= count; ++i) {
    const float s = kind[i] == 2 ? s2 : kind[i] == 3 ? s3 : s4;
    // The last diagram's values may use the room to its right.
    const float x_end =
        (i < count ? wm.world_xmin + L.W / 20.0f + static_cast<float>(i) * L.W / 3.0f : wm.world_xmax) - L.dxs;
    draw_diagram(i, area[i], field[i], point[i], kind[i], V[i], s, x_end, L, drawn);
  }
  if (task.soil_improvement == 2) draw_legend(L, drawn);
}
