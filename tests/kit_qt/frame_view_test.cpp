// The on-screen graphics frame: what the model recorded, on the screen at
// the view's scale, and the pointer back into the model.
#include "kit/qt/frame_view.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/view_scale.h"
#include "tests/kit_qt/qt_test_app.h"

namespace gui = kit::gui;
using kit::qt::FrameView;

namespace {

// Size in model pixels. Device y counts upward and screen rows downward, so a device height y lies
// at 100 - y from the top.
constexpr int frame_width = 120;
constexpr int frame_height = 100;
const QColor white(255, 255, 255);
const QColor blue(0, 0, 255);

// A frame in a window on the screen, with a select and an activate callback.
struct Frame {
  // Callback ids are built on this number: the handle plus an offset for select and move, the bare
  // handle for the release.
  std::int32_t handle = 0;
  Frame() {
    GMINITIALIZEMENU();
    // Parents come first, because the panel needs the window's handle and the frame needs the
    // panel's.
    const std::int32_t master = GMCREATEMASTERWINDOW(66, 138, 885, 435, "Kolvane");
    const std::int32_t panel = GMCREATEPANEL(master, 0, 0, 885, 435, panel_plain);
    handle = GMCREATEGRAPHICSFRAME(panel, 10, 30, frame_width, frame_height, 0, 120, 0, 100);
    GMDEFINESELECTCALLBACK(handle, handle + select_id_offset);
    GMMANAGE();
    GOPENGINO();
  }
  // A blue line 3 pixels wide across the frame at device height y.
  void draw_line(float y) const {
    // The drawing calls below take no handle, so they go to the frame activated here. Clearing
    // first removes the line of an earlier call, which leaves one line to look for.
    GMACTIVATEGRAPHICSFRAME(handle);
    GMCLEARGRAPHICSFRAME(handle);
    GDEFINERGB(10, 0, 0, 1);
    GSETLINECOLOUR(10);
    GSETLINEWIDTH(3);
    GMOVETO2D(0, y);
    GDRAWLINETO2D(frame_width, y);
  }
};

// The scale is shared by the whole process. The destructor puts it back to 1.0 even when a failed
// ASSERT leaves the test early, so later tests start unscaled.
struct ScaleScope {
  explicit ScaleScope(double s) { kit::qt::set_view_scale(s); }
  ~ScaleScope() { kit::qt::set_view_scale(1.0); }
};

// Takes the next waiting callback off the queue and returns its id. gui::action_state() then
// describes that callback, so read it before taking another.
std::int32_t next_action() {
  std::int32_t current = 0;
  return GMACTION(current);
}

// Paint events of a widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the widget still paints while it is being counted.
    return false;
  }
};

}  // namespace

TEST(FrameView, ALineLandsOnTheRowOfItsDeviceHeightAtEveryScale) {
  for (const double scale : {1.0, 2.0, 1.5}) {
    SCOPED_TRACE(scale);
    ScaleScope scope(scale);
    Frame frame;
    frame.draw_line(70);
    FrameView view(frame.handle, nullptr);
    // An ASSERT, because the pixel checks below rely on this size.
    ASSERT_EQ(view.size(), QSize(kit::qt::to_screen(frame_width), kit::qt::to_screen(frame_height)));
    const QImage image = view.grab().toImage();
    ASSERT_EQ(image.size(), view.size());
    // The line's middle is at (height - y) model pixels from the top, and it
    // is 3 model pixels wide.
    const double middle = (frame_height - 70) * scale, half = 1.5 * scale;
    for (int row = 0; row < image.height(); ++row) {
      // Rows 43 to 46 then lie wholly inside and must be blue. Rows 42 and 47 are partly covered,
      // count as neither inside nor outside, and are not checked because their colour depends on
      // smoothing.
      const bool inside = row >= middle - half && row + 1 <= middle + half;
      const bool outside = row + 1 <= middle - half || row >= middle + half;
      // Both edges and the middle, so a line that stops short of the frame's side is noticed.
      for (const int column : {0, image.width() / 2, image.width() - 1}) {
        if (inside) {
          EXPECT_EQ(QColor(image.pixel(column, row)), blue) << row;
        } else if (outside) {
          EXPECT_EQ(QColor(image.pixel(column, row)), white) << row;
        }
      }
    }
  }
}

TEST(FrameView, NothingDrawnIsWhiteAndAClearShowsTheBackground) {
  Frame frame;
  FrameView view(frame.handle, nullptr);
  const QImage empty = view.grab().toImage();
  EXPECT_EQ(QColor(empty.pixel(0, 0)), white);
  EXPECT_EQ(QColor(empty.pixel(frame_width - 1, frame_height - 1)), white);

  GMACTIVATEGRAPHICSFRAME(frame.handle);
  // Colour 0 is what the clear fills with. A component of 0.5 becomes 128, as 0.5 * 255 = 127.5 is
  // rounded up.
  GDEFINERGB(0, 0.5f, 0.5f, 0.5f);
  GMCLEARGRAPHICSFRAME(frame.handle);
  const QImage cleared = view.grab().toImage();
  EXPECT_EQ(QColor(cleared.pixel(0, 0)), QColor(128, 128, 128));
  EXPECT_EQ(QColor(cleared.pixel(frame_width - 1, frame_height - 1)), QColor(128, 128, 128));
}

TEST(FrameView, SyncRepaintsOnlyAfterAChangeAndTakesCursorAndTracking) {
  Frame frame;
  frame.draw_line(70);
  FrameView view(frame.handle, nullptr);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Handles the paints caused by showing the window before the counter is installed, so that it
  // counts only later ones.
  QApplication::processEvents();
  PaintCounter counter;
  view.installEventFilter(&counter);

  view.sync();
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  frame.draw_line(20);
  view.sync();
  QApplication::processEvents();
  // Read before grab() below, which sends the view a paint event of its own.
  EXPECT_EQ(counter.paints, 1);
  EXPECT_EQ(QColor(view.grab().toImage().pixel(5, frame_height - 20)), blue);

  // A new size counts as a change, and the view takes it.
  counter.paints = 0;
  // Position 10, 30 stays as created; only the size changes.
  GMSETWIDGETPROP(frame.handle, 10, 30, 200, 150);
  view.sync();
  QApplication::processEvents();
  EXPECT_EQ(view.size(), QSize(200, 150));
  // At least one, since the resize can bring a paint besides the one sync() asks for.
  EXPECT_GE(counter.paints, 1);

  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(view.hasMouseTracking());
  GMSETGUICURSOR(frame.handle, cursor_kind_frame, cursor_drag);
  GMDEFINEMOVECALLBACK(frame.handle, frame.handle + hover_id_offset);
  view.sync();
  EXPECT_EQ(view.cursor().shape(), Qt::ClosedHandCursor);
  // Qt reports moves without a pressed button only while tracking is on, so it follows the move
  // callback. Defining that callback as 0 below switches it off again.
  EXPECT_TRUE(view.hasMouseTracking());
  GMSETGUICURSOR(frame.handle, cursor_kind_frame, cursor_normal);
  GMDEFINEMOVECALLBACK(frame.handle, 0);
  view.sync();
  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(view.hasMouseTracking());
}

TEST(FrameView, PressAndReleaseReachTheModelInDevicePixelsWithYUpward) {
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    ScaleScope scope(scale);
    Frame frame;
    FrameView view(frame.handle, nullptr);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Turns model pixels into widget points: at scale 2, (30, 20) is pressed at (60, 40) and must
    // come back as x 30, y 80.
    const auto at = [scale](int x, int y) { return QPoint(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
    QTest::mousePress(&view, Qt::LeftButton, {}, at(30, 20));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at(50, 45));
    // Other buttons are not the model's.
    QTest::mouseClick(&view, Qt::RightButton, {}, at(60, 60));

    // Comparing the whole queue also shows that the right click added nothing.
    ASSERT_EQ(gui::pending_callbacks(),
              (std::vector<std::int32_t>{frame.handle + select_id_offset, frame.handle}));
    EXPECT_EQ(next_action(), frame.handle + select_id_offset);
    EXPECT_EQ(gui::action_state().widget, frame.handle);
    EXPECT_FLOAT_EQ(gui::action_state().x, 30.0f);
    EXPECT_FLOAT_EQ(gui::action_state().y, frame_height - 20.0f);
    EXPECT_EQ(next_action(), frame.handle);
    EXPECT_FLOAT_EQ(gui::action_state().x, 50.0f);
    EXPECT_FLOAT_EQ(gui::action_state().y, frame_height - 45.0f);
  }
}

TEST(FrameView, AMoveWaitsForTheProgramToTakeTheLastOne) {
  Frame frame;
  const std::int32_t select = frame.handle + select_id_offset, move = frame.handle + hover_id_offset;
  GMDEFINEMOVECALLBACK(frame.handle, move);
  FrameView view(frame.handle, nullptr);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  // A drag: the second move is dropped while the first waits; press and
  // release always go through.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(&view, QPoint(20, 15));
  QTest::mouseMove(&view, QPoint(30, 20));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(40, 25));
  // One move for two mouse moves. The x of 20 checked below shows that the waiting move keeps its
  // own position and is not updated to the later one.
  ASSERT_EQ(gui::pending_callbacks(), (std::vector<std::int32_t>{select, move, frame.handle}));
  EXPECT_EQ(next_action(), select);
  EXPECT_EQ(next_action(), move);
  EXPECT_FLOAT_EQ(gui::action_state().x, 20.0f);
  EXPECT_FLOAT_EQ(gui::action_state().y, frame_height - 15.0f);
  EXPECT_EQ(next_action(), frame.handle);

  // With the move taken, the pointer is followed again, also with no button
  // down.
  const auto hover = [&view](QPoint p) {
    // Built by hand to carry no button at all. sendEvent delivers it before returning, so the
    // queue can be checked at once.
    QMouseEvent event(QEvent::MouseMove, p, view.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
  };
  hover(QPoint(60, 70));
  hover(QPoint(61, 71));
  ASSERT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{move});
  EXPECT_EQ(next_action(), move);
  EXPECT_FLOAT_EQ(gui::action_state().x, 60.0f);
  // Taking the move at 60 made room again, so this one is queued, with y = 100 - 72 = 28.
  hover(QPoint(62, 72));
  EXPECT_EQ(next_action(), move);
  EXPECT_FLOAT_EQ(gui::action_state().y, frame_height - 72.0f);
}
