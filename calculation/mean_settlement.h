#pragma once
// Mean settlement and tilt of every load area from its four characteristic
// points, and the plan area of a load area.
#include <cstdint>

// Reads the surface settlement work file and appends, for every rectangular
// then every circular area and every load step, one record (mean
// settlement, tilt along side 1-2, tilt along side 1-4) to the results work
// file. Runs after a point loop that ended without error.
void compute_area_mean_settlement_and_tilt();

// Plan area in m² of area (i rectangle, -i circle); unchanged for area 0.
void compute_load_area_size(std::int32_t& area, float& size);
