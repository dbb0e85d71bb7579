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
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_state.h"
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

// The area flags that the calculation of one load step reads: the task's
// values with the areas nested in an unloaded area switched off and, in a
// step of loads, every unimproved area without fill and columns. Prepared
// per step before the points are calculated on several threads, which then
// only read them.
struct StepAreaFlags {
  Table<std::int32_t, rect_slots> rect_fill_present;
  Table<std::int32_t, rect_slots> rect_improved;
  Table<float, rect_slots> column_count_real;
  Table<std::int32_t, circ_slots> circ_fill_present;
  Table<std::int32_t, circ_slots> circ_improved;
  Table<std::int32_t, circ_slots> circ_column_count;
};

// A numbered message that a point raised, kept for showing later.
struct PointMessage {
  std::int32_t code;
  bool with_value;
  std::int32_t value;
};

// What a point calculated on a worker thread leaves for the thread that
// commits the points in order: its messages and the few values of the
// shared data that the calculation on one thread would have changed (they
// are written back once no worker runs any more).
struct PointRecording {
  std::vector<PointMessage> messages;
  bool failed = false;
  bool ground_level_set = false;
  float ground_level = 0.0f;
  bool fill_curves_set = false;  // row 0 of the curve tables was set ...
  std::int32_t fill_curves_area = 0;  // ... for this area's fill
  bool strips_normalised = false;  // a step of loads went over the areas
  // Improvement factors that read 0 and count as 1; the calculation on
  // one thread stores the 1 in place.
  std::vector<float*> defaulted_factors;

  void clear() {
    messages.clear();
    defaulted_factors.clear();
    failed = ground_level_set = fill_curves_set = strips_normalised = false;
    ground_level = 0.0f;
    fill_curves_area = 0;
  }
};

// Row 0 of the curve tables (the fill's two branches) for the point.
struct FillCurveRows {
  std::int32_t load_points, unload_points;
  Table<float, curve_slots> load_sigma, load_strain, unload_sigma, unload_strain;
};

struct PointContext {
  PointProfiles profiles;
  // Set while a worker thread calculates a point: messages, the failure
  // and the changes to shared data go here instead. Null otherwise.
  PointRecording* recording;
  // The flags of the step being calculated; null: the task's own tables.
  const StepAreaFlags* area_flags;
  FillCurveRows fill_curves;  // read in place of row 0 while recording
};

static_assert(std::is_trivially_default_constructible_v<PointContext> &&
              std::is_trivially_destructible_v<PointContext>);

inline constinit thread_local PointContext point_context{};

// Raises a numbered message of the point being calculated and marks the
// calculation failed: shown at once on the thread that runs the
// calculation alone, kept for the committing thread on a worker.
inline void raise_point_message(std::int32_t code) {
  if (PointRecording* r = point_context.recording) {
    r->messages.push_back({code, false, 0});
    r->failed = true;
    return;
  }
  show_error_message(code);
  program_state.error_state = 1;
}
inline void raise_point_message_value(std::int32_t code, std::int32_t value) {
  if (PointRecording* r = point_context.recording) {
    r->messages.push_back({code, true, value});
    r->failed = true;
    return;
  }
  show_error_message_value(code, value);
  program_state.error_state = 1;
}

// Whether the calculation of the current point has failed: the worker's
// point, or the error state on the thread that calculates alone.
inline bool point_failed() {
  const PointRecording* r = point_context.recording;
  return r ? r->failed : program_state.error_state > 0;
}
