/*
 * Creates a fixed-frame dialog on the master window, which must exist by then, and covers it with
 * one plain panel.
 */
#include "forms/dialog_box.h"

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/main_window_widgets.h"

void create_dialog_box(std::int32_t& dialog, std::int32_t& panel, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t height, std::string_view title,
                       std::string_view icon) {
  // Title and icon name are both converted to code page 1252.
  dialog = GMCREATECOMPLEXDIALOGUEBOX(main_window_widgets.master_window, x, y, width, height,
                                      frame_fixed, cp1252(title), named_image, cp1252(icon));
  panel = GMCREATEPANEL(dialog, 0, 0, width, height, panel_plain);
}
