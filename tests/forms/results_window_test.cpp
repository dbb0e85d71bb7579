// The results window before any report, and the graphics window that is
// never shown.
#include "forms/results_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "forms/results_window_widgets.h"
#include "shell/widget_fonts.h"
#include "tests/forms/dialog_fixture.h"

namespace {

using namespace dialog_tests;

// Builds both windows on the master window for each test. The base SetUp has to run first, because
// the two windows are children of the master window it provides.
struct Windows : MasterWindow {
  void SetUp() override {
    MasterWindow::SetUp();
    build_results_window();
    build_graphics_window();
  }
  // These are references to the global records, so they show the handles the builders write later
  // in SetUp, although they are bound before it runs.
  const ResultsWindowWidgets& r = results_window_widgets;
  const GraphicsWindowWidgets& g = graphics_window_widgets;
};

TEST_F(Windows, ResultsWindowHoldsTreeAndReportUnderTheirCaptions) {
  expect_fields(r, {
      {"results_window", r.results_window, WidgetKind::dialog, master, "Angaben und Ergebnisse"},
      {"results_panel", r.results_panel, WidgetKind::panel, r.results_window},
      {"sections_label", r.sections_label, WidgetKind::text_entry, r.results_panel, "Abschnitte"},
      {"report_label", r.report_label, WidgetKind::text_entry, r.results_panel, "Angaben und Ergebnisse"},
      {"section_tree", r.section_tree, WidgetKind::tree_view, r.results_panel},
      {"report_text", r.report_text, WidgetKind::text_entry, r.results_panel,
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}|"
       "{\\colortbl ;\\red0\\green0\\blue0;}|\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\\par|}|"},
  });
  expect_fields(g, {
      {"graphics_window", g.graphics_window, WidgetKind::dialog, master, "Graphik"},
      {"graphics_panel", g.graphics_panel, WidgetKind::panel, g.graphics_window},
  });
}

TEST_F(Windows, BeforeAnyReportTheTreeIsEmptyAndTheTextAnEmptyDocument) {
  // The window starts hidden, so it must be drawn before the reachability check at the end can
  // hold.
  GMDRAWWINDOW(r.results_window);
  EXPECT_TRUE(gui::find_widget(r.section_tree)->children.empty());
  EXPECT_EQ(empty_report_text.size(), 159u);
  EXPECT_EQ(empty_report_text.back(), ' ');
  const gui::Widget* text = gui::find_widget(r.report_text);
  // The shown text lacks the trailing blank, so it is one character shorter than the constant: 158
  // against 159. The blank is added back for the comparison.
  EXPECT_EQ(gui::shown_text(r.report_text) + " ", empty_report_text);
  EXPECT_EQ(text->rich_text, 1);
  EXPECT_EQ(text->max_chars, 500000);
  // Nothing reads it back, but the kit does not forbid typing.
  EXPECT_EQ(text->text_mode, text_editable);
  EXPECT_TRUE(gui::is_reachable(r.report_text));
}

// Colour 21 is also what the start-up dialogs expect of their headings, but those are emphasised
// and these two are not.
TEST_F(Windows, CaptionsInTheHeadingColourWithoutEmphasis) {
  for (int32_t caption : {r.sections_label, r.report_label}) {
    SCOPED_TRACE(caption);
    const gui::Widget* w = gui::find_widget(caption);
    EXPECT_EQ(w->text_colour, 21);
    EXPECT_EQ(w->font.emphasised, 0);
    EXPECT_EQ(w->text_mode, text_display_only);
  }
}

TEST_F(Windows, BothStartHiddenResultsResizableGraphicsFixed) {
  const struct {
    int32_t window, panel;
    int32_t x, y, width, height, frame_kind;
    const char* icon;
  } cases[] = {
      {r.results_window, r.results_panel, 37, 124, 1017, 478, frame_resizable, "erge"},
      {g.graphics_window, g.graphics_panel, 57, 129, 694, 478, frame_fixed, "aqvd"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.icon);
    const gui::Widget* w = gui::find_widget(k.window);
    EXPECT_FALSE(w->visible);
    // Position, size and frame are compared as one vector, so a failure prints all five values
    // together.
    EXPECT_EQ((std::vector<int32_t>{w->x, w->y, w->width, w->height, w->frame_kind}),
              (std::vector<int32_t>{k.x, k.y, k.width, k.height, k.frame_kind}));
    EXPECT_EQ(w->image, k.icon);
    const gui::Widget* p = gui::find_widget(k.panel);
    // The panel starts at 0, 0 and has the window's full size, so changing a window's size means
    // changing its panel too.
    EXPECT_EQ((std::vector<int32_t>{p->x, p->y, p->width, p->height}),
              (std::vector<int32_t>{0, 0, k.width, k.height}));
  }
}

// The steps run one after another on the same window, and after each one the window must still be
// hidden. A font change that drew the window as a side effect would show up here.
TEST_F(Windows, GraphicsWindowStaysHiddenWhileTheFontChanges) {
  for (int32_t step : {0, 2, -1}) {
    SCOPED_TRACE(step);
    // The call gets a local copy of the handle, and the checks below read the handles from the
    // record itself.
    int32_t panel = g.graphics_panel;
    apply_font_to_widgets(panel, step);
    EXPECT_FALSE(gui::find_widget(g.graphics_window)->visible);
    EXPECT_FALSE(gui::is_reachable(g.graphics_panel));
  }
}

}  // namespace
