#pragma once
// State of the point being calculated: the soil column below it, built for
// the point and then worked on step by step. The routines of the
// calculation reach it as they reach the program-wide blocks, without being
// handed it. It is thread_local: each thread has an instance of its own,
// zero when the thread starts; within a thread its values stay from one
// point, and one run, to the next until overwritten.
//
// constinit on a trivially constructible and destructible type: the
// instance is initialised statically and needs no destructor, so every
// access goes straight to the thread's instance, without a call that first
// checks whether it was initialised.
//
// Depth points 0..100, layer rows 0..25 (row 0 the fill). Levels in m
// downward, stresses kN/m², settlements m.
#include <cstdint>
#include <type_traits>

#include "task/task_data/limits.h"

using DepthTable = Table<float, depth_slots>;

// The soil column below the current calculation point, over depth points
// 0..100. Set A is reported, set B drives the slice settlements, set C
// (_col) is the column profile, used only with soil improvement. Slice i
// lies between points i-1 and i; its stress is taken at its middle.
struct PointProfiles {
  DepthTable depth;      // m downward; depth[0] is the ground surface at the point
  DepthTable depth_col;  // copy of depth for the column profile
  // effective overburden in the middle of the slice above each point
  DepthTable geostatic_stress;
  DepthTable geostatic_stress_b;
  DepthTable geostatic_stress_col;
  // stress at the start of the step (overburden plus earlier increments)
  DepthTable stress_start;
  DepthTable stress_start_b;
  DepthTable stress_start_col;  // overburden of the column profile
  // total stress after the last step, at least 0
  DepthTable stress_total;
  DepthTable stress_total_b;
  DepthTable stress_total_col;
  // largest total stress so far
  DepthTable stress_max;
  DepthTable stress_max_b;
  DepthTable stress_max_col;
  // stress increment of the current step
  DepthTable stress_step;
  DepthTable stress_step_b;
  DepthTable stress_step_col;
  // settlement of the step at each point: the compression of all slices
  // from that point downward
  DepthTable settlement_step;
  DepthTable settlement_step_col;
  // running sums of the step settlements
  DepthTable settlement_total;
  DepthTable settlement_total_col;
  // [row 0..25]: index of the depth point at the bottom of layer row j
  // (row 0 the fill, 0 when there is none); the entry of the last layer is
  // the index of the last depth point. Slice n belongs to the lowest row
  // j >= 1 with last_depth_index[j] >= n.
  Table<std::int32_t, depth_row_slots> last_depth_index;
  Table<std::int32_t, depth_row_slots> last_depth_index_col;
};

struct PointContext {
  PointProfiles profiles;
};

static_assert(std::is_trivially_default_constructible_v<PointContext> &&
              std::is_trivially_destructible_v<PointContext>);

inline constinit thread_local PointContext point_context{};
