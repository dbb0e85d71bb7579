#pragma once
// Stateless geometry of straight segments and of piecewise-linear functions
// of x. Coordinates in metres; a vertical line has the slope 1e11.
#include <cstdint>
#include <span>

inline constexpr float vertical_slope = 1e11f;

// Crossing of the line through (px, py) with slope m and the segment A-B:
// code 1 on the segment, 0 none (or a segment shorter than 0.0001), 2 equal
// slopes (only x is set).
void intersect_line_with_segment(float px, float py, float m, float ax, float ay, float bx, float by,
                                 float& x, float& y, std::int32_t& code);

// -1 the segment is a point, 0 P is off the segment's line, 1 on the
// segment, 2 on the line outside the segment.
std::int32_t point_on_segment(float ax, float ay, float bx, float by, float px, float py);

// Crossing of the segments A-B and C-D; codes as intersect_line_with_segment.
void intersect_segments(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                        float dy, float& x, float& y, std::int32_t& code);

// Two straight pieces over [xa, xb]: with evaluate 0 their crossing x and
// height y, otherwise piece 1 evaluated at the given x. Code 0 done, 7121 no
// crossing or an empty interval (y is then 0).
void intersect_polyline_segments(float xa, float ya1, float ya2, float xb, float yb1, float yb2,
                                 std::int32_t evaluate, float& x, float& y, std::int32_t& code);

// Combines two piecewise-linear functions (points 1..n, element 0 unused)
// over a common list of x values. operation: 1/-1 one function, 2/-2 sum or
// difference, 3/-3 upper/lower envelope with crossings, 4/-4 without; mode
// 2/3 clip operation 1/-1 to the function's range, 1/3 drop repeats.
// xout/yout (at least min(limit, 20) + 1 entries) may be x1/y1.
// Codes: 0 done, 7101 too many points, 7102 a crossing failed, 7103 limit
// above 20, 7104 a function without points.
void merge_polylines(std::int32_t limit, std::span<const float> x1, std::span<const float> y1,
                     std::int32_t n1, std::span<const float> x2, std::span<const float> y2,
                     std::int32_t n2, std::int32_t operation, std::int32_t mode,
                     std::span<float> xout, std::span<float> yout, std::int32_t& nout,
                     std::int32_t& code);
