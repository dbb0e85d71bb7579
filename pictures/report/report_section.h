#pragma once
// The report's vertical section through the ground parallel to the x axis,
// with the load areas and their improvement, and a legend of the layers'
// characteristic values.
#include <cstdint>

// fill_flag 1 when layer row 0 holds the values of a fill (listed first in
// the legend), else 2; x is not read; y is the plan y of the section. Draws
// into the picture begun by the caller and does not flush.
void draw_report_vertical_section(const std::int32_t& fill_flag, const float& x, const float& y);
