#include "numerics/horizontal_stress.h"

#include <cmath>

#include "calculation/calc_work/point_context.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"

std::int32_t horizontal_load_direction(std::int32_t from, std::int32_t to) {
  for (std::int32_t r = 1; r <= edge_pair_count; ++r)
    if (corner_pairs[r].first == from && corner_pairs[r].second == to) return corner_pairs[r].code;
  return 0;
}

namespace {

inline constexpr float pi = 3.1415925f;

// The level below which the slices of the point count: that of the area
// holding the point, none for a point outside every area.
bool slice_counts(float depth, std::int32_t k, bool inclusive) {
  const TaskModel& m = task_model;
  if (k == 0) return true;
  const float level = k > 0 ? m.rect_level[k] : m.circ_level[-k];
  return inclusive ? depth >= level : depth > level;
}

// Adds sigma(qv, z) to sets A and B for every counting slice below the
// loaded area, and the unreduced sigma(qh, z) to the column profile.
template <class Sigma>
void add_horizontal_load(std::int32_t area, std::int32_t step, std::int32_t k, std::int32_t kc,
                         bool inclusive, Sigma sigma) {
  const TaskModel& m = task_model;
  CalcWork& w = calc_work;
  PointProfiles& p = point_context.profiles;
  const float qh = m.rect_load_h[area][step];
  const float level = m.rect_level[area];
  // Outside an improved area the columns carry part of the load within
  // their length.
  const bool reduced_outside = m.soil_improvement == 2 && column_values::improved_flag(area) == 2 &&
                               k != area && kc != area;
  const std::int32_t n = last_depth_point(p.last_depth_index);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!slice_counts(p.depth[i], k, inclusive)) continue;
    const float z = slice_middle(p.depth, i) - level;
    if (z <= 0.0f) continue;
    float qv = qh;
    if (reduced_outside && m.rect_column_top[area] <= p.depth[i - 1] &&
        p.depth[i] <= m.rect_column_bottom[area])
      qv = qh * w.soil_stiffness_share_rect[area];
    const float s = sigma(qv, z);
    p.stress_step[i] += s;
    p.stress_step_b[i] += s;
  }
  if (m.soil_improvement == 1) return;
  const std::int32_t nc = last_depth_point(p.last_depth_index_col);
  for (std::int32_t i = 1; i <= nc; ++i) {
    if (!slice_counts(p.depth_col[i], k, inclusive)) continue;
    const float z = slice_middle(p.depth_col, i) - level;
    if (z <= 0.0f) continue;
    p.stress_step_col[i] += sigma(qh, z);
  }
}

}  // namespace

void stress_from_horizontal_load_inside(std::int32_t area, std::int32_t step, const CornerCoords& u,
                                        const CornerCoords& v, std::int32_t k, std::int32_t kc) {
  const TaskModel& m = task_model;
  if (m.rect_load_h[area][step] == 0.0f) return;
  float length = 0.0f;
  float s1 = 0.0f;
  float s2 = 0.0f;
  switch (horizontal_load_direction(m.rect_load_from_corner[area][step],
                                    m.rect_load_to_corner[area][step])) {
    case 1: length = std::fabs(u[2] - u[1]); s1 = u[1]; s2 = u[2]; break;
    case 2: length = std::fabs(v[3] - v[2]); s1 = v[2]; s2 = v[3]; break;
    case 3: length = std::fabs(u[4] - u[3]); s1 = u[3]; s2 = u[4]; break;
    case 4: length = std::fabs(v[1] - v[4]); s1 = v[4]; s2 = v[1]; break;
    default:
      // A corner pair that is no side gives the load no direction.
      return;
  }
  // An area without extent along the load carries no horizontal force.
  if (length == 0.0f || s2 == s1) return;
  add_horizontal_load(area, step, k, kc, false, [&](float qv, float z) {
    const float t = z / length;
    const float c = (qv / pi) / (t * t + 1.0f);
    return -c - (2.0f * s1 * c) / (s2 - s1);
  });
}

void stress_from_horizontal_strip(std::int32_t band, std::int32_t direction_sign, float w1, float w2,
                                  std::int32_t area, std::int32_t step, std::int32_t k,
                                  std::int32_t kc) {
  if (task_model.rect_load_h[area][step] == 0.0f || band == 0) return;
  // Only the four sides give a direction; anything else has none.
  if (direction_sign != 1 && direction_sign != -1) return;
  const float sign = static_cast<float>(direction_sign);
  add_horizontal_load(area, step, k, kc, true, [&](float qv, float z) {
    const float b1 = std::atan(w1 / z);
    const float b2 = std::atan(w2 / z);
    return qv * sign * std::sin(b2 - b1) * std::sin(b2 + b1) / pi;
  });
}
