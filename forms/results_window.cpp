#include "forms/results_window.h"

#include <algorithm>
#include <cstdint>

#include "forms/dialog_frames.h"
#include "forms/results_window_widgets.h"
#include "common/program_state/program_state.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/records.h"
#include "kit/system/text_length.h"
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

// The tree's place and the room around the two widgets, in pixels.
constexpr std::int32_t tree_x = 10, content_y = 30, gap = 20, right_margin = 10, bottom_margin = 10;
// The tree's width before any entry is known, and the width of the report
// in which its lines are not broken.
constexpr std::int32_t least_tree_width = 210, report_width = 767;
// Indentation of the deepest heading (chapter, section, sub-heading) with
// its branch marks, the entry's margins and room for a scroll bar.
constexpr std::int32_t entry_indent = 3 * 20, entry_margins = 12, scroll_bar = 20;
// A point is 96/72 pixels; a character of a proportional face takes at most
// about 0.62 of the font's size in the mixed-case headings of the report.
constexpr float pixels_per_point = 96.0f / 72.0f, character_share = 0.62f;
constexpr std::int32_t kit_default_points = 8;

// The width the chapter tree needs to show its longest entry whole.
std::int32_t tree_width_needed(std::int32_t tree) {
  std::int32_t longest = 0;
  const std::int32_t count = std::clamp(program_state.heading_count, 0, static_cast<std::int32_t>(heading_slots) - 1);
  for (std::int32_t i = 1; i <= count; ++i) {
    WidgetInfo info;
    GMENQWIDGETINFO(program_state.heading_entries[i], info);
    longest = std::max(longest, GTRUELEN(info.text.data(), static_cast<std::int32_t>(info.text.size())));
  }
  FontAttribs font;
  GMENQFONTATTRIBS(tree, font);
  const float points = static_cast<float>(font.size > 0 ? font.size : kit_default_points);
  const float character = points * pixels_per_point * character_share;
  return entry_indent + entry_margins + scroll_bar + static_cast<std::int32_t>(static_cast<float>(longest) * character + 0.999f);
}
}  // namespace

void lay_out_results_window(std::int32_t window, std::int32_t viewer, std::int32_t tree) {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  GMENQWIDGETPROP(window, x, y, width, height);
  const std::int32_t tree_needs = tree_width_needed(tree);
  const std::int32_t fixed = tree_x + gap + right_margin;
  // Just placed for showing, the window grows to the left, its right edge
  // kept while the screen's left edge allows, until tree and report both
  // have their room; beyond the screen it gets the screen's size, and its
  // contents follow that as they follow a resize. A chosen size stays.
  ActionStateRecord state;
  GMENQACTIONSTATE(state);
  const std::int32_t wanted = fixed + tree_needs + report_width;
  if (state.widget == window && state.value == results_window_placed && width < wanted) {
    const std::int32_t right = x + width;
    width = wanted;
    x = std::max(right - width, 0);
    GMSETWIDGETPROP(window, x, y, width, height);
  }
  // The report keeps the width of its lines while the tree can give way;
  // below that both share what is left.
  const std::int32_t room = std::max(width - fixed, 2);
  const std::int32_t tree_width = std::min(tree_needs, std::max(room - report_width, std::min(least_tree_width, room / 2)));
  const std::int32_t report_x = tree_x + tree_width + gap;
  const std::int32_t content_height = std::max(height - content_y - bottom_margin, 1);
  GMSETWIDGETPROP(tree, tree_x, content_y, tree_width, content_height);
  GMSETWIDGETPROP(viewer, report_x, content_y, std::max(room - tree_width, 1), content_height);
  const ResultsWindowWidgets& w = results_window_widgets;
  if (viewer == w.report_text) {
    std::int32_t cx = 0, cy = 0, cw = 0, ch = 0;
    GMENQWIDGETPROP(w.report_label, cx, cy, cw, ch);
    GMSETWIDGETPROP(w.report_label, report_x + 10, cy, std::max(room - tree_width - 10, 1), ch);
  }
  for (const std::int32_t widget : {window, viewer, tree, w.report_label})
    if (widget > 0) GMDRAWWIDGET(widget);
}

void build_results_window() {
  ResultsWindowWidgets& w = results_window_widgets;
  create_dialog_frame(w.results_window, w.results_panel, 37, 124, 1017, 478, frame_resizable,
                      "Angaben und Ergebnisse", "erge");
  w.sections_label =
      create_dialog_label(w.results_panel, 20, 0, 100, 25, "Abschnitte ", CaptionKind::heading_colour);
  w.report_label = create_dialog_label(w.results_panel, 250, 0, 190, 25, "Angaben und Ergebnisse ",
                                       CaptionKind::heading_colour);
  // Start sizes: the shell lays tree and text out from the window's size
  // before it shows the window.
  w.section_tree = GMCREATETREEVIEWBOX(w.results_panel, 10, 30, 210, 680);
  w.report_text = GMCREATETEXTENTRY(w.results_panel, 240, 30, 760, 680, empty_report_text,
                                    report_text_limit, text_editable, {}, plain_text_colour, rich_text);
}

void build_graphics_window() {
  GraphicsWindowWidgets& w = graphics_window_widgets;
  create_dialog_frame(w.graphics_window, w.graphics_panel, 57, 129, 694, 478, frame_fixed,
                      "Graphik", "aqvd");
}
