/*
 * Checks how stored window settings are read back and applied to a window. Both tests write text
 * values under the program's registry key and then call the routine under test. Nothing here
 * removes a value again, so each test looks at the absent value before it stores the first one.
 */
#include "shell/window_geometry.h"

#include <gtest/gtest.h>

#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"

namespace {

void put(std::string_view name, std::string_view text) {
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, name, 1, text, status);
}

TEST(WindowGeometry, StoredSizeIsMovedAndKeptOnTheScreen) {
  const struct {
    const char* stored;  // nullptr: absent
    std::int32_t x, y, width, height;                  // arguments
    std::int32_t state_x, state_y, state_w, state_h;  // ProgramState
  } cases[] = {
      {nullptr, 50, 100, 640, 480, 50, 100, 0, 0},
      {"       100       200      1000       800", 104, 192, 1000, 800, 104, 192, 1000, 800},
      {"         0         0      1000       800", 50, 100, 1000, 800, 50, 100, 1000, 800},
      {"       100       200       600       800", 104, 192, 640, 480, 104, 192, 600, 800},
  };
  for (const auto& c : cases) {
    // A null row writes nothing, and it stands first because a later row would still find the size
    // stored before it.
    if (c.stored) put("winsize", c.stored);
    // No row expects -1, so an argument that the call leaves unset shows up.
    std::int32_t x = -1, y = -1, w = -1, h = -1;
    read_window_size(x, y, w, h);
    EXPECT_EQ(std::vector<std::int32_t>({x, y, w, h}), std::vector<std::int32_t>({c.x, c.y, c.width, c.height}));
    // The state is compared separately because it can differ: in the last row a stored 600 by 800
    // gives 640 by 480 in the arguments but stays 600 by 800 here.
    EXPECT_EQ(std::vector<std::int32_t>({program_state.main_window_x, program_state.main_window_y,
                                         program_state.main_window_width, program_state.main_window_height}),
              std::vector<std::int32_t>({c.state_x, c.state_y, c.state_w, c.state_h}));
  }
}

TEST(WindowGeometry, StateMaximisesUnlessNormal) {
  GMINITIALIZEMENU();
  const std::int32_t window = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
  WidgetInfo info;
  apply_window_state(window);  // absent reads blank: maximised
  GMENQWIDGETINFO(window, info);
  EXPECT_EQ(info.state, info_state_maximised);
  put("wintype", "0");
  apply_window_state(window);
  GMENQWIDGETINFO(window, info);
  EXPECT_EQ(info.state, info_state_normal);
  put("wintype", "1");
  apply_window_state(window);
  GMENQWIDGETINFO(window, info);
  EXPECT_EQ(info.state, info_state_maximised);
}

}  // namespace
