/*
 * Joins the profiles into a triangle mesh and reads layer levels off it at points in plan.
 * Triangulation fills the triangle table in task_model, and the searches and plane fits read it,
 * so it has to be rebuilt after profiles move and before levels are asked for. A level then takes
 * two steps: a search yields the triangle number, and the planes through its corner levels are
 * evaluated at the point. Profiles and triangles count from 1, layer boundaries from 0.
 */
#include "numerics/ground_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calculation/calc_work/point_context.h"
#include "numerics/plane_geometry.h"
#include "task/task_data/task_model.h"

// The ordinates come before the abscissae. With the pairs exchanged the function gives x at a
// height y. For ya = 2, yb = 4, xa = 0, xb = 10 the value at x = 5 is 2 / 10 * 5 + 2 = 3.
float interpolate_linear(float ya, float yb, float xa, float xb, float x) {
  const float dx = xb - xa;
  if (dx == 0.0f) return no_interpolated_value;
  return (yb - ya) / dx * (x - xa) + ya;
}

namespace {

// Twice the signed area of the triangle, summed in the order the search
// and the plane coefficients use.
float doubled_area(float x1, float y1, float x2, float y2, float x3, float y3) {
  return x1 * y2 + x2 * y3 + x3 * y1 - x1 * y3 - x2 * y1 - x3 * y2;
}

float triangle_area(float x1, float y1, float x2, float y2, float x3, float y3) {
  return std::fabs(doubled_area(x1, y1, x2, y2, x3, y3)) * 0.5f;
}

struct Corners {
  float x1, y1, x2, y2, x3, y3;
};

// Indexes the tables without checks, so valid_triangle(t) has to hold before the call.
Corners triangle_corners(std::int32_t t) {
  const TaskModel& m = task_model;
  const std::int32_t p1 = m.triangle_profile_1[t];
  const std::int32_t p2 = m.triangle_profile_2[t];
  const std::int32_t p3 = m.triangle_profile_3[t];
  return {m.profile_x[p1], m.profile_y[p1], m.profile_x[p2],
          m.profile_y[p2], m.profile_x[p3], m.profile_y[p3]};
}

bool valid_profile(std::int32_t p) { return p >= 1 && p <= max_profiles; }

bool valid_triangle(std::int32_t t) {
  const TaskModel& m = task_model;
  return t >= 1 && t <= max_triangles && valid_profile(m.triangle_profile_1[t]) &&
         valid_profile(m.triangle_profile_2[t]) && valid_profile(m.triangle_profile_3[t]);
}

}  // namespace

void find_mesh_triangle(float x, float y, std::int32_t& t) {
  if (locate_mesh_triangle(x, y, t)) return;
  raise_point_message(5044);
}

bool locate_mesh_triangle(float x, float y, std::int32_t& t) {
  const std::int32_t count = task_model.triangle_count;
  // The lowest number wins for a point on a shared edge. The second bound keeps the index inside
  // the tables whatever triangle_count says.
  for (std::int32_t i = 1; i <= count && i <= max_triangles; ++i) {
    if (mesh_triangle_contains(x, y, i)) {
      t = i;
      return true;
    }
  }
  return false;
}

// Rows past triangle_count can still hold corners of an earlier mesh, because a rebuild resets the
// count and not the rows; they are refused here.
bool mesh_triangle_contains(float x, float y, std::int32_t t) {
  // A triangle whose corners name no profile (a half-edited table) can
  // contain nothing.
  if (t > task_model.triangle_count || !valid_triangle(t)) return false;
  const Corners c = triangle_corners(t);
  // The point splits the triangle into three parts whose areas add up to a inside it and to more
  // outside: a point at distance h beyond one side of length L adds L * h. The tolerance 0.05 is
  // an area, so beside a 10 m side it lets in points up to 0.005 m away.
  const float a = triangle_area(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
  const float s = triangle_area(x, y, c.x2, c.y2, c.x3, c.y3) + triangle_area(c.x1, c.y1, x, y, c.x3, c.y3) +
                  triangle_area(c.x1, c.y1, c.x2, c.y2, x, y);
  return s <= a + 0.05f;
}

void compute_triangle_plane_coeffs(std::int32_t t, std::span<float> a, std::span<float> b,
                                   std::span<float> c) {
  const TaskModel& m = task_model;
  const std::int32_t rows =
      std::min<std::int32_t>({m.layer_count + 1, static_cast<std::int32_t>(a.size()),
                              static_cast<std::int32_t>(b.size()),
                              static_cast<std::int32_t>(c.size()),
                              static_cast<std::int32_t>(layer_rows)});
  if (!valid_triangle(t)) {
    // No triangle to span a plane: flat boundaries at depth 0 rather than
    // levels read from outside the tables.
    for (std::int32_t k = 0; k < rows; ++k) a[k] = b[k] = c[k] = 0.0f;
    return;
  }
  const Corners p = triangle_corners(t);
  const auto& z = m.profile_level;
  const std::int32_t n1 = m.triangle_profile_1[t];
  const std::int32_t n2 = m.triangle_profile_2[t];
  const std::int32_t n3 = m.triangle_profile_3[t];
  // The sign of d follows the corner order and so do the numerators below, so both orders give the
  // same plane.
  const float d = p.x2 * p.y3 + p.x1 * p.y2 + p.x3 * p.y1 - p.x1 * p.y3 - p.x2 * p.y1 - p.x3 * p.y2;
  for (std::int32_t k = 0; k < rows; ++k) {
    const float z1 = z[n1][k];
    const float z2 = z[n2][k];
    const float z3 = z[n3][k];
    if (d == 0.0f) {
      // Corners on one line span no plane: the boundary is taken flat at
      // the mean of the three corner levels.
      a[k] = (z1 + z2 + z3) / 3.0f;
      b[k] = 0.0f;
      c[k] = 0.0f;
      continue;
    }
    // Cramer's rule for the plane through the corners. With levels 1, 3, 2 at (0, 0), (10, 0), (0,
    // 10), d is 100 and a = 1, b = (30 - 10) / 100 = 0.2, c = (20 - 10) / 100 = 0.1.
    a[k] = (p.x2 * p.y3 * z1 + p.x1 * p.y2 * z3 + p.x3 * p.y1 * z2 - p.x2 * p.y1 * z3 -
            p.x3 * p.y2 * z1 - p.x1 * p.y3 * z2) /
           d;
    b[k] = (p.y3 * z2 + p.y2 * z1 + p.y1 * z3 - p.y1 * z2 - p.y2 * z3 - p.y3 * z1) / d;
    c[k] = (p.x2 * z3 + p.x1 * z2 + p.x3 * z1 - p.x2 * z1 - p.x3 * z2 - p.x1 * z3) / d;
  }
}

void interpolate_layer_levels(std::span<float> z, float x, float y, std::int32_t t,
                              std::span<float> a, std::span<float> b, std::span<float> c) {
  compute_triangle_plane_coeffs(t, a, b, c);
  const std::int32_t rows =
      std::min<std::int32_t>({task_model.layer_count + 1, static_cast<std::int32_t>(z.size()),
                              static_cast<std::int32_t>(a.size()),
                              static_cast<std::int32_t>(b.size()),
                              static_cast<std::int32_t>(c.size()),
                              static_cast<std::int32_t>(layer_rows)});
  for (std::int32_t k = 0; k < rows; ++k) {
    z[k] = a[k] + b[k] * x + c[k] * y;
    // Comparing with the level already raised, a boundary at 1.5 under one at 2.0 moves to 2.0 and
    // its layer has no thickness. Only z is raised, so a, b and c can still give the lower value.
    if (k >= 1 && z[k] < z[k - 1]) z[k] = z[k - 1];
  }
}

namespace {

inline constexpr std::int32_t edge_stack_size = 200;

float slope(float xp, float yp, float xq, float yq) {
  if (std::fabs(xp - xq) > 0.00001f) return (yp - yq) / (xp - xq);
  return vertical_slope;
}

float distance(float xa, float ya, float xb, float yb) {
  const float dx = xa - xb;
  const float dy = ya - yb;
  return std::sqrt(dx * dx + dy * dy);
}

bool triangle_exists(std::int32_t p, std::int32_t q, std::int32_t r) {
  const TaskModel& m = task_model;
  for (std::int32_t t = 1; t <= m.triangle_count; ++t) {
    const std::array<std::int32_t, 3> corners{m.triangle_profile_1[t], m.triangle_profile_2[t],
                                              m.triangle_profile_3[t]};
    bool all_in = true;
    for (const std::int32_t c : corners) all_in = all_in && (c == p || c == q || c == r);
    if (all_in) return true;
  }
  return false;
}

// Whether the connection from the midpoint (mx, my) of edge (p, q) to
// profile i cuts an edge of the mesh built so far. The midpoint moves along
// the edge when it lies straight above or below i, and stays moved.
bool crosses_mesh(std::int32_t p, std::int32_t q, std::int32_t i, float& mx, float& my) {
  const TaskModel& m = task_model;
  const float xi = m.profile_x[i];
  const float yi = m.profile_y[i];
  for (std::int32_t t = 1; t <= m.triangle_count; ++t) {
    const std::array<std::int32_t, 4> ring{m.triangle_profile_1[t], m.triangle_profile_2[t],
                                           m.triangle_profile_3[t], m.triangle_profile_1[t]};
    for (int e = 0; e < 3; ++e) {
      // For an edge from x = 0 to 10 and a profile at x = 5 the midpoint moves from 5 to 5.5,
      // which avoids a vertical connection.
      if (mx == xi) {
        mx = m.profile_x[p] + 0.55f * (m.profile_x[q] - m.profile_x[p]);
        my = m.profile_y[p] + 0.55f * (m.profile_y[q] - m.profile_y[p]);
      }
      const std::int32_t e1 = ring[e];
      const std::int32_t e2 = ring[e + 1];
      float cx = 0.0f;
      float cy = 0.0f;
      std::int32_t code = 0;
      intersect_line_with_segment(mx, my, slope(mx, my, xi, yi), m.profile_x[e1], m.profile_y[e1],
                                  m.profile_x[e2], m.profile_y[e2], cx, cy, code);
      if (code != 1) continue;
      // A cut counts only when it is more than 0.01 from both ends of the connection. Mesh edges
      // that meet in profile i or run through the midpoint, as (p, q) itself does, would otherwise
      // block candidates. At length 10, a cut at i is 10 from the midpoint, not below 9.99.
      const float reach = distance(mx, my, xi, yi) - 0.01f;
      if (distance(cx, cy, xi, yi) < reach && distance(cx, cy, mx, my) < reach) return true;
    }
  }
  return false;
}

// The nearest acceptable third corner for the edge (p, q), 0 when none.
std::int32_t third_corner(std::int32_t p, std::int32_t q) {
  const TaskModel& m = task_model;
  const float xp = m.profile_x[p];
  const float yp = m.profile_y[p];
  const float xq = m.profile_x[q];
  const float yq = m.profile_y[q];
  float mx = (xp + xq) * 0.5f;
  float my = (yp + yq) * 0.5f;
  const float s_pq = slope(xp, yp, xq, yq);
  float best = 1e11f;
  std::int32_t chosen = 0;
  for (std::int32_t i = 1; i <= m.profile_count; ++i) {
    if (i == p || i == q) continue;
    const float xi = m.profile_x[i];
    const float yi = m.profile_y[i];
    const float d = distance(mx, my, xi, yi);
    if (!(d < best)) continue;
    // A candidate almost in line with the edge would give a flat triangle, which leaves the plane
    // fit little or no area to divide by.
    if (std::fabs(s_pq - slope(xp, yp, xi, yi)) < 0.01f ||
        std::fabs(s_pq - slope(xq, yq, xi, yi)) < 0.01f)
      continue;
    if (triangle_exists(p, q, i)) continue;
    // This test walks the whole mesh and so comes last. It may move mx and my, and later
    // candidates are then measured from the moved point.
    if (crosses_mesh(p, q, i, mx, my)) continue;
    chosen = i;
    best = d;
  }
  return chosen;
}

// The two corners of the first edge: A the lowest profile (then the
// leftmost), B the lowest of those right of A, with the ties as listed.
void first_edge(std::int32_t& a, std::int32_t& b) {
  const TaskModel& m = task_model;
  const std::int32_t n = m.profile_count;
  const auto& x = m.profile_x;
  const auto& y = m.profile_y;
  a = 1;
  for (std::int32_t i = 2; i <= n; ++i)
    if (y[i] < y[a] || (y[i] == y[a] && x[i] < x[a])) a = i;
  b = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (i != a && x[i] >= x[a] && (b == 0 || y[i] < y[b])) b = i;
  if (b != 0) {
    const float lowest = y[b];
    std::int32_t tie = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (i != a && y[i] == lowest && (tie == 0 || x[i] < x[tie])) tie = i;
    if (tie != 0) b = tie;
  } else {
    for (std::int32_t i = 1; i <= n; ++i)
      if (i != a && x[i] <= x[a] && (b == 0 || y[i] < y[b])) b = i;
  }
}

}  // namespace

void triangulate_profile_points() {
  TaskModel& m = task_model;
  // The count is cleared before the checks, so an unusable number of profiles leaves an empty mesh
  // and not the previous one.
  m.triangle_count = 0;
  if (m.profile_count < 2 || m.profile_count > max_profiles) return;
  std::int32_t a = 0;
  std::int32_t b = 0;
  first_edge(a, b);
  if (b == 0) return;

  // Edges waiting for a triangle, taken last in first out: after triangle (1, 2, 3) the edges (1,
  // 3) and (2, 3) wait, and (2, 3) is tried next. Each turn takes one edge off and only a new
  // triangle adds some, at most two, so the limit on triangles also ends the loop.
  std::array<std::array<std::int32_t, 2>, edge_stack_size> stack{};
  std::int32_t top = 0;
  std::int32_t p = a;
  std::int32_t q = b;
  for (;;) {
    const std::int32_t c = third_corner(p, q);
    // A full table ends the mesh: no triangle is written past its end.
    if (c != 0 && m.triangle_count < max_triangles &&
        (m.triangle_count == 0 || !triangle_exists(p, q, c))) {
      const std::int32_t t = ++m.triangle_count;
      m.triangle_profile_1[t] = p;
      m.triangle_profile_2[t] = q;
      m.triangle_profile_3[t] = c;
      // A full stack drops the edge rather than overwriting the stack.
      if (top < edge_stack_size) stack[top++] = {p, c};
      if (top < edge_stack_size) stack[top++] = {q, c};
    }
    if (top == 0) break;
    --top;
    p = stack[top][0];
    q = stack[top][1];
  }
}

float convert_z_to_display(float z) {
  // The formula is its own inverse: with ground_elevation 100 a depth of 3 shows as 97, and 97
  // goes back to 3.
  if (task_model.z_mode == 2) return task_model.ground_elevation - z;
  return z;
}

float convert_z_to_internal(float v) {
  if (task_model.z_mode == 2) return task_model.ground_elevation - v;
  return v;
}
