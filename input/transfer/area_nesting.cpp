/*
 * Finds which load areas lie inside others and which enclosing areas are unloaded in some load
 * step. All four result tables are cleared and rebuilt from the current geometry, so nothing
 * carries over from an earlier call. An encloser is stored as a positive rectangle number, a
 * negative circle number, or 0 for none. The rectangle pass must run before the circle pass,
 * because later finds replace earlier ones.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "input/transfer/input_transfer.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

float distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// The area is unloaded in some load step (flags by [area][step]).
template <typename Flags>
bool unloaded_in_some_step(const Flags& flags, int32_t a, int32_t steps) {
  // Steps count from 1; with no steps the answer is false.
  for (int32_t s = 1; s <= steps; ++s)
    if (flags[a][s] == 1) return true;
  return false;
}

// Rectangle a taken as parallel to the axes: corner 1 lower left, corners 2
// and 3 give the right and the upper edge.
struct Box {
  float left, right, bottom, top;
  // Touching edges count as inside, so two identical rectangles enclose each other.
  bool holds(float x0, float x1, float y0, float y1) const {
    return left <= x0 && right >= x1 && bottom <= y0 && top >= y1;
  }
};

Box rect_box(int32_t a) {
  const TaskModel& t = task_model;
  return {t.rect_corner_x[1][a], t.rect_corner_x[2][a], t.rect_corner_y[1][a], t.rect_corner_y[3][a]};
}

// The inner area comes first here and in the three tests below; swapping the arguments reverses
// the question.
bool rect_in_rect(int32_t b, int32_t a) {
  const Box inner = rect_box(b);
  return rect_box(a).holds(inner.left, inner.right, inner.bottom, inner.top);
}

// Tests the square around the circle, which is exact for a box parallel to the axes.
bool circ_in_rect(int32_t k, int32_t a) {
  const TaskModel& t = task_model;
  const float x = t.circ_center_x[k], y = t.circ_center_y[k], r = t.circ_radius[k];
  return rect_box(a).holds(x - r, x + r, y - r, y + r);
}

bool circ_in_circ(int32_t b, int32_t a) {
  const TaskModel& t = task_model;
  const float d = distance(t.circ_center_x[a], t.circ_center_y[a], t.circ_center_x[b], t.circ_center_y[b]);
  // The farthest point of the inner circle must stay within the outer one: radius 2 at distance 3
  // just fits in radius 5, since 3 + 2 = 5.
  return t.circ_radius[b] <= t.circ_radius[a] && d + t.circ_radius[b] <= t.circ_radius[a];
}

bool rect_in_circ(int32_t b, int32_t a) {
  const TaskModel& t = task_model;
  // A circle is convex, so a rectangle whose corners all lie in it lies in it entirely.
  for (std::size_t corner = 1; corner <= rect_corner_count; ++corner)
    if (!(distance(t.circ_center_x[a], t.circ_center_y[a], t.rect_corner_x[corner][b],
                   t.rect_corner_y[corner][b]) <= t.circ_radius[a]))
      return false;
  return true;
}

}  // namespace

// Enclosers overwrite each other in the order tried: the highest-numbered
// rectangle, then any circle over every rectangle.
void compute_area_nesting() {
  TaskModel& t = task_model;
  t.rect_encloser.fill(0);
  t.rect_encloses_unloaded.fill(0);
  t.circ_encloser.fill(0);
  t.circ_encloses_unloaded.fill(0);
  // Clamping keeps the loops inside the table limits and turns a negative count into no areas.
  const int32_t rects = std::clamp(t.rect_area_count, 0, max_rect_input);
  const int32_t circs = std::clamp(t.circ_area_count, 0, max_circles);
  const int32_t steps = std::clamp(t.load_step_count, 0, max_load_steps);
  for (int32_t a = 1; a <= rects; ++a) {
    bool encloses = false;
    for (int32_t b = 1; b <= rects; ++b)
      if (b != a && rect_in_rect(b, a)) {
        // With rectangle 1 inside both 2 and 5, the entry ends as 5, whichever of the two is
        // smaller.
        t.rect_encloser[b] = a;
        encloses = true;
      }
    for (int32_t k = 1; k <= circs; ++k)
      if (circ_in_rect(k, a)) {
        t.circ_encloser[k] = a;
        encloses = true;
      }
    // Enclosing a single area of either shape is enough, so this waits for both inner loops.
    if (encloses && unloaded_in_some_step(t.rect_unload_flag, a, steps)) t.rect_encloses_unloaded[a] = 1;
  }
  for (int32_t a = 1; a <= circs; ++a) {
    bool encloses = false;
    for (int32_t b = 1; b <= circs; ++b)
      if (b != a && circ_in_circ(b, a)) {
        t.circ_encloser[b] = -a;
        encloses = true;
      }
    for (int32_t b = 1; b <= rects; ++b)
      if (rect_in_circ(b, a)) {
        t.rect_encloser[b] = -a;
        encloses = true;
      }
    if (encloses && unloaded_in_some_step(t.circ_unload_flag, a, steps)) t.circ_encloses_unloaded[a] = 1;
  }
}
