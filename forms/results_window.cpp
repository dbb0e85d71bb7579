#include "forms/results_window.h"

#include <cstdint>

#include "forms/dialog_frames.h"
#include "forms/results_window_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/gui_colours.h"
#include "shell/pages/page_widgets.h"

// Code page 1252, language 1031, "MS Sans Serif", colour 1 black, one empty
// paragraph at 10 points.
const std::string_view empty_report_text =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
    "Serif;}}|{\\colortbl ;\\red0\\green0\\blue0;}|\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\\par|}| ";

namespace {
// Room for the longest report.
constexpr std::int32_t report_text_limit = 500000;
constexpr std::int32_t rich_text = 1;
}  // namespace

void build_results_window() {
  ResultsWindowWidgets& w = results_window_widgets;
  create_dialog_frame(w.results_window, w.results_panel, 37, 124, 1017, 478, frame_resizable,
                      "Angaben und Ergebnisse", "erge");
  w.sections_label =
      create_caption(w.results_panel, 20, 0, 100, 25, "Abschnitte ", CaptionKind::heading_colour);
  w.report_label = create_caption(w.results_panel, 250, 0, 190, 25, "Angaben und Ergebnisse ",
                                  CaptionKind::heading_colour);
  // Start sizes: the shell lays tree and text out from the window's size.
  w.section_tree = GMCREATETREEVIEWBOX(w.results_panel, 10, 30, 210, 680);
  w.report_text = GMCREATETEXTENTRY(w.results_panel, 240, 30, 760, 680, empty_report_text,
                                    report_text_limit, text_editable, {}, plain_text_colour, rich_text);
}

void build_graphics_window() {
  GraphicsWindowWidgets& w = graphics_window_widgets;
  create_dialog_frame(w.graphics_window, w.graphics_panel, 57, 129, 694, 478, frame_fixed,
                      "Graphik", "aqvd");
}
