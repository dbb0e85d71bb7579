#pragma once
// The corners of a rectangular load area and of its column field relative
// to a calculation point, turned into the area's own axes and squared up.
#include <cstdint>

#include "numerics/corner_frame.h"

void local_rectangle_coordinates(float x, float y, std::int32_t area, CornerCoords& u,
                                 CornerCoords& v, CornerCoords& uc, CornerCoords& vc);
