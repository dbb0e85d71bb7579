/*
 * Creates a dialog together with its covering panel in one call, and the labels that are placed on
 * such panels.
 */
#include "forms/dialog_frames.h"

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/main_window_widgets.h"

void create_dialog_frame(std::int32_t& dialog, std::int32_t& panel, std::int32_t x,
                         std::int32_t y, std::int32_t width, std::int32_t height,
                         std::int32_t frame_kind, std::string_view title, std::string_view icon) {
  // Must come first, as the panel is created inside this dialog.
  dialog = GMCREATECOMPLEXDIALOGUEBOX(main_window_widgets.master_window, x, y, width, height,
                                      frame_kind, cp1252(title), named_image_kind, icon);
  panel = GMCREATEPANEL(dialog, 0, 0, width, height, panel_plain);
}

// The text is handed on as it stands; only the dialog title is converted here.
std::int32_t create_dialog_label(std::int32_t panel, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::string_view text, CaptionKind kind) {
  return create_caption(panel, x, y, width, height, text, kind, 255);
}
