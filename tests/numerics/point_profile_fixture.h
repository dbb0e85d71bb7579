#pragma once
// The soil column of a calculation point for the tests of the formula
// routines: one layer, depth points as given, the step increments cleared;
// and axis-parallel rectangular load areas.
#include <cstdint>
#include <initializer_list>

#include "calculation/calc_work/point_context.h"
#include "task/task_data/task_model.h"

// Clears the increments and settlements of the current step.
inline void clear_step_profiles() {
  PointProfiles& p = point_context.profiles;
  p.stress_step.fill(0.0f);
  p.stress_step_b.fill(0.0f);
  p.stress_step_col.fill(0.0f);
  p.settlement_step.fill(0.0f);
  p.settlement_step_col.fill(0.0f);
}

// Depth points at the given depths (the first one the ground surface) in
// one layer; the column profile is a copy.
inline void set_point_profile(std::initializer_list<float> depths) {
  PointProfiles& p = point_context.profiles;
  p.depth.fill(0.0f);
  p.depth_col.fill(0.0f);
  std::int32_t n = -1;
  for (const float d : depths) {
    ++n;
    p.depth[n] = d;
    p.depth_col[n] = d;
  }
  task_model.layer_count = 1;
  p.last_depth_index.fill(0);
  p.last_depth_index_col.fill(0);
  p.last_depth_index[1] = n;
  p.last_depth_index_col[1] = n;
  clear_step_profiles();
}

// n slices of thickness dz from the ground surface at 0.
inline void set_uniform_profile(std::int32_t n, float dz) {
  set_point_profile({0.0f});
  PointProfiles& p = point_context.profiles;
  for (std::int32_t i = 1; i <= n; ++i) {
    p.depth[i] = static_cast<float>(i) * dz;
    p.depth_col[i] = p.depth[i];
  }
  p.last_depth_index[1] = n;
  p.last_depth_index_col[1] = n;
}

// Area `area` spans [x1, x2] x [y1, y2]: side 1-2 along x, side 1-4 along y.
inline void set_rectangle(std::int32_t area, float x1, float y1, float x2, float y2) {
  TaskModel& m = task_model;
  const float xs[] = {0.0f, x1, x2, x2, x1};
  const float ys[] = {0.0f, y1, y1, y2, y2};
  for (std::int32_t c = 1; c <= 4; ++c) {
    m.rect_corner_x[c][area] = xs[c];
    m.rect_corner_y[c][area] = ys[c];
  }
}
