#pragma once
// The settlements of an isoline setting's load areas in plan as filled
// bands of one step width, read from the results work file of the last
// calculation, with the areas' outlines, an axis, titles and a legend.
// The screen picture (picture 9) is draw_result_contour_plan of
// pictures/result_pictures.h; the report draws the same plan into its WMF
// pictures.
#include <cstdint>

// The plan of isoline setting `setting` on the device the caller opened;
// no flush. Without a usable band step it shows 5002 and sets error_state
// to 1; without an area in the setting it shows 5003.
void draw_report_result_contours(const std::int32_t& setting);

// Settlement of the step and total settlement (m) at the plan point (x, y)
// of a rigid area (a rectangle +a, a circle -k) in load step `step`:
// bilinear between the area's four characteristic points, extrapolated
// beyond them. Area 0 leaves both results as they are.
void interpolate_at_characteristic_points(const std::int32_t& area, const std::int32_t& step, const float& x,
                                          const float& y, float& s_step, float& s_total);
