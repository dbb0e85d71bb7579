#pragma once
// Plans of the input beside the input pages (or in the graphic editor's
// frame): each draws into the frame of kind 5 and leaves the flush to the
// caller.

// Picture 5: the load areas with their soil improvement and loads.
void draw_load_area_plan();
// Picture 6: the additional calculation points.
void draw_calc_point_plan();
// Picture 7: the vertical sections.
void draw_section_line_plan();
