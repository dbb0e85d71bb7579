#pragma once
// Texts, labelled axes and dimension lines of the pictures.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/drawing/text_room.h"

// Draws text record text_no. position_mode 2 places it at the world point
// (x, y), any other value at raster position (ix, iy) counted from the
// top-left corner; size 0 small, 1 normal, 2 large; direction 1 to 4 turns
// it by quarter turns. Colours are picture colours.
void draw_text_by_number(const std::int32_t& ix, const std::int32_t& iy, const float& x, const float& y,
                         const std::int32_t& position_mode, const std::int32_t& text_no,
                         const std::int32_t& colour, const std::int32_t& size, const std::int32_t& direction);
// The same for a text of Windows-1252 bytes; numbers get a decimal comma in
// what is drawn, the caller's text stays as it is.
void draw_text(const std::int32_t& ix, const std::int32_t& iy, const float& x, const float& y,
               const std::int32_t& position_mode, std::string_view text, const std::int32_t& colour,
               const std::int32_t& size, const std::int32_t& direction);
// A name or other text the user typed (of a layer, a profile) at the world
// point (x, y), horizontal: drawn as typed, its points kept ("Ton 1.5").
void draw_typed_text(const float& x, const float& y, std::string_view text, const std::int32_t& colour,
                     const std::int32_t& size);
// The box draw_text would print the text in (blanks at either end take no
// room): where a picture looks for room for a name before it draws it.
DeviceBox text_box_on_device(const std::int32_t& ix, const std::int32_t& iy, const float& x, const float& y,
                             const std::int32_t& position_mode, std::string_view text, const std::int32_t& size,
                             const std::int32_t& direction);
// A world point where a text may go.
struct TextSpot {
  float x, y;
};
// Draws the typed text horizontally (draw_typed_text) at the first spot
// where its printed box lies inside the picture, over nothing noted in its
// room and passes `fits` or, when none has, at the first spot moved to the
// right past what is in its way, ending before the world x slide_to; false,
// drawing nothing, when no spot has room.
bool draw_text_where_free(const std::vector<TextSpot>& spots, std::string_view text, const std::int32_t& colour,
                          const std::int32_t& size, const float& slide_to = -1e30f, const BoxTest& fits = {});
// Where a layer of a vertical section lies at an abscissa x: the heights
// of its upper and lower boundary, world units.
struct LayerAt {
  float x, upper, lower;
};
// The layer's name (small, as typed) in the middle of the layer where it is
// thickest or, where it has no room there, where it is next thickest, and so
// on, its printed box between the layer's two boundaries (the lines through
// the points of `layer`, x increasing) and over nothing noted; false,
// drawing nothing, where the layer has no such room.
bool draw_name_inside_layer(const std::vector<LayerAt>& layer, std::string_view name, const std::int32_t& colour);
// The height the letters of text size `size` print at on the current
// device, in device units.
float printed_letter_height_on_device(const std::int32_t& size);
// The width one character of text size `size` takes in world units on the
// current device and world window (0 while no window maps to the device).
float character_width_in_world(const std::int32_t& size);
// The character height of text size `size` on the current device, in device
// units.
float character_height_on_device(const std::int32_t& size);
// The 80 characters of caption record `plain`, or, when a report picture
// is printed to a scale, of record `to_scale` directly followed by the
// scale's denominator; to_scale 0 for a caption without scale.
std::string picture_caption(const std::int32_t& plain, const std::int32_t& to_scale);
// Kind 2 a horizontal axis, 3 and -3 a vertical one (labels |y| or the
// elevation for 3, -y for -3), with ticks and labels. Equal limits are
// widened by 1 in the caller's variables, dy halved when printed to scale
// (axis_dy). A tick of kind 2 whose line or the axis up to it would pass
// through a text noted before (the caption) is left out.
float axis_dy(float dy);
void draw_axis_with_labels(const std::int32_t& kind, float& xmin, float& xmax, float& ymin, float& ymax,
                           const float& dx, float& dy, const std::int32_t& colour);
// A vertical dimension between the levels y1 and y2 at x = position.
void draw_dimension_line(const std::int32_t& mode, const float& x1, const float& y1, const float& x2,
                         const float& y2, const float& position, const std::int32_t& colour,
                         std::string_view text);
// Style codes around some texts and markers change nothing.
void ignore_style_code(const std::int32_t& code);
