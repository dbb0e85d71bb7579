#pragma once
// Working values of one run of the plausibility check, shared by its
// sections.
#include <algorithm>
#include <cstdint>

#include "task/input_check.h"
#include "task/task_data/limits.h"

struct PlanExtent {
  float x_min = 1e11f;
  float x_max = -1e11f;
  float y_min = 1e11f;
  float y_max = -1e11f;

  bool outside(float x, float y) const { return x < x_min || x > x_max || y < y_min || y > y_max; }
};

struct InputCheckRun {
  InputCheckPart part = check_part_all;
  PlanExtent profiles;  // least and greatest profile position

  // A message of the gate {0, page} may be raised.
  bool admits(InputCheckPart page) const { return part == check_part_all || part == page; }
  bool full() const { return part == check_part_all; }
};

// Least and greatest x and y of profiles 1..profile_count; empty (least
// above greatest) without profiles.
PlanExtent compute_profile_extent();

// A table count limited to what its table holds, so that a faulty count
// from a task file cannot index past the table.
inline std::int32_t table_count(std::int32_t count, std::int32_t capacity) {
  return std::clamp(count, 0, capacity);
}

// Bounds of the values that the calculation multiplies and divides in
// 4-byte floats. No real task comes near them, and within them every
// stress stays finite by far: the stress at a point sums at most 600 areas
// of at most 1e7 kN/m² each and an overburden of at most 1e3 kN/m³ over
// 2e5 m, some 6.2e9 kN/m², far below the 1e11 kN/m² that the calculation
// takes as broken. A settlement, stress x thickness / modulus, is not
// bounded by these alone: the full check estimates it from above for each
// layer, fill and column zone and refuses one too soft for the task's loads
// (5318, 5319), so that no accepted task reaches the calculation's limit.
inline constexpr float min_modulus = 1e-6f;          // kN/m²
inline constexpr float max_modulus = 1e9f;           // kN/m², below the 1e11 the calculation refuses
inline constexpr float max_load = 1e7f;              // kN/m², of one area in one step
inline constexpr float max_unit_weight = 1e3f;       // kN/m³
inline constexpr float max_depth = 1e5f;             // m, levels, depths and thicknesses
inline constexpr float max_curve_stress = 1e9f;      // kN/m², a point of a compression curve
inline constexpr float max_curve_strain = 100.0f;    // %

// True when v lies in lo..hi; never for a value that is not a number.
inline bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// The tests below hold for values that are not numbers. A modulus or a
// weight of 0 or below has messages of its own and is not extreme here.
inline bool extreme_modulus(float e) { return !(e <= 0.0f) && !within(e, min_modulus, max_modulus); }
inline bool extreme_weight(float w) { return !(w <= max_unit_weight); }
inline bool extreme_load(float q) { return !within(q, -max_load, max_load); }
inline bool extreme_depth(float z) { return !within(z, -max_depth, max_depth); }
inline bool extreme_plan_value(float x) { return !within_plan(x); }

// Sections of load areas, load steps and evaluation, after the soil layers.
void check_load_area_counts(const InputCheckRun& run);
void check_rect_areas(const InputCheckRun& run);
void check_circ_areas(const InputCheckRun& run);
void check_grid_point_total(const InputCheckRun& run);
void check_improvement_summary(const InputCheckRun& run);
void check_load_steps(const InputCheckRun& run);
void check_calc_points(const InputCheckRun& run);
void check_method_settings(const InputCheckRun& run);
void check_isoline_settings(const InputCheckRun& run);
void check_vertical_sections(const InputCheckRun& run);
void check_output_options(const InputCheckRun& run);
