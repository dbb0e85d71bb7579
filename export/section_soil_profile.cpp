#include "export/section_soil_profile.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "calculation/groundwater.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "export/plan_point.h"
#include "numerics/ground_model.h"
#include "numerics/plane_geometry.h"
#include "task/task_data/task_model.h"

namespace {

inline constexpr float section_pi = 3.1415925f;
// The section's ends are found in steps of 1 cm along the failure direction.
inline constexpr float walk_step = 0.01f;
// Samples along the section: its two ends and nine between.
inline constexpr std::int32_t section_samples = 11;
// A point this far beyond every profile lies in no triangle of a sound mesh;
// it bounds the walk to the edge where a degenerate mesh would contain
// everything.
inline constexpr float walk_reach_beyond_profiles = 10.0f;

std::int32_t clamped(std::int32_t count, std::int32_t capacity) { return std::clamp(count, 0, capacity); }

// The builders' 14 outputs.
struct SectionOutputs {
  SectionBoundaryCounts& count;
  SectionBoundaryValues& x;
  SectionBoundaryValues& height;
  std::int32_t& groundwater_count;
  SectionLineValues& groundwater_x;
  SectionLineValues& groundwater_height;
  float& origin_x;
  float& origin_y;
  float& back_x;
  float& back_y;
  float& base_depth;
  float& x_shift;
  float& widening_front;
  float& widening_back;

  void clear() {
    count = {};
    x = {};
    height = {};
    groundwater_count = 0;
    groundwater_x = {};
    groundwater_height = {};
    origin_x = origin_y = back_x = back_y = 0.0f;
    base_depth = x_shift = widening_front = widening_back = 0.0f;
  }
  // A section that cannot be built whole keeps its ends but no points.
  void drop_points() {
    count = {};
    groundwater_count = 0;
  }
};

// What the two kinds of area give the common procedure.
struct SectionArea {
  std::int32_t number;  // for the messages
  float centre_x, centre_y;
  float width;  // in the failure direction: d, or 2R for a circle
  float ux, uy;  // failure direction
  float widening_front, widening_back;
  bool fill;  // a fill bottom is inserted
  float fill_bottom;
};

// The mesh test, asking the triangle of the last hit first: along a line
// the point mostly stays in it.
bool in_mesh(PlanPoint p, std::int32_t& last_hit) {
  return mesh_triangle_contains(p.x, p.y, last_hit) || locate_mesh_triangle(p.x, p.y, last_hit);
}

// Steps of the origin walk that can still end inside the mesh.
std::int32_t walk_step_limit(PlanPoint centre) {
  const TaskModel& m = task_model;
  float reach = 0.0f;
  for (std::int32_t p = 1; p <= clamped(m.profile_count, max_profiles); ++p)
    reach = std::max(reach, plan_distance(centre, {m.profile_x[p], m.profile_y[p]}));
  return static_cast<std::int32_t>(std::ceil((reach + walk_reach_beyond_profiles) / walk_step)) + 1;
}

// Height of the surface (points 1..n of boundary 0) at section x: the last
// pair of points enclosing x, the nearer end point's height outside them.
float surface_height(const SectionOutputs& out, float x) {
  const std::int32_t n = out.count[0];
  const auto& xs = out.x[0];
  const auto& hs = out.height[0];
  if (x < xs[1]) return hs[1];
  if (x > xs[n]) return hs[n];
  float h = hs[1];
  for (std::int32_t i = 1; i < n; ++i) {
    // Two points at one x enclose no interval to interpolate over.
    if (xs[i] <= x && x <= xs[i + 1] && xs[i] != xs[i + 1])
      h = interpolate_linear(hs[i], hs[i + 1], xs[i], xs[i + 1], x);
  }
  return h;
}

// Boundary 1 becomes the bottom of the fill and the layer boundaries below
// are pushed down onto it where they lie above it. False when a boundary
// then needs more points than it can hold.
bool insert_fill_bottom(SectionOutputs& out, const SectionArea& area, PlanPoint origin, std::int32_t layers) {
  for (std::int32_t k = layers; k >= 1; --k) {
    out.count[k + 1] = out.count[k];
    out.x[k + 1] = out.x[k];
    out.height[k + 1] = out.height[k];
  }
  const float reach = area.width / 2.0f + area.widening_front;
  const PlanPoint front{area.centre_x + area.ux * reach, area.centre_y + area.uy * reach};
  const float x_front = plan_distance(front, origin) - out.x_shift;
  const float h_front = surface_height(out, x_front);
  const float h_bottom = out.base_depth - area.fill_bottom;
  const float x_slope = x_front - (h_front - h_bottom);
  const float h_slope = surface_height(out, x_slope);

  const std::int32_t surface_points = out.count[0];
  std::int32_t n = 0;
  for (std::int32_t j = 1; j <= surface_points && out.x[0][j] < x_slope; ++j) {
    ++n;
    out.x[1][n] = out.x[0][j];
    out.height[1][n] = out.height[0][j];
  }
  const float ends_x[] = {x_slope, x_front, out.x[0][surface_points]};
  const float ends_h[] = {h_slope, h_bottom, h_bottom};
  for (std::int32_t e = 0; e < 3; ++e) {
    ++n;
    out.x[1][n] = ends_x[e];
    out.height[1][n] = ends_h[e];
  }
  out.count[1] = n;

  for (std::int32_t k = 2; k <= layers + 1; ++k) {
    std::int32_t code = 0;
    merge_polylines(20, out.x[k], out.height[k], out.count[k], out.x[1], out.height[1], out.count[1], -3, 1,
                    out.x[k], out.height[k], out.count[k], code);
    if (code != 0) return false;
  }
  return true;
}

void build_section(SectionOutputs& out, const SectionArea& area) {
  const TaskModel& m = task_model;
  const std::int32_t layers = clamped(m.layer_count, max_layers);

  float base = 0.0f;
  for (std::int32_t p = 1; p <= clamped(m.profile_count, max_profiles); ++p)
    for (std::int32_t k = 0; k <= layers; ++k) base = std::max(base, m.profile_level[p][k]);
  out.base_depth = base;

  const PlanPoint centre{area.centre_x, area.centre_y};
  const float step_x = area.ux / 100.0f;
  const float step_y = area.uy / 100.0f;

  // Origin: ahead of the area at the edge of the mesh.
  PlanPoint origin{centre.x + step_x, centre.y + step_y};
  std::int32_t hit = 0;
  for (std::int32_t steps = walk_step_limit(centre); steps > 0 && in_mesh(origin, hit); --steps) {
    origin.x += step_x;
    origin.y += step_y;
  }
  origin.x -= step_x;
  origin.y -= step_y;
  if (origin.x < 0.0f || origin.y < 0.0f) {
    origin.x -= step_x;
    origin.y -= step_y;
  }
  out.origin_x = origin.x;
  out.origin_y = origin.y;
  out.widening_front = area.widening_front;
  out.widening_back = area.widening_back;

  // Back end: just behind the area, else the first point towards the origin
  // that lies in the mesh.
  const float behind = area.width / 2.0f + 0.1f + area.widening_front;
  const PlanPoint back_start{centre.x - area.ux * behind, centre.y - area.uy * behind};
  out.back_x = back_start.x;
  out.back_y = back_start.y;
  PlanPoint back = back_start;
  std::int32_t back_triangle = 0;
  const auto steps_to_origin = static_cast<std::int32_t>(std::ceil(plan_distance(back_start, origin) / walk_step));
  bool found = false;
  for (std::int32_t steps = 0; steps <= steps_to_origin; ++steps) {
    if (locate_mesh_triangle(back.x, back.y, back_triangle)) {
      found = true;
      break;
    }
    back.x += step_x;
    back.y += step_y;
  }
  if (!found) {
    show_error_message(5044);
    program_state.error_state = 1;
    out.drop_points();
    return;
  }
  out.back_x = back.x;
  out.back_y = back.y;

  // Eleven samples from the origin to the back end.
  const float length = plan_distance(origin, back);
  const float dx = (back.x - origin.x) / 10.0f;
  const float dy = (back.y - origin.y) / 10.0f;
  std::int32_t t = back_triangle;
  Table<float, layer_rows> z{};
  Table<float, layer_rows> a{};
  Table<float, layer_rows> b{};
  Table<float, layer_rows> c{};
  GroundwaterPair gw{};
  GroundwaterPair ga{};
  GroundwaterPair gb{};
  GroundwaterPair gc{};
  for (std::int32_t j = 0; j < section_samples; ++j) {
    const PlanPoint s{origin.x + static_cast<float>(j) * dx, origin.y + static_cast<float>(j) * dy};
    find_mesh_triangle(s.x, s.y, t);
    interpolate_layer_levels(z, s.x, s.y, t, a, b, c);
    interpolate_groundwater_levels(gw, s.x, s.y, t, ga, gb, gc);
    const float x = plan_distance(origin, s);
    for (std::int32_t k = 0; k <= layers; ++k) {
      out.x[k][j + 1] = x;
      out.height[k][j + 1] = base - z[k];
    }
    out.groundwater_x[j + 1] = x;
    out.groundwater_height[j + 1] = base - gw[2];
  }
  for (std::int32_t k = 0; k <= layers; ++k) out.count[k] = section_samples;
  out.groundwater_count = section_samples;

  // A short section goes on level ahead of the origin to ten widths.
  const float full_length = 10.0f * area.width;
  if (length < full_length) {
    const float shift = length - full_length;
    const auto lengthen = [shift](auto& xs, auto& hs, std::int32_t& n) {
      for (std::int32_t j = n; j >= 1; --j) {
        xs[j + 1] = xs[j] - shift;
        hs[j + 1] = hs[j];
      }
      xs[1] = 0.0f;  // (length - full_length) - shift
      ++n;
    };
    for (std::int32_t k = 0; k <= layers; ++k) lengthen(out.x[k], out.height[k], out.count[k]);
    lengthen(out.groundwater_x, out.groundwater_height, out.groundwater_count);
    out.x_shift = shift;
  }

  // A shallow ground model is deepened to four widths below its lowest
  // layer; everything above keeps its depth.
  const float full_depth = 4.0f * area.width;
  if (out.base_depth < full_depth) {
    const float delta = full_depth - out.base_depth;
    for (std::int32_t k = 0; k < layers; ++k)
      for (std::int32_t j = 1; j <= out.count[k]; ++j) out.height[k][j] += delta;
    for (std::int32_t j = 1; j <= out.groundwater_count; ++j) out.groundwater_height[j] += delta;
    out.base_depth = full_depth;
  }

  if (area.fill && !insert_fill_bottom(out, area, origin, layers)) {
    show_error_message(5074);
    program_state.error_state = 1;
    out.drop_points();
  }
}

// The section of an area without width: a numbered message, no points, both
// ends at the area's centre.
void refuse_area_without_width(SectionOutputs& out, std::int32_t number, PlanPoint centre) {
  show_error_message_value(5073, number);
  program_state.error_state = 1;
  out.origin_x = out.back_x = centre.x;
  out.origin_y = out.back_y = centre.y;
}

// Widenings (front, back) of rectangle n for the corner pair from -> to, or
// false when the corners are not adjacent. Side s runs from corner s to
// s + 1 (side 4 back to corner 1); the front is the other side at corner
// `to`, the back the side opposite it.
bool rect_widenings(std::int32_t n, std::int32_t from, std::int32_t to, float& front, float& back) {
  const TaskModel& m = task_model;
  const float side[] = {0.0f, m.rect_widening_12[n], m.rect_widening_23[n], m.rect_widening_34[n],
                        m.rect_widening_41[n]};
  const auto next = [](std::int32_t corner) { return corner % rect_corner_count + 1; };
  const auto before = [](std::int32_t corner) { return (corner + 2) % rect_corner_count + 1; };
  std::int32_t ahead = 0;
  if (to == next(from))
    ahead = to;
  else if (from == next(to))
    ahead = before(to);
  else
    return false;
  front = side[ahead];
  back = side[next(next(ahead))];
  return true;
}

// Rectangle export_rect_area from corner export_from_corner towards
// export_to_corner; false (no section) when the callers' checks of the
// selection were left out.
bool read_rect_area(SectionOutputs& out, SectionArea& area) {
  const TaskModel& m = task_model;
  const std::int32_t n = m.export_rect_area;
  const std::int32_t from = m.export_from_corner;
  const std::int32_t to = m.export_to_corner;
  const auto corner = [](std::int32_t c) { return c >= 1 && c <= rect_corner_count; };
  if (n < 1 || n > clamped(m.rect_area_count, max_rect_input) || !corner(from) || !corner(to)) return false;
  if (!rect_widenings(n, from, to, area.widening_front, area.widening_back)) return false;
  if (m.soil_improvement != 2 || m.rect_column_count[n] < 1) area.widening_front = area.widening_back = 0.0f;

  area.number = n;
  area.centre_x = (m.rect_corner_x[1][n] + m.rect_corner_x[3][n]) / 2.0f;
  area.centre_y = (m.rect_corner_y[1][n] + m.rect_corner_y[3][n]) / 2.0f;
  const float ex = m.rect_corner_x[to][n] - m.rect_corner_x[from][n];
  const float ey = m.rect_corner_y[to][n] - m.rect_corner_y[from][n];
  area.width = std::sqrt(ex * ex + ey * ey);
  if (!(area.width > 0.0f)) {
    refuse_area_without_width(out, n, {area.centre_x, area.centre_y});
    return false;
  }
  area.ux = ex / area.width;
  area.uy = ey / area.width;
  area.fill = m.soil_improvement == 2 && m.rect_fill_present[n] == 1;
  area.fill_bottom = m.rect_fill_bottom[n];
  return true;
}

// Circle export_circ_area in direction export_direction.
bool read_circle_area(SectionOutputs& out, SectionArea& area) {
  const TaskModel& m = task_model;
  const std::int32_t n = m.export_circ_area;
  if (n < 1 || n > clamped(m.circ_area_count, max_circles)) return false;
  area.number = n;
  area.centre_x = m.circ_center_x[n];
  area.centre_y = m.circ_center_y[n];
  const float radius = m.circ_radius[n];
  if (!(radius > 0.0f)) {
    refuse_area_without_width(out, n, {area.centre_x, area.centre_y});
    return false;
  }
  area.width = 2.0f * radius;
  const float theta = m.export_direction / 180.0f * section_pi;
  area.ux = std::cos(theta);
  area.uy = std::sin(theta);
  if (m.soil_improvement == 2 && m.circ_column_count[n] >= 1)
    area.widening_front = area.widening_back = m.circ_widening[n];
  area.fill = m.soil_improvement == 2 && m.circ_fill_present[n] == 1;
  area.fill_bottom = m.circ_fill_bottom[n];
  return true;
}

void build_section_of(bool (*read_area)(SectionOutputs&, SectionArea&), SectionOutputs out) {
  out.clear();
  SectionArea area{};
  if (read_area(out, area)) build_section(out, area);
}

}  // namespace

void build_section_soil_profile_rect(SectionBoundaryCounts& n, SectionBoundaryValues& x, SectionBoundaryValues& h,
                                     std::int32_t& gn, SectionLineValues& gx, SectionLineValues& gh, float& ox,
                                     float& oy, float& bx, float& by, float& base, float& shift, float& front,
                                     float& back) {
  build_section_of(read_rect_area, {n, x, h, gn, gx, gh, ox, oy, bx, by, base, shift, front, back});
}

void build_section_soil_profile_circle(SectionBoundaryCounts& n, SectionBoundaryValues& x, SectionBoundaryValues& h,
                                       std::int32_t& gn, SectionLineValues& gx, SectionLineValues& gh, float& ox,
                                       float& oy, float& bx, float& by, float& base, float& shift, float& front,
                                       float& back) {
  build_section_of(read_circle_area, {n, x, h, gn, gx, gh, ox, oy, bx, by, base, shift, front, back});
}

bool rect_corners_adjacent(std::int32_t from, std::int32_t to) {
  const auto corner = [](std::int32_t c) { return c >= 1 && c <= rect_corner_count; };
  const std::int32_t step = from > to ? from - to : to - from;
  return corner(from) && corner(to) && (step == 1 || step == rect_corner_count - 1);
}
