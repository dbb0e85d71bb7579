// Redrawing the current picture: nothing before the first picture, picture
// 9 in its two frames, and the graphic editor's markers over the picture.
#include "pictures/current_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/overview_plan.h"
#include "pictures/report/report_plans.h"
#include "pictures/result_pictures.h"
#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/calculation/page_run_fixture.h"

using kit::graphics::Point;
using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;

namespace {

TaskModel& tm = task_model;

// What identifies a primitive here: its kind, colour, points and text.
struct Drawn {
  PrimitiveKind kind;
  std::int32_t colour;
  std::vector<Point> points;
  std::string text;
  bool operator==(const Drawn&) const = default;
};

std::vector<Drawn> drawn(const PrimitiveList& list) {
  std::vector<Drawn> out;
  for (const Primitive& p : list) out.push_back({p.kind, p.colour_index, p.points, p.text});
  return out;
}

std::vector<Drawn> frame(std::int32_t id) { return drawn(kit::graphics::frame_primitives(id)); }

class CurrentPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = page_run::open_main_window(1000, 700);
    program_state.picture_frame = GMCREATEGRAPHICSFRAME(master_, 600, 0, 400, 350, 0, 1, 0, 1);
    program_state.editor_picture_frame = GMCREATEGRAPHICSFRAME(master_, 600, 350, 400, 350, 0, 1, 0, 1);
    program_state.selected_item = 0;
    edit_points = EditPoints{};
    world_mapping.zoom_factor = 1.0f;
  }

  std::int32_t master_ = 0;
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(CurrentPicture, BeforeTheFirstPictureARedrawOnlyFlushes) {
  for (const std::int32_t view_mode : {0, 1}) {
    SCOPED_TRACE(view_mode);
    auto rec = drawing_test::use_device(640, 350, 0);
    program_state.picture_id = 0;
    program_state.view_mode = view_mode;
    redraw_current_picture();
    EXPECT_TRUE(rec->primitives().empty());
    EXPECT_GE(rec->flushes(), 1);
    EXPECT_EQ(program_state.picture_id, 0);
  }
}

// A calculated rectangle with an isoline setting: the redraw of picture 9
// puts the overview plan into the picture frame and the contour bands into
// the calculation frame, each as its own routine draws it there, and
// leaves picture 9 current.
TEST_F(CurrentPicture, Picture9IsRedrawnAsThePlanInThePictureFrameAndTheBandsInTheCalculationFrame) {
  page_run::PageRun page(master_, "redraw_task");
  calc_test::set_ground();
  calc_test::set_rect(1, 4.0f, 4.0f, 12.0f, 10.0f, 2, 2, 150.0f);
  calc_test::set_isoline_setting(1, 10, false);
  page.run();
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  ASSERT_EQ(program_state.picture_id, 9);
  program_state.output_device = 0;

  const std::int32_t plan_frame = program_state.picture_frame;
  const std::int32_t calc_frame = program_state.calc_picture_frame;
  kit::graphics::clear_frame(plan_frame);
  std::int32_t unused = 0;
  draw_overview_plan(unused);
  const std::vector<Drawn> plan = frame(plan_frame);
  draw_result_contour_plan();
  const std::vector<Drawn> bands = frame(calc_frame);
  std::size_t fills = 0;
  for (const Drawn& d : bands) fills += d.kind == PrimitiveKind::polygon;
  ASSERT_GT(fills, 3u);

  kit::graphics::clear_frame(plan_frame);
  kit::graphics::clear_frame(calc_frame);
  redraw_current_picture();
  EXPECT_EQ(frame(plan_frame), plan);
  EXPECT_EQ(frame(calc_frame), bands);
  EXPECT_EQ(program_state.picture_id, 9);
}

// The editor open on picture 4 after a zoom reset: the mesh as its routine
// draws it into the editor's frame, then a marker on each point the editor
// collected; edit points set here get their markers on top, the selected
// one again in green.
TEST_F(CurrentPicture, WithTheEditorOpenTheEditPointMarkersLieOnTopOfThePicture) {
  calc_test::set_ground();
  program_state.output_device = 0;
  program_state.view_mode = 1;
  const std::int32_t editor_frame = program_state.editor_picture_frame;
  draw_mesh_plan(1);
  const std::vector<Drawn> mesh = frame(editor_frame);
  ASSERT_GT(mesh.size(), 5u);

  program_state.view_mode = 0;
  program_state.keep_zoomed_window = 1;
  world_mapping.zoom_factor = 4.0f;
  program_state.picture_id = 4;
  std::int32_t unused = 7;
  reset_zoom_and_redraw(unused);
  EXPECT_EQ(program_state.view_mode, 1);
  EXPECT_EQ(program_state.keep_zoomed_window, 0);
  EXPECT_EQ(world_mapping.zoom_factor, 1.0f);
  EXPECT_EQ(program_state.picture_id, 4);
  const auto collected = static_cast<std::size_t>(edit_points.edit_point_count);
  std::vector<Drawn> all = frame(editor_frame);
  ASSERT_GE(all.size(), mesh.size());
  EXPECT_EQ(std::vector<Drawn>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(mesh.size())), mesh);

  EditPoints& e = edit_points;
  e.edit_point_count = 3;
  e.selected_edit_point = 2;
  const float xs[] = {0.0f, 0.0f, 20.0f, 20.0f};
  const float ys[] = {0.0f, 0.0f, 0.0f, 20.0f};
  for (std::size_t i = 1; i <= 3; ++i) {
    e.edit_point_x[i] = xs[i];
    e.edit_point_y[i] = ys[i];
  }
  const std::size_t before = all.size();
  draw_picked_point_markers();
  all = frame(editor_frame);
  ASSERT_EQ((all.size() - before) % 4, 0u);
  const std::size_t per_marker = (all.size() - before) / 4;
  ASSERT_GE(per_marker, 5u);  // four outlines and at least a fill
  EXPECT_EQ(before, mesh.size() + per_marker * collected);
  const float half_x = (world_mapping.world_xmax - world_mapping.world_xmin) / 400.0f;
  for (std::size_t m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    const std::size_t i = m < 3 ? m + 1 : 2;
    const std::int32_t colour = kit_colour(m < 3 ? 14 : 11);
    const std::size_t first = before + per_marker * m;
    const Drawn* fill = nullptr;
    for (std::size_t k = first; k < first + per_marker; ++k) {
      EXPECT_EQ(all[k].colour, colour);
      if (all[k].kind == PrimitiveKind::polygon) fill = &all[k];
    }
    ASSERT_NE(fill, nullptr);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Point& p : fill->points) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const float cx = 0.5f * (x0 + x1);
    const float cy = 0.5f * (y0 + y1);
    EXPECT_NEAR(cx, map_x(e.edit_point_x[i]), 1.5f);  // within a pixel of the mapping
    EXPECT_NEAR(cy, map_y(e.edit_point_y[i]), 1.5f);
    EXPECT_NEAR(x1 - x0, map_x(2.0f * half_x) - map_x(0.0f), 0.5f);
  }
}

}  // namespace
