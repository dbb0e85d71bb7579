#pragma once
// The widgets the input pages are made of: sub-notebooks and their pages,
// content panels, captions and push buttons. Texts in UTF-8.
#include <cstdint>
#include <string_view>

#include "shell/gui_colours.h"

// The sub-notebook of a page and the content panels, at (10, 10) in their
// parent; pixels.
inline constexpr std::int32_t page_inset = 10;
inline constexpr std::int32_t sub_notebook_width = 630;
inline constexpr std::int32_t sub_notebook_height = 350;
inline constexpr std::int32_t page_panel_width = 630;  // directly in a notebook page
inline constexpr std::int32_t page_panel_height = 350;
inline constexpr std::int32_t sub_page_panel_width = 610;  // in a page of a sub-notebook
inline constexpr std::int32_t sub_page_panel_height = 310;

// A page of the tab box, over the whole box, with its tab title and tooltip.
std::int32_t create_tab_page(std::int32_t tab_box, std::string_view title,
                             std::string_view tooltip = {});
// A tab box inside a notebook page; a change of its page reports its
// activate callback (its handle).
std::int32_t create_sub_notebook(std::int32_t page);
// The panel at (10, 10) in a page that holds the page's widgets.
std::int32_t create_content_panel(std::int32_t page, std::int32_t width, std::int32_t height);
// An input widget reports a confirmed input through its activate callback
// (its handle) and the focus through its select callback (handle +
// select_id_offset).
void report_activate_and_select(std::int32_t widget);
// heading_colour: the heading colour in the ordinary font.
enum class CaptionKind { plain, heading, heading_colour };

// A display-only text; a heading in the emphasised font and the heading
// colour, heading_colour the heading colour alone, a plain label in black.
// text_limit 0: no limit.
std::int32_t create_caption(std::int32_t panel, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view text,
                            CaptionKind kind = CaptionKind::plain, std::int32_t text_limit = 0);
// A push button that reports its press through its select callback (handle
// + select_id_offset) alone; with_activate registers its activate callback
// (its handle) too, first. access_letter 0: none.
std::int32_t create_page_button(std::int32_t panel, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                char access_letter, std::string_view tooltip,
                                std::int32_t button_type = 0, bool with_activate = false);
