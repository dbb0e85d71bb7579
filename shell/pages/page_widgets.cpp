#include "shell/pages/page_widgets.h"

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_tables.h"

std::int32_t create_caption(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view text, CaptionKind kind) {
  const bool heading = kind == CaptionKind::heading;
  const std::int32_t caption =
      GMCREATETEXTENTRY(parent, x, y, width, height, cp1252(text), 0, text_display_only, {},
                        heading ? heading_text_colour : label_text_colour);
  if (heading) {
    FontAttribs font;
    GMENQFONTATTRIBS(caption, font);
    font.emphasised = 1;
    GMSETFONTATTRIBS(caption, font);
  }
  return caption;
}

std::int32_t create_page_button(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                char access_letter, std::string_view tooltip) {
  const std::int32_t button = GMCREATEPUSHBUTTON(parent, x, y, width, height, cp1252(label),
                                                 access_letter, cp1252(tooltip));
  GMDEFINECALLBACK(button, 0);
  GMDEFINESELECTCALLBACK(button, button + select_id_offset);
  return button;
}

std::int32_t create_page_table(std::int32_t parent, const PageTable& t) {
  const auto columns = static_cast<std::int32_t>(t.column_widths.size());
  const auto create = t.text_table ? GMCREATETEXTARRAY : GMCREATEVALUEARRAY;
  const std::int32_t table =
      create(parent, t.x, t.y, t.width, t.height, columns, t.rows, t.heading_column_width,
             page_table_heading_height, cp1252(t.heads), cp1252(t.row_titles), cp1252(t.tooltip));
  set_table_cell_sizes(table, t.column_widths, t.rows);
  GMDEFINECALLBACK(table, table);
  GMDEFINESELECTCALLBACK(table, table + select_id_offset);
  if (t.change_callback) GMDEFINECHANGECALLBACK(table, table + change_id_offset);
  return table;
}
