#pragma once
// Ground model: the triangle mesh between the profiles, the layer levels at
// a plan point, the conversion between stored depths and shown levels, and
// the straight-line interpolation used throughout the program.
#include <cstdint>
#include <span>

// The value interpolate_linear gives for a degenerate interval (the 4-byte
// float nearest -1e11); callers treat it as "no value".
inline constexpr float no_interpolated_value = -99999997952.0f;

// Straight line through (xa, ya) and (xb, yb), evaluated at x (also outside
// [xa, xb]); no_interpolated_value when xb - xa is exactly 0.
float interpolate_linear(float ya, float yb, float xa, float xb, float x);

// The first mesh triangle containing (x, y), within 0.05 m² of area. When no
// triangle does, message 5044 is raised, error_state becomes 1 and t keeps
// its value.
void find_mesh_triangle(float x, float y, std::int32_t& t);
// The same search without the message: false (t unchanged) outside the mesh,
// where a caller going along a line simply finds no ground.
bool locate_mesh_triangle(float x, float y, std::int32_t& t);
// Whether mesh triangle t (1..triangle_count) contains (x, y) by the test of
// the search above; a walk along a line asks its last triangle first.
bool mesh_triangle_contains(float x, float y, std::int32_t t);

// Plane z = a(k) + b(k) x + c(k) y of every layer boundary k = 0..layer_count
// over triangle t. The tables need layer_count + 1 entries.
void compute_triangle_plane_coeffs(std::int32_t t, std::span<float> a, std::span<float> b,
                                   std::span<float> c);

// Levels z(0..layer_count) at (x, y) from the planes over triangle t, each
// raised to at least the one above it; the plane coefficients are left in
// a, b, c for the caller.
void interpolate_layer_levels(std::span<float> z, float x, float y, std::int32_t t,
                              std::span<float> a, std::span<float> b, std::span<float> c);

// Rebuilds triangle_count and the triangle table from the profile positions.
void triangulate_profile_points();

// Stored depth -> level shown (an elevation when z_mode is 2), and back.
float convert_z_to_display(float z);
float convert_z_to_internal(float v);
