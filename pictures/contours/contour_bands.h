#pragma once
// Filled bands of equal value: triangles cut at equally spaced levels into
// the polygons above each level, kept in one program-wide store with their
// band index, and drawn band by band so that higher bands cover lower ones.
#include <array>
#include <cstdint>

#include "task/task_data/limits.h"

inline constexpr std::int32_t contour_store_capacity = 528000;

struct ContourPolygonStore {
  std::int32_t poly_count;  // slots in use; pictures reset it before filling
  Table<std::array<float, 4>, contour_store_capacity + 1> poly_vx;  // corners 1..4 at [0..3]
  Table<std::array<float, 4>, contour_store_capacity + 1> poly_vy;
  Table<std::int32_t, contour_store_capacity + 1> poly_nvert;  // 2 to 4; 0 once drawn
  Table<std::int32_t, contour_store_capacity + 1> poly_level;  // band index, 0 and up
  // Slots usable; lower only to try a full store.
  std::int32_t slot_limit = contour_store_capacity;
};

inline ContourPolygonStore contour_polygon_store;

// Plan clipper: the triangle of grid nodes tri[1..3] (tri[4] = tri[1], tri[0]
// unused) of the grid x, y, v indexed by node number. Defines the colour of
// every band it stores.
void clip_triangle_contour_bands(const std::int32_t& n, const float* x, const float* y, const float* v,
                                 const std::int32_t* tri, const float& vmin, const float& vmax, const float& step);
// Section clipper: corners x[1..3], y[1..3] with values v[1..3]; its levels
// lie one step lower than the plan clipper's.
void clip_section_triangle_bands(const float* x, const float* y, const float* v, const float& vmin, const float& vmax,
                                 const float& step);
// Defines kit colour 61 + i for band i of n (blue to red, or light to dark
// grey).
void set_level_colour(const std::int32_t& n, const std::int32_t& i);
// Draws the stored polygons of bands 0 to n + 1, each band over the lower.
void draw_plan_contour_bands(const std::int32_t& n);
// Draws every stored polygon once in its band, flushing after each, and
// marks it drawn.
void draw_section_contour_bands(const std::int32_t& n);
