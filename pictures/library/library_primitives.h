#pragma once
// Drawing primitives of the picture library: picture coordinates (x 0..100
// across, y growing downward) mapped straight to the frame's device
// coordinates; the pen holds device coordinates while a library picture is
// drawn.
#include <cstdint>
#include <string_view>

float library_map_x(const float& x);
float library_map_y(const float& y);
void library_move_to(const float& x, const float& y);
void library_line_to(const float& x, const float& y);
// Dashes of 6 pixels from the pen to (x, y); a line shorter than one dash is
// one solid piece.
void draw_library_dashed_line(const float& x, const float& y, const std::int32_t& dash);
// The closed polygon through points 0..n-1 of xs, ys (at most
// library_polygon_capacity), filled in the line colour when fill is 1.
inline constexpr std::int32_t library_polygon_capacity = 104;
void draw_library_polygon(const std::int32_t& n, const float* xs, const float* ys, const std::int32_t& fill);
// Kit colour 20 as red/256, green/256, blue/256, made the line colour.
void set_library_colour(const std::int32_t& red, const std::int32_t& green, const std::int32_t& blue);
// The text at (x, y), its height derived from size and the frame's scale;
// too small to read is left out.
void draw_library_text(const float& x, const float& y, std::string_view text, const float& size,
                       const std::int32_t& style, const std::int32_t& length);
// The height in pixels that draw_library_text uses for size; 0 or less when
// the text is left out.
float library_text_height(const float& size);
