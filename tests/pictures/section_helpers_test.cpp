// What a vertical section cuts out of the load areas: the cut itself, the
// foundation blocks and excavations, the improvement zones and columns with
// their labels, and the load blocks of the result sections, drawn on a
// recording device whose units are the picture's metres.
#include "pictures/drawing/section_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/graphics.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/section_ground.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "tests/pictures/drawing_fixture.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;

namespace {

TaskModel& task = task_model;

struct P {
  float x, y;
};

// A drawn polygon in world metres (the closing point left off), with its
// kit colours.
struct Shape {
  std::vector<P> points;
  std::int32_t fill_colour;
  bool hatched;
  float spacing;                // of the hatch
  std::int32_t outline_colour;  // of the outline drawn after it, -1 none
};

constexpr float world_y0 = -50.0f;

P world(const kit::graphics::Point& p) { return {p.x, p.y + world_y0}; }

class SectionHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A picture file of 100 by 100 units showing x 0..100 and heights -50..50:
    // one unit a metre, no fill raised by a pixel.
    rec_ = drawing_test::use_device(100, 100, 2);
    set_world_window(0.0f, 100.0f, world_y0, 50.0f);
    program_state.colour_title = 15;
    program_state.colour_axes = 14;
    program_state.colour_load_areas = 13;
    program_state.selected_item = 0;
    program_state.dialog_state = 0;
    program_state.report_picture = 0;
  }

  std::vector<Shape> shapes() const {
    std::vector<Shape> out;
    const auto& all = rec_->primitives();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].kind != PrimitiveKind::polygon) continue;
      Shape s{{}, all[i].colour_index, all[i].hatched, all[i].hatch.spacing, -1};
      for (std::size_t j = 0; j + 1 < all[i].points.size(); ++j) s.points.push_back(world(all[i].points[j]));
      if (i + 1 < all.size() && all[i + 1].kind == PrimitiveKind::polyline) s.outline_colour = all[i + 1].colour_index;
      out.push_back(s);
    }
    return out;
  }

  struct Text {
    std::string text;
    P at;
    kit::graphics::Rgb colour;
    drawing_test::Extent box;  // printed, world metres
  };
  std::vector<Text> texts() const {
    std::vector<Text> out;
    for (const Primitive& p : rec_->primitives()) {
      if (p.kind != PrimitiveKind::text) continue;
      std::string t = p.text;
      t.erase(t.find_last_not_of(' ') + 1);
      drawing_test::Extent box = drawing_test::printed_extent(p);
      box.ymin += world_y0;
      box.ymax += world_y0;
      out.push_back({t, world(p.points[0]), p.colour, box});
    }
    return out;
  }

  std::shared_ptr<kit::graphics::RecordingDevice> rec_;
};

// Rectangular area i with corners 1..4 (any quadrilateral).
void set_quad(std::int32_t i, std::vector<P> corners, float level = 0.0f) {
  for (std::int32_t c = 1; c <= 4; ++c) {
    task.rect_corner_x[c][i] = corners[static_cast<std::size_t>(c - 1)].x;
    task.rect_corner_y[c][i] = corners[static_cast<std::size_t>(c - 1)].y;
  }
  task.rect_level[i] = level;
  if (task.rect_area_count < i) task.rect_area_count = i;
}

void set_box(std::int32_t i, float x1, float y1, float x2, float y2, float level = 0.0f) {
  set_quad(i, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, level);
}

void set_round(std::int32_t k, float xc, float yc, float r, float level = 0.0f) {
  task.circ_center_x[k] = xc;
  task.circ_center_y[k] = yc;
  task.circ_radius[k] = r;
  task.circ_level[k] = level;
  if (task.circ_area_count < k) task.circ_area_count = k;
}

// The task's only area, across x 10..20 of a section along y = 0: the
// rectangle [10, 20] x [-5, 5] or the circle of radius 5 about (15, 0).
void set_only_area(bool circle, float level, bool excavation) {
  task.rect_area_count = 0;
  task.circ_area_count = 0;
  if (circle) {
    set_round(1, 15, 0, 5, level);
    task.circ_encloses_unloaded[1] = excavation ? 1 : 0;
  } else {
    set_box(1, 10, -5, 20, 5, level);
    task.rect_encloses_unloaded[1] = excavation ? 1 : 0;
  }
}

// The corners of a drawn block, whichever end of the cut it starts from.
void expect_points(const Shape& s, std::vector<P> want) {
  std::vector<P> got = s.points;
  const auto by_x_then_y = [](const P& a, const P& b) {
    return std::fabs(a.x - b.x) > 1e-3f ? a.x < b.x : a.y < b.y;
  };
  std::sort(got.begin(), got.end(), by_x_then_y);
  std::sort(want.begin(), want.end(), by_x_then_y);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << "corner " << i + 1;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << "corner " << i + 1;
  }
}

// The colour a text of picture colour c is drawn in on the picture file.
kit::graphics::Rgb text_colour(std::int32_t c) {
  const auto& row = basic_colour_table.rows[static_cast<std::size_t>(kit_colour(c))];
  return {row[0], row[1], row[2]};
}

// Area 1 improved with 12 columns from 1 to 6 m and a fill from 0.5 to 1 m.
void improve_area_1() {
  task.rect_improved[1] = 2;
  task.rect_column_count[1] = 12;
  task.rect_column_top[1] = 1.0f;
  task.rect_column_bottom[1] = 6.0f;
  task.rect_fill_present[1] = 1;
  task.rect_fill_top[1] = 0.5f;
  task.rect_fill_bottom[1] = 1.0f;
}

const float no_line[] = {0.0f};

}  // namespace

TEST_F(SectionHelpers, AreasAreCutWhereTheLineCrossesOrRunsAlongThem) {
  set_box(1, 10, 10, 20, 20);
  set_quad(2, {{15, 5}, {25, 15}, {15, 25}, {5, 15}});  // diamond, corner 1 lowest
  set_quad(3, {{5, 15}, {15, 5}, {25, 15}, {15, 25}});  // diamond, corner 1 leftmost
  set_round(1, 50, 0, 10);
  struct Case {
    const char* name;
    std::int32_t kind, area;
    float c;
    bool cut;
    float low, high;
  };
  const Case cases[] = {
      {"side 1-2 on the line", 1, 1, 10, true, 10, 20},
      {"side 3-4 on the line", 1, 1, 20, true, 10, 20},
      {"side 4-1 on the line", 2, 1, 10, true, 10, 20},
      {"side 2-3 on the line", 2, 1, 20, true, 10, 20},
      {"strictly across", 1, 1, 15, true, 10, 20},
      {"beside it", 1, 1, 20.5f, false, 0, 0},
      {"through corner 1 alone: no width", 1, 2, 5, true, 15, 15},
      {"through corner 3 alone: no width", 1, 2, 25, true, 15, 15},
      {"through corners 2 and 4", 1, 2, 15, true, 5, 25},
      {"through corners 1 and 3", 1, 3, 15, true, 5, 25},
      {"x through corner 1 alone", 2, 3, 5, true, 15, 15},
      {"circle across its centre", 1, -1, 0, true, 40, 60},
      {"circle off its centre", 1, -1, 6, true, 42, 58},
      {"circle along y", 2, -1, 50, true, -10, 10},
      {"circle touched above", 1, -1, 10, false, 0, 0},
      {"circle touched below", 1, -1, -10, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float s1 = -99.0f, s2 = -99.0f;
    const bool cut =
        cut_area_with_section(c.kind, c.c, c.area, task.rect_corner_x, task.rect_corner_y, task.circ_radius, s1, s2);
    ASSERT_EQ(cut, c.cut);
    if (!cut) continue;
    EXPECT_NEAR(std::fmin(s1, s2), c.low, 1e-4f);
    EXPECT_NEAR(std::fmax(s1, s2), c.high, 1e-4f);
  }
  // a corner on the line on the way across a tilted area still gives the
  // whole cut: the line x = 10 runs from corner 1 (10, 0) to side 2-3
  set_quad(5, {{10, 0}, {20, 5}, {5, 20}, {0, 10}});
  float s1 = 0.0f, s2 = 0.0f;
  ASSERT_TRUE(cut_area_with_section(2, 10.0f, 5, task.rect_corner_x, task.rect_corner_y, task.circ_radius, s1, s2));
  EXPECT_FLOAT_EQ(std::fmin(s1, s2), 0.0f);
  EXPECT_NEAR(std::fmax(s1, s2), 15.0f, 1e-4f);
}

TEST_F(SectionHelpers, LoadAreasBecomeFoundationBlocksOrExcavationsAlongTheGround) {
  const float gx[] = {0, 0, 10, 30};  // ground line, points 1..3
  const float gy[] = {0, 2, 4, 0};
  struct Case {
    const char* name;
    bool circle;
    float level;
    bool excavation;
    std::int32_t colour_mode, selected;
    std::vector<P> want;
    bool hatched;
    std::int32_t outline;
  };
  // z0 = 3: a foundation lies in the ground, from the ground line (4 at
  // x = 10, 2 at x = 20) down to 3 - level, as an excavation does
  const Case cases[] = {
      {"foundation", false, 1.5f, false, 1, 0, {{10, 4}, {10, 1.5f}, {20, 1.5f}, {20, 2}}, false, 13},
      {"no depth: down to z0", false, 0, false, 1, 0, {{10, 4}, {10, 3}, {20, 3}, {20, 2}}, false, 13},
      {"selected", false, 0, false, 1, 1, {{10, 4}, {10, 3}, {20, 3}, {20, 2}}, false, 4},
      {"grey: hatched", false, 0, false, 2, 0, {{10, 4}, {10, 3}, {20, 3}, {20, 2}}, true, 13},
      {"grey circle: solid", true, 0, false, 2, 0, {{10, 4}, {10, 3}, {20, 3}, {20, 2}}, false, 13},
      {"excavation on the ground line", false, 2, true, 1, 0, {{10, 4}, {10, 1}, {20, 1}, {20, 2}}, false, 13},
      {"excavation, circle", true, 2, true, 2, 0, {{10, 4}, {10, 1}, {20, 1}, {20, 2}}, false, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    set_only_area(c.circle, c.level, c.excavation);
    program_state.colour_mode = c.colour_mode;
    program_state.selected_item = c.circle ? -c.selected : c.selected;
    cut_load_areas_with_section(1, 0, 0.0f, 0.0f, 3.0f, 3, gx, gy);
    const auto s = shapes();
    ASSERT_EQ(s.size(), 1u);
    expect_points(s[0], c.want);
    EXPECT_EQ(s[0].fill_colour, kit_colour(8));
    EXPECT_EQ(s[0].hatched, c.hatched);
    EXPECT_EQ(s[0].outline_colour, kit_colour(c.outline));
  }
}

// An excavation a section cuts is light grey as a foundation block is, on
// the screen and in both copies of a report picture; only the load blocks
// of a result section fill it in colour 16.
TEST_F(SectionHelpers, AnExcavationIsFilledInTheFoundationsGreyOnEveryDevice) {
  const float gx[] = {0, 0, 30};
  const float gy[] = {0, 2, 2};
  struct Case {
    const char* name;
    std::int32_t output_device, colour_mode;
    bool circle, load_blocks;
    std::int32_t colour;  // picture colour of the fill
  };
  const Case cases[] = {
      {"screen, rectangle", 0, 1, false, false, 8},     {"screen, circle", 0, 1, true, false, 8},
      {"WMF colour, rectangle", 2, 1, false, false, 8}, {"WMF colour, circle", 2, 1, true, false, 8},
      {"WMF grey, rectangle", 2, 2, false, false, 8},   {"WMF grey, circle", 2, 2, true, false, 8},
      {"load blocks, WMF colour", 2, 1, false, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    set_only_area(c.circle, 2.0f, true);
    program_state.output_device = c.output_device;
    program_state.colour_mode = c.colour_mode;
    if (c.load_blocks) {
      task.section_x_count = 1;
      task.section_x_coord[1] = 0.0f;
      task.section_x_load_step[1] = 1;
      task.section_x_value_kind[1] = 1;
      task.rect_load_v[1][1] = 100.0f;
      draw_section_load_blocks(1, 1, 1, task.rect_corner_x, task.rect_corner_y, task.circ_radius, 2, gx, gy, 3.0f, 15,
                               13);
    } else {
      cut_load_areas_with_section(1, 0, 0.0f, 0.0f, 3.0f, 2, gx, gy);
    }
    const auto s = shapes();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].fill_colour, kit_colour(c.colour));
    EXPECT_FALSE(s[0].hatched);
  }
}

TEST_F(SectionHelpers, AnExcavationBeyondTheGroundLineTakesItsNearestEnd) {
  task.rect_encloses_unloaded[1] = 1;
  set_box(1, -5, -5, 20, 5, 2.0f);
  const float gx[] = {0, 0, 10};
  const float gy[] = {0, 4, 2};
  cut_load_areas_with_section(1, 0, 0.0f, 0.0f, 3.0f, 2, gx, gy);
  // without any ground line the reference height stands for it
  cut_load_areas_with_section(1, 0, 0.0f, 0.0f, 3.0f, 0, no_line, no_line);
  const auto s = shapes();
  ASSERT_EQ(s.size(), 2u);
  expect_points(s[0], {{20, 2}, {20, 1}, {-5, 1}, {-5, 4}});
  expect_points(s[1], {{20, 3}, {20, 1}, {-5, 1}, {-5, 3}});
}

TEST_F(SectionHelpers, ColumnFieldsGetFillZonesAndColumnsInTheMiddleThirdOfTheirSlots) {
  task.rect_area_count = 1;
  calc_work.column_field_x[1][1] = calc_work.column_field_x[4][1] = 10.0f;
  calc_work.column_field_x[2][1] = calc_work.column_field_x[3][1] = 15.0f;  // 5 m wide
  calc_work.column_field_y[1][1] = calc_work.column_field_y[2][1] = -5.0f;
  calc_work.column_field_y[3][1] = calc_work.column_field_y[4][1] = 5.0f;
  improve_area_1();
  const float z0 = 2.0f;
  draw_section_improvement(1, 1, 1, 0.0f, 0.0f, z0, 0, no_line, no_line);
  const auto s = shapes();
  ASSERT_EQ(s.size(), 4u);  // the fill zone, then 3 columns (5/1.8 + 0.5 = 3.28)
  expect_points(s[0], {{15, 1.5f}, {15, 1}, {10, 1}, {10, 1.5f}});
  EXPECT_TRUE(s[0].hatched);
  EXPECT_EQ(s[0].fill_colour, kit_colour(15));
  const float slot = 5.0f / 3.0f;
  for (std::int32_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j + 1);
    const float left = 10.0f + slot / 3.0f + static_cast<float>(j) * slot;
    const float right = left + 5.0f / 9.0f;
    expect_points(s[static_cast<std::size_t>(j + 1)], {{left, 1}, {left, -4}, {right, -4}, {right, 1}});
    EXPECT_EQ(s[static_cast<std::size_t>(j + 1)].fill_colour, kit_colour(7));
    EXPECT_FALSE(s[static_cast<std::size_t>(j + 1)].hatched);
  }
  const auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "Schüttung");
  EXPECT_NEAR(t[0].at.x, 15.0f + 100.0f / 40.0f * 0.25f, 1e-3f);

  // a field not improved keeps its fill zone but has no columns; a field
  // cut at a corner gets one column of no width, never a division by 0
  rec_->clear();
  task.rect_improved[1] = 1;
  draw_section_improvement(1, 1, 0, 0.0f, 0.0f, z0, 0, no_line, no_line);
  EXPECT_EQ(shapes().size(), 1u);
  EXPECT_TRUE(texts().empty());  // the fill is named only for the label area
  rec_->clear();
  task.rect_improved[1] = 2;
  const float dx[] = {0, 12.5f, 15, 12.5f, 10};
  const float dy[] = {0, -5, 0, 5, 0};
  for (std::int32_t c = 1; c <= 4; ++c) {
    calc_work.column_field_x[c][1] = dx[c];
    calc_work.column_field_y[c][1] = dy[c];
  }
  draw_section_improvement(1, 1, 0, 5.0f, 0.0f, z0, 0, no_line, no_line);
  const auto corner = shapes();
  ASSERT_EQ(corner.size(), 2u);  // the fill zone and one column, both of no width
  expect_points(corner[1], {{12.5f, 1}, {12.5f, 1}, {12.5f, -4}, {12.5f, -4}});
}

TEST_F(SectionHelpers, TheDepthBeingEditedIsLabelledOnlyInPassTwoForTheSelectedArea) {
  task.rect_area_count = 2;
  for (std::int32_t a = 1; a <= 2; ++a) {
    const float x0 = a == 1 ? 10.0f : 40.0f;
    calc_work.column_field_x[1][a] = calc_work.column_field_x[4][a] = x0;
    calc_work.column_field_x[2][a] = calc_work.column_field_x[3][a] = x0 + 10.0f;
    calc_work.column_field_y[1][a] = calc_work.column_field_y[2][a] = -5.0f;
    calc_work.column_field_y[3][a] = calc_work.column_field_y[4][a] = 5.0f;
    task.rect_improved[a] = 2;
    task.rect_column_count[a] = 4;
    task.rect_column_top[a] = 1.25f;
    task.rect_column_bottom[a] = 7.0f;
    task.rect_fill_present[a] = 1;
    task.rect_fill_top[a] = 0.5f;
    task.rect_fill_bottom[a] = 1.25f;
  }
  task.rect_fill_present[2] = 2;
  struct Case {
    const char* name;
    std::int32_t pass, selected, state;
    const char* label;  // empty: none
  };
  const Case cases[] = {
      {"fill top", 2, 1, 1, "0,50"},
      {"fill bottom", 2, 1, 2, "1,25"},
      {"column top", 2, 1, 3, "1,25"},
      {"column bottom", 2, 1, 4, "7,00"},
      {"no dialog", 2, 1, 0, ""},
      {"area not selected", 2, 0, 1, ""},
      {"selected area without fill", 2, 2, 1, ""},
      {"selected area without fill, columns", 2, 2, 4, "7,00"},
      {"pass 1", 1, 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    program_state.selected_item = c.selected;
    program_state.dialog_state = c.state;
    draw_section_improvement(1, c.pass, 0, 0.0f, 0.0f, 0.0f, 0, no_line, no_line);
    const auto t = texts();
    if (std::string(c.label).empty()) {
      EXPECT_TRUE(t.empty());
      if (c.pass == 2) {
        EXPECT_TRUE(rec_->primitives().empty());
      }
      continue;
    }
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, c.label);
    EXPECT_EQ(t[0].colour, text_colour(14));
    // beside the field's smaller end, half its width out
    const float smin = c.selected == 1 ? 10.0f : 40.0f;
    EXPECT_NEAR(t[0].at.x, smin - 5.0f + 100.0f / 80.0f / 2.0f, 1e-3f);
  }
}

TEST_F(SectionHelpers, LoadBlocksShowTheLoadsOfTheSectionsSteps) {
  task.section_x_count = 1;
  task.section_x_coord[1] = 0.0f;
  task.section_x_load_step[1] = 2;
  set_box(1, 10, -5, 40, 5);  // 30 m: wide enough for its value
  task.rect_load_v[1][1] = 100.0f;
  task.rect_load_v[1][2] = 20.0f;
  task.rect_tri_load_v[1][2] = 60.0f;  // half of it counts
  task.rect_load_h[1][2] = 999.0f;     // horizontal loads do not
  set_round(1, 70, 0, 20);
  task.circ_load_v[1][1] = -50.0f;  // unloading counts as nothing
  task.circ_load_v[1][2] = 25.0f;
  struct Case {
    std::int32_t value_kind;
    const char* rect_text;
    const char* circ_text;
    float circ_height;  // of the circle's load; the largest is 10 high
  };
  const Case cases[] = {
      {1, " 50,0 (kN/m2)", " 25,0 (kN/m2)", 5.0f},
      {3, " 50,0 (kN/m2)", " 25,0 (kN/m2)", 5.0f},
      {2, "150,0 (kN/m2)", " 25,0 (kN/m2)", 10.0f / 6.0f},
      {4, "150,0 (kN/m2)", " 25,0 (kN/m2)", 10.0f / 6.0f},
      {5, "150,0 (kN/m2)", " 25,0 (kN/m2)", 10.0f / 6.0f},
  };
  const float z0 = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value_kind);
    rec_->clear();
    task.section_x_value_kind[1] = c.value_kind;
    draw_section_load_blocks(1, 1, 1, task.rect_corner_x, task.rect_corner_y, task.circ_radius, 0, no_line, no_line, z0,
                             15, 13);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, c.rect_text);
    EXPECT_EQ(t[1].text, c.circ_text);
    // above the block, which stands 4 m above z0 (a twentieth of the window
    // is 5) and 10 m high: a quarter of the letter height over its top, from
    // its left edge
    const drawing_test::Extent& box = t[0].box;
    EXPECT_NEAR(box.ymin, 14.0f + (box.ymax - box.ymin) / 1.25f / 4.0f, 1e-3f);
    EXPECT_NEAR(box.xmin, 10.0f, 1e-3f);
    const auto s = shapes();
    ASSERT_EQ(s.size(), 2u);
    expect_points(s[0], {{10, 4}, {10, 0}, {40, 0}, {40, 4}});
    // the highest line over each area
    float rect_top = -1e9f, circ_top = -1e9f;
    for (const Primitive& p : rec_->primitives()) {
      if (p.kind != PrimitiveKind::polyline) continue;
      float& top = world(p.points[0]).x < 45.0f ? rect_top : circ_top;
      top = std::fmax(top, world(p.points.back()).y);
    }
    EXPECT_NEAR(rect_top, 14.0f, 1e-3f);
    EXPECT_NEAR(circ_top, 4.0f + c.circ_height, 1e-3f);
  }
}

TEST_F(SectionHelpers, OnlyTheWidestOfNarrowBlocksShowsItsLoadAndNoLoadDrawsFlatBlocks) {
  task.section_x_count = 1;
  task.section_x_coord[1] = 0.0f;
  task.section_x_load_step[1] = 1;
  task.section_x_value_kind[1] = 1;
  struct Case {
    const char* name;
    std::vector<float> widths;  // blocks side by side
    float load;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"narrow ones: the widest alone", {10, 12, 12, 5}, 30, {" 30,0 (kN/m2)"}},
      {"a wide one: its own", {10, 13}, 30, {" 30,0 (kN/m2)"}},
      {"no load: flat blocks", {20, 20}, 0, {"  0,0 (kN/m2)", "  0,0 (kN/m2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    task.rect_area_count = 0;
    float x = 1.0f;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      const auto a = static_cast<std::int32_t>(i + 1);
      set_box(a, x, -5, x + c.widths[i], 5);
      task.rect_load_v[a][1] = c.load;
      x += c.widths[i] + 1.0f;
    }
    draw_section_load_blocks(1, 1, 1, task.rect_corner_x, task.rect_corner_y, task.circ_radius, 0, no_line, no_line,
                             0.0f, 15, 13);
    const auto t = texts();
    ASSERT_EQ(t.size(), c.want.size());
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].text, c.want[i]);
    if (&c == &cases[0]) {
      EXPECT_NEAR(t[0].box.xmin, 12.0f, 1e-3f);  // above the first of the two widest
    }
    for (const Primitive& p : rec_->primitives())
      for (const auto& q : p.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  }
}

// One block of 100 kN/m2 over [s1, s2], standing on z0, 10 m high from 4 m
// above it: its value goes above it, else beside its foot, right then left,
// inside the picture (heights up to 50) and clear of the block, else nowhere.
TEST_F(SectionHelpers, ALoadsValueStandsAboveItsBlockOrBesideItsFootOrIsLeftOut) {
  struct Case {
    const char* name;
    float s1, s2, z0;
    const char* where;  // "above", "right", "left" or "" for left out
  };
  const Case cases[] = {
      {"room above", 10, 40, 0, "above"},
      {"the block's top near the picture's: beside it", 10, 40, 35, "right"},
      {"no room to its right either", 50, 60, 35, "left"},
      {"its foot near the picture's top too", 10, 40, 44, ""},
  };
  task.section_x_count = 1;
  task.section_x_coord[1] = 0.0f;
  task.section_x_load_step[1] = 1;
  task.section_x_value_kind[1] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    const KeptPictureRoom room;
    task.rect_area_count = 0;
    set_box(1, c.s1, -5, c.s2, 5);
    task.rect_load_v[1][1] = 100.0f;
    draw_section_load_blocks(1, 1, 1, task.rect_corner_x, task.rect_corner_y, task.circ_radius, 0, no_line, no_line,
                             c.z0, 15, 13);
    const auto t = texts();
    const std::string where = c.where;
    ASSERT_EQ(t.size(), where.empty() ? 0u : 1u);
    if (where.empty()) continue;
    const drawing_test::Extent& box = t[0].box;
    const float gap = (box.ymax - box.ymin) / 1.25f / 4.0f;  // a quarter of the letter height
    const float foot = c.z0 + 4.0f, top = foot + 10.0f;
    EXPECT_TRUE(box.ymax <= 48.0f && box.xmin >= 2.0f && box.xmax <= 98.0f) << "inside the picture";
    if (where == "above") {
      EXPECT_NEAR(box.ymin, top + gap, 1e-3f);
      EXPECT_NEAR(box.xmin, c.s1, 1e-3f);
    } else {
      EXPECT_NEAR(box.ymin, foot + gap, 1e-3f);
      EXPECT_NEAR(where == "right" ? box.xmin : box.xmax, where == "right" ? c.s2 + gap : c.s1 - gap, 1e-3f);
    }
  }
}

TEST_F(SectionHelpers, ImprovementZonesOfTheResultSectionsByCopy) {
  task.section_x_count = 1;
  task.section_x_coord[1] = 0.0f;
  task.section_x_load_step[1] = 1;
  task.section_x_value_kind[1] = 3;
  task.rect_area_count = 2;
  for (std::int32_t a = 1; a <= 2; ++a) {
    calc_work.column_field_x[1][a] = calc_work.column_field_x[4][a] = 20.0f * static_cast<float>(a);
    calc_work.column_field_x[2][a] = calc_work.column_field_x[3][a] = 20.0f * static_cast<float>(a) + 10.0f;
    calc_work.column_field_y[1][a] = calc_work.column_field_y[2][a] = -5.0f;
    calc_work.column_field_y[3][a] = calc_work.column_field_y[4][a] = 5.0f;
    task.rect_column_top[a] = 1.0f;
    task.rect_column_bottom[a] = 5.0f;
  }
  task.rect_improved[1] = 2;
  task.rect_fill_present[1] = 1;
  task.rect_fill_bottom[1] = 1.0f;
  task.rect_improved[2] = 1;  // not improved: not drawn
  struct Case {
    const char* name;
    std::int32_t colour_mode, report_picture;
    bool filled;
    float spacing;
  };
  const Case cases[] = {
      {"preview copy", 1, 1, true, 5},
      {"report copy", 1, 0, true, 10},
      {"grey report copy", 2, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    program_state.colour_mode = c.colour_mode;
    program_state.report_picture = c.report_picture;
    const CalcWork& w = calc_work;
    draw_section_load_blocks(1, 1, 2, w.column_field_x, w.column_field_y, w.column_field_radius, 0, no_line, no_line,
                             0.0f, 15, 0);
    const auto s = shapes();
    ASSERT_EQ(s.size(), c.filled ? 1u : 0u);
    if (c.filled) {
      expect_points(s[0], {{20, -1}, {20, -5}, {30, -5}, {30, -1}});
      EXPECT_TRUE(s[0].hatched);
      EXPECT_FLOAT_EQ(s[0].spacing, c.spacing);
    }
    std::vector<std::string> names;
    for (const auto& t : texts()) names.push_back(t.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Säulen", "Schüttung"}));
    EXPECT_NEAR(texts()[0].at.y, -3.0f, 1e-4f);
    EXPECT_NEAR(texts()[1].at.y, -1.0f, 1e-4f);
  }
}

// A column field from values no check admits: a cut 1e8 m wide gets a
// bounded row of column slots, a cut reaching 1e30 or infinity none at all.
TEST_F(SectionHelpers, AFieldReachingFarOutGetsABoundedRowOfColumns) {
  const struct {
    float far_x;
    std::size_t most;
  } cases[] = {
      {1e8f, 1u + 5000u},  // the fill zone and the column slots
      {1e30f, 0u},
      {std::numeric_limits<float>::infinity(), 0u},
  };
  task.rect_area_count = 1;
  improve_area_1();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.far_x);
    rec_->clear();
    calc_work.column_field_x[1][1] = calc_work.column_field_x[4][1] = 10.0f;
    calc_work.column_field_x[2][1] = calc_work.column_field_x[3][1] = c.far_x;
    calc_work.column_field_y[1][1] = calc_work.column_field_y[2][1] = -5.0f;
    calc_work.column_field_y[3][1] = calc_work.column_field_y[4][1] = 5.0f;
    draw_section_improvement(1, 1, 1, 0.0f, 0.0f, 2.0f, 0, no_line, no_line);
    const auto s = shapes();
    EXPECT_LE(s.size(), c.most);
    if (c.most > 0) {
      EXPECT_GT(s.size(), 1000u) << "a far field still shows its columns";
    }
  }
}

// Profiles off every plan and levels deeper than any plan reaches do not
// take the window of a section; a task with none left frames a point.
TEST_F(SectionHelpers, TheSectionWindowLeavesOutProfilesAndLevelsOffEveryPlan) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x, y, top, bottom;
  } profiles[] = {{0, 0, 0, 10}, {50, 5, 1, 12}, {1e30f, 5, 0, 99}, {20, -inf, 0, 99}, {30, 5, 2, 1e30f}};
  task.layer_count = 1;
  task.profile_count = 5;
  for (std::int32_t p = 1; p <= 5; ++p) {
    const auto& v = profiles[p - 1];
    task.profile_x[p] = v.x;
    task.profile_y[p] = v.y;
    task.profile_level[p][0] = v.top;
    task.profile_level[p][1] = v.bottom;
  }
  const SectionDataBox box = find_section_data_box();
  EXPECT_EQ((std::vector<float>{box.xmin, box.xmax, box.zmin, box.zmax}), (std::vector<float>{0, 50, 0, 12}));

  task.profile_count = 1;
  task.profile_x[1] = std::numeric_limits<float>::quiet_NaN();
  const SectionDataBox none = find_section_data_box();
  EXPECT_EQ((std::vector<float>{none.xmin, none.xmax, none.zmin, none.zmax}), (std::vector<float>{0, 0, 0, 0}));
}
