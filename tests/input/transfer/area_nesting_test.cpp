// Which load area encloses which, and whether an encloser is unloaded.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "input/transfer/input_transfer.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;
using Rect = std::array<float, 6>;    // x1, y1, x2, y2, x4, y4
using Circle = std::array<float, 3>;  // centre x, y, radius
using Unloaded = std::vector<std::pair<int32_t, int32_t>>;  // (area, step)

// One geometry with its expected outcome. The vectors count from 0 while area numbers count from
// 1. In the encloser lists a positive number names a rectangle, a negative one a circle, and 0
// means that nothing encloses the area. The last two lists hold 1 for an area that encloses
// another and is itself unloaded in a step of the task.
struct Case {
  const char* what;
  std::vector<Rect> rects;
  std::vector<Circle> circles;
  int32_t steps;
  Unloaded rect_unloaded, circ_unloaded;
  std::vector<int32_t> rect_encloser, circ_encloser;
  std::vector<int32_t> rect_encloses_unloaded, circ_encloses_unloaded;
};

// Writes a case into the global task, which compute_area_nesting then reads and writes.
void put_task(const Case& c) {
  TaskModel& t = task_model;
  t = TaskModel{};
  // What a previous computation left must not survive.
  t.rect_encloser.fill(9);
  t.circ_encloser.fill(9);
  t.rect_encloses_unloaded.fill(9);
  t.circ_encloses_unloaded.fill(9);
  t.rect_area_count = static_cast<int32_t>(c.rects.size());
  t.circ_area_count = static_cast<int32_t>(c.circles.size());
  t.load_step_count = c.steps;
  for (std::size_t a = 1; a <= c.rects.size(); ++a) {
    const Rect& r = c.rects[a - 1];
    t.rect_corner_x[1][a] = r[0];
    t.rect_corner_y[1][a] = r[1];
    t.rect_corner_x[2][a] = r[2];
    t.rect_corner_y[2][a] = r[3];
    t.rect_corner_x[4][a] = r[4];
    t.rect_corner_y[4][a] = r[5];
    // Corner 3 completes the parallelogram as corner 4 - corner 1 + corner 2. For (0, 0), (10, 2)
    // and (-2, 10) that is x = -2 - 0 + 10 = 8 and y = 10 - 0 + 2 = 12.
    t.rect_corner_x[3][a] = r[4] - r[0] + r[2];
    t.rect_corner_y[3][a] = r[5] - r[1] + r[3];
    for (std::size_t s = 1; s <= 10; ++s) t.rect_unload_flag[a][s] = 2;
  }
  for (std::size_t a = 1; a <= c.circles.size(); ++a) {
    t.circ_center_x[a] = c.circles[a - 1][0];
    t.circ_center_y[a] = c.circles[a - 1][1];
    t.circ_radius[a] = c.circles[a - 1][2];
    for (std::size_t s = 1; s <= 10; ++s) t.circ_unload_flag[a][s] = 2;
  }
  // The loops above set every step of each area to 2, so the unloaded steps must be marked with 1
  // after them.
  for (const auto& [a, s] : c.rect_unloaded) t.rect_unload_flag[a][s] = 1;
  for (const auto& [a, s] : c.circ_unloaded) t.circ_unload_flag[a][s] = 1;
}

// Copies entries 1 to n and skips the unused entry 0, so the result lines up with the vectors of a
// case.
template <typename Values>
std::vector<int32_t> first(const Values& values, std::size_t n) {
  return {values.begin() + 1, values.begin() + 1 + static_cast<std::ptrdiff_t>(n)};
}

TEST(AreaNesting, EnclosersAndUnloadedEnclosersFollowTheGeometry) {
  const Rect square = {0, 0, 10, 0, 0, 10};
  // Touching counts as inside: a circle at x = 2 with radius 2 reaches exactly 0 and is enclosed,
  // while one at x = 1.9 reaches -0.1 and is not. In the unloading case rectangle 1 is unloaded in
  // step 5 of a three-step task, which does not count, and rectangle 3 encloses nothing. Rectangle
  // 4 counts because it encloses circle 2, although the encloser recorded for that circle is
  // circle 1.
  const std::vector<Case> cases = {
      {"identical areas lie in each other",
       {square, square}, {{5, 5, 1}, {5, 5, 1}}, 1, {}, {},
       {2, 1}, {-2, -1}, {0, 0}, {0, 0}},
      {"a circle inside a rectangle",
       {square}, {{5, 5, 2}}, 1, {}, {},
       {0}, {1}, {0}, {0}},
      {"an enclosing circle wins over an enclosing rectangle",
       {{0, 0, 100, 0, 0, 100}, {10, 10, 12, 10, 10, 12}}, {{80, 80, 1}, {90, 90, 1}, {11, 11, 5}}, 1, {}, {},
       {0, -3}, {1, 1, 1}, {0, 0}, {0, 0, 0}},
      {"a circle touching the edge from inside",
       {square}, {{2, 5, 2}, {5, 8, 2}, {1.9f, 5, 2}}, 1, {}, {},
       {0}, {1, 1, 0}, {0}, {0, 0, 0}},
      {"only an encloser unloaded in one of the steps counts",
       {square, {2, 2, 3, 2, 2, 3}, {50, 50, 60, 50, 50, 60}, {20, 0, 40, 0, 20, 20}},
       {{30, 10, 20}, {30, 10, 1}}, 3, {{1, 5}, {3, 1}, {4, 3}}, {{1, 2}},
       {0, 1, 0, -1}, {0, -1}, {0, 0, 0, 1}, {1, 0}},
      {"without load steps nothing counts as unloaded",
       {square, {2, 2, 3, 2, 2, 3}}, {{5, 5, 20}, {5, 5, 1}}, 0, {{1, 1}}, {{1, 1}},
       {-1, -1}, {0, -1}, {0, 0}, {0, 0}},
      // Corner 3 lies at (8, 12); the circle lies outside the parallelogram
      // but inside the box of x1, x2, y1 and y3.
      {"a rotated parallelogram is taken as its box",
       {{0, 0, 10, 2, -2, 10}}, {{1, 11, 0.5f}}, 1, {}, {},
       {0}, {1}, {0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_task(c);
    compute_area_nesting();
    const TaskModel& t = task_model;
    EXPECT_EQ(first(t.rect_encloser, c.rects.size()), c.rect_encloser);
    EXPECT_EQ(first(t.circ_encloser, c.circles.size()), c.circ_encloser);
    EXPECT_EQ(first(t.rect_encloses_unloaded, c.rects.size()), c.rect_encloses_unloaded);
    EXPECT_EQ(first(t.circ_encloses_unloaded, c.circles.size()), c.circ_encloses_unloaded);
    // put_task filled the result arrays with 9, so a zero here proves that the computation clears
    // entries outside the areas in use as well.
    EXPECT_EQ(t.rect_encloser[c.rects.size() + 1], 0) << "entries beyond the count are cleared";
    EXPECT_EQ(t.rect_encloser[550], 0);
    EXPECT_EQ(t.circ_encloses_unloaded[50], 0);
  }
}

}  // namespace
