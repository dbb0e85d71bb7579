/*
 * Clips a text for its widget; a negative length counts as 0 and shows nothing.
 */
#include "shell/widget_text.h"

#include <algorithm>

#include "kit/gui/gui_kit.h"

void set_widget_text(std::int32_t widget, std::string_view text, std::int32_t length) {
  const std::size_t shown = static_cast<std::size_t>(std::max(length, 0));
  GMSETTEXTSETTING(widget, text.substr(0, std::min(shown, text.size())));
}
