#pragma once
// The lines of a hatched polygon, cut to its inside (even-odd rule), so that
// every device draws the same hatch from the same primitive.
#include <utility>
#include <vector>

#include "kit/graphics/primitives.h"

namespace kit::graphics {

using Segment = std::pair<Point, Point>;

// The polygon is closed implicitly. A spacing of 0 or less gives no lines;
// a spacing far below the polygon's size is widened to at most 10000 lines
// per direction.
std::vector<Segment> hatch_segments(const std::vector<Point>& polygon, const Hatch& hatch);

}  // namespace kit::graphics
