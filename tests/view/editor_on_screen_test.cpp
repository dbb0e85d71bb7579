// The graphic editor on the screen: its window on the plan of the load
// areas rendered for a person to look at, and a drag through its Qt frame
// reaching the program as the editor's press, drag and release.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/undo_buffer.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/qt/frame_view.h"
#include "kit/qt/view.h"
#include "kit/qt/text_fit.h"
#include "kit/qt/view_scale.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using editor_fixture::EditorUser;
using page_fixture::take_events;

struct EditorOnScreen : EditorUser {
  std::unique_ptr<kit::qt::View> view;

  void SetUp() override {
    EditorUser::SetUp();
    view = std::make_unique<kit::qt::View>();
    view->sync();
  }
  void TearDown() override {
    view.reset();
    EditorUser::TearDown();
  }

  void show() {
    view->sync();
    QCoreApplication::processEvents();
  }

  // The example task's load areas in the editor, opened from page "Flächen".
  void open_area_plan() {
    open_load_area_plan();
    ASSERT_GT(edit_points.edit_point_count, 0);
    show();
  }

  QWidget* frame_view() const { return view->qt_widget(ge.edit_frame); }
  // The frame's picture grows with its window's texts, as its window does.
  double frame_scale() const { return dynamic_cast<kit::qt::FrameView&>(*frame_view()).scale(); }

  // The Qt pixel of the frame nearest to a device position of the model.
  QPoint screen_point(float device_x, float device_y) const {
    const double scale = frame_scale();
    const double surface = kit::graphics::frame_size(ge.edit_frame).height * scale;
    return {static_cast<int>(std::lround(device_x * scale)),
            static_cast<int>(std::lround(surface - device_y * scale))};
  }
};

std::filesystem::path screens_folder() {
  const std::filesystem::path p = std::filesystem::path(KOLVANE_SCREENS_DIR);
  std::filesystem::create_directories(p);
  return p;
}

TEST_F(EditorOnScreen, TheLoadAreaPlanWithItsEditPointsIsRenderedForALook) {
  open_area_plan();
  QWidget* window = view->qt_widget(ge.edit_window);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(frame_view(), nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(frame_view()->isVisible());
  EXPECT_FALSE(kit::graphics::frame_primitives(ge.edit_frame).empty());
  EXPECT_TRUE(window->grab().save(QString::fromStdString((screens_folder() / "editor_load_areas.png").string())));
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// The user gives the editor's window another size on the screen: the
// program hears of the resize and lays out the frame panel, the frame and
// the two buttons for it.
TEST_F(EditorOnScreen, AWindowTheUserResizesIsLaidOutForItsNewSize) {
  open_area_plan();
  QWidget* window = view->qt_widget(ge.edit_window);
  ASSERT_NE(window, nullptr);
  GMFLUSHCALLBACKQUEUE();
  // The window's pixels grow as much as its texts need.
  const kit::qt::Fit fit = kit::qt::needed_fit(ge.edit_window);
  window->resize(kit::qt::to_screen(1100, fit.across), kit::qt::to_screen(700, fit.down));
  QCoreApplication::processEvents();
  ASSERT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{ge.edit_window});
  EXPECT_EQ(gui::action_state().value, 1);
  take_events();
  const gui::Widget* panel = gui::find_widget(ge.edit_frame_panel);
  EXPECT_EQ(panel->width, 900);
  EXPECT_EQ(panel->height, 650);
  EXPECT_EQ(gui::find_widget(ge.edit_frame)->width, 880);
  EXPECT_EQ(gui::find_widget(ge.edit_cancel_button)->x, 890);
  EXPECT_EQ(gui::find_widget(ge.edit_ok_button)->x, 1010);
  show();
  EXPECT_EQ(view->qt_widget(ge.edit_frame_panel)->width(), kit::qt::to_screen(900, fit.across));
  // The program's own placement is no resize by the user.
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

// A press on corner 1 of rectangle 1, a move and a release elsewhere, made
// on the Qt frame: each reaches the model at the device position of its
// world point and is dispatched to the editor as its own event.
TEST_F(EditorOnScreen, ADragOnTheFrameReachesTheEditorAsPressDragAndRelease) {
  open_area_plan();
  QWidget* frame = frame_view();
  ASSERT_NE(frame, nullptr);
  const gui::Widget* model_frame = gui::find_widget(ge.edit_frame);
  ASSERT_NE(model_frame, nullptr);
  const double scale = frame_scale();
  const float corner_x = task_model.rect_corner_x[1][1];
  const float corner_y = task_model.rect_corner_y[1][1];
  const float width = world_mapping.world_xmax - world_mapping.world_xmin;
  const float height = world_mapping.world_ymax - world_mapping.world_ymin;

  enum Action { press, move, release };
  struct Step {
    const char* name;
    Action action;
    float world_x, world_y;
    std::int32_t time;  // hundredths since noon
  };
  const float to_x = corner_x + width / 10.0f;
  const float to_y = corner_y + height / 10.0f;
  const Step steps[] = {
      {"press", press, corner_x, corner_y, 0},
      {"move", move, to_x, to_y, 50},
      {"release", release, to_x, to_y, 100},
  };
  GMFLUSHCALLBACKQUEUE();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    set_time(s.time);
    const QPoint at = screen_point(screen_map_x(s.world_x), screen_map_y(s.world_y));
    std::int32_t callback = 0;
    switch (s.action) {
      case press:
        QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, at);
        callback = model_frame->select_id;
        break;
      case move:
        // While a point is held the frame follows the pointer.
        ASSERT_NE(model_frame->hover_id, 0);
        QTest::mouseMove(frame, at);
        callback = model_frame->hover_id;
        break;
      case release:
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, at);
        callback = model_frame->activate_id;
        break;
    }
    ASSERT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{callback});
    // The pointer in device units, y up from the frame's lower edge: where
    // the world point is drawn, within half a pixel of the screen.
    const auto a = gui::action_state();
    EXPECT_EQ(a.widget, ge.edit_frame);
    const float half_pixel = static_cast<float>(0.5 / scale) + 1e-3f;
    EXPECT_NEAR(a.x, screen_map_x(s.world_x), half_pixel);
    EXPECT_NEAR(a.y, screen_map_y(s.world_y), half_pixel);
    EXPECT_NEAR(screen_to_world_x(a.x), s.world_x, width / 400.0f);
    EXPECT_NEAR(screen_to_world_y(a.y), s.world_y, height / 300.0f);

    // An event of the editor, which opens its undo group, with the
    // editor's help.
    const int32_t groups = undo_buffer.undo_group_counter;
    program_settings.last_help_key.assign("");
    take_events();
    EXPECT_GT(undo_buffer.undo_group_counter, groups);
    EXPECT_EQ(program_settings.last_help_key.str(), "[HELP GraphBe]");
    show();
  }
  EXPECT_EQ(program_state.view_mode, 1);
  // The rectangle went with its corner, whole, to where it was let go.
  const TaskModel& t = task_model;
  EXPECT_NEAR(t.rect_corner_x[1][1], to_x, width / 400.0f);
  EXPECT_NEAR(t.rect_corner_y[1][1], to_y, height / 300.0f);
  for (int32_t c = 2; c <= 4; ++c) {
    EXPECT_NEAR(t.rect_corner_x[c][1] - t.rect_corner_x[1][1], c == 2 || c == 3 ? 30.0f : 0.0f, 1e-4f);
    EXPECT_NEAR(t.rect_corner_y[c][1] - t.rect_corner_y[1][1], c == 3 || c == 4 ? 30.0f : 0.0f, 1e-4f);
  }
  EXPECT_EQ(program_state.input_modified, 1);
}

}  // namespace
