#pragma once
// What a drawing device receives, in device coordinates (y grows upward).
// Transforms (GROTATE2D, GSHIFT2D) are already applied; colours are resolved
// to their red, green and blue fractions at the moment of drawing, so a later
// GDEFINERGB does not repaint what was drawn before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::graphics {

struct Point {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const Point&) const = default;
};

struct Rgb {
  float r = 0.0f;  // 0 to 1
  float g = 0.0f;
  float b = 0.0f;
  bool operator==(const Rgb&) const = default;
};

// Dash pattern in device units; both 0 for a solid line.
struct Dash {
  float dash = 0.0f;
  float gap = 0.0f;
  bool operator==(const Dash&) const = default;
};

// Parallel hatch lines: spacing in device units, angle in degrees
// counter-clockwise from the x axis; cross adds a second set at right angles.
struct Hatch {
  float spacing = 0.0f;
  float angle = 0.0f;
  float offset = 0.0f;  // of the first line from the origin, device units
  bool cross = false;
  bool operator==(const Hatch&) const = default;
};

enum class PrimitiveKind {
  clear,     // fill the whole surface in colour (the background, kit colour 0)
  polyline,  // points[0] to points[n-1]
  polygon,   // closed outline, filled solid or hatched
  text,      // at points[0]
};

struct Primitive {
  PrimitiveKind kind = PrimitiveKind::polyline;
  std::vector<Point> points;
  std::int32_t colour_index = 0;  // kit colour number at the time of drawing
  Rgb colour;
  float line_width = 0.0f;        // device units; 0 is the thinnest line
  Dash dash;                      // polyline, and the lines of a hatch
  bool hatched = false;           // polygon only
  Hatch hatch;                    // polygon only, when hatched
  std::string text;               // text only, UTF-8
  float char_width = 0.0f;        // text only, device units
  float char_height = 0.0f;
  float angle = 0.0f;             // text only, degrees counter-clockwise
  bool operator==(const Primitive&) const = default;
};

using PrimitiveList = std::vector<Primitive>;

// What one picture can hold. The largest picture of a task, the isoline
// bands of every grid at its bound, draws some hundred thousand primitives,
// none of more than a few hundred points; beyond these bounds only damaged
// data draws, and a device keeps no more of it.
inline constexpr std::size_t max_picture_primitives = 2000000;
// A metafile record counts its points in 16 bits.
inline constexpr std::size_t max_primitive_points = 32767;

}  // namespace kit::graphics
