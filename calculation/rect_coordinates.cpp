#include "calculation/rect_coordinates.h"

#include <cmath>

#include "calculation/calc_work/calc_work.h"
#include "task/task_data/task_model.h"

namespace {

// Angle of side 1-2 against the x axis. A side parallel to the y axis is
// turned by a right angle, a side of no length not at all.
float side_angle(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  if (dx == 0.0f) {
    if (dy > 0.0f) return 1.5707963f;
    if (dy < 0.0f) return -1.5707963f;
    return 0.0f;
  }
  return std::atan(dy / dx);
}

void corners_in_own_axes(float x, float y, const Table2<float, corner_slots, rect_slots>& cx,
                         const Table2<float, corner_slots, rect_slots>& cy, std::int32_t area,
                         CornerCoords& u, CornerCoords& v) {
  const float theta = side_angle(cx[1][area], cy[1][area], cx[2][area], cy[2][area]);
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  for (int corner = 1; corner <= 4; ++corner) {
    const float dx = cx[corner][area] - x;
    const float dy = cy[corner][area] - y;
    u[corner] = dx * c + dy * s;
    v[corner] = -dx * s + dy * c;
  }
  // Each side's two corners share one coordinate.
  u[1] = u[4] = (u[1] + u[4]) / 2.0f;
  u[2] = u[3] = (u[2] + u[3]) / 2.0f;
  v[1] = v[2] = (v[1] + v[2]) / 2.0f;
  v[3] = v[4] = (v[3] + v[4]) / 2.0f;
}

}  // namespace

void local_rectangle_coordinates(float x, float y, std::int32_t area, CornerCoords& u,
                                 CornerCoords& v, CornerCoords& uc, CornerCoords& vc) {
  corners_in_own_axes(x, y, task_model.rect_corner_x, task_model.rect_corner_y, area, u, v);
  corners_in_own_axes(x, y, calc_work.column_field_x, calc_work.column_field_y, area, uc, vc);
}
