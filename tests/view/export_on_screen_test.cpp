// The export dialog on the screen: the plan of the load areas while the
// bearing-capacity section of rectangle 1 is chosen, with the trace of the
// section through it, rendered for a person to look at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/export_dialog_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/view.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "tests/export/export_dialog_user.h"
#include "tests/export/export_task_fixture.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
namespace graphics = kit::graphics;
using namespace export_dialog_user;

struct ExportOnScreen : page_fixture::PageHandlers {
  std::unique_ptr<kit::qt::View> view;

  void SetUp() override {
    PageHandlers::SetUp();
    export_test::set_small_task();
    task_model.export_target = 0;
    task_model.export_rect_area = 0;
    task_paths.task_path.assign("c:\\Daten\\klein.qvd");
    show_task_in_widgets();
    view = std::make_unique<kit::qt::View>();
    view->sync();
  }
  void TearDown() override {
    view.reset();
    PageHandlers::TearDown();
  }

  void show() {
    view->sync();
    QCoreApplication::processEvents();
  }
};

std::filesystem::path screens_folder() {
  const std::filesystem::path p = std::filesystem::path(KOLVANE_SCREENS_DIR);
  std::filesystem::create_directories(p);
  return p;
}

// The trace of the section: the broken line drawn last, over the areas.
const graphics::Primitive* section_trace(int32_t frame) {
  const graphics::PrimitiveList& drawn = graphics::frame_primitives(frame);
  for (auto p = drawn.rbegin(); p != drawn.rend(); ++p)
    if (p->kind == graphics::PrimitiveKind::polyline && p->dash.dash > 0.0f && p->points.size() == 2) return &*p;
  return nullptr;
}

TEST_F(ExportOnScreen, ThePlanWithTheSectionTraceIsRenderedForALook) {
  // The picture is looked at while the dialog is open, before "abbrechen".
  const auto look = [this] {
    show();
    const int32_t frame = program_state.picture_frame;
    EXPECT_EQ(program_state.picture_id, 5);
    EXPECT_EQ(program_state.dialog_state, 11);
    const graphics::Primitive* trace = section_trace(frame);
    ASSERT_NE(trace, nullptr);
    const float length =
        std::hypot(trace->points[1].x - trace->points[0].x, trace->points[1].y - trace->points[0].y);
    EXPECT_GT(length, 10.0f) << "a line across the plan, not a point";
    QWidget* frame_view = view->qt_widget(frame);
    ASSERT_NE(frame_view, nullptr);
    EXPECT_TRUE(
        frame_view->grab().save(QString::fromStdString((screens_folder() / "export_section_trace.png").string())));
  };
  run_dialog({choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "1"),
              type(ex.to_corner_entry, "2"), look, click(ex.cancel_button)});
  EXPECT_FALSE(kit::window_shown(ex.dialog));
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

}  // namespace
