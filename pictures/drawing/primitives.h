#pragma once
// Lines, polygons, circles and markers in world coordinates, and the
// mapping of picture colour numbers to kit colours.
#include <array>
#include <cstdint>

// Red, green and blue of kit colours 1 to 16 (row 0 unused).
struct BasicColourTable {
  std::array<std::array<float, 3>, 17> rows;
};
inline constexpr BasicColourTable basic_colour_table{{{
    {0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f},      // 1 black
    {0.0f, 0.0f, 0.75f},     // 2
    {0.0f, 0.75f, 0.0f},     // 3
    {0.0f, 0.75f, 0.75f},    // 4
    {0.75f, 0.0f, 0.0f},     // 5
    {0.75f, 0.0f, 0.75f},    // 6
    {0.6f, 0.35f, 0.0f},     // 7 brown
    {0.75f, 0.75f, 0.75f},   // 8 light grey
    {0.5f, 0.5f, 0.5f},      // 9 grey
    {0.0f, 0.0f, 1.0f},      // 10 blue
    {0.0f, 1.0f, 0.0f},      // 11 green
    {0.0f, 1.0f, 1.0f},      // 12 cyan
    {1.0f, 0.0f, 0.0f},      // 13 red
    {1.0f, 0.0f, 1.0f},      // 14 magenta
    {1.0f, 1.0f, 0.0f},      // 15 yellow
    {1.0f, 1.0f, 1.0f},      // 16 white
}}};

// The kit colour that picture colour `colour` is drawn in on the current
// output device.
std::int32_t kit_colour(std::int32_t colour);
// how 1 selects the kit colour for lines; how 2 copies its basic colour into
// kit colour 18 and selects that (for texts).
void set_colour_index(std::int32_t colour, std::int32_t how);

void set_current_point(const float& x, const float& y);
// A solid line from the current point, which moves to (x, y).
void draw_line_world(const float& x, const float& y, const std::int32_t& colour);
// Nothing when (x, y) is the current point; style 1 or 2 broken.
void draw_line_to(const float& x, const float& y, const std::int32_t& style, const std::int32_t& colour);
// The polygon of buffer points 1 to n: fill 0 none, 1 solid, above 1
// hatched with spacing `fill`; no outline for an outline colour below 0.
void draw_polygon_world(const std::int32_t& n, const std::int32_t& outline_colour, const std::int32_t& fill_colour,
                        const std::int32_t& fill);
void draw_circle(const float& xc, const float& yc, const float& r, const std::int32_t& outline_colour, const std::int32_t& fill_colour,
                 const std::int32_t& fill);
void draw_marker(const float& x, const float& y, const float& dx, const float& dy, const std::int32_t& outline_colour,
                 const std::int32_t& fill_colour, const std::int32_t& fill);
// Screen colours 21 + k and WMF colours 41 + k of soil layer k.
void set_layer_colours(const std::int32_t& count, const float* first_values, const float* second_values);
// v on the editor's grid, halves away from zero.
float snap_to_grid(const float& v);
