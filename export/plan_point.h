#pragma once
// A point in plan and the straight distance between two, as the section of
// an export and the search for its neighbour loads measure along the
// section line. Metres, 4-byte floats.
#include <cmath>

struct PlanPoint {
  float x, y;
};

inline float plan_distance(PlanPoint a, PlanPoint b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}
