// The plans beside the input pages (pictures 2, 5, 6, 7 and 8): their
// framing round the profiles, what each highlights, the selection and the
// level convention given back, and tasks with nothing to frame.
#include "pictures/input/input_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/frames.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/overview_plan.h"
#include "pictures/profile_plan.h"
#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/pictures/drawing_fixture.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;

namespace {

TaskModel& m = task_model;

// title, axes, profiles, mesh, mesh numbers, load areas, improvement, points
constexpr std::int32_t axes = 2, profiles = 3, load_areas = 13, improvement = 14, points = 15;

void draw_overview() {
  std::int32_t unused = 0;
  draw_overview_plan(unused);
}

struct Picture {
  std::int32_t id;
  const char* title;
  void (*draw)();
};
const Picture pictures[] = {
    {2, "Lageplan der Profile", draw_profile_plan},
    {5, "Lageplan der Lastflächen", draw_load_area_plan},
    {6, "Lageplan der Berechnungspunkte", draw_calc_point_plan},
    {7, "Lage der Vertikalschnitte", draw_section_line_plan},
    {8, "Übersichtslageplan", draw_overview},
};

void set_profiles(const std::vector<std::pair<float, float>>& xy) {
  m.profile_count = static_cast<std::int32_t>(xy.size());
  for (std::int32_t p = 1; p <= m.profile_count; ++p) {
    m.profile_x[p] = xy[static_cast<std::size_t>(p - 1)].first;
    m.profile_y[p] = xy[static_cast<std::size_t>(p - 1)].second;
    // Appended (a literal plus a temporary makes GCC 12 at -O3 warn wrongly).
    m.profile_name[p].assign(std::string("B").append(std::to_string(p)));
  }
}

// A rectangle, a circle and two calculation points, one in each.
void set_areas_and_points() {
  calc_test::set_rect(1, 2, 2, 8, 8);
  calc_test::set_circle(1, 14, 5, 2);
  m.point_count = 2;
  const float xs[] = {0, 4, 15}, ys[] = {0, 4, 6};
  for (std::int32_t i = 1; i <= 2; ++i) {
    m.point_x[i] = xs[i];
    m.point_y[i] = ys[i];
  }
}

kit::graphics::Rgb text_colour(std::int32_t picture_colour) {
  const auto& c = basic_colour_table.rows[static_cast<std::size_t>(kit_colour(picture_colour))];
  return {c[0], c[1], c[2]};
}

class InputPlans : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground();
    program_state.output_device = 0;
    m.z_mode = 2;
    PictureColours& c = program_state;
    c = {1, axes, profiles, 5, 6, load_areas, improvement, points};
    program_state.dialog_state = 0;
    program_state.selected_item = 0;
    program_state.print_to_scale = 0;
    frame_ = drawing_test::make_picture_frame();
  }

  const PrimitiveList& drawn() const { return kit::graphics::frame_primitives(frame_); }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Primitive& p : drawn())
      if (p.kind == PrimitiveKind::text) out.push_back(p.text);
    return out;
  }
  const Primitive* text(const std::string& t) const {
    for (const Primitive& p : drawn())
      if (p.kind == PrimitiveKind::text && p.text == t) return &p;
    return nullptr;
  }
  // The points' numbers are drawn after the profiles'.
  const Primitive* last_text(const std::string& t) const {
    const auto it = std::find_if(drawn().rbegin(), drawn().rend(),
                                 [&t](const Primitive& p) { return p.kind == PrimitiveKind::text && p.text == t; });
    return it == drawn().rend() ? nullptr : &*it;
  }
  std::size_t lines_in(std::int32_t picture_colour) const {
    return static_cast<std::size_t>(std::count_if(drawn().begin(), drawn().end(), [picture_colour](const Primitive& p) {
      return p.kind == PrimitiveKind::polyline && p.colour_index == kit_colour(picture_colour);
    }));
  }
  bool anything_in(std::int32_t picture_colour) const {
    for (const Primitive& p : drawn()) {
      if (p.kind == PrimitiveKind::text ? p.colour == text_colour(picture_colour)
                                        : p.colour_index == kit_colour(picture_colour))
        return true;
    }
    return false;
  }

  std::int32_t frame_ = 0;
};

TEST_F(InputPlans, PlansFrameTheProfilesWithRoomForAxesAndTitle) {
  // The frame is 0.75 as high as wide and fills the main window, so that
  // the lower margins of the frame's axes are half as wide: xmin moves by
  // a sixteenth of the width and ymin by an eighth of the height; then the
  // window grows to the frame's shape: on its upper side, or by the same on
  // its left and right, so that it is what the frame shows.
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> profiles;
    std::int32_t picture;  // index into pictures
    float xmin, xmax, ymin, ymax;
  };
  const Case cases[] = {
      // a 2 m box about (5, 5): 2.2 m high, 2.2 / 0.75 wide
      {"one profile, profile plan", {{5, 5}}, 0, 2.44333f, 6.40333f, 3.45f, 6.42f},
      // the y limits 4 and 6: 10 m wide, 7.5 m high
      {"profiles along x, profile plan", {{0, 5}, {10, 5}}, 0, -2.125f, 11.375f, 2.125f, 12.25f},
      {"profiles along x, load-area plan", {{0, 5}, {10, 5}}, 1, -1.75f, 11.0f, 2.828125f, 12.390625f},
      {"profiles along x, section plan", {{0, 5}, {10, 5}}, 3, -1.75f, 11.0f, 2.828125f, 12.390625f},
      {"profiles along x, overview plan", {{0, 5}, {10, 5}}, 4, -2.125f, 11.375f, 2.125f, 12.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_profiles(c.profiles);
    const Picture& p = pictures[c.picture];
    p.draw();
    const WorldMapping& w = world_mapping;
    EXPECT_NEAR(w.world_xmin, c.xmin, 1e-4f);
    EXPECT_NEAR(w.world_xmax, c.xmax, 1e-4f);
    EXPECT_NEAR(w.world_ymin, c.ymin, 1e-4f);
    EXPECT_NEAR(w.world_ymax, c.ymax, 1e-4f);
    ASSERT_FALSE(drawn().empty());
    EXPECT_EQ(drawn().front().kind, PrimitiveKind::clear);
    const Primitive* title = text(p.title);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->colour, text_colour(1));
    EXPECT_NE(text("Koordinaten in m"), nullptr);
  }
}

TEST_F(InputPlans, EveryPlanCentredAcrossItsFrameStaysInsideIt) {
  // A side frame that takes more of the window's height than of its width,
  // as beside the input pages: every plan is then centred across it. A
  // rectangle and a circle reach the rightmost profiles, which carry long
  // names, as do a calculation point and a section there.
  const std::int32_t width = 400, height = 300;
  frame_ = drawing_test::make_picture_frame(1600, 800, width, height);
  set_profiles({{0, 0}, {60, 0}, {60, 40}, {0, 40}});
  m.profile_name[2].assign("Bohrung rechts unten 12");
  m.profile_name[3].assign("Bohrung rechts oben 13");
  calc_test::set_rect(1, 30, 10, 60, 40);
  calc_test::set_circle(1, 55, 5, 5);
  m.point_count = 1;
  m.point_x[1] = 60;
  m.point_y[1] = 20;
  m.section_y_count = 1;
  m.section_y_coord[1] = 60;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.title);
    p.draw();
    ASSERT_NE(text(p.title), nullptr);
    ASSERT_NE(text("Koordinaten in m"), nullptr);
    for (const Primitive& q : drawn()) {
      if (q.kind == PrimitiveKind::clear) continue;
      const drawing_test::Extent e = drawing_test::extent_of(q);
      SCOPED_TRACE(q.kind == PrimitiveKind::text ? q.text : "line or area");
      EXPECT_GE(e.xmin, -0.5f);
      EXPECT_LE(e.xmax, static_cast<float>(width) + 0.5f);
      EXPECT_GE(e.ymin, -0.5f);
      EXPECT_LE(e.ymax, static_cast<float>(height) + 0.5f);
    }
  }
}

TEST_F(InputPlans, EveryPlanGivesBackTheSelectionAndTheLevelConvention) {
  set_areas_and_points();
  m.section_x_count = 2;
  m.section_x_coord[1] = 3;
  m.section_x_coord[2] = 7;
  m.export_target = 2;
  m.export_rect_area = 1;
  m.export_from_corner = 1;
  m.export_to_corner = 2;
  m.export_circ_area = 1;
  for (const std::int32_t dialog_state : {0, 11}) {
    for (const Picture& p : pictures) {
      SCOPED_TRACE(p.title);
      program_state.dialog_state = dialog_state;
      program_state.selected_item = 2;
      program_state.picture_id = 0;
      p.draw();
      EXPECT_EQ(program_state.picture_id, p.id);
      EXPECT_EQ(program_state.selected_item, 2);
      EXPECT_EQ(m.z_mode, 2);
      EXPECT_NE(text(p.title), nullptr);
    }
  }
}

TEST_F(InputPlans, ProfilePlanHighlightsTheSelectedProfileAndDrawsItsNameAsText) {
  // Profile 2 on the left, where its name has room to the frame's edge.
  set_profiles({{20, 0}, {0, 0}, {20, 10}});
  const std::string name = "<&\"%s\\{}ü";
  m.profile_name[2].assign(cp1252(name));
  program_state.selected_item = 2;
  draw_profile_plan();
  const std::vector<std::string> shown = texts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end());
  EXPECT_NE(text("B1"), nullptr);
  EXPECT_EQ(text(name)->colour, text_colour(axes));
  EXPECT_EQ(lines_in(12), 7u);  // the square and its diagonals of profile 2
  EXPECT_EQ(lines_in(profiles), 14u);
  EXPECT_EQ(m.profile_name[2].str(), cp1252(name));
}

TEST_F(InputPlans, LoadAreaPlanShowsDetailsOrTheIsolineSettingsAreasByDialogState) {
  set_profiles({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
  calc_test::set_rect(1, 2, 2, 8, 8, 3, 1);
  m.isoline_count = 1;
  m.isoline_rect_areas[1][1] = 1;  // setting 1 takes area 1
  struct Case {
    std::int32_t dialog_state;
    std::int32_t selected;  // the area, or the isoline setting for -1
    std::size_t division_lines;  // in the improvement colour
    bool filled;
  };
  const Case cases[] = {{0, 0, 0, false}, {-1, 1, 0, true}, {1, 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog_state);
    program_state.dialog_state = c.dialog_state;
    program_state.selected_item = c.selected;
    draw_load_area_plan();
    EXPECT_EQ(lines_in(improvement), c.division_lines);
    const bool filled = std::any_of(drawn().begin(), drawn().end(), [](const Primitive& p) {
      return p.kind == PrimitiveKind::polygon && p.colour_index == kit_colour(7);
    });
    EXPECT_EQ(filled, c.filled);
    // the profiles, none highlighted for area 1
    EXPECT_EQ(lines_in(profiles), 28u);
    EXPECT_EQ(program_state.selected_item, c.selected);
  }
}

TEST_F(InputPlans, SectionsAtTheSelectedSectionsCoordinateAreAllHighlighted) {
  set_profiles({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
  m.section_x_count = 3;
  m.section_x_coord[1] = 5;
  m.section_x_coord[2] = 5;
  m.section_x_coord[3] = 8;
  m.section_y_count = 1;
  m.section_y_coord[1] = 5;
  calc_test::set_rect(1, 2, 2, 8, 8);
  struct Case {
    std::int32_t selected;
    std::vector<std::int32_t> along_x;  // colours from the lowest line up
    std::int32_t along_y;
  };
  const Case cases[] = {
      {1, {12, 12, improvement}, improvement},
      {-1, {improvement, improvement, improvement}, 12},
      {4, {improvement, improvement, improvement}, improvement},  // names no section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    program_state.selected_item = c.selected;
    draw_section_line_plan();
    std::multimap<float, std::int32_t> horizontal;
    std::vector<std::int32_t> vertical;
    for (const Primitive& p : drawn()) {
      if (p.kind != PrimitiveKind::polyline || p.dash.dash == 0.0f) continue;
      ASSERT_EQ(p.points.size(), 2u);
      if (p.points[0].y == p.points[1].y)
        horizontal.emplace(p.points[0].y, p.colour_index);
      else
        vertical.push_back(p.colour_index);
    }
    std::vector<std::int32_t> along_x;
    for (const auto& [y, colour] : horizontal) along_x.push_back(colour);
    std::vector<std::int32_t> expected;
    for (const std::int32_t colour : c.along_x) expected.push_back(kit_colour(colour));
    EXPECT_EQ(along_x, expected);
    EXPECT_EQ(vertical, std::vector<std::int32_t>{kit_colour(c.along_y)});
    // neither a profile nor the load area of the section's number lit
    const auto lit = std::count(expected.begin(), expected.end(), kit_colour(12)) + (c.along_y == 12 ? 1 : 0);
    EXPECT_EQ(lines_in(12), static_cast<std::size_t>(lit));
    EXPECT_EQ(program_state.selected_item, c.selected);
  }
}

TEST_F(InputPlans, PointPlansHighlightTheSelectedPointAndNoProfile) {
  set_profiles({{0, 0}, {20, 0}, {20, 10}});
  set_areas_and_points();
  struct Case {
    const Picture& picture;
    bool profile_numbers;
  };
  const Case cases[] = {{pictures[2], false}, {pictures[4], true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture.title);
    program_state.selected_item = 2;
    c.picture.draw();
    ASSERT_NE(last_text("2"), nullptr);
    EXPECT_EQ(last_text("2")->colour, text_colour(12));  // point 2, not profile 2
    EXPECT_EQ(last_text("1")->colour, text_colour(axes));
    EXPECT_EQ(text("2")->colour, text_colour(c.profile_numbers ? axes : 12));
    EXPECT_EQ(lines_in(12), 0u);
    EXPECT_EQ(lines_in(profiles), 21u);
    EXPECT_EQ(lines_in(points), 4u);
    // the rectangle's four sides and the circle's segments, nothing filled
    EXPECT_GT(lines_in(load_areas), 4u);
    EXPECT_FALSE(std::any_of(drawn().begin(), drawn().end(),
                             [](const Primitive& p) { return p.kind == PrimitiveKind::polygon; }));
    const std::vector<std::string> shown = texts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "3"), c.profile_numbers ? 1 : 0);
  }
}

TEST_F(InputPlans, NothingToDrawGivesTheClearedFrameAndTitle) {
  set_profiles({});
  m.point_count = 1;
  m.point_x[1] = 4;
  m.point_y[1] = 4;
  m.section_x_count = 1;
  m.section_x_coord[1] = 3;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.title);
    program_state.selected_item = 1;
    p.draw();
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[0].kind, PrimitiveKind::clear);
    EXPECT_EQ(texts(), std::vector<std::string>{p.title});
    EXPECT_EQ(program_state.picture_id, p.id);
    EXPECT_EQ(program_state.selected_item, 1);
  }
  // A selection naming no profile, point or section lights nothing.
  set_profiles({{0, 0}, {20, 0}, {20, 10}});
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.title);
    program_state.selected_item = 9;
    p.draw();
    EXPECT_FALSE(anything_in(12));
  }
}

}  // namespace

// The trace of the bearing-capacity section is drawn for a side of the
// rectangle only, never for a diagonal or a single corner.
TEST_F(InputPlans, TheExportTraceFollowsOnlyASideOfTheRectangle) {
  calc_test::set_ground(20.0f, 10.0f);
  calc_test::set_rect(1, 5.0f, 5.0f, 10.0f, 10.0f);
  m.export_target = 2;
  m.export_rect_area = 1;
  m.export_circ_area = 0;
  program_state.dialog_state = 11;
  program_state.selected_item = 1;
  m.export_from_corner = 0;
  m.export_to_corner = 0;
  draw_load_area_plan();
  const std::size_t without_trace = lines_in(4);
  struct Case {
    std::int32_t from, to;
    bool traced;
  };
  const Case cases[] = {{1, 2, true}, {2, 1, true}, {4, 1, true}, {3, 4, true},
                        {1, 3, false}, {4, 2, false}, {2, 2, false}, {0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    m.export_from_corner = c.from;
    m.export_to_corner = c.to;
    draw_load_area_plan();
    EXPECT_EQ(lines_in(4), without_trace + (c.traced ? 1u : 0u));
  }
}
