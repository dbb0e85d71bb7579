#pragma once
// The plans of the report, each drawn once for the preview and once for the
// report copy of a WMF picture: the triangle mesh with the profiles (also
// picture 4 beside the input), the load areas and the calculation points.
// None of them flushes the drawing; the caller finishes the picture.
#include <cstdint>

// Target 1: picture 4 in the picture frame; target 2: the active WMF
// picture. The selected triangle of the mesh table is hatched.
void draw_mesh_plan(const std::int32_t& target);
void draw_report_load_plan();
// Nothing at all for a task without calculation points.
void draw_report_point_plan();
// The window fitted round the profiles with margins, both axes, title 410
// (kind 1) or 411 (kind 2), the caption and the profile markers (without
// numbers for a number colour of 0). False for a task without profiles:
// then only the title is drawn.
bool setup_report_plan_frame(const std::int32_t& title_colour, const std::int32_t& profile_colour,
                             const std::int32_t& axes_colour, const std::int32_t& number_colour,
                             const std::int32_t& kind);
