#pragma once
// The columns of the column fields of improved load areas: how a field is
// laid out in rows (rectangular) or rings (circular), and the drawing of
// every field as small filled circles.
#include <cstdint>

#include "task/task_data/limits.h"

// A rectangular field with more columns than this is not laid out.
inline constexpr std::int32_t max_field_columns = 100;
// Fields with more columns are hatched instead of drawn column by column.
inline constexpr std::int32_t max_drawn_field_columns = 50;
// A circular field that needs more rings than this is refused.
inline constexpr std::int32_t max_column_rings = 200;

// The whole part of v, no more than cap; 0 for v not above 0 (a huge or not
// finite v would not fit an integer).
std::int32_t whole_part_at_most(float v, std::int32_t cap);

// The rows of a rectangular column field. The rows run along its longer
// side; column j of row i stands at
//   corner + across (i - 1/2) / row_count + along (j - 1/2) / row_columns[i].
struct RectColumnRows {
  std::int32_t row_count = 0;  // 0: nothing laid out
  Table<std::int32_t, max_field_columns + 1> row_columns{};
  float corner_x = 0.0f;  // corner 1 of the field
  float corner_y = 0.0f;
  float along_x = 0.0f;  // one row from end to end
  float along_y = 0.0f;
  float across_x = 0.0f;  // from the first row's side to the last row's
  float across_y = 0.0f;
};

// Lays out the columns of rectangular area a in the field built from its
// corners and widenings. Nothing for no columns, more than 100, or a field
// of no width.
RectColumnRows layout_rect_column_rows(std::int32_t a);

// The rings of a circular column field, counted from the outside in; ring i
// lies on the radius field_radius - ring_width (i - 1/2).
struct CircColumnRings {
  bool too_dense = false;  // not even 200 rings hold the columns
  std::int32_t ring_count = 0;
  // [1] the column at the centre (0 or 1), [i + 1] the columns of ring i
  Table<std::int32_t, max_column_rings + 2> ring_columns{};
  float field_radius = 0.0f;
  float ring_width = 0.0f;
};

// Lays out the columns of circular area c on rings about four column
// diameters apart along each ring. Message 5200 when the rings come closer
// than a column diameter; 5198 and error_state 1 when 200 rings do not hold
// them.
CircColumnRings layout_circ_column_rings(std::int32_t c);

// Draws the columns of every field of at most 50 columns, rectangular
// fields first, in colour (4 for the selected area's); the selection passed
// is not read. Message 5199 when columns of a rectangular field come closer
// than their diameter. A circular field refused stops the drawing.
void draw_column_grid(const std::int32_t& selection, const std::int32_t& colour);
