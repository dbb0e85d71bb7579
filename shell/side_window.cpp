#include "shell/side_window.h"

#include "common/program_state/program_state.h"
#include "forms/results_window.h"
#include "kit/gui/gui_kit.h"

void place_side_window(std::int32_t window) {
  std::int32_t master_x = 0, master_y = 0, master_width = 0, master_height = 0;
  GMENQWIDGETPROP(1, master_x, master_y, master_width, master_height);
  WidgetInfo info;
  GMENQWIDGETINFO(window, info);
  // On a narrow screen the window keeps to the screen; on a wide one it
  // lines up with the master window's right part.
  if (program_state.screen_width < 1650) {
    info.x = program_state.screen_width - 1030;
    info.height = program_state.screen_height - 150;
  } else {
    info.x = master_width - 1030;
    info.height = master_height;
  }
  // A screen (or master window) narrower than the window: it starts at the
  // left edge rather than beyond it, where its left part could not be seen.
  if (info.x < 0) info.x = 0;
  info.y = 70;
  GMSETWIDGETINFO(window, info);
  GMFLUSHCALLBACKQUEUE();
  // The window reports its new size as after a resize by the user, so that
  // its contents follow it once the caller has filled them.
  GMPOSTCALLBACK(window, results_window_placed);
}
