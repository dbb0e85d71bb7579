#pragma once
// Column analysis at the centres of the load areas: the depth factors of
// plastic columns whose improvement takes the overburden into account.
#include <cstdint>

// Depth factors of the column parts below the centre of every load area;
// 1.0 for the areas without the analysis.
void analyse_area_centres();

// One area (i rectangle, -i circle) with its centre (x, y); k and kc its
// point and column area (both equal to the area here).
void analyse_column_at_centre(std::int32_t area, float x, float y, std::int32_t k, std::int32_t kc);
