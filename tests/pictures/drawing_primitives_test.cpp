// Lines, polygons and the colour mapping of the pictures, on a recording
// device.
#include "pictures/drawing/primitives.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/program_state/program_state.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/gino_defaults.h"
#include "kit/graphics/graphics.h"
#include "tests/pictures/drawing_fixture.h"

using drawing_test::use_device;
using kit::graphics::PrimitiveKind;

namespace {
// World and device coincide on a 100 x 100 frame.
std::shared_ptr<kit::graphics::RecordingDevice> unit_frame(std::int32_t output_device = 0) {
  auto rec = use_device(100, 100, output_device);
  set_world_window(0, 100, 0, 100);
  return rec;
}

// The drawing buffer counts from 1, so the first point goes to index 1 and index 0 is left as it
// was. Nothing here checks the length of the list against the buffer, and the number of points is
// not stored: the caller passes it to the drawing routine itself.
void fill_buffer(std::initializer_list<kit::graphics::Point> points) {
  std::int32_t i = 1;
  for (const auto& p : points) {
    world_mapping.poly_x[i] = p.x;
    world_mapping.poly_y[i] = p.y;
    ++i;
  }
}
}  // namespace

TEST(DrawingColours, PictureColoursBecomeKitColoursByDevice) {
  struct Case {
    std::int32_t colour, screen, wmf_colour, wmf_grey;
  };
  // On the screen the index is the colour without its sign plus one: -14 and 14 both give 15. On
  // device 2 in mode 1 the sign counts, as -14 stays 15 while 14 becomes 7. Colour 21 moves from
  // 22 to 42 there and 41 from 42 to 62, in both modes, while 60 gives 61 everywhere.
  const Case cases[] = {
      {-14, 15, 15, 1}, {7, 8, 8, 8},     {9, 10, 2, 1},     {14, 15, 7, 1},      {15, 16, 1, 1},
      {16, 17, 16, 1},  {21, 22, 42, 42}, {41, 42, 62, 62}, {60, 61, 61, 61},   {102, 103, 103, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    // The three arrays are read in step: entry 0 is device 0, entries 1 and 2 are device 2 in
    // colour modes 1 and 2.
    const std::int32_t want[] = {c.screen, c.wmf_colour, c.wmf_grey};
    const std::int32_t device[] = {0, 2, 2};
    const std::int32_t mode[] = {1, 1, 2};
    for (int d = 0; d < 3; ++d) {
      auto rec = unit_frame(device[d]);
      program_state.colour_mode = mode[d];
      // The start must differ from the end point (10, 10), since a line to the current point
      // records nothing and the size check would fail.
      set_current_point(0, 0);
      draw_line_world(10, 10, c.colour);
      ASSERT_EQ(rec->primitives().size(), 1u);
      EXPECT_EQ(rec->primitives()[0].colour_index, want[d]) << "device " << device[d] << " mode " << mode[d];
    }
  }
}

TEST(DrawingColours, TextsAreDrawnInColour18HoldingTheBasicColour) {
  auto rec = unit_frame(2);
  init_gino_defaults();
  set_colour_index(15, 2);  // white becomes black on paper
  EXPECT_EQ(kit::graphics::colour_definition(18), (kit::graphics::Rgb{0, 0, 0}));
  set_colour_index(13, 2);  // magenta: dark magenta
  EXPECT_EQ(kit::graphics::colour_definition(18), (kit::graphics::Rgb{0.75f, 0, 0.75f}));
  // This step relies on the call before it: 18 must still hold the dark magenta set there, which
  // the text below is then drawn in.
  set_colour_index(30, 2);  // a layer colour: 18 keeps its definition
  EXPECT_EQ(kit::graphics::colour_definition(18), (kit::graphics::Rgb{0.75f, 0, 0.75f}));
  GMOVETO2D(0, 0);
  GDISPLAYSTR("A");
  EXPECT_EQ(rec->primitives().back().colour_index, 18);
  EXPECT_EQ(rec->primitives().back().colour, (kit::graphics::Rgb{0.75f, 0, 0.75f}));
}

TEST(DrawingPrimitives, LinesMoveTheCurrentPointAndBrokenStylesEndWithTheLine) {
  auto rec = unit_frame();
  set_current_point(10, 20);
  std::int32_t broken = 1, colour = 15;
  draw_line_to(10, 20, broken, colour);  // to the current point: nothing
  EXPECT_TRUE(rec->primitives().empty());
  draw_line_to(30, 20, broken, colour);
  // No start is given, so the line begins at (30, 20), where the broken one ended; it also has to
  // come out solid without any reset in between.
  draw_line_world(30, 40, colour);
  const auto& p = rec->primitives();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].points, (std::vector<kit::graphics::Point>{{10, 20}, {30, 20}}));
  EXPECT_NE(p[0].dash, kit::graphics::Dash{});
  EXPECT_EQ(p[1].points, (std::vector<kit::graphics::Point>{{30, 20}, {30, 40}}));
  EXPECT_EQ(p[1].dash, kit::graphics::Dash{});
  EXPECT_FLOAT_EQ(world_mapping.pen_x, 30.0f);
  EXPECT_FLOAT_EQ(world_mapping.pen_y, 40.0f);
  // a window that is not finite maps nothing
  world_mapping.world_xmin = std::numeric_limits<float>::quiet_NaN();
  draw_line_world(50, 50, colour);
  EXPECT_EQ(rec->primitives().size(), 2u);
}

TEST(DrawingPrimitives, PolygonsFillHatchAndOutline) {
  struct Case {
    const char* name;
    std::int32_t n, outline, fill;
    bool filled, hatched;
    // Counts recorded polylines, not sides: the triangle gives 2, and so does the outline of the
    // circle in the next test.
    std::size_t outlines;
  };
  const Case cases[] = {
      {"solid with outline", 3, 15, 1, true, false, 2},
      {"outline -1: the fill alone", 3, -1, 1, true, false, 0},
      {"hatched, spacing 8", 3, 15, 8, true, true, 2},
      {"one point is not filled", 1, 15, 1, false, false, 1},
      {"one point still hatched", 1, -1, 8, true, true, 0},
      {"no fill", 3, 15, 0, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rec = unit_frame();
    // All three points are stored even for the cases with n = 1, so those show that n, not the
    // content of the buffer, decides what is filled.
    fill_buffer({{10, 10}, {50, 10}, {50, 30}});
    std::int32_t fill_colour = 7;
    draw_polygon_world(c.n, c.outline, fill_colour, c.fill);
    std::size_t polygons = 0, polylines = 0;
    for (const auto& p : rec->primitives()) {
      if (p.kind == PrimitiveKind::polygon) {
        ++polygons;
        // Fill colour 7 and outline colour 15 arrive as 8 and 16, by the screen's rule of adding
        // one.
        EXPECT_EQ(p.colour_index, 8);
        EXPECT_EQ(p.hatched, c.hatched);
        if (c.hatched) {
          EXPECT_FLOAT_EQ(p.hatch.spacing, 8.0f);
          EXPECT_EQ(p.dash, (kit::graphics::Dash{16.0f, 8.0f}));
        }
        // raised by a pixel on the screen, its closing point not
        if (c.n == 3) {
          // The corners (50, 10) and (50, 30) are recorded one higher, as (50, 11) and (50, 31),
          // while (10, 10) stands unraised at both ends of the list.
          EXPECT_EQ(p.points, (std::vector<kit::graphics::Point>{{10, 10}, {50, 11}, {50, 31}, {10, 10}}));
        }
      } else {
        ++polylines;
        EXPECT_EQ(p.colour_index, 16);
        EXPECT_EQ(p.dash, kit::graphics::Dash{});  // solid again after a hatch
      }
    }
    EXPECT_EQ(polygons, c.filled ? 1u : 0u);
    EXPECT_EQ(polylines, c.outlines);
  }
}

TEST(DrawingPrimitives, CirclesAndMarkersFillTheBufferThemselves) {
  auto rec = unit_frame();
  std::int32_t outline = 15, fill_colour = 3, fill = 1, none = 0;
  draw_circle(50, 50, 10, outline, fill_colour, fill);
  EXPECT_EQ(rec->primitives().size(), 72u + 1u + 2u);  // chords, fill, outline
  // Point i lies at 5 * i degrees: index 72 is the full turn, at x = 50 + 10, and index 18 the
  // quarter turn, at y = 50 + 10.
  EXPECT_NEAR(world_mapping.poly_x[72], 60.0f, 1e-4f);
  EXPECT_NEAR(world_mapping.poly_y[18], 60.0f, 1e-4f);
  rec->clear();
  draw_marker(20, 20, 5, 2, outline, fill_colour, none);
  ASSERT_EQ(rec->primitives().size(), 4u);
  // The sizes 5 and 2 are half extents, so the corners lie at x = 15 and 25 and y = 18 and 22.
  // Each side is a primitive of its own, and the fourth ends at (25, 22), where the first began.
  EXPECT_EQ(rec->primitives()[0].points, (std::vector<kit::graphics::Point>{{25, 22}, {15, 22}}));
  EXPECT_EQ(rec->primitives()[3].points, (std::vector<kit::graphics::Point>{{25, 18}, {25, 22}}));
}

TEST(DrawingPrimitives, SnapToGridRoundsHalvesAwayFromZero) {
  world_mapping.grid_step = 1.0f;
  // Rounding halves to even would give -2 and 2 for the second and third values.
  const float cases[][2] = {{-2.3f, -2.0f}, {-2.5f, -3.0f}, {2.5f, 3.0f}, {2.49f, 2.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(snap_to_grid(c[0]), c[1]) << c[0];
  world_mapping.grid_step = 0.25f;
  // 1.1 / 0.25 = 4.4 rounds to 4 steps, which is 1.0 again.
  EXPECT_FLOAT_EQ(snap_to_grid(1.1f), 1.0f);
}

TEST(DrawingColours, LayerColoursOnPaperKeepARedAboveOne) {
  use_device(100, 100, 0);
  program_state.colour_scheme = 0;
  std::int32_t count = 2;
  const float first[] = {30, 30};
  const float second[] = {80, 200};  // the second is capped at 80 as well
  set_layer_colours(count, first, second);
  for (std::int32_t k = 1; k <= 2; ++k) {
    // Layer k has three definitions, at 21 + k, 41 + k and 61 + k. The red of about 1.145 is kept
    // unclamped at 41 + k but limited to 1 at 21 + k, and both layers must agree because 200
    // counts as 80.
    EXPECT_FLOAT_EQ(kit::graphics::colour_definition(41 + k).r, 292.0f / 255.0f);
    EXPECT_FLOAT_EQ(kit::graphics::colour_definition(21 + k).r, 1.0f);
    EXPECT_EQ(kit::graphics::colour_definition(61 + k), (kit::graphics::Rgb{0.85f, 0.85f, 0.85f}));
  }
}
