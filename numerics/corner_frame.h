#pragma once
// Corners 1..4 of a rectangular load area (or of its column field) relative
// to a calculation point, in the area's own axes (u along side 1-2, v along
// side 1-4). Element 0 is unused.
#include <array>

using CornerCoords = std::array<float, 5>;
