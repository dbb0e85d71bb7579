/*
 * Checks plane geometry on small figures that can be worked out by hand: lines, segments, and
 * functions given as polylines over x. The routines return coordinates and a code through
 * reference arguments, which the tests preset to wrong values to see that they are written. The
 * codes differ between routines: 0 means no hit for lines and segments, but success for the
 * polyline routines, whose failures are numbers above 7000.
 */
#include "numerics/plane_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

TEST(LineAndSegment, CrossingsOnAndOffTheSegment) {
  struct Case {
    float px, py, m, ax, ay, bx, by;
    float x, y;
    std::int32_t code;
  };
  // Coordinates are expected even with code 0: y = x meets x + y = 6 at (3, 3), while the segment
  // spans only x from 5 to 6.
  const Case cases[] = {
      {0, 0, 1, 0, 2, 2, 0, 1, 1, 1},
      {0, 0, 1, 5, 1, 6, 0, 3, 3, 0},              // crossing beyond the segment's end
      {1, 5, 1e11f, 0, 0, 2, 2, 1, 1, 1},          // vertical line
      {0, 0, 1.5708f, 0, 1, 2, 1, 0.6366f, 1, 1},  // steep, but an ordinary slope
      {0, 3, 0, 0, 0, 4, 4, 3, 3, 1},              // horizontal line
      {2, 7, -1, 1, 0, 1, 4, 1, 8, 0},             // vertical segment, crossing above it
  };
  for (const Case& c : cases) {
    float x = -1, y = -1;
    std::int32_t code = -1;
    intersect_line_with_segment(c.px, c.py, c.m, c.ax, c.ay, c.bx, c.by, x, y, code);
    EXPECT_EQ(code, c.code) << c.px << " " << c.m;
    EXPECT_NEAR(x, c.x, 1e-4f) << c.px << " " << c.m;
    EXPECT_NEAR(y, c.y, 1e-4f) << c.px << " " << c.m;
  }
}

TEST(LineAndSegment, ParallelAndPointSegments) {
  float x = -1, y = -1;
  std::int32_t code = -1;
  // Code 2 means parallel, not coincident: this line is y = x - 3 and never meets the segment on y
  // = x. The x returned is that of the line's own point.
  intersect_line_with_segment(3, 0, 1, 0, 0, 2, 2, x, y, code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(x, 3.0f);
  // Slopes 0.00005 apart no longer count as parallel; the crossing lies near x = 60003, hence 0.
  intersect_line_with_segment(3, 0, 1.00005f, 0, 0, 2, 2, x, y, code);
  EXPECT_EQ(code, 0);
  // The line passes through (1, 1), yet a segment this short yields no hit.
  intersect_line_with_segment(0, 0, 1, 1, 1, 1.00001f, 1, x, y, code);
  EXPECT_EQ(code, 0);
}

TEST(PointOnSegment, OnOffAndBeyond) {
  struct Case {
    float ax, ay, bx, by, px, py;
    std::int32_t code;
  };
  // -1 marks a segment too short to have a direction, even with the point on its end. 2 is on the
  // line but past an end: y = 10 - 10x gives -10 at x = 2.
  const Case cases[] = {
      {0, 10, 1, 0, 0.5f, 5, 1},  {0, 10, 1, 0, 2, -10, 2}, {0, 10, 1, 0, 0.5f, 6, 0},
      {3, 3, 3, 3.00005f, 3, 3, -1}, {1, 0, 1, 4, 1, 2, 1},    {1, 0, 1, 4, 1, 5, 2},
      {1, 0, 1, 4, 1.1f, 2, 0},   {0, 2, 4, 2, 5, 2, 2},      {0, 0, 4, 1, 2, 0.5f, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(point_on_segment(c.ax, c.ay, c.bx, c.by, c.px, c.py), c.code) << c.px << " " << c.py;
}

TEST(TwoSegments, CrossingsAndParallels) {
  struct Case {
    std::array<float, 8> s;
    float x, y;
    std::int32_t code;
  };
  const Case cases[] = {
      {{1, 0, 1, 4, 0, 0, 2, 2}, 1, 1, 1},    // first vertical
      {{0, 0, 2, 2, 1, 0, 1, 4}, 1, 1, 1},    // second vertical
      {{0, 0, 4, 4, 0, 4, 4, 0}, 2, 2, 1},
      {{0, 0, 1, 1, 3, 0, 4, -1}, 1.5f, 1.5f, 0},  // lines cross outside both
      {{0, 0, 0, 3, 1, 0, 1, 3}, 1, 0, 0},    // both vertical
  };
  for (const Case& c : cases) {
    float x = -9, y = -9;
    std::int32_t code = -1;
    const auto& s = c.s;
    intersect_segments(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x, y, code);
    EXPECT_EQ(code, c.code) << s[0] << " " << s[4];
    EXPECT_NEAR(x, c.x, 1e-4f);
    EXPECT_NEAR(y, c.y, 1e-4f);
  }
  float x = -9, y = -9;
  std::int32_t code = -1;
  // Both slopes are 0.5. Unlike the vertical pair above, which gives 0, these report 2.
  intersect_segments(0, 0, 2, 1, 0, 1, 4, 3, x, y, code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(x, 0.0f);
}

TEST(PolylinePieces, CrossingAndEvaluation) {
  float x = 0, y = -1;
  std::int32_t code = -1;
  // The arguments are x, first and second function at the left end, then the same at the right
  // end.
  intersect_polyline_segments(0, 0, 10, 10, 10, 0, 0, x, y, code);
  EXPECT_EQ(code, 0);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_FLOAT_EQ(y, 5.0f);
  // Touching at an end is no change of order.
  intersect_polyline_segments(0, 0, 0, 10, 10, 0, 0, x, y, code);
  EXPECT_EQ(code, 7121);
  // The failure also clears y, which still held 5.
  EXPECT_EQ(y, 0.0f);
  x = 2.5f;
  // The 1 asks for the first function at the given x instead of a crossing; the second function
  // would give 0 here.
  intersect_polyline_segments(0, 0, 0, 10, 10, 0, 1, x, y, code);
  EXPECT_EQ(code, 0);
  EXPECT_FLOAT_EQ(y, 2.5f);
  intersect_polyline_segments(3, 0, 0, 3, 10, 0, 1, x, y, code);  // empty interval
  EXPECT_EQ(code, 7121);
}

namespace {

using Points = std::vector<std::pair<float, float>>;

// Points sit at index 1 to 20 and slot 0 stays unused, so a list may have at most 20 points.
// Results go to xo and yo, so one object can serve several runs.
struct Merge {
  std::array<float, 21> x1{}, y1{}, x2{}, y2{}, xo{}, yo{};
  std::int32_t n1 = 0, n2 = 0, nout = -1, code = -1;
  Merge(const Points& f1, const Points& f2) {
    for (std::size_t i = 0; i < f1.size(); ++i) std::tie(x1[i + 1], y1[i + 1]) = f1[i];
    for (std::size_t i = 0; i < f2.size(); ++i) std::tie(x2[i + 1], y2[i + 1]) = f2[i];
    n1 = static_cast<std::int32_t>(f1.size());
    n2 = static_cast<std::int32_t>(f2.size());
  }
  Points run(std::int32_t limit, std::int32_t operation, std::int32_t mode) {
    merge_polylines(limit, x1, y1, n1, x2, y2, n2, operation, mode, xo, yo, nout, code);
    Points out;
    for (std::int32_t i = 1; i <= nout && code == 0; ++i) out.emplace_back(xo[i], yo[i]);
    return out;
  }
};

}  // namespace

TEST(MergePolylines, UpperEnvelopeGetsTheJumpAtTheStartOfTheSecond) {
  // At x = 5 the larger value jumps from 0 to 2, so that x occurs twice. x = 10, where the first
  // function ends, stays a point.
  Merge m({{0, 0}, {10, 0}}, {{5, 2}, {15, 2}});
  EXPECT_EQ(m.run(20, 3, 1), (Points{{0, 0}, {5, 0}, {5, 2}, {10, 2}, {15, 2}}));
  EXPECT_EQ(m.code, 0);
}

TEST(MergePolylines, EnvelopesInsertTheCrossing) {
  Merge m({{0, 0}, {10, 10}}, {{0, 10}, {10, 0}});
  EXPECT_EQ(m.run(20, 3, 0), (Points{{0, 10}, {5, 5}, {10, 10}}));
  EXPECT_EQ(m.run(20, -3, 0), (Points{{0, 0}, {5, 5}, {10, 0}}));
  EXPECT_EQ(m.run(20, 4, 0), (Points{{0, 10}, {10, 10}}));
  EXPECT_EQ(m.run(20, 2, 0), (Points{{0, 10}, {10, 10}}));
  // The sign turns the sum into first minus second: 0 - 10 = -10 and 10 - 0 = 10.
  EXPECT_EQ(m.run(20, -2, 0), (Points{{0, -10}, {10, 10}}));
}

TEST(MergePolylines, OneFunctionClippedAndWithoutRepeats) {
  Merge m({{0, 1}, {10, 1}}, {{5, 2}, {15, 2}});
  // The first function ends with a jump to 0; the second starts with one.
  EXPECT_EQ(m.run(20, 1, 0), (Points{{0, 1}, {5, 1}, {5, 1}, {10, 1}, {10, 0}, {15, 0}}));
  // Mode 2 cuts what lies past the function's own end, here (15, 0). Mode 3 also drops the second
  // (5, 1), which stems from the other function's jump.
  EXPECT_EQ(m.run(20, 1, 2), (Points{{0, 1}, {5, 1}, {5, 1}, {10, 1}, {10, 0}}));
  EXPECT_EQ(m.run(20, 1, 3), (Points{{0, 1}, {5, 1}, {10, 1}, {10, 0}}));
  EXPECT_EQ(m.run(20, -1, 3), (Points{{5, 0}, {5, 2}, {10, 2}, {15, 2}}));
}

TEST(MergePolylines, OutputMayOverwriteTheFirstFunction) {
  Merge m({{0, 0}, {10, 0}}, {{5, 2}, {15, 2}});
  // The second result point (5, 0) takes the slot of (10, 0), which the merge still needs, so
  // input must not be lost while output is written.
  merge_polylines(20, m.x1, m.y1, m.n1, m.x2, m.y2, m.n2, 3, 1, m.x1, m.y1, m.nout, m.code);
  ASSERT_EQ(m.code, 0);
  ASSERT_EQ(m.nout, 5);
  const Points expected{{0, 0}, {5, 0}, {5, 2}, {10, 2}, {15, 2}};
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(std::make_pair(m.x1[i], m.y1[i]), expected[i - 1]) << i;
}

TEST(MergePolylines, LimitsAndEmptyFunctions) {
  Merge m({{0, 0}, {10, 0}}, {{5, 2}, {15, 2}});
  // A limit above the 20 usable slots is refused.
  m.run(21, 3, 1);
  EXPECT_EQ(m.code, 7103);
  EXPECT_EQ(m.nout, 0);
  m.run(3, 3, 1);  // five entries do not fit into three
  EXPECT_EQ(m.code, 7101);
  EXPECT_EQ(m.nout, 0);
  m.run(20, 9, 0);  // no output, only the count of merged entries
  EXPECT_EQ(m.code, 0);
  EXPECT_EQ(m.nout, 5);

  Merge empty({}, {{5, 2}, {15, 2}});
  // A first function without points is an error, not a function that is zero everywhere.
  empty.run(20, 3, 1);
  EXPECT_EQ(empty.code, 7104);
  EXPECT_EQ(empty.nout, 0);
}
