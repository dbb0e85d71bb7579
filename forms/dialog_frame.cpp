/*
 * Builds a dialog in two steps: create_dialog returns the handle that create_dialog_panel then
 * needs.
 */
#include "forms/dialog_frame.h"

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/main_window_widgets.h"

std::int32_t create_dialog(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t frame_kind, std::string_view title, std::string_view icon) {
  return GMCREATECOMPLEXDIALOGUEBOX(main_window_widgets.master_window, x, y, width, height,
                                    frame_kind, cp1252(title), icon_resource, icon);
}

std::int32_t create_dialog_panel(std::int32_t dialog) {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  // The size is asked from the kit, so callers need not repeat it; the position returned with it
  // goes unused.
  GMENQWIDGETPROP(dialog, x, y, width, height);
  return GMCREATEPANEL(dialog, 0, 0, width, height, panel_plain);
}
