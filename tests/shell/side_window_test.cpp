#include "shell/side_window.h"

#include "shell/gui_colours.h"

#include <gtest/gtest.h>

#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"

namespace {

using std::int32_t;

TEST(SideWindow, GoesToTheRightEdgeAndDropsQueuedCallbacksButItsOwnResize) {
  const struct {
    int32_t screen_width, screen_height, master_width, master_height;
    int32_t x, height;
  } cases[] = {
      {1600, 1200, 1500, 900, 570, 1050},  // narrow screen: the screen decides
      {1920, 1200, 1500, 900, 470, 900},   // wide screen: the master window decides
      {1650, 1000, 1400, 700, 370, 700},
      // Narrower than the window: it keeps to the left edge, in view.
      {875, 600, 870, 560, 0, 450},
      {1700, 1000, 900, 700, 0, 700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen_width);
    GMINITIALIZEMENU();
    const int32_t master = GMCREATEMASTERWINDOW(10, 20, c.master_width, c.master_height, "Kolvane");
    const int32_t results = GMCREATECOMPLEXDIALOGUEBOX(0, 5, 6, 1000, 300, "Angaben und Ergebnisse");
    GMMANAGE();
    program_state.screen_width = c.screen_width;
    program_state.screen_height = c.screen_height;
    kit::gui::post_identifier(4711);
    kit::gui::resize_window(master, c.master_width, c.master_height);
    place_side_window(results);
    const kit::gui::Widget* w = kit::gui::find_widget(results);
    EXPECT_EQ(std::vector<int32_t>({w->x, w->y, w->width, w->height}),
              std::vector<int32_t>({c.x, 70, 1000, c.height}));
    // Only the window's own resize is left, for its contents to follow.
    EXPECT_EQ(kit::gui::pending_callbacks(), std::vector<int32_t>{w->activate_id});
    EXPECT_FALSE(w->visible);  // showing it is the caller's step
  }
}

TEST(GuiColours, DefinesTwentyToTwentySix) {
  const float grey = 191.0f / 255.0f;
  const kit::graphics::Rgb expected[] = {
      {grey, grey, grey},          {0.0f, 0.0f, 160.0f / 255.0f}, {grey, grey, grey}, {grey, grey, grey},
      {1.0f, 1.0f, 128.0f / 255.0f}, {grey, grey, grey},          {0.0f, 0.0f, 128.0f / 255.0f},
  };
  // Whatever a picture drew with before.
  for (int32_t colour = 19; colour <= 27; ++colour) GDEFINERGB(colour, 0.3f, 0.2f, 0.1f);
  define_colours();
  for (int32_t colour = 20; colour <= 26; ++colour) {
    SCOPED_TRACE(colour);
    const kit::graphics::Rgb got = kit::graphics::colour_definition(colour);
    const kit::graphics::Rgb& want = expected[colour - 20];
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
  }
  EXPECT_EQ(kit::graphics::colour_definition(19), kit::graphics::colour_definition(27));
}

}  // namespace
