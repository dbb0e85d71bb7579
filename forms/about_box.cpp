#include "forms/about_box.h"

#include <cstdint>
#include <string_view>

#include "common/text_utils.h"
#include "forms/about_box_widgets.h"
#include "forms/dialog_frames.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// Web addresses stand out from the other lines.
constexpr int32_t web_text_colour = 7;
constexpr int32_t panel_width = 390;
constexpr int32_t line_x = 70;

// A framed panel of the box with its icon at the left.
void create_about_panel(int32_t& panel, int32_t& icon, int32_t y, int32_t height,
                        std::string_view image) {
  panel = GMCREATEPANEL(about_box_widgets.about_panel, 10, y, panel_width, height, panel_group);
  icon = GMCREATEICON(panel, 10, 20, 50, 50, image, {}, named_image_kind, icon_display_only);
}

int32_t create_about_line(int32_t panel, int32_t y, int32_t width, std::string_view text,
                          int32_t colour = plain_text_colour) {
  const int32_t line = create_dialog_label(panel, line_x, y, width, 25, text);
  if (colour != plain_text_colour) GMSETWIDGETPROP(line, WidgetProp::text_colour, colour);
  return line;
}

}  // namespace

void build_about_box() {
  AboutBoxWidgets& w = about_box_widgets;
  create_dialog_frame(w.about_dialog, w.about_panel, 98, 150, 500, 330, frame_fixed,
                    "Programminformationen Vaxoprogramm", "MSML1069");

  create_about_panel(w.maker_panel, w.maker_icon, 10, 100, "kolvane");
  w.maker_tagline_line =
      create_about_line(w.maker_panel, 10, 310, "Programme für Geotechnik und Grundbau ");
  w.maker_company_line = create_about_line(w.maker_panel, 40, 310, "Kolvane ");
  // There is no web address to give: the line names the program's field.
  w.maker_web_line =
      create_about_line(w.maker_panel, 70, 160, "Setzungsberechnung ", web_text_colour);

  create_about_panel(w.program_panel, w.program_icon, 120, 90, "vaxo");
  w.program_name_line = create_about_line(w.program_panel, 10, 310, "Programm Vaxoprogramm ");
  w.version_line = create_about_line(w.program_panel, 40, 310, "");

  w.about_ok_button = create_page_button(w.about_panel, 415, 295, 75, 25, "OK", 0, {});

  // The forms are built on our own kit layer over Qt, and the box says so.
  create_about_panel(w.kit_panel, w.kit_icon, 220, 100, "Gee");
  w.kit_credit_line =
      create_about_line(w.kit_panel, 10, 290, "Oberfläche mit eigener Kit-Schicht auf ");
  w.kit_maker_line = create_about_line(w.kit_panel, 40, 220, "Qt 6 (LGPL) ");
  w.kit_web_line = create_about_line(w.kit_panel, 70, 220, "www.qt.io", web_text_colour);
}

void set_version_line() {
  GMSETTEXTSETTING(about_box_widgets.version_line, "Version 8.26.04, 4.10.2025");
}
