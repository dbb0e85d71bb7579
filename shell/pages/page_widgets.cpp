/*
 * Builds the pages' widgets through the kit: each creator converts its UTF-8 texts, makes the
 * widget and returns the handle, which is also the number its activate callback reports. The
 * select callback reports the handle plus select_id_offset, so one handle serves to recognise both
 * events. Panels nest: a notebook page holds a content panel or a sub-notebook, whose tab pages
 * hold content panels in turn.
 */
#include "shell/pages/page_widgets.h"

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"

std::int32_t create_tab_page(std::int32_t tab_box, std::string_view title,
                             std::string_view tooltip) {
  // The page copies the size the box has now, so the box needs its final size before its pages are
  // made.
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  GMENQWIDGETPROP(tab_box, x, y, width, height);
  return GMCREATEPANEL(tab_box, 0, 0, width, height, panel_tab_page, cp1252(title),
                       cp1252(tooltip));
}

std::int32_t create_sub_notebook(std::int32_t page) {
  const std::int32_t tabs =
      GMCREATETABDIALOGUEBOX(page, page_inset, page_inset, sub_notebook_width, sub_notebook_height);
  GMDEFINECALLBACK(tabs, tabs);
  return tabs;
}

std::int32_t create_content_panel(std::int32_t page, std::int32_t width, std::int32_t height) {
  return GMCREATEPANEL(page, page_inset, page_inset, width, height, panel_plain);
}

void report_activate_and_select(std::int32_t widget) {
  GMDEFINECALLBACK(widget, widget);
  GMDEFINESELECTCALLBACK(widget, widget + select_id_offset);
}

std::int32_t create_caption(std::int32_t panel, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view text, CaptionKind kind,
                            std::int32_t text_limit) {
  // Both heading kinds get the heading colour below; this flag decides on the emphasised font
  // alone.
  const bool heading = kind == CaptionKind::heading;
  const std::int32_t caption =
      GMCREATETEXTENTRY(panel, x, y, width, height, cp1252(text), text_limit, text_display_only, {},
                        kind == CaptionKind::plain ? plain_text_colour : heading_text_colour);
  // The font record is read before it is written back, so that the caption keeps its face and size
  // and only the emphasis changes.
  if (heading) {
    FontAttribs font;
    GMENQFONTATTRIBS(caption, font);
    font.emphasised = 1;
    GMSETFONTATTRIBS(caption, font);
  }
  return caption;
}

std::int32_t create_page_button(std::int32_t panel, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                char access_letter, std::string_view tooltip,
                                std::int32_t button_type, bool with_activate) {
  const std::int32_t button = GMCREATEPUSHBUTTON(panel, x, y, width, height, cp1252(label),
                                                 access_letter, cp1252(tooltip), button_type);
  // The kit gives every widget its activate callback; a button of the pages
  // reports a press once, through its select callback, unless asked.
  GMDEFINECALLBACK(button, with_activate ? button : 0);
  GMDEFINESELECTCALLBACK(button, button + select_id_offset);
  return button;
}
