#pragma once
// The lines of a hatched polygon, cut to its inside (even-odd rule), and the
// dashes of a broken line, so that every device that cannot dash or hatch by
// itself draws the same lines from the same primitive.
#include <utility>
#include <vector>

#include "kit/graphics/primitives.h"

namespace kit::graphics {

using Segment = std::pair<Point, Point>;

// The polygon is closed implicitly. A spacing of 0 or less gives no lines;
// a spacing below one device unit, or far below the polygon's size, is
// widened to at most 10000 lines per direction, and a polygon gives at most
// 100000 segments in all, however far out or many its corners.
std::vector<Segment> hatch_segments(const std::vector<Point>& polygon, const Hatch& hatch);

// The dashes of a line through the points, each a polyline of its own (a
// dash may turn a corner); the pattern runs on across the corners, starting
// with a dash. A solid pattern (dash or gap 0) gives the line itself; a
// pattern far below the line's length is widened to at most 100000 dashes.
std::vector<std::vector<Point>> dash_pieces(const std::vector<Point>& line, const Dash& dash);

}  // namespace kit::graphics
