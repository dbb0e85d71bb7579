// The pictures of the soil input in the picture frame: the compression
// curves of a layer, the profiles in elevation with the selected one at
// true depth, and the section through a load area, on small tasks of known
// geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/records.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/section_ground.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/input/curves.h"
#include "pictures/input/vertical_section.h"
#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/pictures/drawing_fixture.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;

namespace {

// Draws the compression curves, the profile elevation and the vertical section for a small
// two-layer ground and checks the primitives recorded in the picture frame. SetUp fills the global
// task_model and makes the frame; a test then changes the task and program_state.selected_item,
// calls a drawing routine and reads the frame back through drawn() and the helpers built on it.
// The selected item is a layer, a profile or a load area, depending on the picture. Drawing also
// leaves its scale in world_mapping, so expected pixels are computed with screen_map_x and
// screen_map_y only after the draw call.
TaskModel& task = task_model;

// Picture colours of the tests; the curves in one of their own.
constexpr std::int32_t title_colour = 15, axes_colour = 14, mesh_colour = 3;

// Removes trailing blanks only. For an empty or all-blank text find_last_not_of gives npos, and
// npos + 1 wraps to 0, so the whole string is erased.
std::string trimmed(std::string t) {
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// An empty list counts as finite, so a test that relies on this also has to check that something
// was drawn.
bool finite(const PrimitiveList& list) {
  for (const Primitive& p : list)
    for (const auto& pt : p.points)
      if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) return false;
  return true;
}

float width_of(const Primitive& p) {
  float lo = 1e30f, hi = -1e30f;
  for (const auto& pt : p.points) {
    lo = std::min(lo, pt.x);
    hi = std::max(hi, pt.x);
  }
  return hi - lo;
}

// Four profiles at the corners of 20 m by 20 m under two triangles, two
// layers; the picture frame of 400 x 300 pixels in a larger main window.
class InputPicturesBase : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground(20.0f, 10.0f);
    task.layer_count = 2;
    task.layer_stiffness_kind[2] = 1;
    task.layer_modulus_load[2] = 5000.0f;
    task.layer_modulus_unload[2] = 15000.0f;
    task.layer_name[1].assign(cp1252("Kies"));
    task.layer_name[2].assign(cp1252("Ton"));
    for (std::int32_t p = 1; p <= 4; ++p) {
      // The lower edge of layer 1 lies at 4, 5, 6 and 7 m for profiles 1 to 4, above the 12 m of
      // layer 2, so both layers have thickness at every profile.
      task.profile_level[p][1] = 3.0f + static_cast<float>(p);
      task.profile_level[p][2] = 12.0f;
      task.profile_gw_before[p] = 2.0f;
      task.profile_gw_after[p] = 2.0f;
    }
    // Also sets view_mode to 0 and stores the frame in program_state.picture_frame, where the
    // drawing routines are to find it; frame_ keeps the same id for reading back.
    frame_ = drawing_test::make_picture_frame(1000, 800, 400, 300);
    ProgramState& ps = program_state;
    ps.output_device = 0;
    ps.colour_mode = 1;
    PictureColours& c = ps;
    // Assigned by position, so the order must match the members of PictureColours. Value 3 occurs
    // only once in the list, which lets lines(mesh_colour, ...) pick out the curves; 14 and 15
    // occur twice.
    c = {title_colour, axes_colour, 10, mesh_colour, 7, 13, 14, 15};
    world_mapping.zoom_factor = 1.0f;
  }

  // Refers to the frame's own list. Pointers from lines() and filled() point into it and should
  // not be used after another draw; a test that compares two pictures copies the list first.
  const PrimitiveList& drawn() const { return kit::graphics::frame_primitives(frame_); }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Primitive& p : drawn())
      if (p.kind == PrimitiveKind::text) out.push_back(trimmed(p.text));
    return out;
  }
  bool shows(const std::string& text) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // Polylines in picture colour `colour`, solid or broken.
  std::vector<const Primitive*> lines(std::int32_t colour, bool broken) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : drawn())
      if (p.kind == PrimitiveKind::polyline && p.colour_index == kit_colour(colour) &&
          (p.dash.dash != 0.0f) == broken)
        out.push_back(&p);
    return out;
  }
  // Filled polygons with the colour of the outline drawn right after each.
  struct Filled {
    const Primitive* polygon;
    std::int32_t outline;
  };
  std::vector<Filled> filled() const {
    std::vector<Filled> out;
    const PrimitiveList& all = drawn();
    // The outline is looked for only in the very next primitive. A polygon followed by another
    // polygon, or standing last, gets -1; the size test must come first to keep all[i + 1] within
    // the list.
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].kind == PrimitiveKind::polygon)
        out.push_back({&all[i], i + 1 < all.size() && all[i + 1].kind == PrimitiveKind::polyline
                                    ? all[i + 1].colour_index
                                    : -1});
    return out;
  }

  std::int32_t frame_ = 0;
};

class CompressionCurves : public InputPicturesBase {
 protected:
  // Gives layer 1 both branches as pairs of stress and strain, and selects it. The task arrays
  // count from 1, so load[0] goes to index 1. Stiffness kind 2 is the one for which the curves are
  // drawn; the first two cases of the next test show that kinds 1 and 3 give none.
  void set_branches(std::vector<std::pair<float, float>> load, std::vector<std::pair<float, float>> unload) {
    task.layer_stiffness_kind[1] = 2;
    task.layer_load_curve_points[1] = static_cast<std::int32_t>(load.size());
    task.layer_unload_curve_points[1] = static_cast<std::int32_t>(unload.size());
    for (std::size_t i = 0; i < load.size(); ++i) {
      task.layer_load_sigma[1][i + 1] = load[i].first;
      task.layer_load_strain[1][i + 1] = load[i].second;
    }
    for (std::size_t i = 0; i < unload.size(); ++i) {
      task.layer_unload_sigma[1][i + 1] = unload[i].first;
      task.layer_unload_strain[1][i + 1] = unload[i].second;
    }
    program_state.selected_item = 1;
  }
};

TEST_F(CompressionCurves, NoCurveToShowLeavesTheFrameEmptyAndNoLayerShowsTheTitle) {
  struct Case {
    const char* name;
    std::int32_t kind, selected, load_points, unload_points;
    bool title;
  };
  const Case cases[] = {
      {"modulus", 1, 1, 3, 3, false},
      {"elastic modulus", 3, 1, 3, 3, false},
      {"one point on each branch", 2, 1, 1, 1, false},
      {"no points", 2, 1, 0, 0, false},
      {"no such layer", 2, 3, 3, 3, true},
      {"negative layer", 2, -1, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_branches({{0, 0}, {100, 1}, {200, 1.5f}}, {{200, 1.5f}, {100, 1.4f}, {0, 1.2f}});
    // These overrides must follow set_branches, which itself sets kind 2, the point counts and
    // selected item 1.
    task.layer_stiffness_kind[1] = c.kind;
    task.layer_load_curve_points[1] = c.load_points;
    task.layer_unload_curve_points[1] = c.unload_points;
    program_state.selected_item = c.selected;
    // Reset in each pass, so that the 1 expected below comes from this draw and not from the case
    // before.
    program_state.picture_id = 0;
    draw_compression_curves();
    EXPECT_EQ(program_state.picture_id, 1);
    ASSERT_FALSE(drawn().empty());
    EXPECT_EQ(drawn()[0].kind, PrimitiveKind::clear);
    // The clearing is itself a primitive: 1 means a cleared frame and nothing else, 2 means the
    // clearing and the title.
    EXPECT_EQ(drawn().size(), c.title ? 2u : 1u);
    if (c.title) {
      EXPECT_EQ(texts(), std::vector<std::string>{"Drucksetzungslinien der Schicht"});
    }
  }
}

TEST_F(CompressionCurves, OnePointBranchIsLeftOutAndTheAxisLinesEndAtTheDataMaxima) {
  // The unloading branch's single point lies far above the loading branch.
  set_branches({{0, 0}, {100, 1}, {200, 1.5f}}, {{50, 9}});
  draw_compression_curves();
  EXPECT_TRUE(finite(drawn()));
  // Framed by the loading branch alone: 1.1 and 1.2 times its maxima.
  EXPECT_FLOAT_EQ(world_mapping.world_xmax, 220.0f);
  // 1.5 * 1.2 = 1.8. Had the single unloading point at strain 9 been counted, the limit would be 9
  // * 1.2 = 10.8.
  EXPECT_FLOAT_EQ(world_mapping.world_ymax, 1.8f);
  EXPECT_TRUE(shows("Drucksetzungslinien der Schicht"));
  EXPECT_TRUE(shows("Spannung in kN/m²"));
  EXPECT_TRUE(shows("Dehnung in %"));

  const kit::graphics::Point origin{screen_map_x(0.0f), screen_map_y(0.0f)};
  const kit::graphics::Point x_end{screen_map_x(200.0f), screen_map_y(0.0f)};
  const kit::graphics::Point y_end{screen_map_x(0.0f), screen_map_y(1.5f)};
  const auto axis_lines = lines(title_colour, false);
  // Compares the points exactly and in drawing order, from a to b. This works because the expected
  // ends pass through the same mapping as the drawn ones.
  const auto is_line = [&](const kit::graphics::Point& a, const kit::graphics::Point& b) {
    return std::any_of(axis_lines.begin(), axis_lines.end(), [&](const Primitive* p) {
      return p->points.size() == 2 && p->points[0] == a && p->points[1] == b;
    });
  };
  EXPECT_TRUE(is_line(origin, x_end));
  EXPECT_TRUE(is_line(origin, y_end));

  const auto curve = lines(mesh_colour, false);
  // Each segment is a polyline of its own, so three loading points give two, and the unloading
  // branch with its one point adds none.
  ASSERT_EQ(curve.size(), 2u);  // the loading branch's two segments
  EXPECT_EQ(curve[0]->points[0], origin);
  EXPECT_EQ(curve[1]->points[1], (kit::graphics::Point{screen_map_x(200.0f), screen_map_y(1.5f)}));
}

TEST_F(CompressionCurves, StressIsCaptionedUnderTheXAxisAndStrainBesideTheYAxisClearOfEveryLabel) {
  struct Case {
    const char* name;
    std::int32_t frame_width, frame_height;  // in a main window of 1000 x 800
  };
  const Case cases[] = {
      {"the side picture", 400, 300},
      {"a frame of most of the window: narrower margins", 900, 700},
      {"a small frame", 320, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_ = drawing_test::make_picture_frame(1000, 800, c.frame_width, c.frame_height);
    // Both branches reach stress 300 and strain 2.5, which are the ends of the axes used for x_end
    // and y_end below.
    set_branches({{0, 0}, {100, 1}, {200, 1.5f}, {300, 2.5f}}, {{300, 2.5f}, {150, 2.3f}, {0, 2.0f}});
    draw_compression_curves();
    const Primitive* stress = nullptr;
    const Primitive* strain = nullptr;
    for (const Primitive& p : drawn()) {
      if (p.kind != PrimitiveKind::text) continue;
      if (trimmed(p.text) == "Spannung in kN/m²") stress = &p;
      if (trimmed(p.text) == "Dehnung in %") strain = &p;
    }
    ASSERT_NE(stress, nullptr);
    ASSERT_NE(strain, nullptr);
    // Device y grows upwards, so y0 is less than y_end, and a caption under the stress axis has
    // its ymax below y0.
    const float x0 = screen_map_x(0.0f), y0 = screen_map_y(0.0f);
    const float x_end = screen_map_x(300.0f), y_end = screen_map_y(2.5f);
    const drawing_test::Extent s = drawing_test::extent_of(*stress);
    const drawing_test::Extent e = drawing_test::extent_of(*strain);
    // Stress: under the stress axis, right of the strain axis, within its length.
    EXPECT_LT(s.ymax, y0);
    EXPECT_GE(s.xmin, x0);
    EXPECT_LE(s.xmax, x_end);
    // Strain: just right of the strain axis, along its upper part.
    EXPECT_GE(e.xmin, x0);
    EXPECT_LE(e.xmin, x0 + 0.05f * static_cast<float>(c.frame_width));
    EXPECT_GT(e.ymin, (y0 + y_end) / 2.0f);
    EXPECT_LE(e.ymax, y_end);
    // Neither touches a scale's label, the title or the other caption, and
    // both stay in the frame.
    for (const Primitive& p : drawn()) {
      // Captions are told apart by address, which holds because nothing is drawn between finding
      // them and this loop. The strain caption is still tested against the stress box here and is
      // left out only of the comparison with itself.
      if (p.kind != PrimitiveKind::text || &p == stress) continue;
      SCOPED_TRACE(p.text);
      EXPECT_FALSE(s.overlaps(drawing_test::extent_of(p)));
      if (&p != strain) {
        EXPECT_FALSE(e.overlaps(drawing_test::extent_of(p)));
      }
    }
    for (const drawing_test::Extent& x : {s, e}) {
      EXPECT_GE(x.xmin, 0.0f);
      EXPECT_LE(x.xmax, static_cast<float>(c.frame_width));
      EXPECT_GE(x.ymin, 0.0f);
      EXPECT_LE(x.ymax, static_cast<float>(c.frame_height));
    }
  }
}

TEST_F(CompressionCurves, StrainsAreLabelledAsStrainsWhenLevelsAreElevations) {
  set_branches({{0, 0}, {100, 1}, {200, 1.5f}}, {{200, 1.5f}, {0, 1.2f}});
  // A ground level other than 0 makes a mix-up visible: strain labels treated as levels would
  // change between the two draws.
  task.ground_elevation = 100.0f;
  task.z_mode = 1;
  draw_compression_curves();
  const auto as_depths = texts();
  // Two segments from the three loading points and one from the two unloading points.
  EXPECT_EQ(lines(mesh_colour, false).size(), 3u);
  task.z_mode = 2;
  draw_compression_curves();
  EXPECT_EQ(texts(), as_depths);
  EXPECT_EQ(task.z_mode, 2);
}

class ProfileElevation : public InputPicturesBase {};

TEST_F(ProfileElevation, ColumnsAreFourPixelsWideAndTheSelectedOneIsOutlinedInColour12) {
  program_state.selected_item = 3;
  draw_profile_elevation();
  EXPECT_EQ(program_state.picture_id, 3);
  EXPECT_TRUE(finite(drawn()));
  EXPECT_TRUE(shows("Profile und Schichtenfolge"));
  std::int32_t columns = 0, selected = 0;
  for (const Filled& f : filled()) {
    // Sorts by width: the small columns in the elevation are 4 pixels wide, while the selected
    // profile's detail column is 40 in this frame and is passed over.
    if (std::fabs(width_of(*f.polygon) - 4.0f) > 0.01f) continue;
    ++columns;
    if (f.outline == kit_colour(12)) {
      ++selected;
    } else {
      EXPECT_EQ(f.outline, kit_colour(title_colour));
    }
  }
  EXPECT_EQ(columns, 4 * 2);
  EXPECT_EQ(selected, 2);
}

TEST_F(ProfileElevation, TheDetailColumnIsATenthOfTheWindowWideBesideItsLayerNames) {
  program_state.selected_item = 2;
  // Far from the origin, where a width from the window's position would be
  // many times the picture.
  for (std::int32_t p = 1; p <= 4; ++p) task.profile_x[p] += 5000.0f;
  draw_profile_elevation();
  std::vector<const Primitive*> detail;
  for (const Filled& f : filled())
    if (std::fabs(width_of(*f.polygon) - 4.0f) > 0.01f) detail.push_back(f.polygon);
  ASSERT_EQ(detail.size(), 2u);
  for (const Primitive* p : detail) {
    // A tenth of the frame's 400 pixels; the left edge at 50 is an eighth of them. The colour is
    // 20 plus the layer number, so 21 for the upper layer and 22 for the lower.
    EXPECT_NEAR(width_of(*p), 40.0f, 0.01f);
    EXPECT_NEAR(p->points[0].x, 50.0f, 0.01f);  // an eighth into the window
    EXPECT_EQ(p->colour_index, kit_colour(20 + static_cast<std::int32_t>(p == detail[0] ? 1 : 2)));
  }
  EXPECT_TRUE(shows("Kies"));
  EXPECT_TRUE(shows("Ton"));
}

// A profile off every plan neither takes the window nor gets a column: the
// others are drawn as without it.
TEST_F(ProfileElevation, AProfileOffEveryPlanIsLeftOut) {
  program_state.selected_item = 3;
  draw_profile_elevation();
  const PrimitiveList sound = drawn();
  // 1e30 is a finite number, so a check for infinity alone would let that profile through and
  // stretch the window.
  for (const float far : {1e30f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(far);
    task.profile_count = 5;
    task.profile_x[5] = far;
    task.profile_y[5] = 0.0f;
    draw_profile_elevation();
    EXPECT_EQ(drawn(), sound);
  }
}

TEST_F(ProfileElevation, GroundwaterLevelsAreBrokenLinesWithAnArrowOnlyWhenTheyDiffer) {
  struct Case {
    float before, after;
    std::size_t solid;  // the arrow's shaft and the three sides of its head
  };
  const Case cases[] = {{2.0f, 2.0f, 0}, {2.0f, 5.0f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    task.profile_gw_before[1] = c.before;
    task.profile_gw_after[1] = c.after;
    program_state.selected_item = 1;
    draw_profile_elevation();
    const auto broken = lines(9, true);
    ASSERT_EQ(broken.size(), 2u);
    // Levels are depths below ground, hence the minus sign. The level before comes first, and both
    // lines are drawn even when they coincide at 2 m.
    EXPECT_FLOAT_EQ(broken[0]->points[0].y, screen_map_y(-c.before));
    EXPECT_FLOAT_EQ(broken[1]->points[0].y, screen_map_y(-c.after));
    EXPECT_EQ(lines(9, false).size(), c.solid);
  }
}

// Unlike the vertical section, which keeps the old frame when the selected item is 0, this picture
// clears it and draws the title.
TEST_F(ProfileElevation, NothingToShowGivesTheClearedFrameAndTitle) {
  struct Case {
    const char* name;
    std::int32_t profiles, selected;
  };
  const Case cases[] = {{"no profiles", 0, 1}, {"none selected", 4, 0}, {"no such profile", 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    task.profile_count = c.profiles;
    program_state.selected_item = c.selected;
    draw_profile_elevation();
    EXPECT_EQ(drawn().size(), 2u);
    EXPECT_EQ(texts(), std::vector<std::string>{"Profile und Schichtenfolge"});
  }
}

class VerticalSection : public InputPicturesBase {
 protected:
  void SetUp() override {
    InputPicturesBase::SetUp();
    calc_test::set_rect(1, 4.0f, 6.0f, 10.0f, 14.0f);
    calc_test::set_circle(1, 15.0f, 10.0f, 3.0f);
    task.circ_area_count = 1;
  }
  // Counts the filled areas of layers 1 and 2 by their colours, 21 and 22; a third layer would not
  // be counted.
  std::int32_t bands() const {
    std::int32_t n = 0;
    for (const Filled& f : filled())
      if (f.polygon->colour_index == kit_colour(21) || f.polygon->colour_index == kit_colour(22)) ++n;
    return n;
  }
};

TEST_F(VerticalSection, NoAreaChosenKeepsTheFrameAndNoSuchAreaClearsItToTheTitle) {
  // Puts another picture into the frame first, so there is something for the draw without an area
  // to leave standing.
  program_state.selected_item = 1;
  draw_profile_elevation();
  const PrimitiveList before = drawn();
  program_state.selected_item = 0;
  draw_vertical_section();
  EXPECT_EQ(program_state.picture_id, 10);
  EXPECT_EQ(drawn().size(), before.size());

  // Positive numbers select rectangles and negative ones circles; with one of each in the task, 2
  // and -2 name none.
  for (const std::int32_t area : {2, -2}) {
    SCOPED_TRACE(area);
    program_state.selected_item = area;
    draw_vertical_section();
    EXPECT_EQ(texts(), std::vector<std::string>{"Vertikalschnitt durch die Lastfläche"});
    EXPECT_EQ(drawn().size(), 2u);
  }
}

TEST_F(VerticalSection, SamplesTheMeshAlongTheAreasCentreLineWithinTheAreaTolerance) {
  struct Case {
    const char* name;
    float yc;
    std::int32_t samples;
  };
  // A point d below the mesh's lower edge of 20 m adds 20 d to the
  // triangle's area sum: within 0.05 m² up to d = 0.0025.
  const Case cases[] = {
      {"through the mesh", 10.0f, 21},
      {"just within the tolerance", -0.002f, 21},
      {"just beyond it", -0.003f, 0},
      {"missing the mesh", 50.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Moves the section line with the circle's centre. At -0.002 the area sum grows by 20 * 0.002
    // = 0.04 m², within 0.05; at -0.003 it grows by 0.06 and no sample is found.
    task.circ_center_y[1] = c.yc;
    program_state.selected_item = -1;
    draw_vertical_section();
    EXPECT_TRUE(finite(drawn()));
    EXPECT_EQ(section_samples.sample_count, c.samples);
    // Without samples the title and the axis caption are still drawn, but neither bands nor layer
    // names.
    EXPECT_EQ(bands(), c.samples > 0 ? 2 : 0);
    EXPECT_TRUE(shows("Vertikalschnitt durch die Lastfläche"));
    EXPECT_TRUE(shows("Koordinaten in m"));
    EXPECT_EQ(shows("Kies"), c.samples > 0);
  }
}

TEST_F(VerticalSection, ALayerOfNoThicknessIsNotNamed) {
  task.layer_count = 3;
  task.layer_name[3].assign(cp1252("Leer"));
  // Layer 3 ends where layer 2 does, at 12 m in every profile, so its thickness is zero
  // throughout.
  for (std::int32_t p = 1; p <= 4; ++p) task.profile_level[p][3] = task.profile_level[p][2];
  program_state.selected_item = 1;
  draw_vertical_section();
  EXPECT_TRUE(shows("Kies"));
  EXPECT_TRUE(shows("Ton"));
  EXPECT_FALSE(shows("Leer"));
}

TEST_F(VerticalSection, ProfileAndLayerNamesAreDrawnAsTheyStand) {
  // Characters that markup, format strings or escapes would treat specially, then a comma and an
  // umlaut. The names are stored through cp1252 and must be found again unchanged.
  const std::string names[] = {R"(<&"%s\{})", "Schluff, grün"};
  task.layer_name[1].assign(cp1252(names[0]));
  task.layer_name[2].assign(cp1252(names[1]));
  const auto draw_section = [] {
    program_state.selected_item = 1;
    draw_vertical_section();
  };
  const auto draw_elevation = [] {
    program_state.selected_item = 1;
    draw_profile_elevation();
  };
  // The unary plus turns each lambda into a plain function pointer; two lambdas have different
  // types and could not share one braced list.
  for (void (*draw)() : {+draw_section, +draw_elevation}) {
    draw();
    for (const std::string& n : names) EXPECT_TRUE(shows(n)) << n;
  }
}

TEST_F(VerticalSection, ProfilesFarFromTheOriginDrawInFinitePrimitives) {
  for (std::int32_t p = 1; p <= 4; ++p) task.profile_y[p] += 100.0f;
  // Moved by the same 100 m as the profiles, from 10 to 110, so the section crosses the mesh as
  // before and again yields 21 samples.
  task.circ_center_y[1] = 110.0f;
  task.rect_area_count = 0;
  struct Picture {
    const char* name;
    std::int32_t selected;
    void (*draw)();
  };
  const Picture pictures[] = {{"elevation", 1, draw_profile_elevation}, {"section", -1, draw_vertical_section}};
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    program_state.selected_item = p.selected;
    p.draw();
    EXPECT_TRUE(finite(drawn()));
    EXPECT_GT(drawn().size(), 10u);
  }
  // Reads what the section left behind, so the section must stay the last entry of pictures.
  EXPECT_EQ(section_samples.sample_count, 21);
}

}  // namespace
