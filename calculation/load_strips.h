#pragma once
// Linearly varying loads of rectangular areas, replaced by eight strips of
// uniform load each, appended behind the input areas.
#include <cstdint>

// Strips cut from one linearly varying load.
inline constexpr std::int32_t strips_per_split = 8;

// Area i (1..rect_area_count) in load step j: marks the area active and
// takes its column count as a real; when it carries a linearly varying load
// along a side, appends the eight strips of that load and marks the area as
// split in the step. The run calls it area by area and, within an area,
// step by step. When the strip slots are full, message 5264 stops the run.
void split_varying_load_into_strips(std::int32_t i, std::int32_t j);

// Empties rectangle slot n of every value a strip carries, so that nothing
// of an earlier run (or of a deleted input area) is left in it.
void clear_rect_slot(std::int32_t n);
