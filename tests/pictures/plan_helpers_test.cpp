// The pieces of the plans: column fields laid out in rows and rings, the
// profile markers, calculation points, mesh and load areas, and the plan
// frame, on a recording device of 400 x 300 units of a WMF picture showing
// 0..40 by 0..30 m (no fill is raised by a pixel there, as on the screen).
#include "pictures/drawing/plan_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "drawing_fixture.h"
#include "kit/system/files.h"
#include "pictures/drawing/column_grid.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;

namespace {

TaskModel& m = task_model;
// kit colours of the picture colours for highlights, area fills, columns
std::int32_t highlight() { return kit_colour(12); }
std::int32_t brown() { return kit_colour(7); }
std::int32_t column_colour() { return kit_colour(8); }

// The colour a text is drawn in: the basic colour of its kit colour.
kit::graphics::Rgb text_colour(std::int32_t picture_colour) {
  const auto& c = basic_colour_table.rows[static_cast<std::size_t>(kit_colour(picture_colour))];
  return {c[0], c[1], c[2]};
}

void set_profiles(const std::vector<std::pair<float, float>>& xy) {
  m.profile_count = static_cast<std::int32_t>(xy.size());
  for (std::int32_t p = 1; p <= m.profile_count; ++p) {
    m.profile_x[p] = xy[static_cast<std::size_t>(p - 1)].first;
    m.profile_y[p] = xy[static_cast<std::size_t>(p - 1)].second;
  }
}

// Rectangular area a over [x1, x2] x [y1, y2], side 1-2 along x.
void set_rect(std::int32_t a, float x1, float y1, float x2, float y2) {
  const float xs[] = {0, x1, x2, x2, x1};
  const float ys[] = {0, y1, y1, y2, y2};
  for (std::int32_t c = 1; c <= 4; ++c) {
    m.rect_corner_x[c][a] = xs[c];
    m.rect_corner_y[c][a] = ys[c];
  }
  m.rect_area_count = std::max(m.rect_area_count, a);
}

void set_circle(std::int32_t c, float x, float y, float r) {
  m.circ_center_x[c] = x;
  m.circ_center_y[c] = y;
  m.circ_radius[c] = r;
  m.circ_area_count = std::max(m.circ_area_count, c);
}

void improve_rect(std::int32_t a, std::int32_t columns, float d) {
  m.soil_improvement = 2;
  m.rect_improved[a] = 2;
  m.rect_column_count[a] = columns;
  m.rect_col_d[a][1] = d;
}

void improve_circle(std::int32_t c, std::int32_t columns, float d) {
  m.soil_improvement = 2;
  m.circ_improved[c] = 2;
  m.circ_column_count[c] = columns;
  m.circ_col_d[c][1] = d;
}

std::int32_t times_reported(std::int32_t code, std::int32_t value) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i)
    if (reported_messages.reported_codes[i] == code && reported_messages.reported_values[i] == value) ++n;
  return n;
}

struct WorldPoint {
  float x, y;
};

WorldPoint to_world(const kit::graphics::Point& p) { return {p.x / 10.0f, p.y / 10.0f}; }

class PlanHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    rec_ = drawing_test::use_device(400, 300, 2);
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    program_state.main_window_width = 1000;
    program_state.main_window_height = 800;
    set_world_window(0.0f, 40.0f, 0.0f, 30.0f);
    clear_reported_messages(0);
    m.layer_count = 1;
    m.soil_improvement = 1;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Primitive& p : rec_->primitives())
      if (p.kind == PrimitiveKind::text) out.push_back(p.text);
    return out;
  }
  const Primitive* text(const std::string& t) const {
    for (const Primitive& p : rec_->primitives())
      if (p.kind == PrimitiveKind::text && p.text == t) return &p;
    return nullptr;
  }
  std::vector<const Primitive*> polygons(std::int32_t colour_index) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : rec_->primitives())
      if (p.kind == PrimitiveKind::polygon && p.colour_index == colour_index) out.push_back(&p);
    return out;
  }
  std::size_t polylines(std::int32_t colour_index) const {
    std::size_t n = 0;
    for (const Primitive& p : rec_->primitives())
      n += p.kind == PrimitiveKind::polyline && p.colour_index == colour_index;
    return n;
  }
  // Centres of the filled columns drawn in that kit colour.
  std::vector<WorldPoint> columns(std::int32_t colour_index) const {
    std::vector<WorldPoint> out;
    for (const Primitive* p : polygons(colour_index)) {
      if (p->hatched || p->points.size() < 40) continue;  // columns are circles of 72 chords
      float x = 0.0f, y = 0.0f;
      for (std::size_t i = 0; i + 1 < p->points.size(); ++i) {
        x += p->points[i].x;
        y += p->points[i].y;
      }
      const float n = static_cast<float>(p->points.size() - 1);
      out.push_back(to_world({x / n, y / n}));
    }
    return out;
  }

  std::shared_ptr<kit::graphics::RecordingDevice> rec_;
};

TEST_F(PlanHelpers, RectangularFieldsGetRowsAlongTheLongerSideHoldingEveryColumn) {
  struct Case {
    const char* name;
    float w, h;  // side 1-2 along x, side 2-3 along y
    std::int32_t n;
    float d, fill_d;  // diameter of layer 1 and of the fill row 0
    std::vector<std::int32_t> rows;
    float along_x, along_y;
  };
  const Case cases[] = {
      {"two columns: one row", 4, 2, 2, 0.3f, 0, {2}, 4, 0},
      {"three in a square: three rows of one", 3, 3, 3, 0.3f, 0, {1, 1, 1}, 0, 3},
      {"odd rest to the middle row", 4, 4, 7, 0.3f, 0, {2, 3, 2}, 0, 4},
      {"even count, even rows, pair to the outer rows", 6, 4, 10, 0.5f, 0, {3, 2, 2, 3}, 6, 0},
      {"rows along side 1-4 when it is longer", 2, 6, 5, 0.3f, 0, {5}, 0, 6},
      {"wide columns take fewer rows", 6, 4, 10, 1.5f, 0, {5, 5}, 6, 0},
      {"the fill row's diameter counts", 6, 4, 10, 0.3f, 1.5f, {5, 5}, 6, 0},
      {"a hundred in a square", 10, 10, 100, 0.5f, 0, std::vector<std::int32_t>(10, 10), 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_rect(1, 0, 0, c.w, c.h);
    improve_rect(1, c.n, c.d);
    m.rect_col_d[1][0] = c.fill_d;
    const RectColumnRows rows = layout_rect_column_rows(1);
    ASSERT_EQ(rows.row_count, static_cast<std::int32_t>(c.rows.size()));
    for (std::int32_t i = 1; i <= rows.row_count; ++i) EXPECT_EQ(rows.row_columns[i], c.rows[i - 1]) << "row " << i;
    EXPECT_FLOAT_EQ(rows.along_x, c.along_x);
    EXPECT_FLOAT_EQ(rows.along_y, c.along_y);
  }

  // Every count on fields of many shapes: the rows hold all columns, and
  // with no diameter to crowd them an odd count gets an odd number of rows.
  m.rect_col_d[1][0] = 0.0f;
  const float shapes[][2] = {{1, 1}, {10, 2}, {3, 7}, {25, 0.5f}};
  for (const auto& s : shapes) {
    set_rect(1, 0, 0, s[0], s[1]);
    m.rect_corner_x[3][1] += 2.0f;  // a parallelogram
    m.rect_corner_x[4][1] += 2.0f;
    for (std::int32_t n = 1; n <= max_field_columns; ++n) {
      SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1] << ", " << n << " columns");
      improve_rect(1, n, 0.0f);
      const RectColumnRows rows = layout_rect_column_rows(1);
      ASSERT_GE(rows.row_count, 1);
      std::int32_t sum = 0;
      for (std::int32_t i = 1; i <= rows.row_count; ++i) {
        EXPECT_GE(rows.row_columns[i], 1);
        sum += rows.row_columns[i];
      }
      EXPECT_EQ(sum, n);
      if (n % 2 == 1) {
        EXPECT_EQ(rows.row_count % 2, 1);
      }
    }
  }
}

TEST_F(PlanHelpers, ColumnsStandInTheMiddleOfTheirCellsAndAFieldOfNoWidthGetsNone) {
  set_rect(1, 10, 10, 16, 14);
  improve_rect(1, 10, 0.5f);
  draw_column_grid(0, 8);
  std::vector<WorldPoint> got = columns(column_colour());
  ASSERT_EQ(got.size(), 10u);
  // rows along x, four rows 1 m apart: 3, 2, 2, 3 columns
  const WorldPoint first[] = {{11, 10.5f}, {13, 10.5f}, {15, 10.5f}, {11.5f, 11.5f}, {14.5f, 11.5f}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(got[i].x, first[i].x, 1e-3f) << i;
    EXPECT_NEAR(got[i].y, first[i].y, 1e-3f) << i;
  }
  EXPECT_EQ(times_reported(5199, 1), 0);

  rec_->clear();
  set_rect(1, 10, 10, 16, 10);  // corners 3 and 4 on side 1-2
  EXPECT_EQ(layout_rect_column_rows(1).row_count, 0);
  draw_column_grid(0, 8);
  for (const Primitive& p : rec_->primitives())
    for (const auto& pt : p.points) ASSERT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y));
  EXPECT_TRUE(columns(column_colour()).empty());
}

TEST_F(PlanHelpers, CircularFieldsFillRingsFromTheOutsideInWithTheLastColumnAtTheCentre) {
  // field radius 4 + 1; columns 0.5 m across, four diameters apart
  set_circle(1, 20, 15, 4);
  m.circ_widening[1] = 1.0f;
  struct Case {
    std::int32_t n;
    std::int32_t centre;
    std::vector<std::int32_t> rings;  // from the outside in
  };
  const Case cases[] = {
      {1, 1, {0}}, {8, 0, {8}}, {11, 0, {11}}, {12, 1, {11}}, {20, 0, {13, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    improve_circle(1, c.n, 0.5f);
    const CircColumnRings rings = layout_circ_column_rings(1);
    EXPECT_FALSE(rings.too_dense);
    ASSERT_EQ(rings.ring_count, static_cast<std::int32_t>(c.rings.size()));
    EXPECT_EQ(rings.ring_columns[1], c.centre);
    for (std::int32_t i = 1; i <= rings.ring_count; ++i) EXPECT_EQ(rings.ring_columns[i + 1], c.rings[i - 1]);
  }

  // 20 columns: 13 on the ring at 5 - 5/6 m, 7 on the ring at 2.5 m.
  draw_column_grid(0, 8);
  std::vector<float> radii;
  for (const WorldPoint& p : columns(column_colour())) radii.push_back(std::hypot(p.x - 20.0f, p.y - 15.0f));
  ASSERT_EQ(radii.size(), 20u);
  EXPECT_EQ(std::count_if(radii.begin(), radii.end(), [](float r) { return std::fabs(r - 2.5f) < 1e-3f; }), 7);
  EXPECT_EQ(std::count_if(radii.begin(), radii.end(), [](float r) { return std::fabs(r - 25.0f / 6.0f) < 1e-3f; }),
            13);
}

TEST_F(PlanHelpers, CrowdedFieldsWarnOnceAndATooDenseCircleStopsTheDrawing) {
  // 10 columns of 0.5 m in two rows of five along 2 m: 0.4 m apart
  set_rect(1, 0, 0, 2, 1);
  improve_rect(1, 10, 0.5f);
  // 3 columns of 0.6 m on a circle of 1 m: a second ring 0.5 m inside
  set_circle(1, 20, 15, 1);
  improve_circle(1, 3, 0.6f);
  for (int pass = 0; pass < 3; ++pass) draw_column_grid(0, 8);
  EXPECT_EQ(times_reported(5199, 1), 1);
  EXPECT_EQ(times_reported(5200, 1), 1);
  const CircColumnRings rings = layout_circ_column_rings(1);
  EXPECT_EQ(rings.ring_count, 2);
  EXPECT_EQ(rings.ring_columns[1], 1);  // the inner ring's only column moved to the centre
  EXPECT_EQ(rings.ring_columns[2], 2);
  EXPECT_EQ(rings.ring_columns[3], 0);
  EXPECT_EQ(program_state.error_state, 0);

  // More columns than 200 rings of a 1 m circle hold: the first count that
  // does not fit is refused, the one before it fits.
  set_circle(1, 20, 15, 1);
  m.circ_col_d[1][1] = 0.5f;
  std::int32_t n = 1;
  for (; n <= 2000; ++n) {
    m.circ_column_count[1] = n;
    const CircColumnRings r = layout_circ_column_rings(1);
    if (r.too_dense) break;
    ASSERT_LE(r.ring_count, max_column_rings);
    std::int32_t sum = 0;
    for (std::int32_t i = 1; i <= r.ring_count + 1; ++i) sum += r.ring_columns[i];
    ASSERT_EQ(sum, n);
  }
  ASSERT_LE(n, 2000);
  EXPECT_EQ(times_reported(5198, 1), 1);
  EXPECT_EQ(program_state.error_state, 1);
  m.circ_column_count[1] = n - 1;
  EXPECT_EQ(layout_circ_column_rings(1).ring_count, max_column_rings);

  // A refused circle ends the call: the circle after it gets no columns.
  program_state.error_state = 0;
  m.circ_column_count[1] = n;
  set_circle(2, 30, 15, 5);
  improve_circle(2, 8, 0.5f);
  rec_->clear();
  draw_column_grid(0, 8);
  EXPECT_EQ(program_state.error_state, 1);
  for (const WorldPoint& p : columns(column_colour())) EXPECT_LT(p.x, 25.0f) << "a column of circle 2";
}

TEST_F(PlanHelpers, ProfileMarkersSkipARepeatedPositionAndShortenLongNamesAtTheEdge) {
  // 2 repeats 1 and is left out; 4 repeats 1 but not the one before it.
  set_profiles({{10, 10}, {10, 10}, {20, 10}, {10, 10}});
  program_state.selected_item = 3;
  draw_profile_markers(10, 14, 2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_EQ(polylines(kit_colour(10)), 14u);  // two squares with their diagonals
  EXPECT_EQ(polylines(highlight()), 7u);
  const Primitive* label = text("3");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->points[0].x, 200.0f + 400.0f / 90.0f, 1e-3f);  // a marker's width to the right
  EXPECT_EQ(label->colour, text_colour(14));

  rec_->clear();
  draw_profile_markers(10, 0, 2);  // markers without labels
  EXPECT_TRUE(texts().empty());

  // Near the right edge of 40 m names lose their last characters, never
  // below two: what is left ends inside the window at the characters' width
  // (1.08 m each on this picture).
  struct Case {
    float x;
    const char* name;
    const char* shown;
  };
  const Case cases[] = {
      {10, "Bohrung 7", "Bohrung 7"}, {35, "Bohrung 7", "Bohr"}, {38, "Bohrung 7", "Bo"}, {39.5f, "Bohrung 7", "Bo"}, {39.9f, "B", "B"},
  };
  m.profile_count = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    rec_->clear();
    m.profile_x[1] = c.x;
    m.profile_name[1].assign(c.name);
    draw_profile_markers(10, 14, 1);
    EXPECT_EQ(texts(), std::vector<std::string>{c.shown});
  }
  EXPECT_EQ(m.profile_name[1].str(), "B");  // the task keeps its name
}

TEST_F(PlanHelpers, CalcPointsLeaveOutEmptyRowsAndShowThreeDigitNumbers) {
  m.point_count = 100;  // rows 1 and 3..99 empty
  m.point_x[2] = 5.0f;
  m.point_y[2] = 5.0f;
  m.point_x[100] = 30.0f;
  m.point_y[100] = 20.0f;
  program_state.selected_item = 2;
  draw_calc_point_crosses(m.point_count, m.point_x, m.point_y, 0.5f, 15, 14);
  EXPECT_EQ(texts(), (std::vector<std::string>{"2", "100"}));
  EXPECT_EQ(polylines(kit_colour(15)), 4u);  // two crosses, in their colour even when selected
  EXPECT_EQ(text("2")->colour, text_colour(12));
  EXPECT_EQ(text("100")->colour, text_colour(14));
  EXPECT_NEAR(text("100")->points[0].x, 306.5f, 1e-3f);
  EXPECT_NEAR(text("100")->points[0].y, 195.0f, 1e-3f);

  rec_->clear();
  const std::int32_t none = 0;
  draw_calc_point_crosses(none, m.point_x, m.point_y, 0.5f, 15, 14);
  EXPECT_TRUE(rec_->primitives().empty());
}

TEST_F(PlanHelpers, MeshShowsEveryTriangleWithItsNumberAndSkipsRowsWithoutProfiles) {
  set_profiles({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  m.triangle_count = 101;
  for (std::int32_t t = 1; t <= 100; ++t) {
    m.triangle_profile_1[t] = 1;
    m.triangle_profile_2[t] = 2;
    m.triangle_profile_3[t] = 3;
  }
  m.triangle_profile_1[101] = 1;  // typed into the table: no profile 60
  m.triangle_profile_2[101] = 60;
  m.triangle_profile_3[101] = 4;
  draw_triangle_mesh(9, 7, 100);
  EXPECT_EQ(polygons(brown()).size(), 100u);
  const auto hatched = polygons(highlight());
  ASSERT_EQ(hatched.size(), 1u);
  EXPECT_TRUE(hatched[0]->hatched);
  const Primitive* label = nullptr;
  for (const Primitive& p : rec_->primitives())
    if (p.kind == PrimitiveKind::text && p.text == "100" && p.colour == text_colour(12)) label = &p;
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->points[0].x, 200.0f / 3.0f, 1e-3f);  // the centroid
  EXPECT_NEAR(label->points[0].y, 100.0f / 3.0f, 1e-3f);
  EXPECT_EQ(text("101"), nullptr);
  for (const std::string& t : texts()) EXPECT_EQ(t.find('*'), std::string::npos) << t;

  rec_->clear();
  draw_triangle_mesh(9, 0, 1);  // no fill colour: outlines only, the selection not hatched
  for (const Primitive& p : rec_->primitives()) EXPECT_NE(p.kind, PrimitiveKind::polygon);
}

TEST_F(PlanHelpers, IsolineAreasAreFilledAndNothingIsHighlighted) {
  for (std::int32_t a = 1; a <= 3; ++a) {
    const float right = 10.0f * static_cast<float>(a);
    set_rect(a, right - 8.0f, 2, right, 8);
  }
  set_circle(1, 10, 20, 3);
  set_circle(2, 25, 20, 3);
  m.rect_divisions_12[2] = 2;
  m.isoline_rect_areas[1][2] = 3;  // setting 2 lists rectangles 3 and 1, circle 1
  m.isoline_rect_areas[2][2] = 1;
  m.isoline_circ_areas[1][2] = 1;
  program_state.selected_item = 2;
  const std::int32_t flag = 1;
  draw_rect_load_areas(13, 14, 0, flag);
  draw_circ_load_areas(13, 14, 0, flag);
  const auto filled = polygons(brown());
  ASSERT_EQ(filled.size(), 3u);
  EXPECT_NEAR(filled[0]->points[0].x, 20.0f, 1e-3f);
  EXPECT_NEAR(filled[1]->points[0].x, 220.0f, 1e-3f);
  EXPECT_EQ(polylines(highlight()), 0u);
  EXPECT_EQ(polylines(kit_colour(14)), 1u);  // area 2's division line, not highlighted
  EXPECT_EQ(texts(), (std::vector<std::string>{" 1", " 2", " 3", " 1", " 2"}));

  // Without the flag the selected area 2 is highlighted, nothing filled.
  rec_->clear();
  const std::int32_t no_flag = 0;
  draw_rect_load_areas(13, 14, 0, no_flag);
  EXPECT_TRUE(polygons(brown()).empty());
  EXPECT_EQ(text(" 2")->colour, text_colour(12));
}

TEST_F(PlanHelpers, ImprovedAreasCoverTheirFieldAndMoreThanFiftyColumnsAreHatched) {
  set_rect(1, 2, 2, 12, 8);
  set_rect(2, 20, 2, 30, 8);
  m.rect_widening_12[1] = 1.0f;
  improve_rect(1, 10, 0.5f);
  improve_rect(2, 6, 0.5f);
  const std::int32_t flag = 0;
  draw_rect_load_areas(13, 14, 0, flag);
  // field hatched, area filled over it, columns on top: both fields' 10 + 6
  // after each area
  const auto fills = polygons(brown());
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_TRUE(fills[0]->hatched);
  EXPECT_NEAR(fills[0]->points[0].y, 10.0f, 1e-3f);  // widened beyond side 1-2
  EXPECT_FALSE(fills[1]->hatched);
  EXPECT_EQ(columns(column_colour()).size(), 2u * 16u);
  EXPECT_EQ(polylines(kit_colour(14)), 0u);  // improved areas show no grid division

  m.rect_column_count[2] = 51;
  rec_->clear();
  draw_rect_load_areas(13, 14, 0, flag);
  EXPECT_TRUE(columns(column_colour()).empty());
  const auto hatched = polygons(brown());
  ASSERT_EQ(hatched.size(), 4u);
  for (const Primitive* p : hatched) EXPECT_TRUE(p->hatched);
}

// selected_item marks its area's column field in colour 4 and, with more
// than 50 columns, hatches the area in 12, also while it names the isoline
// setting shown; only the outline, number and divisions stay unhighlighted.
TEST_F(PlanHelpers, TheAreaSelectedItemNamesKeepsItsFieldMarksWithIsolinesShown) {
  // On the screen, where colours 4 and 12 differ.
  rec_ = drawing_test::use_device(400, 300, 0);
  set_world_window(0.0f, 40.0f, 0.0f, 30.0f);
  set_rect(1, 2, 2, 12, 8);
  set_rect(2, 20, 2, 30, 8);
  improve_rect(2, 51, 0.5f);
  m.isoline_rect_areas[1][2] = 1;
  program_state.selected_item = 2;
  for (const std::int32_t flag : {0, 1}) {
    SCOPED_TRACE(flag);
    rec_->clear();
    draw_rect_load_areas(13, 14, 0, flag);
    EXPECT_GT(polylines(kit_colour(4)), 0u);  // the field's outline
    const auto hatched = polygons(highlight());
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_TRUE(hatched[0]->hatched);
    EXPECT_EQ(text(" 2")->colour, text_colour(flag == 0 ? 12 : 13));
  }
}

TEST_F(PlanHelpers, PlanFrameMovesOnlyTheLowerLimitsWithHalfMarginsOnAFullWindow) {
  struct Case {
    const char* name;
    std::int32_t main_w, main_h;
    float ymin_in, ymax_in;
    float xmin, ymin;
  };
  const Case cases[] = {
      {"frame beside the input", 1000, 800, 0, 20, -5, -5},
      {"frame filling the window", 500, 800, 0, 20, -2.5f, -2.5f},
      {"limits in reverse", 1000, 390, 20, 0, -2.5f, -2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    program_state.main_window_width = c.main_w;
    program_state.main_window_height = c.main_h;
    float xmin = 0, xmax = 40, ymin = c.ymin_in, ymax = c.ymax_in;
    const std::int32_t caption = 7, colour = 14;
    setup_plan_frame(xmin, xmax, ymin, ymax, caption, colour);
    EXPECT_FLOAT_EQ(xmin, c.xmin);
    EXPECT_FLOAT_EQ(xmax, 40.0f);
    EXPECT_FLOAT_EQ(ymin, c.ymin);
    EXPECT_FLOAT_EQ(ymax, 20.0f);
    EXPECT_FLOAT_EQ(world_mapping.world_xmin, c.xmin);
    EXPECT_FLOAT_EQ(world_mapping.world_ymin, c.ymin);
    EXPECT_NE(text("Koordinaten in m"), nullptr);
    EXPECT_GT(polylines(kit_colour(14)), 4u);  // ticks of both axes
  }
}

}  // namespace

// A value no check admits draws nothing of itself and never more than the
// sound picture: divisions beyond the bound draw no lines (the area stays),
// an area reaching off every plan is left out whole. Area 2 of each kind is
// spoilt beside a sound area 1; every point stays near the 400 x 300 device.
TEST_F(PlanHelpers, RefusedAreaValuesDrawNothingOfThemselves) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const auto sound_task = [] {
    m.soil_improvement = 1;
    for (std::int32_t a = 1; a <= 2; ++a) {
      set_rect(a, 2.0f + 18.0f * static_cast<float>(a - 1), 2, 12.0f + 18.0f * static_cast<float>(a - 1), 8);
      m.rect_divisions_12[a] = 4;
      m.rect_divisions_14[a] = 3;
      set_circle(a, 10.0f + 18.0f * static_cast<float>(a - 1), 20, 4);
      m.circ_divisions_radial[a] = 2;
      m.circ_divisions_around[a] = 8;
    }
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
    bool area_left_out;
  };
  const Case cases[] = {
      {"1e7 divisions along side 1-2", [] { m.rect_divisions_12[2] = 10000000; }, false},
      {"the largest integer along side 1-4", [] { m.rect_divisions_14[2] = std::numeric_limits<std::int32_t>::max(); },
       false},
      {"one division beyond the bound", [] { m.rect_divisions_12[2] = max_grid_divisions + 1; }, false},
      {"1.2e9 rays", [] { m.circ_divisions_around[2] = 1200000000; }, false},
      {"1e7 rings", [] { m.circ_divisions_radial[2] = 10000000; }, false},
      {"a corner at 1e30", [] { m.rect_corner_x[3][2] = 1e30f; }, true},
      {"a corner at minus infinity", [] { m.rect_corner_y[1][2] = -inf; }, true},
      {"a corner not a number", [] { m.rect_corner_x[4][2] = nan; }, true},
      {"a radius of 1e30", [] { m.circ_radius[2] = 1e30f; }, true},
      {"a centre at infinity", [] { m.circ_center_x[2] = inf; }, true},
      {"a column field widened by 1e30",
       [] {
         improve_rect(2, 10, 0.5f);
         m.rect_widening_12[2] = 1e30f;
       },
       false},
      {"a circle's field widened by 1e30",
       [] {
         improve_circle(2, 10, 0.5f);
         m.circ_widening[2] = 1e30f;
       },
       false},
      {"columns 1e30 thick", [] { improve_rect(2, 10, 1e30f); }, false},
  };
  const std::int32_t flag = 0;
  const auto draw = [&] {
    rec_->clear();
    draw_rect_load_areas(13, 14, 0, flag);
    draw_circ_load_areas(13, 14, 0, flag);
    draw_load_area_outlines(13);
  };
  sound_task();
  draw();
  const std::size_t sound = rec_->primitives().size();
  ASSERT_GT(sound, 40u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskModel kept = m;
    sound_task();
    c.spoil();
    draw();
    EXPECT_LE(rec_->primitives().size(), sound);
    for (const Primitive& p : rec_->primitives())
      for (const kit::graphics::Point& q : p.points) {
        EXPECT_TRUE(std::fabs(q.x) <= 4000.0f && std::fabs(q.y) <= 3000.0f) << q.x << " " << q.y;
        if (!(std::fabs(q.x) <= 4000.0f && std::fabs(q.y) <= 3000.0f)) break;
      }
    const auto shown = texts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), " 1"), 2) << "both sound areas keep their numbers";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), " 2"), c.area_left_out ? 1 : 2);
    m = kept;
  }
}

// Profiles, points and triangles off every plan neither draw nor frame the
// plan's window.
TEST_F(PlanHelpers, PositionsOffEveryPlanNeitherFrameNorDraw) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  set_profiles({{0, 0}, {40, 0}, {40, 30}, {1e30f, 5}, {nan, 5}, {5, -inf}, {2e9f, -2e9f}});
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  ASSERT_TRUE(find_profile_box(xmin, xmax, ymin, ymax));
  EXPECT_EQ((std::vector<float>{xmin, xmax, ymin, ymax}), (std::vector<float>{0, 40, 0, 30}));
  set_profiles({{1e30f, 1e30f}, {nan, 0}});
  EXPECT_FALSE(find_profile_box(xmin, xmax, ymin, ymax));

  set_profiles({{10, 10}, {1e30f, 10}, {20, nan}});
  draw_profile_markers(10, 14, 2);
  EXPECT_EQ(texts(), std::vector<std::string>{"1"});
  EXPECT_EQ(polylines(kit_colour(10)), 7u);

  rec_->clear();
  m.point_count = 3;
  m.point_x[1] = 5.0f;
  m.point_y[1] = 5.0f;
  m.point_x[2] = 1e30f;
  m.point_y[2] = 5.0f;
  m.point_x[3] = nan;
  m.point_y[3] = nan;
  draw_calc_point_crosses(m.point_count, m.point_x, m.point_y, 0.5f, 15, 14);
  EXPECT_EQ(texts(), std::vector<std::string>{"1"});
  EXPECT_EQ(polylines(kit_colour(15)), 2u);

  rec_->clear();
  set_profiles({{0, 0}, {10, 0}, {10, 10}, {1e30f, 0}});
  m.triangle_count = 2;
  const std::int32_t corners[2][3] = {{1, 2, 3}, {1, 2, 4}};
  for (std::int32_t t = 1; t <= 2; ++t) {
    m.triangle_profile_1[t] = corners[t - 1][0];
    m.triangle_profile_2[t] = corners[t - 1][1];
    m.triangle_profile_3[t] = corners[t - 1][2];
  }
  draw_triangle_mesh(9, 7, 2);
  EXPECT_EQ(polygons(brown()).size(), 1u);
  EXPECT_TRUE(polygons(highlight()).empty());
  EXPECT_EQ(texts(), std::vector<std::string>{"1"});
}
