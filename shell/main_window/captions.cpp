/*
 * Builds both kinds of caption through one helper, which converts the UTF-8 text and creates a
 * display-only entry. A heading is the same entry in another colour, with its font changed
 * afterwards.
 */
#include "shell/main_window/captions.h"

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/gui_colours.h"

namespace {
std::int32_t caption_in(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::string_view utf8_text, std::int32_t colour) {
  return GMCREATETEXTENTRY(parent, x, y, width, height, cp1252(utf8_text), 0, text_display_only, {},
                           colour);
}
}  // namespace

std::int32_t create_caption(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view utf8_text) {
  return caption_in(parent, x, y, width, height, utf8_text, plain_text_colour);
}

std::int32_t create_heading(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view utf8_text) {
  const std::int32_t caption = caption_in(parent, x, y, width, height, utf8_text, heading_text_colour);
  FontAttribs font;
  // The current attributes are read first so that only the emphasis changes; setting a fresh
  // FontAttribs would overwrite the rest of the caption's font.
  GMENQFONTATTRIBS(caption, font);
  font.emphasised = 1;
  GMSETFONTATTRIBS(caption, font);
  return caption;
}
