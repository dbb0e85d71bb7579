// The mesh plan (picture 4 and its report twin) and the report's load-area
// and point plans: their framing, the highlight of the mesh table's row,
// tasks with nothing to frame, and the WMF copies of the example task.
#include "pictures/report/report_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "tests/pictures/report_copies.h"
#include "tests/support/test_env.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;

namespace {

// Checks the plan drawings by their output: a test fills the global task model, program state and
// world mapping, calls a draw function and examines the primitives it left. Mesh plan kind 1 is
// read back from a picture frame, kind 2 and the two report plans from a recording device, from a
// pair of copies or from WMF files. The globals outlive a test, so each one sets the counts and
// coordinates it relies on before drawing. Positions are compared in device units through map_x
// and map_y, which hold only for the drawing just made.
TaskModel& m = task_model;
const std::string mesh_title = "Dreiecksnetz der Profile";

// The model counts profiles from 1, so element 0 of the list becomes profile 1. An empty list sets
// the count to 0 and leaves older coordinates in the arrays.
void set_profiles(const std::vector<std::pair<float, float>>& xy) {
  m.profile_count = static_cast<std::int32_t>(xy.size());
  for (std::int32_t p = 1; p <= m.profile_count; ++p) {
    m.profile_x[p] = xy[static_cast<std::size_t>(p - 1)].first;
    m.profile_y[p] = xy[static_cast<std::size_t>(p - 1)].second;
  }
}

// Assigning through the PictureColours reference replaces that part of program_state as a whole;
// the rest of the program state keeps its values.
void set_colours() {
  PictureColours& c = program_state;
  c = {15, 14, 10, 9, 7, 13, 14, 15};
}

// Texts come back in the order drawn, with repeats and blanks kept, so a comparison with a whole
// vector also proves that nothing else was written.
std::vector<std::string> texts(const PrimitiveList& list) {
  std::vector<std::string> out;
  for (const Primitive& p : list)
    if (p.kind == PrimitiveKind::text) out.push_back(p.text);
  return out;
}

// Matches whole strings only: " 1" with its leading blank is a different text from "1", which the
// load plan's expectations depend on.
bool has(const std::vector<std::string>& list, const std::string& t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

// An empty list passes, so the callers also check sizes or texts to show that something was drawn.
bool all_finite(const PrimitiveList& list) {
  for (const Primitive& p : list)
    for (const auto& pt : p.points)
      if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) return false;
  return true;
}

// A WMF picture's device of the report copy, as begun.
std::shared_ptr<kit::graphics::RecordingDevice> use_report_device(std::int32_t width, std::int32_t height) {
  // The window's height stays 1200 whatever the device's height. At 1600 by 1104 the window is
  // 1600 by 1200, the same 4 to 3 shape as the frame of 400 by 300 set below.
  auto rec = drawing_test::use_device(width, height, 2);
  program_state.main_window_width = width;
  program_state.main_window_height = 1200;
  world_mapping.frame_extent_x = 400.0f;  // the picture frame's shape
  world_mapping.frame_extent_y = 300.0f;
  return rec;
}

class ReportPlans : public ::testing::Test {
 protected:
  // Runs before each test of the fixture and resets just these values. Counts of areas, points and
  // triangles, the selection and the scale settings are not touched here.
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

// Drawn twice, once where the width decides the fitted box and once where the height does; the
// selection 2 fits both a triangle and a profile, and only the triangle may be marked.
TEST_F(ReportPlans, MeshPictureLeavesRoomBelowAndAboveTheProfilesAndHatchesTheSelectedTriangle) {
  const std::int32_t frame = drawing_test::make_picture_frame();
  struct Case {
    const char* name;
    float width, height;  // of the profile box from (0, 0)
    float wx, wy;         // the box fitted to the frame's shape, 0.75 high per width
  };
  // For 20 by 10 the width decides: 20 wide needs 0.75 * 20 = 15 of height, more than the profiles
  // take. For 4 by 20 the height decides: 1.1 * 20 = 22, and the width follows as 22 / 0.75, about
  // 29.3.
  const Case cases[] = {
      {"wide box", 20, 10, 20, 15},
      {"tall box", 4, 20, 22 / 0.75f, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_profiles({{0, 0}, {c.width, 0}, {c.width, c.height}, {0, c.height}});
    m.triangle_count = 2;
    // Row 0 is a filler so that the row is the triangle's number. Triangles 1-2-3 and 1-3-4 split
    // the rectangle along its diagonal from profile 1 to profile 3.
    const std::int32_t corners[3][3] = {{0, 0, 0}, {1, 2, 3}, {1, 3, 4}};
    for (std::int32_t t = 1; t <= 2; ++t) {
      m.triangle_profile_1[t] = corners[t][0];
      m.triangle_profile_2[t] = corners[t][1];
      m.triangle_profile_3[t] = corners[t][2];
    }
    // The picture number starts at 0 so that the 4 expected below can only come from the drawing;
    // the selection must still be 2 afterwards.
    program_state.selected_item = 2;
    program_state.picture_id = 0;
    const std::int32_t on_screen = 1;
    draw_mesh_plan(on_screen);

    EXPECT_EQ(program_state.picture_id, 4);
    EXPECT_EQ(program_state.selected_item, 2);
    EXPECT_EQ(m.z_mode, 2);
    const WorldMapping& w = world_mapping;
    // The window is 1.2 times the fitted box both ways, which keeps its shape. The wide box gives
    // y from -3.3 to 14.7 and x from -2 to 22, so 18 high by 24 wide. Tolerances grow with the
    // box.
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
    // These pointers lead into the frame's own list, so nothing may be drawn while they are in
    // use.
    std::vector<const Primitive*> hatched;
    std::size_t cyan_lines = 0;
    for (const Primitive& p : drawn) {
      if (p.kind == PrimitiveKind::polygon && p.colour_index == cyan) hatched.push_back(&p);
      cyan_lines += p.kind == PrimitiveKind::polyline && p.colour_index == cyan;
    }
    // Stops the test here if the count is wrong, since element 0 is read next. Its 4 points are
    // the three corners with the first repeated to close the outline.
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_TRUE(hatched[0]->hatched);
    EXPECT_EQ(hatched[0]->points.size(), 4u);
    EXPECT_EQ(cyan_lines, 2u);  // the triangle's outline only
  }
}

// Extents of zero width or height would lead to a division by zero when the plan is scaled; each
// plan has to give finite points for them all the same.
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
    // Triangle 1-2-1 has no area, and with no profile or only one its corner 2 lies beyond the
    // profile count.
    m.triangle_count = 1;
    m.triangle_profile_1[1] = 1;
    m.triangle_profile_2[1] = 2;
    m.triangle_profile_3[1] = 1;
    m.rect_area_count = 1;
    // Element 0 is unused, as corners count from 1. The first index of the model's arrays is the
    // corner, the second the area: (2, 2), (8, 2), (8, 8), (2, 8).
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
    // Only the empty list counts as nothing to frame. A single profile, or two at one place, must
    // still get a window around it.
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
    // The entries are plain function pointers. The mesh plan takes an argument, so a lambda
    // without captures wraps it; the title's pointer stays valid because mesh_title is constant
    // and outlives the test.
    const Plan plans[] = {
        {mesh_title.c_str(), [] { draw_mesh_plan(2); }},
        {"Lageplan der Lastflächen", draw_report_load_plan},
        {"Lageplan der Berechnungspunkte", draw_report_point_plan},
    };
    for (const Plan& p : plans) {
      SCOPED_TRACE(p.title);
      // The device is set up for each plan, so the texts and counts below belong to that plan
      // alone.
      auto rec = use_report_device(1600, 1104);
      p.draw();
      EXPECT_TRUE(all_finite(rec->primitives()));
      const std::vector<std::string> shown = texts(rec->primitives());
      ASSERT_FALSE(shown.empty());
      if (framed) {
        EXPECT_GT(rec->primitives().size(), 10u);
        EXPECT_TRUE(has(shown, p.title));
        // The point (5, 5) is the middle of the profiles' extent in each framed case. The strict
        // comparisons demand a window of real width and height around it, even for a single
        // profile.
        const WorldMapping& w = world_mapping;
        EXPECT_LT(w.world_xmin, 5.0f);
        EXPECT_GT(w.world_xmax, 5.0f);
        EXPECT_LT(w.world_ymin, 5.0f);
        EXPECT_GT(w.world_ymax, 5.0f);
      } else {
        // Without profiles the area, the circle and the point set above must not add any text to
        // the title.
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
  // The third case asks for a scale but gives the denominator 0: the caption then falls back to
  // the metre text instead of showing "M 1:0".
  const Case cases[] = {{0, 0, "Koordinaten in m"}, {1, 250, "M 1:250"}, {1, 0, "Koordinaten in m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto rec = use_report_device(3000, 2085);
    program_state.print_to_scale = c.to_scale;
    program_state.scale_denominator = c.denominator;
    draw_mesh_plan(2);
    const std::vector<std::string> shown = texts(rec->primitives());
    EXPECT_TRUE(has(shown, c.caption));
    // Ties the metre text to the cases that expect it, so a scale has to replace it, not stand
    // beside it.
    EXPECT_EQ(has(shown, "Koordinaten in m"), std::string(c.caption) == "Koordinaten in m");
  }
  // The fixture does not reset this flag, so left at 1 it would carry over into the tests that
  // follow.
  program_state.print_to_scale = 0;

  // Stricter than a task without profiles, where the title remains: without points this plan draws
  // nothing at all.
  m.point_count = 0;
  auto rec = use_report_device(1600, 1104);
  draw_report_point_plan();
  EXPECT_TRUE(rec->primitives().empty());
}

// Binary mode keeps the bytes as written, where text mode could change line ends on some systems.
// A file that cannot be opened gives an empty string, which is left to the WMF reader to judge.
std::string file_bytes(const char* program_path) {
  std::ifstream in(kit::host_path(program_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Dense layouts on a plan as wide as a large task's: every number of a
// profile, an area and a triangle is printed once, beside what it names,
// and no two of them overlap as the report prints them.
TEST_F(ReportPlans, NumbersInADensePlanArePrintedOnceAndApart) {
  struct Circle {
    float x, y, r;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> profiles;  // after the four framing the plan
    std::vector<std::array<float, 4>> rects;        // xmin, ymin, xmax, ymax
    std::vector<Circle> circles;
    std::vector<std::array<std::int32_t, 3>> triangles;
  };
  // The four framing profiles take the numbers 1 to 4, so a case's own profiles start at 5; that
  // is why the small triangle is named 5, 6, 7.
  const Case cases[] = {
      {"a profile at the centre of a circle", {{120, 100}}, {}, {{120, 100, 4}}, {}},
      {"a profile on an area's corner", {{100, 80}}, {{100, 80, 101.5f, 81.5f}}, {}, {}},
      {"two profiles 1 m apart", {{120, 100}, {121, 100}}, {}, {}, {}},
      {"a profile by an area and a circle", {{150, 60}, {151, 61}}, {{150, 60, 152, 62}}, {{151, 60, 3}}, {}},
      // a small triangle whose number, where it begins at the centroid,
      // reaches over its long side
      {"a small triangle", {{100, 100}, {124, 100}, {100, 124}}, {}, {}, {{5, 6, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<float, float>> xy{{0, 0}, {250, 0}, {250, 200}, {0, 200}};
    xy.insert(xy.end(), c.profiles.begin(), c.profiles.end());
    set_profiles(xy);
    // The fifth profile joined to the framing corners 1 and 2, each later
    // one to 2 and 3 unless the case names its triangles.
    m.triangle_count = 0;
    // Raises the count first and uses it as the index, so with the count at 0 the first triangle
    // is number 1.
    auto add_triangle = [](std::int32_t a, std::int32_t b, std::int32_t d) {
      const std::int32_t t = ++m.triangle_count;
      m.triangle_profile_1[t] = a;
      m.triangle_profile_2[t] = b;
      m.triangle_profile_3[t] = d;
    };
    add_triangle(1, 2, 5);
    // The test for named triangles sits in the loop's condition, so the loop does nothing when a
    // case brings its own. Two profiles 1 m apart give triangles 1-2-5 and 2-3-6; the small
    // triangle case gives 1-2-5 and 5-6-7.
    for (std::int32_t p = 6; p <= m.profile_count && c.triangles.empty(); ++p) add_triangle(2, 3, p);
    for (const auto& t : c.triangles) add_triangle(t[0], t[1], t[2]);
    m.rect_area_count = static_cast<std::int32_t>(c.rects.size());
    for (std::int32_t a = 1; a <= m.rect_area_count; ++a) {
      const auto& r = c.rects[static_cast<std::size_t>(a - 1)];
      // Corners run round the rectangle, so 1 and 3 lie opposite each other and their mean is the
      // centre, where the area's number is expected: 100 to 101.5 by 80 to 81.5 gives (100.75,
      // 80.75).
      const float cx[] = {0, r[0], r[2], r[2], r[0]}, cy[] = {0, r[1], r[1], r[3], r[3]};
      for (std::int32_t k = 1; k <= 4; ++k) {
        m.rect_corner_x[k][a] = cx[k];
        m.rect_corner_y[k][a] = cy[k];
      }
      // Divisions set by an earlier test would otherwise stay in the model and be part of this
      // one.
      m.rect_divisions_12[a] = 0;
      m.rect_divisions_14[a] = 0;
    }
    m.circ_area_count = static_cast<std::int32_t>(c.circles.size());
    for (std::int32_t a = 1; a <= m.circ_area_count; ++a) {
      const Circle& k = c.circles[static_cast<std::size_t>(a - 1)];
      m.circ_center_x[a] = k.x;
      m.circ_center_y[a] = k.y;
      m.circ_radius[a] = k.r;
      m.circ_divisions_radial[a] = 0;
      m.circ_divisions_around[a] = 0;
    }
    // Profiles, areas and triangles count from 1, so 0 selects none of them.
    program_state.selected_item = 0;
    world_mapping.frame_extent_x = 400.0f;  // the picture frame's shape
    world_mapping.frame_extent_y = 300.0f;

    struct Plan {
      const char* name;
      void (*draw)();
      bool areas;  // else the triangles
    };
    const Plan plans[] = {{"load_plan", draw_report_load_plan, true}, {"mesh_plan", [] { draw_mesh_plan(2); }, false}};
    for (const Plan& plan : plans) {
      SCOPED_TRACE(plan.name);
      struct Number {
        std::string text;
        float x, y;  // the device point it names
      };
      std::vector<std::vector<Number>> numbers;
      std::vector<std::vector<std::array<kit::graphics::Point, 2>>> mesh_lines;
      // The callback runs once for each copy. The device points must be taken inside it, straight
      // after drawing, because the next copy changes the mapping they are computed with.
      const auto copies = report_copies::draw_both_copies("plans", std::string("dense_") + plan.name, [&] {
        plan.draw();
        // Profiles go in first; the check for triangles further down tells a triangle's number by
        // its index lying at or past the profile count.
        std::vector<Number> n;
        for (std::int32_t p = 1; p <= m.profile_count; ++p)
          n.push_back({std::to_string(p), map_x(m.profile_x[p]), map_y(m.profile_y[p])});
        if (plan.areas) {
          for (std::int32_t a = 1; a <= m.rect_area_count; ++a)
            n.push_back({std::to_string(a), map_x((m.rect_corner_x[1][a] + m.rect_corner_x[3][a]) / 2.0f),
                         map_y((m.rect_corner_y[1][a] + m.rect_corner_y[3][a]) / 2.0f)});
          for (std::int32_t a = 1; a <= m.circ_area_count; ++a)
            n.push_back({std::to_string(a), map_x(m.circ_center_x[a]), map_y(m.circ_center_y[a])});
        } else {
          for (std::int32_t t = 1; t <= m.triangle_count; ++t) {
            const std::int32_t q[] = {m.triangle_profile_1[t], m.triangle_profile_2[t], m.triangle_profile_3[t]};
            // The centroid is the mean of the corners: (100, 100), (124, 100) and (100, 124) give
            // (108, 108).
            float x = 0.0f, y = 0.0f;
            for (const std::int32_t p : q) {
              x += m.profile_x[p] / 3.0f;
              y += m.profile_y[p] / 3.0f;
            }
            n.push_back({std::to_string(t), map_x(x), map_y(y)});
          }
        }
        numbers.push_back(n);
        std::vector<std::array<kit::graphics::Point, 2>> lines;
        // Repeating the first corner in q closes the triangle, giving three sides each. For the
        // load plan the list stays empty but is still stored, so that its index keeps matching the
        // copy's.
        for (std::int32_t t = 1; t <= m.triangle_count && !plan.areas; ++t) {
          const std::int32_t q[] = {m.triangle_profile_1[t], m.triangle_profile_2[t], m.triangle_profile_3[t],
                                    m.triangle_profile_1[t]};
          for (std::int32_t k = 0; k < 3; ++k)
            lines.push_back({kit::graphics::Point{map_x(m.profile_x[q[k]]), map_y(m.profile_y[q[k]])},
                             kit::graphics::Point{map_x(m.profile_x[q[k + 1]]), map_y(m.profile_y[q[k + 1]])}});
        }
        mesh_lines.push_back(lines);
      });
      ASSERT_EQ(copies.size(), numbers.size());
      for (std::size_t copy = 0; copy < copies.size(); ++copy) {
        SCOPED_TRACE(copy == 0 ? "preview" : "report");
        // The printed numbers of one or two digits (the axes' labels carry a
        // decimal comma).
        std::vector<const Primitive*> printed;
        for (const Primitive& p : copies[copy].printed) {
          const std::string t = report_copies::trimmed(p.text);
          if (p.kind == PrimitiveKind::text && !t.empty() && t.size() <= 2 &&
              t.find_first_not_of("0123456789") == std::string::npos && t != "0")
            printed.push_back(&p);
        }
        // Equal counts catch a number printed twice or left out. The small triangle's mesh plan
        // expects 7 profiles and 2 triangles, so 9 numbers.
        EXPECT_EQ(printed.size(), numbers[copy].size());
        for (std::size_t i = 0; i < printed.size(); ++i)
          for (std::size_t j = i + 1; j < printed.size(); ++j)
            EXPECT_FALSE(drawing_test::printed_extent(*printed[i]).overlaps(drawing_test::printed_extent(*printed[j])))
                << "\"" << printed[i]->text << "\" and \"" << printed[j]->text << "\"";
        // Each beside what it names: within three letters of it.
        std::vector<bool> taken(printed.size(), false);
        // The same digits can name several things, such as profile 1, area 1 and circle 1. Each
        // printed text is therefore used up by the first number it lies close enough to, and a
        // text too far away stays free for another.
        for (std::size_t k = 0; k < numbers[copy].size(); ++k) {
          const Number& n = numbers[copy][k];
          bool found = false;
          for (std::size_t i = 0; i < printed.size() && !found; ++i) {
            if (taken[i] || report_copies::trimmed(printed[i]->text) != n.text) continue;
            const drawing_test::Extent e = drawing_test::printed_extent(*printed[i]);
            // The text's box is widened by three character heights on all sides, and the named
            // point must lie strictly inside; with characters 20 units high that is 60 units each
            // way.
            const float reach = 3.0f * printed[i]->char_height;
            found = e.xmin - reach < n.x && n.x < e.xmax + reach && e.ymin - reach < n.y && n.y < e.ymax + reach;
            taken[i] = found;
            // A triangle's number (after the profiles') cut by no side of
            // the mesh: each has room beside its centroid.
            if (!found || plan.areas || k < static_cast<std::size_t>(m.profile_count)) continue;
            // Tested against the sides of the whole mesh, not just the triangle's own, since a
            // neighbour's side could cut the number as well.
            for (const auto& line : mesh_lines[copy])
              EXPECT_FALSE(drawing_test::segment_meets(e, line[0], line[1])) << "triangle " << n.text;
          }
          EXPECT_TRUE(found) << "number " << n.text << " at " << n.x << ", " << n.y;
        }
      }
    }
  }
}

TEST_F(ReportPlans, EachPlanOfTheExampleTaskMakesSoundWmfCopies) {
  std::int32_t example = 1;
  init_task_defaults(example);
  // Set again after the defaults are loaded and before a picture is begun: the files read back
  // below are named VAXOb.wmf and VAXO.wmf.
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
      // The file is read only after the output is finished. All plans write to the same two paths,
      // so each file is checked and copied away before the next plan replaces it.
      begin_wmf_picture(23, kind);
      p.draw();
      finish_graphics_output(0, 0);
      const char* path = kind == 1 ? "c:\\ProgramData\\Kolvane\\VAXOb.wmf" : "c:\\ProgramData\\Kolvane\\VAXO.wmf";
      const kit::graphics::WmfPicture picture = kit::graphics::read_wmf(file_bytes(path));
      // Stops before decoding a picture the reader has rejected and prints the reader's own error.
      ASSERT_TRUE(picture.sound()) << picture.error;
      const PrimitiveList decoded = kit::graphics::wmf_primitives(picture);
      EXPECT_GT(decoded.size(), 50u);
      const std::vector<std::string> shown = texts(decoded);
      EXPECT_TRUE(has(shown, p.title));
      for (const std::string& t : p.shown) EXPECT_TRUE(has(shown, t)) << t;
      for (const std::string& t : p.not_shown) EXPECT_FALSE(has(shown, t)) << t;

      const std::string name = std::string(p.name) + (kind == 1 ? "_preview" : "_report");
      // Without the overwrite option copy_file throws when a file of that name is left from an
      // earlier run.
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
  // The skip comes after the loop, so a machine without the converter still runs the checks on the
  // WMF files, and a failure among them still counts.
  if (!test_env::have_wmf2svg())
    GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed; the pictures are not converted";
}

}  // namespace
