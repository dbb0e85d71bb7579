#pragma once
// Load share between columns and soil of the improved areas: the soil's
// share from the stiffnesses, the stresses of the load transfer and, for
// elastic columns, the column share iterated until soil and columns settle
// alike at the area level.
#include <cstdint>

#include "task/task_data/limits.h"

// Cross-section of all columns, averaged over the column length, m²
// ([area 1..600], circles at 550 + i).
struct ColumnAreaTotals {
  Table<float, any_area_slots> column_area_total;
};

inline ColumnAreaTotals column_area_totals;

// Cycles of the search for the column share of one area and step.
inline constexpr std::int32_t max_load_share_cycles = 101;

// The search for the column share: multiply by the factor of the direction
// the settlements ask for; each change of direction takes the square root
// of the new direction's factor once more.
struct LoadShareSearch {
  float factor_up = 1.2f;
  float factor_down = 0.8f;
  std::int32_t direction = 0;

  // After cycle `cycle` (1..): true and the share moved when the soil and
  // the columns settled apart by more than 0.01 cm (settlements in m);
  // false when they agree or the cycles are used up.
  bool next(std::int32_t cycle, float s_soil, float s_col, float& share);
};

// The stiffness shares and the starting column shares.
void init_column_load_share();
// The load shares of every area with columns in every load step.
void iterate_column_load_share();

// column_area_total and the two soil shares of rectangle i / circle i from
// the soil column at the area centre; a is the field area, m².
void compute_load_share_rect(std::int32_t i, float a);
void compute_load_share_circle(std::int32_t i, float a);

// Centre of area (i rectangle, -i circle); nothing set for 0.
void compute_area_centre(std::int32_t area, float& x, float& y);

// Vertical stress at depth z below the centre of area under the uniform
// load q.
void stress_below_area_centre(std::int32_t area, float q, float z, float& sigma);

// Depth to which the load of elastic columns spreads below their bottom:
// the difference of the field's and the column's radius per column at 30°.
float column_transfer_depth_below_bottom(float field_area, float column_area, float columns);
