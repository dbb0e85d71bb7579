// The results window on the screen: its chapter tree shows every heading
// whole, and the report takes the rest of the window's width beside it,
// when the window is placed for showing and after the user resizes it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "forms/results_window_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/records.h"
#include "kit/qt/view.h"
#include "kit/qt/view_scale.h"
#include "shell/event_loop.h"
#include "shell/gui_colours.h"
#include "shell/main_window/main_window.h"
#include "shell/side_window.h"
#include "shell/start_up_windows.h"
#include "shell/widget_fonts.h"

namespace gui = kit::gui;

namespace {

// Chapters with their sections and sub-headings, as a calculated report
// enters them; the longest are those a narrow tree cut.
struct Heading {
  std::int32_t level;  // 1 chapter, 2 section, 3 sub-heading
  const char* text;
};
const Heading headings[] = {
    {1, "Eingabedaten"},
    {2, "Berechnungsverfahren"},
    {2, "Baugrund"},
    {3, "Kennwerte der Bodenschichten"},
    {2, "Zusätzliche Berechnungspunkte"},
    {3, "Lageplan der Profile und Berechnungspunkte"},
    {1, "Ergebnisse"},
    {2, "Setzungen der kennzeichnenden Punkte"},
    {3, "Setzungen an der Geländeoberfläche"},
    {2, "Mittlere Setzungen und Schiefstellungen"},
};

struct ResultsWindowView : ::testing::Test {
  std::unique_ptr<kit::qt::View> view;
  int report_width = 0;  // as built, on the screen

  void SetUp() override {
    GMINITIALIZEMENU();
    define_colours();
    build_main_window();
    build_start_up_windows();
    GMSETWIDGETPROP(1, 0, 0, 1900, 1000);
    program_state.screen_width = 1920;
    program_state.screen_height = 1080;
    // As the main program registers it: a resize lays the window out.
    GMDEFINECALLBACK(results_window_widgets.results_window, results_window_event);
    GMMANAGE();
    std::int32_t parents[4] = {results_window_widgets.section_tree, 0, 0, 0};
    program_state.heading_count = 0;
    for (const Heading& h : headings) {
      const std::int32_t entry = GMCREATETREEENTRY(parents[h.level - 1], -2, cp1252(h.text));
      parents[h.level] = entry;
      program_state.heading_entries[++program_state.heading_count] = entry;
    }
    view = std::make_unique<kit::qt::View>();
    report_width = kit::qt::to_screen(gui::find_widget(results_window_widgets.report_text)->width);
  }
  void TearDown() override { view.reset(); }

  // Whatever the kit queued goes to the program's handlers, and the screen
  // follows.
  void settle() {
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
    view->sync();
    QCoreApplication::processEvents();
    view->sync();
  }

  QTreeWidget* tree() const {
    return qobject_cast<QTreeWidget*>(view->qt_widget(results_window_widgets.section_tree));
  }
  QWidget* report() const { return view->qt_widget(results_window_widgets.report_text); }
  QWidget* window() const { return view->qt_widget(results_window_widgets.results_window); }

  // Every entry's text fits its row: the item view elides none of them.
  void expect_every_heading_whole() const {
    QTreeWidget* t = tree();
    ASSERT_NE(t, nullptr);
    t->doItemsLayout();
    const QFontMetrics metrics(t->font());
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    int rows = 0;
    for (QTreeWidgetItemIterator it(t); *it; ++it, ++rows) {
      const QString text = (*it)->text(0);
      SCOPED_TRACE(text.toStdString());
      const QRect row = t->visualItemRect(*it);
      ASSERT_FALSE(row.isEmpty());
      EXPECT_LE(row.left() + margin + metrics.horizontalAdvance(text) + margin, t->viewport()->width());
    }
    EXPECT_EQ(rows, static_cast<int>(std::size(headings)));
  }

  // The report stands right of the tree and reaches close to the window's
  // right edge, both over the window's height below the captions.
  void expect_report_beside_the_tree() {
    const QRect t = tree()->geometry(), r = report()->geometry();
    const QRect w = window()->rect();
    EXPECT_GT(r.left(), t.right());
    EXPECT_GE(r.right(), w.right() - w.width() / 50);
    EXPECT_LE(r.right(), w.right());
    EXPECT_GE(r.bottom(), w.bottom() - w.height() / 20);
    EXPECT_EQ(t.top(), r.top());
    EXPECT_EQ(t.bottom(), r.bottom());
    // The report keeps the width its lines take in the window as built.
    EXPECT_GE(r.width(), report_width);
  }
};

TEST_F(ResultsWindowView, TheTreeShowsEveryHeadingWholeAndTheReportTakesTheRestAlsoAfterAResize) {
  // The program's font sizes: the kit's, the one after the first start and
  // one the user chose larger; each time from the window's first width.
  const std::int32_t window_handle = results_window_widgets.results_window;
  std::int32_t x = 0, y = 0, first_width = 0, height = 0;
  GMENQWIDGETPROP(window_handle, x, y, first_width, height);
  for (const std::int32_t points : {8, 12, 16}) {
    SCOPED_TRACE(points);
    program_state.font_size = points;
    std::int32_t panel = 0, unchanged = 0;
    apply_font_to_widgets(panel, unchanged);
    GMSETWIDGETPROP(window_handle, x, y, first_width, height);
    place_side_window(window_handle);
    GMDRAWWINDOW(window_handle);
    settle();
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(window()->isVisible());
    expect_every_heading_whole();
    expect_report_beside_the_tree();

    // The user makes the window wider and lower, as far as the screen has
    // room for it.
    const int room = window()->screen()->availableGeometry().width() - window()->x();
    const QSize larger(std::min(window()->width() + 300, room), window()->height() - 200);
    window()->resize(larger);
    settle();
    EXPECT_EQ(window()->size(), larger);
    expect_every_heading_whole();
    expect_report_beside_the_tree();
  }
}

}  // namespace
