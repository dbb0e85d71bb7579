// A tab page the program brings to the front is no choice of the user's:
// it queues no page change, in the model and on the screen, so that a page
// check that brings its page back is not answered by another check. The
// user's own change still arrives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include <memory>
#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/view.h"

namespace gui = kit::gui;

namespace {

// Pages A and B; B holds a tab box of its own with pages 1 and 2.
struct PageToFront : ::testing::Test {
  std::int32_t outer = 0, a = 0, b = 0, inner = 0, b1 = 0, b2 = 0;
  void SetUp() override {
    GMINITIALIZEMENU();
    const std::int32_t master = GMCREATEMASTERWINDOW(10, 10, 600, 400, "Kolvane");
    const std::int32_t panel = GMCREATEPANEL(master, 0, 0, 600, 400, panel_plain);
    outer = GMCREATETABDIALOGUEBOX(panel, 0, 0, 600, 400);
    a = GMCREATEPANEL(outer, 0, 0, 0, 0, panel_tab_page, "A");
    b = GMCREATEPANEL(outer, 0, 0, 0, 0, panel_tab_page, "B");
    inner = GMCREATETABDIALOGUEBOX(b, 0, 0, 500, 300);
    b1 = GMCREATEPANEL(inner, 0, 0, 0, 0, panel_tab_page, "1");
    b2 = GMCREATEPANEL(inner, 0, 0, 0, 0, panel_tab_page, "2");
    GMMANAGE();
    GMFLUSHCALLBACKQUEUE();
  }
  void TearDown() override { GMCLOSEMENU(); }
};

TEST_F(PageToFront, TheModelQueuesNothingForTheProgramsPage) {
  GMSETWIDGETSTATUS(b2, status_chosen);  // its tab box not in front
  GMSETWIDGETSTATUS(b, status_chosen);
  EXPECT_EQ(gui::find_widget(outer)->chosen_page, b);
  EXPECT_EQ(gui::find_widget(inner)->chosen_page, b2);
  EXPECT_TRUE(gui::pending_callbacks().empty());

  ASSERT_TRUE(gui::choose_page(a));
  ASSERT_TRUE(gui::choose_page(b1));
  EXPECT_EQ(gui::pending_callbacks(), (std::vector<std::int32_t>{outer, inner}));
}

TEST_F(PageToFront, TheScreenShowsTheProgramsPageWithoutAPageChange) {
  auto view = std::make_unique<kit::qt::View>();
  view->sync();
  QApplication::processEvents();
  GMFLUSHCALLBACKQUEUE();
  const auto tabs = [&view](std::int32_t box) { return qobject_cast<QTabWidget*>(view->qt_widget(box)); };
  const auto settle = [&view] {
    view->sync();
    QApplication::processEvents();
  };

  // The inner page first, while its tab box is not on the screen yet.
  GMSETWIDGETSTATUS(b2, status_chosen);
  settle();
  GMSETWIDGETSTATUS(b, status_chosen);
  settle();
  ASSERT_NE(tabs(outer), nullptr);
  ASSERT_NE(tabs(inner), nullptr);
  EXPECT_EQ(tabs(outer)->currentWidget(), view->qt_widget(b));
  EXPECT_EQ(tabs(inner)->currentWidget(), view->qt_widget(b2));
  GMSETWIDGETSTATUS(b1, status_chosen);
  GMSETWIDGETSTATUS(a, status_chosen);
  settle();
  EXPECT_EQ(tabs(outer)->currentWidget(), view->qt_widget(a));
  EXPECT_TRUE(gui::pending_callbacks().empty());

  tabs(outer)->setCurrentIndex(1);  // as the user's click on the tab
  settle();
  EXPECT_EQ(tabs(inner)->currentWidget(), view->qt_widget(b1));
  EXPECT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{outer});
  view.reset();
}

}  // namespace
