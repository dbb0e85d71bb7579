#pragma once
// Geometry of the column field of a load area: the area widened side by
// side. Area index a > 0 rectangular area (or strip) a, a < 0 circle -a.
#include <array>
#include <cstdint>
#include <span>

// Writes the field of area a into column_field_x/_y (rectangles) or
// column_field_radius (circles).
void build_column_field_outline(std::int32_t a);
// The fields of every input area as the task data stand now (nothing while
// soil improvement is off), so that no field of an earlier geometry is
// looked up.
void build_column_field_outlines();

// Plan area of the field as last built, m²; A unchanged for a = 0.
void compute_column_field_area(std::int32_t a, float& area);

// Where the ground under area a is sampled for its columns: p = 1..4 the
// outline (kind 1 the load area, kind 2 the column field; a circle the four
// points at its radius in the x and y directions), p = 5 their mean.
using ColumnSamplePoints = std::array<float, 6>;
void find_column_sample_points(std::int32_t kind, std::int32_t a, ColumnSamplePoints& px,
                               ColumnSamplePoints& py);

// flag(0..layer_count): 1 for the rows of the area's column table that its
// columns cross (row 0 the fill). kind 1 samples the load area, kind 2 the
// column field (circles always sample their own circle).
void mark_layers_crossed_by_columns(std::int32_t kind, std::int32_t a,
                                    std::span<std::int32_t> flag);

// flag := 1 when field b reaches into field a (rectangles, fields as last
// built); otherwise flag is left as it was.
void test_column_field_inner_points(std::int32_t a, std::int32_t b, std::int32_t& flag);

// Suggested share of edge columns of a field of plastic columns from its
// free perimeter; kind 1 rectangle a, kind 2 circle a (a positive for both).
void compute_edge_column_share(std::int32_t kind, std::int32_t a, float& share);
