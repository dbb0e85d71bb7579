#pragma once
// The pieces every plan of the task is drawn from: the frame with its axes
// and caption, the profiles, the calculation points, the triangle mesh and
// the load areas. They draw on the current world window into the active
// device (a frame or a WMF picture) and change no task data. Symbols are
// sized from the window, so that they keep their size on the screen.
#include <cstdint>

#include "task/task_data/limits.h"

// A position beyond max_plan_coordinate, or one that is not finite, comes
// from a damaged task file or a value the check refuses.
// The position lies on a plan: finite and within max_plan_coordinate.
bool on_any_plan(float x, float y);
// A length (a radius, a diameter) that fits on a plan: finite and no longer
// than max_plan_coordinate.
bool plan_length(float d);

// Least and greatest position of the task's profiles on a plan; a box of no
// width or no height is widened by 1 m on each side. A profile off every
// plan does not widen the box. False for a task without such profiles: the
// limits are then left as they were.
bool find_profile_box(float& xmin, float& xmax, float& ymin, float& ymax);

// True when the device takes up more than three quarters of the main
// window's width or height, as every WMF picture does: its plans get
// margins half as wide.
bool device_fills_main_window();

// Moves xmin and ymin out by a margin of the box's width over mx and its
// height over my, half as wide when the device fills the main window.
void widen_lower_limits(float& xmin, const float& xmax, float& ymin, const float& ymax, const float& mx,
                        const float& my);

// Moves xmin and ymin out by a margin (given back to the caller), makes the
// limits the world window and draws both axes and the caption.
void setup_plan_frame(float& xmin, float& xmax, float& ymin, float& ymax, const std::int32_t& caption,
                      const std::int32_t& colour);
// Both axes of the current window and the caption: "M 1:" and the scale
// when the report picture is drawn to scale, else text record caption.
void draw_plan_axes(const std::int32_t& caption, const std::int32_t& colour);
// Both labelled axes of the current window: ticks dx and dy long, the
// vertical axis ending a top_share-th of the window's height below its top.
void draw_window_axes(const float& dx, float& dy, const float& top_share, const std::int32_t& colour);

// Every profile on a plan as a square with both diagonals and its label:
// label mode 1 its name, otherwise its number; a label colour of 0 draws no
// labels. While the picture keeps its room, a number (of a profile, a point,
// a triangle, an area) that would meet a text printed before it goes to
// another corner beside what it names, where one has room, and a triangle's
// number keeps inside its triangle off the mesh's lines where it can.
void draw_profile_markers(const std::int32_t& marker_colour, const std::int32_t& label_colour,
                          const std::int32_t& label_mode);
// Points 1 to n as diagonal crosses of half size s with their numbers; a
// point at (0, 0) is an empty row of the point table and is left out, as is
// a point off every plan.
void draw_calc_point_crosses(const std::int32_t& n, const Table<float, point_slots>& x,
                             const Table<float, point_slots>& y, const float& s, const std::int32_t& cross_colour,
                             const std::int32_t& number_colour);
// Every load area on a plan as its outline alone: rectangles from corner 1
// round to 1, circles unfilled.
void draw_load_area_outlines(const std::int32_t& colour);
// Every mesh triangle filled (not for a fill colour of 0) with its number;
// the selected triangle hatched in colour 12 on top.
void draw_triangle_mesh(const std::int32_t& line_colour, const std::int32_t& fill_colour,
                        const std::int32_t& selected);
void label_triangle_number(const std::int32_t& number, const std::int32_t& p1, const std::int32_t& p2,
                           const std::int32_t& p3, const std::int32_t& colour);
// Every load area of the kind with its column field, columns, grid
// divisions and number. The third colour is not read. With the isoline
// flag 1 the areas of isoline setting selected_item are filled. An area
// with a corner, centre or radius off every plan is left out, and so are
// divisions beyond max_grid_divisions (no picture could show them apart).
void draw_rect_load_areas(const std::int32_t& outline_colour, const std::int32_t& detail_colour,
                          const std::int32_t& third_colour, const std::int32_t& isoline_flag);
void draw_circ_load_areas(const std::int32_t& outline_colour, const std::int32_t& detail_colour,
                          const std::int32_t& third_colour, const std::int32_t& isoline_flag);
// The area's number at the mean of its four corners, or beside it.
void label_rect_area_number(const std::int32_t& number, const Table2<float, corner_slots, rect_slots>& corner_x,
                            const Table2<float, corner_slots, rect_slots>& corner_y, const std::int32_t& colour);
void label_circ_area_number(const std::int32_t& number, const float& x, const float& y, const std::int32_t& colour);
