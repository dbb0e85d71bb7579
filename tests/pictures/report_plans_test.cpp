// The mesh plan (picture 4 and its report twin) and the report's load-area
// and point plans: their framing, the highlight of the mesh table's row,
// tasks with nothing to frame, and the WMF copies of the example task.
#include "pictures/report/report_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/svg.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/records.h"
#include "kit/system/files.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/wmf_pictures.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/support/test_env.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;

namespace {

TaskModel& m = task_model;
const std::string mesh_title = "Dreiecksnetz der Profile";

void set_profiles(const std::vector<std::pair<float, float>>& xy) {
  m.profile_count = static_cast<std::int32_t>(xy.size());
  for (std::int32_t p = 1; p <= m.profile_count; ++p) {
    m.profile_x[p] = xy[static_cast<std::size_t>(p - 1)].first;
    m.profile_y[p] = xy[static_cast<std::size_t>(p - 1)].second;
  }
}

void set_colours() {
  PictureColours& c = program_state;
  c = {15, 14, 10, 9, 7, 13, 14, 15};
}

std::vector<std::string> texts(const PrimitiveList& list) {
  std::vector<std::string> out;
  for (const Primitive& p : list)
    if (p.kind == PrimitiveKind::text) out.push_back(p.text);
  return out;
}

bool has(const std::vector<std::string>& list, const std::string& t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

bool all_finite(const PrimitiveList& list) {
  for (const Primitive& p : list)
    for (const auto& pt : p.points)
      if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) return false;
  return true;
}

// A WMF picture's device of the report copy, as begun.
std::shared_ptr<kit::graphics::RecordingDevice> use_report_device(std::int32_t width, std::int32_t height) {
  auto rec = drawing_test::use_device(width, height, 2);
  program_state.main_window_width = width;
  program_state.main_window_height = 1200;
  world_mapping.frame_extent_x = 400.0f;  // the picture frame's shape
  world_mapping.frame_extent_y = 300.0f;
  return rec;
}

class ReportPlans : public ::testing::Test {
 protected:
  void SetUp() override {
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    program_settings.program_code.assign("VAXO");
    clear_reported_messages(0);
    set_colours();
    m.layer_count = 1;
    m.soil_improvement = 1;
    m.z_mode = 2;
  }
};

TEST_F(ReportPlans, MeshPictureLeavesRoomBelowAndAboveTheProfilesAndHatchesTheSelectedTriangle) {
  const std::int32_t frame = drawing_test::make_picture_frame();
  struct Case {
    const char* name;
    float width, height;  // of the profile box from (0, 0)
    float wx, wy;         // the box fitted to the frame's shape, 0.75 high per width
  };
  const Case cases[] = {
      {"wide box", 20, 10, 20, 15},
      {"tall box", 4, 20, 22 / 0.75f, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_profiles({{0, 0}, {c.width, 0}, {c.width, c.height}, {0, c.height}});
    m.triangle_count = 2;
    const std::int32_t corners[3][3] = {{0, 0, 0}, {1, 2, 3}, {1, 3, 4}};
    for (std::int32_t t = 1; t <= 2; ++t) {
      m.triangle_profile_1[t] = corners[t][0];
      m.triangle_profile_2[t] = corners[t][1];
      m.triangle_profile_3[t] = corners[t][2];
    }
    program_state.selected_item = 2;
    program_state.picture_id = 0;
    const std::int32_t on_screen = 1;
    draw_mesh_plan(on_screen);

    EXPECT_EQ(program_state.picture_id, 4);
    EXPECT_EQ(program_state.selected_item, 2);
    EXPECT_EQ(m.z_mode, 2);
    const WorldMapping& w = world_mapping;
    EXPECT_NEAR(w.world_ymin, -0.22f * c.wy, 1e-4f * c.wy);
    EXPECT_NEAR(w.world_ymax, 0.98f * c.wy, 1e-4f * c.wy);
    EXPECT_NEAR(w.world_xmin, c.width - 1.1f * c.wx, 1e-4f * c.wx);
    EXPECT_NEAR(w.world_xmax, c.width + 0.1f * c.wx, 1e-4f * c.wx);

    const PrimitiveList& drawn = kit::graphics::frame_primitives(frame);
    EXPECT_EQ(drawn.front().kind, PrimitiveKind::clear);
    const std::vector<std::string> shown = texts(drawn);
    EXPECT_TRUE(has(shown, mesh_title));
    EXPECT_TRUE(has(shown, "Koordinaten in m"));
    // triangle 2 hatched in colour 12 over its fill, the profile of the
    // same number not highlighted
    const std::int32_t cyan = kit_colour(12);
    std::vector<const Primitive*> hatched;
    std::size_t cyan_lines = 0;
    for (const Primitive& p : drawn) {
      if (p.kind == PrimitiveKind::polygon && p.colour_index == cyan) hatched.push_back(&p);
      cyan_lines += p.kind == PrimitiveKind::polyline && p.colour_index == cyan;
    }
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_TRUE(hatched[0]->hatched);
    EXPECT_EQ(hatched[0]->points.size(), 4u);
    EXPECT_EQ(cyan_lines, 2u);  // the triangle's outline only
  }
}

TEST_F(ReportPlans, TasksWithNothingToFrameDrawNoNumberThatIsNotFinite) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> profiles;
  };
  const Case cases[] = {
      {"no profile", {}},
      {"one profile", {{5, 5}}},
      {"two profiles at one place", {{5, 5}, {5, 5}}},
      {"profiles on a line along y", {{5, 0}, {5, 10}}},
      {"profiles on a line along x", {{0, 5}, {10, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_profiles(c.profiles);
    m.triangle_count = 1;
    m.triangle_profile_1[1] = 1;
    m.triangle_profile_2[1] = 2;
    m.triangle_profile_3[1] = 1;
    m.rect_area_count = 1;
    const float cx[] = {0, 2, 8, 8, 2}, cy[] = {0, 2, 2, 8, 8};
    for (std::int32_t k = 1; k <= 4; ++k) {
      m.rect_corner_x[k][1] = cx[k];
      m.rect_corner_y[k][1] = cy[k];
    }
    m.rect_divisions_12[1] = 3;
    m.circ_area_count = 1;
    m.circ_center_x[1] = 5;
    m.circ_center_y[1] = 5;
    m.circ_radius[1] = 2;
    m.point_count = 1;
    m.point_x[1] = 4;
    m.point_y[1] = 4;
    const bool framed = !c.profiles.empty();

    const std::int32_t frame = drawing_test::make_picture_frame();
    const std::int32_t on_screen = 1;
    draw_mesh_plan(on_screen);
    const PrimitiveList& picture4 = kit::graphics::frame_primitives(frame);
    EXPECT_TRUE(all_finite(picture4));
    if (!framed) {
      ASSERT_EQ(picture4.size(), 2u);  // the cleared frame and the title
      EXPECT_EQ(texts(picture4), std::vector<std::string>{mesh_title});
    }

    struct Plan {
      const char* title;
      void (*draw)();
    };
    const Plan plans[] = {
        {mesh_title.c_str(), [] { draw_mesh_plan(2); }},
        {"Lageplan der Lastflächen", draw_report_load_plan},
        {"Lageplan der Berechnungspunkte", draw_report_point_plan},
    };
    for (const Plan& p : plans) {
      SCOPED_TRACE(p.title);
      auto rec = use_report_device(1600, 1104);
      p.draw();
      EXPECT_TRUE(all_finite(rec->primitives()));
      const std::vector<std::string> shown = texts(rec->primitives());
      ASSERT_FALSE(shown.empty());
      if (framed) {
        EXPECT_GT(rec->primitives().size(), 10u);
        EXPECT_TRUE(has(shown, p.title));
        const WorldMapping& w = world_mapping;
        EXPECT_LT(w.world_xmin, 5.0f);
        EXPECT_GT(w.world_xmax, 5.0f);
        EXPECT_LT(w.world_ymin, 5.0f);
        EXPECT_GT(w.world_ymax, 5.0f);
      } else {
        EXPECT_EQ(shown, std::vector<std::string>{p.title});
      }
    }
  }
}

TEST_F(ReportPlans, CaptionShowsTheScaleWhenPrintedToScaleAndThePointPlanNeedsPoints) {
  set_profiles({{0, 0}, {20, 0}, {20, 10}});
  struct Case {
    std::int32_t to_scale, denominator;
    const char* caption;
  };
  const Case cases[] = {{0, 0, "Koordinaten in m"}, {1, 250, "M 1:250"}, {1, 0, "Koordinaten in m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto rec = use_report_device(3000, 2085);
    program_state.print_to_scale = c.to_scale;
    program_state.scale_denominator = c.denominator;
    draw_mesh_plan(2);
    const std::vector<std::string> shown = texts(rec->primitives());
    EXPECT_TRUE(has(shown, c.caption));
    EXPECT_EQ(has(shown, "Koordinaten in m"), std::string(c.caption) == "Koordinaten in m");
  }
  program_state.print_to_scale = 0;

  m.point_count = 0;
  auto rec = use_report_device(1600, 1104);
  draw_report_point_plan();
  EXPECT_TRUE(rec->primitives().empty());
}

std::string file_bytes(const char* program_path) {
  std::ifstream in(kit::host_path(program_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(ReportPlans, EachPlanOfTheExampleTaskMakesSoundWmfCopies) {
  std::int32_t example = 1;
  init_task_defaults(example);
  program_settings.program_code.assign("VAXO");
  // with a circle and both areas improved, so that fills, hatches and
  // columns reach the files
  m.soil_improvement = 2;
  m.rect_improved[1] = 2;
  m.rect_column_count[1] = 12;
  m.rect_col_d[1][1] = 0.8f;
  m.circ_area_count = 1;
  m.circ_center_x[1] = 40.0f;
  m.circ_center_y[1] = 50.0f;
  m.circ_radius[1] = 6.0f;
  m.circ_improved[1] = 2;
  m.circ_column_count[1] = 20;
  m.circ_col_d[1][1] = 0.6f;
  program_state.output_device = 2;
  program_state.colour_mode = 1;
  program_state.main_window_width = 900;
  program_state.main_window_height = 700;
  world_mapping.frame_extent_x = 400.0f;
  world_mapping.frame_extent_y = 300.0f;

  const auto out = test_env::pictures_out_folder("plans");
  struct Plan {
    const char* name;
    void (*draw)();
    const char* title;
    std::vector<std::string> shown, not_shown;
  };
  const Plan plans[] = {
      {"mesh_plan", [] { draw_mesh_plan(2); }, "Dreiecksnetz der Profile", {"1", "4"}, {}},
      {"load_plan", draw_report_load_plan, "Lageplan der Lastflächen", {"1", "4", " 1"}, {}},
      {"point_plan", draw_report_point_plan, "Lageplan der Berechnungspunkte", {"1", "2"}, {"3", "4"}},
  };
  for (const Plan& p : plans) {
    for (const std::int32_t kind : {1, 2}) {
      SCOPED_TRACE(std::string(p.name) + " copy " + std::to_string(kind));
      begin_wmf_picture(23, kind);
      p.draw();
      finish_graphics_output(0, 0);
      const char* path = kind == 1 ? "c:\\ProgramData\\Kolvane\\VAXOb.wmf" : "c:\\ProgramData\\Kolvane\\VAXO.wmf";
      const kit::graphics::WmfPicture picture = kit::graphics::read_wmf(file_bytes(path));
      ASSERT_TRUE(picture.sound()) << picture.error;
      const PrimitiveList decoded = kit::graphics::wmf_primitives(picture);
      EXPECT_GT(decoded.size(), 50u);
      const std::vector<std::string> shown = texts(decoded);
      EXPECT_TRUE(has(shown, p.title));
      for (const std::string& t : p.shown) EXPECT_TRUE(has(shown, t)) << t;
      for (const std::string& t : p.not_shown) EXPECT_FALSE(has(shown, t)) << t;

      const std::string name = std::string(p.name) + (kind == 1 ? "_preview" : "_report");
      std::filesystem::copy_file(kit::host_path(path), out / (name + ".wmf"),
                                 std::filesystem::copy_options::overwrite_existing);
      EXPECT_TRUE(kit::graphics::write_svg(out / (name + "_decoded.svg"), decoded,
                                           static_cast<float>(picture.window_extent.x),
                                           static_cast<float>(picture.window_extent.y)));
      if (test_env::have_wmf2svg()) {
        EXPECT_EQ(test_env::wmf_to_svg(out / (name + ".wmf"), out / (name + ".svg")), 0);
      }
    }
  }
  if (!test_env::have_wmf2svg())
    GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed; the pictures are not converted";
}

}  // namespace
