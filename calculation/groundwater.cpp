/*
 * Fits a plane through the water depths at a triangle's three corners, once for each water state,
 * and evaluates it at a plan point.
 */
#include "calculation/groundwater.h"

#include "task/task_data/task_model.h"

void compute_groundwater_plane_coeffs(std::int32_t t, GroundwaterPair& a, GroundwaterPair& b,
                                      GroundwaterPair& c) {
  const TaskModel& m = task_model;
  // Zeroed first, so an invalid triangle or profile number yields level 0.
  for (std::int32_t r = 1; r <= 2; ++r) a[r] = b[r] = c[r] = 0.0f;
  if (t < 1 || t > max_triangles) return;
  const std::int32_t p[] = {0, m.triangle_profile_1[t], m.triangle_profile_2[t],
                            m.triangle_profile_3[t]};
  for (std::int32_t i = 1; i <= 3; ++i)
    if (p[i] < 1 || p[i] > max_profiles) return;
  const float x1 = m.profile_x[p[1]], y1 = m.profile_y[p[1]];
  const float x2 = m.profile_x[p[2]], y2 = m.profile_y[p[2]];
  const float x3 = m.profile_x[p[3]], y3 = m.profile_y[p[3]];
  // Twice the signed triangle area; its sign cancels in the divisions, so the corner order does
  // not matter.
  const float d = x2 * y3 + x3 * y1 + x1 * y2 - x1 * y3 - x2 * y1 - x3 * y2;
  for (std::int32_t r = 1; r <= 2; ++r) {
    const auto& w = r == 1 ? m.profile_gw_before : m.profile_gw_after;
    const float w1 = w[p[1]], w2 = w[p[2]], w3 = w[p[3]];
    if (d == 0.0f) {
      a[r] = (w1 + w2 + w3) / 3.0f;
      continue;
    }
    // Corners (0,0), (10,0), (0,10) with depths 2, 3, 4 give d = 100, a = 2, b = 0.1, c = 0.2,
    // hence 3.5 at (5,5).
    a[r] = (w1 * (x2 * y3 - x3 * y2) + w2 * (x3 * y1 - x1 * y3) + w3 * (x1 * y2 - x2 * y1)) / d;
    b[r] = (w1 * (y2 - y3) + w2 * (y3 - y1) + w3 * (y1 - y2)) / d;
    c[r] = (w1 * (x3 - x2) + w2 * (x1 - x3) + w3 * (x2 - x1)) / d;
  }
}

void interpolate_groundwater_levels(GroundwaterPair& gw, float x, float y, std::int32_t t,
                                    GroundwaterPair& a, GroundwaterPair& b, GroundwaterPair& c) {
  compute_groundwater_plane_coeffs(t, a, b, c);
  for (std::int32_t r = 1; r <= 2; ++r) gw[r] = a[r] + b[r] * x + c[r] * y;
}
