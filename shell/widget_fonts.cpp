#include "shell/widget_fonts.h"

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/gui/gui_kit.h"

void apply_font_to_widgets(std::int32_t&, std::int32_t& step) {
  step_mask_font_size(step);
  // Every handle up to the highest in use: freed handles are reused, so a
  // new probe widget could get a number below widgets that exist.
  std::int32_t highest = 0;
  GMENQHIGHESTHANDLE(highest);
  for (std::int32_t widget = 1; widget <= highest; ++widget) {
    FontAttribs font;
    GMENQFONTATTRIBS(widget, font);
    if (font.size == 0) continue;  // no font, or no widget
    font.size = program_state.font_size;
    font.face = program_settings.font_face.str();
    GMSETFONTATTRIBS(widget, font);
  }
}
