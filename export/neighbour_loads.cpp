#include "export/neighbour_loads.h"

#include <algorithm>
#include <cmath>

#include "export/plan_point.h"
#include "numerics/ground_model.h"
#include "numerics/plane_geometry.h"
#include "task/task_data/task_model.h"

namespace {

// The section line S from the origin O to the back end B, and the list it
// fills.
struct SectionLine {
  PlanPoint origin, back;
  float x_shift;
  std::int32_t& count;
  NeighbourValues& x;
  NeighbourValues& load;

  // The stretch between plan points p and q of S with load q_area.
  void add(PlanPoint p, PlanPoint q, float q_area) {
    if (count >= static_cast<std::int32_t>(neighbour_slots) - 1) return;
    const float d1 = plan_distance(origin, p);
    const float d2 = plan_distance(origin, q);
    ++count;
    x[1][count] = std::min(d1, d2) - x_shift;
    x[2][count] = std::max(d1, d2) - x_shift;
    load[1][count] = q_area;
    load[2][count] = q_area;
  }

  bool contains(PlanPoint p) const {
    return std::fabs(plan_distance(origin, back) - plan_distance(origin, p) - plan_distance(p, back)) <= 0.0001f;
  }
};

// The crossing points of S with the sides of rectangle r in side order,
// a point met twice (a corner, from both its sides) kept once when more
// than two were found.
std::int32_t rect_crossings(const SectionLine& s, std::int32_t r, PlanPoint (&points)[rect_corner_count]) {
  const TaskModel& m = task_model;
  std::int32_t n = 0;
  for (std::int32_t j = 1; j <= rect_corner_count; ++j) {
    const std::int32_t k = j % rect_corner_count + 1;
    PlanPoint p{};
    std::int32_t code = 0;
    intersect_segments(s.origin.x, s.origin.y, s.back.x, s.back.y, m.rect_corner_x[j][r], m.rect_corner_y[j][r],
                       m.rect_corner_x[k][r], m.rect_corner_y[k][r], p.x, p.y, code);
    if (code == 1) points[n++] = p;
  }
  if (n <= 2) return n;
  // Of two coincident points the later one stays.
  bool dropped[rect_corner_count] = {};
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n && !dropped[i]; ++j)
      if (j != i && !dropped[j] && plan_distance(points[i], points[j]) < 0.001f) dropped[i] = true;
  std::int32_t kept = 0;
  for (std::int32_t i = 0; i < n; ++i)
    if (!dropped[i]) points[kept++] = points[i];
  return kept;
}

// The two crossings of the line through S with circle m, false when the
// line misses or only touches it. Solved for x, or for y when S is nearly
// parallel to the y axis.
bool circle_crossings(const SectionLine& s, std::int32_t m, PlanPoint& p1, PlanPoint& p2) {
  const TaskModel& t = task_model;
  const bool along_y = std::fabs(s.origin.x - s.back.x) < 0.0001f;
  if (along_y && s.origin.y == s.back.y) return false;
  // Coordinates with x and y exchanged for a line along y.
  const auto u = [along_y](PlanPoint p) { return along_y ? p.y : p.x; };
  const auto v = [along_y](PlanPoint p) { return along_y ? p.x : p.y; };
  const float uc = along_y ? t.circ_center_y[m] : t.circ_center_x[m];
  const float vc = along_y ? t.circ_center_x[m] : t.circ_center_y[m];
  const float radius = t.circ_radius[m];
  const float g = (v(s.back) - v(s.origin)) / (u(s.back) - u(s.origin));
  const float b = v(s.back) - g * u(s.back);
  const float p = g * b - g * vc - uc;
  const float e = uc * uc + vc * vc + b * b - radius * radius - 2.0f * b * vc;
  const float gg = 1.0f + g * g;
  const float d = (p * p / gg - e) / gg;
  if (!(d > 0.0f)) return false;
  const float root = std::sqrt(d);
  const float u1 = -p / gg - root;
  const float u2 = -p / gg + root;
  if (along_y) {
    p1 = {interpolate_linear(s.origin.x, s.back.x, s.origin.y, s.back.y, u1), u1};
    p2 = {interpolate_linear(s.origin.x, s.back.x, s.origin.y, s.back.y, u2), u2};
  } else {
    p1 = {u1, b + g * u1};
    p2 = {u2, b + g * u2};
  }
  return true;
}

}  // namespace

void find_neighbour_loads_on_section(SectionBoundaryCounts&, SectionBoundaryValues&, SectionBoundaryValues&,
                                     std::int32_t&, SectionLineValues&, SectionLineValues&, float& section_origin_x,
                                     float& section_origin_y, float& section_back_x, float& section_back_y, float&,
                                     float& section_x_shift, std::int32_t& neighbour_count, NeighbourValues& neighbour_x,
                                     NeighbourValues& neighbour_load) {
  const TaskModel& m = task_model;
  neighbour_count = 0;
  SectionLine s{{section_origin_x, section_origin_y},
                {section_back_x, section_back_y},
                section_x_shift,
                neighbour_count,
                neighbour_x,
                neighbour_load};
  const std::int32_t steps = std::clamp(m.load_step_count, 0, max_load_steps);

  for (std::int32_t r = 1; r <= std::clamp(m.rect_area_count, 0, max_rect_input); ++r) {
    if (r == m.export_rect_area) continue;
    PlanPoint points[rect_corner_count];
    if (rect_crossings(s, r, points) != 2) continue;
    float q = 0.0f;
    for (std::int32_t st = 1; st <= steps; ++st) {
      if (m.rect_load_v[r][st] > 0.0f) q += m.rect_load_v[r][st];
      if (m.rect_tri_load_v[r][st] > 0.0f) q += 0.5f * m.rect_tri_load_v[r][st];
    }
    if (q > 0.0f) s.add(points[0], points[1], q);
  }

  for (std::int32_t c = 1; c <= std::clamp(m.circ_area_count, 0, max_circles); ++c) {
    if (c == m.export_circ_area) continue;
    PlanPoint p1{};
    PlanPoint p2{};
    if (!circle_crossings(s, c, p1, p2)) continue;
    if (!(plan_distance(p1, p2) > 0.0001f) || !s.contains(p1) || !s.contains(p2)) continue;
    float q = 0.0f;
    for (std::int32_t st = 1; st <= steps; ++st)
      if (m.circ_load_v[c][st] > 0.0f) q += m.circ_load_v[c][st];
    if (q > 0.0f) s.add(p1, p2, q);
  }
}
