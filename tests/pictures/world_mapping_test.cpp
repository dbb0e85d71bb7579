// World windows of the pictures and their mapping to device coordinates.
#include "pictures/drawing/world_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/program_state/program_state.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/records.h"
#include "pictures/graphics_frames.h"
#include "pictures/zoom.h"
#include "tests/pictures/drawing_fixture.h"

using drawing_test::use_device;

namespace {
// Checks how a world window is fitted to the device, stored, zoomed and used to convert points
// both ways, and which frame and background a picture gets. The window lives in the shared
// world_mapping, and program_state holds the device size and the modes that steer the fitting. A
// test therefore sets up its device or frame first, then sets a window, and only then maps points.
// Since both objects outlast a test, leftover zoom or scale settings would change later results.
struct Window {
  float xmin, xmax, ymin, ymax;
};
// Looks at the shared world_mapping, so it judges whichever call stored a window last.
void expect_window(const Window& w) {
  EXPECT_FLOAT_EQ(world_mapping.world_xmin, w.xmin);
  EXPECT_FLOAT_EQ(world_mapping.world_xmax, w.xmax);
  EXPECT_FLOAT_EQ(world_mapping.world_ymin, w.ymin);
  EXPECT_FLOAT_EQ(world_mapping.world_ymax, w.ymax);
}
}  // namespace

TEST(WorldMapping, WindowsMapOntoAFrameOf400By200) {
  struct Case {
    const char* name;
    // Isotropic mode uses one scale for both axes and enlarges the window until it has the frame's
    // shape; anisotropic mode keeps the window and scales each axis on its own.
    std::int32_t mode;  // 0 isotropic, 1 anisotropic
    Window given;
    Window stored;
    float offset_x, offset_y;
    // a world point and where it lands
    float x, y, px, py;
  };
  // The frame is 2 to 1. A 100 by 20 window gets 4 pixels per unit, so 200 pixels show 50 units
  // and all the growth goes to the top. A 10 by 10 window gets 20 pixels per unit and needs 20
  // units across, 5 more on each side, which puts x = 10 at (10 + 5) * 20 = 300.
  const Case cases[] = {
      {"wider: widened upward, fills the height", 0, {0, 100, 0, 20}, {0, 100, 0, 50}, 0, 0, 100, 50, 400, 200},
      {"narrower: centred across", 0, {0, 10, 0, 10}, {-5, 15, 0, 10}, 0, 0, 10, 10, 300, 200},
      {"the frame's own shape: unchanged", 0, {0, 40, 0, 20}, {0, 40, 0, 20}, 0, 0, 20, 10, 200, 100},
      {"separate scales fill the frame", 1, {0, 10, 0, 100}, {0, 10, 0, 100}, 0, 0, 5, 100, 200, 200},
      {"no width: widened by 1 each side", 0, {5, 5, 0, 1}, {4, 6, 0, 1}, 0, 0, 6, 0.5f, 400, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_device(400, 200, 0);
    if (c.mode == 0)
      set_world_window(c.given.xmin, c.given.xmax, c.given.ymin, c.given.ymax);
    else
      set_world_window_b(c.given.xmin, c.given.xmax, c.given.ymin, c.given.ymax);
    EXPECT_EQ(program_state.mapping_mode, c.mode);
    expect_window(c.stored);
    // Both offsets stay 0 even for the centred window, because the centring is already in the
    // stored edges.
    EXPECT_FLOAT_EQ(world_mapping.offset_x, c.offset_x);
    EXPECT_FLOAT_EQ(world_mapping.offset_y, c.offset_y);
    EXPECT_FLOAT_EQ(map_x(c.x), c.px);
    EXPECT_FLOAT_EQ(map_y(c.y), c.py);
    // The stored window is what the frame shows: its edges land on the
    // frame's edges, and a frame pixel comes back to the world point there.
    const WorldMapping& w = world_mapping;
    EXPECT_FLOAT_EQ(map_x(w.world_xmin), 0.0f);
    EXPECT_FLOAT_EQ(map_x(w.world_xmax), 400.0f);
    EXPECT_FLOAT_EQ(map_y(w.world_ymin), 0.0f);
    EXPECT_FLOAT_EQ(map_y(w.world_ymax), 200.0f);
    // Device rows count down from the top while map_y counts up from the bottom, so row 0 is
    // world_ymax although map_y gives 200 there.
    std::int32_t top = 0, left = 0, right = 400;
    EXPECT_FLOAT_EQ(device_to_world_y(top), w.world_ymax);
    EXPECT_FLOAT_EQ(device_to_world_x(left), w.world_xmin);
    EXPECT_FLOAT_EQ(device_to_world_x(right), w.world_xmax);
    EXPECT_FLOAT_EQ(screen_to_world_x(map_x(c.x)), c.x);
  }
}

TEST(WorldMapping, FitPlotWindowAddsMarginsAndTheScalesDrawingArea) {
  struct Case {
    const char* name;
    std::int32_t to_scale, denominator;
    Window given, fitted;
  };
  // In the first case the margins give a right edge of 12 and a height of 12, from -1 to 11. The 2
  // to 1 frame then needs a width of 24, so the left edge moves to 12 - 24 = -12. In the second
  // the width is 12, so the height becomes 6, from -0.5 to 5.5. At 1:250 the area is 54.25 by
  // 40.125 units, whatever the frame's shape.
  const Case cases[] = {
      {"taller than the frame: widened to the left", 0, 0, {0, 10, 0, 10}, {-12, 12, -1, 11}},
      {"flatter than the frame: widened upward", 0, 0, {0, 10, 0, 2}, {-1, 11, -0.5f, 5.5f}},
      {"to scale 1:250, kept right and bottom", 1, 250, {0, 10, 0, 10}, {12 - 54.25f, 12, -1, -1 + 40.125f}},
      {"to scale without a scale: margins only", 1, 0, {0, 10, 0, 10}, {-12, 12, -1, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_device(400, 200, 0);
    program_state.print_to_scale = c.to_scale;
    program_state.scale_denominator = c.denominator;
    // A copy, because fit_plot_window changes its arguments in place. The same edges must also end
    // up in world_mapping, which is checked last.
    Window w = c.given;
    fit_plot_window(w.xmin, w.xmax, w.ymin, w.ymax);
    EXPECT_FLOAT_EQ(w.xmin, c.fitted.xmin);
    EXPECT_FLOAT_EQ(w.xmax, c.fitted.xmax);
    EXPECT_FLOAT_EQ(w.ymin, c.fitted.ymin);
    EXPECT_FLOAT_EQ(w.ymax, c.fitted.ymax);
    expect_window(c.fitted);
  }
}

TEST(WorldMapping, ReferenceScreenPositionsScaleOnlyOnAPictureFile) {
  // Half of a 640 by 350 reference screen, so on the picture file they land at half of 1600 and
  // half of 1104.
  std::int32_t x = 320, y = 175;
  use_device(1600, 1104, 2);
  EXPECT_EQ(scale_pixel_x(x), 800);
  EXPECT_EQ(scale_pixel_y(y), 552);
  use_device(1600, 1104, 0);
  EXPECT_EQ(scale_pixel_x(x), 320);
  EXPECT_EQ(scale_pixel_y(y), 175);
  // A picture file maps its world window onto the whole picture.
  use_device(1600, 1104, 2);
  // Written straight into the fields, since set_world_window would first reshape the window. Each
  // axis has its own scale: 20 units on 1600 pixels make 80 per unit, so x = 0 lands at 10 * 80 =
  // 800.
  world_mapping.world_xmin = -10;
  world_mapping.world_xmax = 10;
  world_mapping.world_ymin = 0;
  world_mapping.world_ymax = 5;
  EXPECT_FLOAT_EQ(map_x(0), 800);
  EXPECT_FLOAT_EQ(map_y(5), 1104);
}

TEST(WorldMapping, ZoomOfTheEditorKeepsItsWindowUntilReset) {
  use_device(400, 200, 0);
  program_state.view_mode = 1;
  set_world_window(0, 100, 0, 50);
  std::int32_t step = 1;
  // Only the factor and the keep flag are checked here; the window is checked after the next
  // set_world_window. Factor 2 halves 0 to 100 and 0 to 50 about their centre (50, 25), giving 25
  // to 75 and 12.5 to 37.5.
  set_zoom(step);
  EXPECT_FLOAT_EQ(world_mapping.zoom_factor, 2.0f);
  EXPECT_EQ(program_state.keep_zoomed_window, 1);
  set_world_window(0, 10, 0, 10);  // another picture: the zoomed window stays
  expect_window({25, 75, 12.5f, 37.5f});
  step = -1;
  // Zooming out brings the factor back to 1 but not the old window. The keep flag is still set, so
  // 25 to 75 stays and now also counts as the unzoomed window.
  set_zoom(step);
  set_world_window(0, 10, 0, 10);
  EXPECT_FLOAT_EQ(world_mapping.zoom_factor, 1.0f);
  expect_window({25, 75, 12.5f, 37.5f});
  EXPECT_FLOAT_EQ(world_mapping.unzoomed_xmin, 25.0f);
  EXPECT_FLOAT_EQ(world_mapping.unzoomed_ymax, 37.5f);
  // With the flag cleared the next window is taken as given; 10 by 5 already has the frame's
  // shape, so nothing is added.
  program_state.keep_zoomed_window = 0;
  set_world_window(0, 10, 0, 5);
  expect_window({0, 10, 0, 5});

  step = 10;  // not a zoom step
  program_state.view_mode = 0;
  set_zoom(step);
  EXPECT_FLOAT_EQ(world_mapping.zoom_factor, 1.0f);
  EXPECT_EQ(program_state.keep_zoomed_window, 0);
  EXPECT_EQ(program_state.view_mode, 0);
  program_state.point_drag_active = 1;
  world_mapping.zoom_factor = 8.0f;
  // Step 0 is a reset, not a step without effect: it drops the factor from 8 to 1, ends the point
  // drag, and switches on the editor view and the keep flag.
  step = 0;
  set_zoom(step);
  EXPECT_FLOAT_EQ(world_mapping.zoom_factor, 1.0f);
  EXPECT_EQ(program_state.keep_zoomed_window, 1);
  EXPECT_EQ(program_state.view_mode, 1);
  EXPECT_EQ(program_state.point_drag_active, 0);
}

TEST(WorldMapping, FramesTakeTheirPixelBoundsAndBackground) {
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 900, 600, "Kolvane");
  const std::int32_t panel = GMCREATEPANEL(master, 0, 0, 900, 600, panel_plain);
  // The three frames differ in size, so a picture sent to the wrong one shows up in the device
  // bounds.
  program_state.picture_frame = GMCREATEGRAPHICSFRAME(panel, 0, 0, 320, 250, 0, 1, 0, 1);
  program_state.editor_picture_frame = GMCREATEGRAPHICSFRAME(panel, 0, 300, 400, 200, 0, 1, 0, 1);
  program_state.calc_picture_frame = GMCREATEGRAPHICSFRAME(panel, 400, 0, 500, 300, 0, 1, 0, 1);
  GMMANAGE();
  GOPENGINO();
  struct Case {
    const char* name;
    std::int32_t view_mode, kind, frame, width, height;
    float grey;
  };
  // Kind 5 follows view_mode to one of two frames, while kind 6 goes to the calculation frame even
  // with the editor open. The grey goes with the view here, 0.5 beside the input and 0.4 with the
  // editor.
  const Case cases[] = {
      {"pictures beside the input", 0, 5, program_state.picture_frame, 320, 250, 0.5f},
      {"pictures in the editor", 1, 5, program_state.editor_picture_frame, 400, 200, 0.4f},
      {"calculation page with the editor open", 1, 6, program_state.calc_picture_frame, 500, 300, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program_state.view_mode = c.view_mode;
    // A marker value: choosing a frame may change the device bounds and extents but must leave the
    // world window alone.
    world_mapping.world_xmax = 7.0f;
    select_graphics_frame(c.kind, 0);
    EXPECT_EQ(program_state.device_width, c.width);
    EXPECT_EQ(program_state.device_height, c.height);
    EXPECT_FLOAT_EQ(world_mapping.frame_extent_x, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(world_mapping.frame_extent_y, static_cast<float>(c.height));
    EXPECT_FLOAT_EQ(world_mapping.world_xmax, 7.0f);  // the window stays
    const auto& drawn = kit::graphics::frame_primitives(c.frame);
    // The background is the single primitive of a freshly selected frame; the count is asserted
    // before the first one is read.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour, (kit::graphics::Rgb{c.grey, c.grey, c.grey}));
  }
  // The library's mode: white, and the window of its picture.
  const std::int32_t mode = 2;
  // An aspect of 0 gives the square window 0 to 100. Otherwise the height is the width divided by
  // the aspect, 100 / 2 = 50. The frame is 320 by 250, yet neither window is widened to its shape.
  world_mapping.picture_aspect = 0.0f;
  init_graphics_frame(program_state.picture_frame, mode);
  expect_window({0, 100, 0, 100});
  world_mapping.picture_aspect = 2.0f;
  init_graphics_frame(program_state.picture_frame, mode);
  expect_window({0, 100, 0, 50});
  EXPECT_EQ(kit::graphics::frame_primitives(program_state.picture_frame)[0].colour, (kit::graphics::Rgb{1, 1, 1}));
}
