#pragma once
// Vertical stress changes from a horizontal load on a rectangular area.
#include <array>
#include <cstdint>

#include "numerics/corner_frame.h"
#include "task/task_data/limits.h"

// The eight pairs of adjacent corners a horizontal load can point along,
// with their direction codes (rows 1..8, row 0 unused).
struct CornerPair {
  std::int32_t first, second, code;
};
inline constexpr std::array<CornerPair, edge_pair_slots> corner_pairs{{
    {0, 0, 0}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 1, 4}, {2, 1, 3}, {3, 2, 4}, {4, 3, 1}, {1, 4, 2}}};

// Direction code of the horizontal load from corner `from` towards the
// adjacent corner `to` in the area's axes: 1 +u, 2 +v, 3 -u, 4 -v; 0 for a
// pair that is not a side.
std::int32_t horizontal_load_direction(std::int32_t from, std::int32_t to);

// Point inside the area or on a corner: u, v are the corners relative to the
// point in the area's axes.
void stress_from_horizontal_load_inside(std::int32_t area, std::int32_t step, const CornerCoords& u,
                                        const CornerCoords& v, std::int32_t k, std::int32_t kc);

// Point beside one side (band 1..4, 0 nothing): w1, w2 the near and far edge
// of the area measured across that side; direction_sign +-1.
void stress_from_horizontal_strip(std::int32_t band, std::int32_t direction_sign, float w1, float w2,
                                  std::int32_t area, std::int32_t step, std::int32_t k,
                                  std::int32_t kc);
