/*
 * Checks the ground model built from soil profiles: triangulating their plan positions, finding
 * the triangle under a point and interpolating layer levels on its planes, along with the linear
 * interpolation and level conversion helpers. The tests pass data through task_model, whose
 * profiles and triangles are numbered from 1, and the search reports failure through program_state
 * and the message list. Profiles must be set before a mesh, since triangles refer to them by
 * number. Levels count downward, so a deeper boundary has the larger value.
 */
#include "numerics/ground_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "task/task_data/task_model.h"

namespace {

struct Site {
  float x, y;
};

// Vector entry i becomes profile i + 1. Profiles beyond the new count keep their old coordinates,
// so the count alone decides which ones take part.
void set_profiles(const std::vector<Site>& sites) {
  task_model.profile_count = static_cast<std::int32_t>(sites.size());
  for (std::size_t i = 0; i < sites.size(); ++i) {
    task_model.profile_x[i + 1] = sites[i].x;
    task_model.profile_y[i + 1] = sites[i].y;
  }
}

// The corners are profile numbers starting at 1, not indices into the vector given to
// set_profiles.
void set_mesh(const std::vector<std::array<std::int32_t, 3>>& triangles) {
  task_model.triangle_count = static_cast<std::int32_t>(triangles.size());
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    task_model.triangle_profile_1[t + 1] = triangles[t][0];
    task_model.triangle_profile_2[t + 1] = triangles[t][1];
    task_model.triangle_profile_3[t + 1] = triangles[t][2];
  }
}

std::array<std::int32_t, 3> mesh_triangle(std::int32_t t) {
  return {task_model.triangle_profile_1[t], task_model.triangle_profile_2[t],
          task_model.triangle_profile_3[t]};
}

// Looks through the reported codes from index 1 up to the count, so it finds a message wherever it
// stands in the list.
bool message_reported(std::int32_t code) {
  for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i)
    if (reported_messages.reported_codes[i] == code) return true;
  return false;
}

// Half the absolute cross product of two sides, so the order of the corners does not matter.
// Corners (0, 0), (10, 0) and (0, 10) give 100 / 2 = 50.
double triangle_area(std::int32_t t) {
  const auto c = mesh_triangle(t);
  const auto& x = task_model.profile_x;
  const auto& y = task_model.profile_y;
  return std::fabs((x[c[1]] - x[c[0]]) * (y[c[2]] - y[c[0]]) -
                   (x[c[2]] - x[c[0]]) * (y[c[1]] - y[c[0]])) /
         2.0;
}

}  // namespace

TEST(TriangleSearch, ToleranceIsAnAreaOfFiveHundredthsSquareMetre) {
  set_profiles({{0, 0}, {10, 0}, {0, 10}});
  set_mesh({{1, 2, 3}});
  program_state.error_state = 0;

  // 4 mm outside the 10 m edge: 0.04 m² of extra area, inside.
  std::int32_t t = 7;
  // The point forms a partial triangle with each side. The one outside the edge has 10 * 0.004 / 2
  // = 0.02 m², and it counts twice in the excess: once itself and once within the other two. With
  // a limit on area, the distance allowed depends on the edge length: 5 mm for this edge, less for
  // a longer one.
  find_mesh_triangle(5.0f, -0.004f, t);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(program_state.error_state, 0);

  // 6 mm outside: 0.06 m², in no triangle; t keeps its value.
  t = 7;
  find_mesh_triangle(5.0f, -0.006f, t);
  EXPECT_EQ(t, 7);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_TRUE(message_reported(5044));
}

TEST(TriangleSearch, SharedEdgeAndCornerBelongToTheFirstTriangle) {
  set_profiles({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // The upper left triangle is listed first, so a tie is settled by the order in the mesh.
  // Swapping the two entries would change which triangle a point on the diagonal gets.
  set_mesh({{1, 3, 4}, {1, 2, 3}});
  std::int32_t t = 0;
  find_mesh_triangle(5.0f, 5.0f, t);  // on the diagonal shared by both
  EXPECT_EQ(t, 1);
  find_mesh_triangle(10.0f, 10.0f, t);  // common corner
  EXPECT_EQ(t, 1);
  find_mesh_triangle(8.0f, 2.0f, t);
  EXPECT_EQ(t, 2);
}

TEST(TriangleSearch, EmptyMeshRaisesTheMessage) {
  set_profiles({{0, 0}, {10, 0}, {0, 10}});
  task_model.triangle_count = 0;
  program_state.error_state = 0;
  // An empty mesh ends like a point outside it: t is left as it was. A caller has to look at the
  // error state, because the old number may still look valid.
  std::int32_t t = 3;
  find_mesh_triangle(1.0f, 1.0f, t);
  EXPECT_EQ(t, 3);
  EXPECT_EQ(program_state.error_state, 1);
}

// Each boundary is a plane through its levels at the three corners, and a boundary that comes out
// above the one before it is raised to that one.
TEST(LayerLevels, PlanesReproduceTheProfilesAndNeverRiseDownward) {
  set_profiles({{0, 0}, {10, 0}, {0, 10}});
  set_mesh({{1, 2, 3}});
  task_model.layer_count = 3;
  // Boundaries 2 and 3 cross inside the triangle.
  const float levels[3][4] = {{0.0f, 1.0f, 2.0f, 4.0f}, {1.0f, 2.0f, 6.0f, 3.0f}, {0.5f, 3.0f, 3.5f, 3.6f}};
  for (int p = 0; p < 3; ++p)
    for (int k = 0; k <= 3; ++k) task_model.profile_level[p + 1][k] = levels[p][k];

  std::array<float, 26> z{};
  std::array<float, 21> a{}, b{}, c{};
  // At the corners the planes give the profile levels (raised where they cross).
  interpolate_layer_levels(z, 0.0f, 0.0f, 1, a, b, c);
  for (int k = 0; k <= 3; ++k) EXPECT_NEAR(z[k], levels[0][k], 1e-5f) << k;
  interpolate_layer_levels(z, 10.0f, 0.0f, 1, a, b, c);
  EXPECT_NEAR(z[2], 6.0f, 1e-5f);
  EXPECT_NEAR(z[3], 6.0f, 1e-5f);  // 3.0 lies above 6.0 and is raised to it
  // The coefficients stay for the caller: a + b x + c y of row 3 is the raw plane.
  EXPECT_NEAR(a[3] + b[3] * 10.0f + c[3] * 0.0f, 3.0f, 1e-5f);

  // Along y = 0 boundary 2 follows 2 + 0.4 x and boundary 3 follows 4 - 0.1 x. They meet at x = 4,
  // so the grid covers points on both sides of the crossing.
  for (float x = 0.0f; x <= 10.0f; x += 0.5f) {
    for (float y = 0.0f; x + y <= 10.0f; y += 0.5f) {
      interpolate_layer_levels(z, x, y, 1, a, b, c);
      for (int k = 1; k <= 3; ++k) ASSERT_GE(z[k], z[k - 1]) << x << " " << y << " " << k;
    }
  }
}

// Three profiles on one line define no plane. The expected 3.0 is the mean of the bottoms 2, 3 and
// 4, while interpolation along the line would give 3.4 at x = 7.
TEST(LayerLevels, CollinearTriangleGivesFlatFiniteLevels) {
  set_profiles({{0, 0}, {5, 0}, {10, 0}});
  set_mesh({{1, 2, 3}});
  task_model.layer_count = 1;
  const float bottoms[3] = {2.0f, 3.0f, 4.0f};
  for (int p = 0; p < 3; ++p) {
    task_model.profile_level[p + 1][0] = 0.0f;
    task_model.profile_level[p + 1][1] = bottoms[p];
  }
  std::array<float, 21> z{}, a{}, b{}, c{};
  interpolate_layer_levels(z, 7.0f, 0.0f, 1, a, b, c);
  EXPECT_FLOAT_EQ(z[0], 0.0f);
  EXPECT_FLOAT_EQ(z[1], 3.0f);
}

TEST(Triangulation, SquareOfFourProfilesGivesTwoTriangles) {
  set_profiles({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // A left-over count, to show that triangulation replaces the old mesh instead of adding to it.
  task_model.triangle_count = 9;
  triangulate_profile_points();
  ASSERT_EQ(task_model.triangle_count, 2);
  // Either diagonal would divide the square equally well. The test fixes the one from profile 1 to
  // profile 3, and with it the numbering of the triangles.
  EXPECT_EQ(mesh_triangle(1), (std::array<std::int32_t, 3>{1, 2, 3}));
  EXPECT_EQ(mesh_triangle(2), (std::array<std::int32_t, 3>{1, 3, 4}));
}

TEST(Triangulation, CollinearProfilesGiveNoTriangleAndNoMessage) {
  set_profiles({{0, 0}, {5, 5}, {10, 10}});
  // Cleared first so that the check below sees just this call. Triangulation leaves the error
  // state at 0 even without a triangle, and it is a later search in the empty mesh that raises the
  // message.
  program_state.error_state = 0;
  triangulate_profile_points();
  EXPECT_EQ(task_model.triangle_count, 0);
  EXPECT_EQ(program_state.error_state, 0);

  set_profiles({{0, 0}, {8, 1}, {3, 6}});
  triangulate_profile_points();
  EXPECT_EQ(task_model.triangle_count, 1);
}

TEST(Triangulation, FirstCornerIsTheLowestThenLeftmostProfile) {
  // Profiles 1 and 2 are equally low, so the smaller x puts profile 2 first. Profile 1 follows
  // because the corners run counterclockwise.
  set_profiles({{5, 0}, {2, 0}, {4, 6}});
  triangulate_profile_points();
  ASSERT_EQ(task_model.triangle_count, 1);
  EXPECT_EQ(mesh_triangle(1)[0], 2);
  EXPECT_EQ(mesh_triangle(1)[1], 1);
}

TEST(Triangulation, TooFewProfilesGiveAnEmptyMesh) {
  for (const auto& sites : {std::vector<Site>{}, std::vector<Site>{{1, 1}}, std::vector<Site>{{0, 0}, {4, 0}}}) {
    set_profiles(sites);
    task_model.triangle_count = 5;
    triangulate_profile_points();
    EXPECT_EQ(task_model.triangle_count, 0) << sites.size();
  }
}

TEST(Triangulation, GridOfProfilesIsCoveredWithoutOverlap) {
  std::vector<Site> sites;
  // Shifting the middle row by 2 m turns the cells into parallelograms, whose corners lie on no
  // common circle. The profile at (32, 8) pushes the hull out by a triangle of 16 * 2 / 2 = 16 m².
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) sites.push_back({i * 10.0f + (j == 1 ? 2.0f : 0.0f), j * 8.0f});
  set_profiles(sites);
  triangulate_profile_points();
  ASSERT_GT(task_model.triangle_count, 0);
  double sum = 0.0;
  for (std::int32_t t = 1; t <= task_model.triangle_count; ++t) {
    // Rules out slivers, which would hardly change the sum of the areas.
    EXPECT_GT(triangle_area(t), 1.0) << t;
    sum += triangle_area(t);
  }
  // Every point of the hull lies in some triangle, and the areas add up to
  // the hull's (the rectangle and the bulge of the shifted middle row): no
  // triangle overlaps another.
  EXPECT_NEAR(sum, 30.0 * 16.0 + 16.0, 1e-3);
  for (float x = 0.5f; x < 30.0f; x += 1.0f)
    for (float y = 0.5f; y < 16.0f; y += 1.0f) {
      program_state.error_state = 0;
      // Zero is no triangle number, and a failed search leaves it in place, so t > 0 proves a hit.
      std::int32_t t = 0;
      find_mesh_triangle(x, y, t);
      EXPECT_GT(t, 0) << x << " " << y;
    }
}

TEST(LinearInterpolation, StraightLineAndDegenerateInterval) {
  struct Case {
    float ya, yb, xa, xb, x, expected;
  };
  // The first case lies beyond xb: 1 + 2 * 3 / 2 = 4. For equal abscissae the result is -1e11 as a
  // float holds it, even where both ordinates agree, so a caller must test for that value before
  // using the result.
  const Case cases[] = {
      {1, 3, 0, 2, 3, 4},            // extrapolated
      {1, 3, 0, 2, 1, 2},
      {10, 0, 5, 10, 7.5f, 5},
      {1, 2, 5, 5, 7, -99999997952.0f},  // equal abscissae: no value
      {1, 1, 0, 0, 0, -99999997952.0f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(interpolate_linear(c.ya, c.yb, c.xa, c.xb, c.x), c.expected) << c.x;
}

// In mode 2 both directions are the same mirroring, 100 - 2.5 = 97.5 and 100 - 97.5 = 2.5, so
// converting there and back returns the start value.
TEST(LevelConversion, ElevationsAreMirroredAtTheGroundElevation) {
  task_model.z_mode = 2;
  task_model.ground_elevation = 100.0f;
  EXPECT_FLOAT_EQ(convert_z_to_display(2.5f), 97.5f);
  EXPECT_FLOAT_EQ(convert_z_to_internal(97.5f), 2.5f);
  // The ground elevation is still 100 here, which shows that mode 1 ignores it.
  task_model.z_mode = 1;
  EXPECT_FLOAT_EQ(convert_z_to_display(2.5f), 2.5f);
  EXPECT_FLOAT_EQ(convert_z_to_internal(2.5f), 2.5f);
}
