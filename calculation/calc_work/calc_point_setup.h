#pragma once
// Point generation of a calculation run and its counts. Zero at program
// start; each run sets what it needs, and the counts stay valid for the
// report and the pictures until the next run.
#include <cstdint>

#include "task/task_data/limits.h"

// Kind of a calculation point, as stored in the points work file. Kinds 1
// to 6 are surface points (one result record per point and step); 7 to 9
// carry the whole depth profile.
enum PointKind : std::int32_t {
  point_rect_grid = 1,            // result grid of a rectangular area
  point_rect_isoline = 2,         // isoline grid of a rectangular area
  point_circ_grid = 3,            // centre and result grid of a circular area
  point_circ_isoline = 4,         // centre and isoline grid of a circular area
  point_rect_characteristic = 5,  // characteristic points 1..4 of a rectangle
  point_circ_characteristic = 6,  // characteristic points 1..4 of a circle
  point_additional = 7,           // additional calculation point of the task
  point_section_x = 8,            // point on a section parallel to x
  point_section_y = 9,            // point on a section parallel to y
};

struct CalcPointSetup {
  std::int32_t n_surface_points;  // points of kinds 1 to 6
  std::int32_t n_section_points;  // points of kinds 8 and 9
  // [area][step]: direction code 1..4 of the horizontal load's corner pair,
  // 0 when the pair is not adjacent (also named in the stress formulas)
  Table2<std::int32_t, rect_slots, step_slots> step_edge_code;
  // the eight adjacent corner pairs and their direction codes
  Table<std::int32_t, edge_pair_slots> edge_pair_first;
  Table<std::int32_t, edge_pair_slots> edge_pair_second;
  Table<std::int32_t, edge_pair_slots> edge_pair_code;
  // 1 when the area is listed in some isoline setting (rectangles 1..50 used)
  Table<std::int32_t, rect_slots> isoline_grid_rect;
  Table<std::int32_t, circ_slots> isoline_grid_circ;
  // isoline grid divisions along sides 1-2 and 1-4; 15 at the start of a run
  Table<std::int32_t, rect_input_slots> isoline_grid_rect_n12;
  Table<std::int32_t, rect_input_slots> isoline_grid_rect_n14;
  // rings and rays of a circle's isoline grid; 8 and 30 at the start of a run
  Table<std::int32_t, circ_slots> isoline_grid_circ_rings;
  Table<std::int32_t, circ_slots> isoline_grid_circ_rays;
  // points written for each section (0 for a section without points)
  Table<std::int32_t, section_slots> section_x_points;
  Table<std::int32_t, section_slots> section_y_points;
  // per step the characteristic point 1..4 stored last (0 after the fourth)
  Table<std::int32_t, step_slots> char_point_counter_rect;
  Table<std::int32_t, step_slots> char_point_counter_circ;
};

inline CalcPointSetup calc_point_setup;
