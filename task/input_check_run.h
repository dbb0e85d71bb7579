#pragma once
// Working values of one run of the plausibility check, shared by its
// sections.
#include <algorithm>
#include <cstdint>

#include "task/input_check.h"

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
