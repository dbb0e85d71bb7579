// The report's section contours on a small section of three points: the
// band step and legend, the joined columns of unequal length, the loads
// and improvement cut by the section, the layer lines, an empty section,
// and both picture copies.
#include "pictures/report/section_contours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/graphics.h"
#include "numerics/column_field.h"
#include "pictures/contours/contour_bands.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/pictures/report_copies.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;

namespace {

TaskModel& task = task_model;

struct Grids {
  SectionAbscissas xs{};
  SectionGrid z{};
  SectionGrid v{};
};

// One layer to 10 m under 20 m by 20 m; a section parallel to x at y = 10
// through points at x = 0, 10, 20, each with levels 0, 2, ..., 10.
class SectionContours : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground(20.0f, 10.0f);
    task.layer_name[1].assign("Ton");
    task.section_x_count = 1;
    task.section_x_coord[1] = 10.0f;
    task.section_x_load_step[1] = 1;
    task.section_x_value_kind[1] = 4;
    calc_point_setup.section_x_points[1] = 3;
    for (std::int32_t i = 1; i <= 3; ++i) {
      g_->xs[i] = 10.0f * static_cast<float>(i - 1);
      for (std::int32_t j = 1; j <= 6; ++j) g_->z[i][j] = 2.0f * static_cast<float>(j - 1);
    }
    set_values([](std::int32_t, std::int32_t) { return 5.0f; });
    rec_ = report_copies::use_preview_device();
  }

  void set_values(const std::function<float(std::int32_t, std::int32_t)>& f) {
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 6; ++j) g_->v[i][j] = f(i, j);
  }
  void draw() { draw_report_section_contours(1, 1, g_->xs, g_->z, g_->v); }

  std::vector<std::string> texts() const { return report_copies::recorded_texts(*rec_); }
  std::size_t count_text(const std::string& t) const { return report_copies::count_of(texts(), t); }
  // The legend's labels, in drawing order.
  std::vector<std::string> legend_labels() const {
    std::vector<std::string> out;
    for (const std::string& t : texts())
      if (t.starts_with("bis ") || t.starts_with("über ")) out.push_back(t);
    return out;
  }
  // Each box's upper bound, but the last's: its colour also paints the band
  // above, so that it reads "über" its lower bound.
  static std::vector<std::string> labels(float first, float step, std::int32_t n) {
    std::vector<std::string> out;
    for (std::int32_t k = 0; k < n; ++k) {
      const float bound = first + static_cast<float>(k) * step;
      out.push_back(k + 1 < n ? "bis " + format_label(bound) : "über " + format_label(bound - step));
    }
    return out;
  }
  static std::string format_label(float u) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(u));
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s == "-0,00" ? "0,00" : s;
  }
  // A stored corner at world (x, y)?
  static bool corner_at(std::int32_t p, float x, float y) {
    const ContourPolygonStore& s = contour_polygon_store;
    for (std::size_t c = 0; c < 3; ++c)
      if (std::fabs(s.poly_vx[p][c] - x) < 1e-4f && std::fabs(s.poly_vy[p][c] - y) < 1e-4f) return true;
    return false;
  }

  std::unique_ptr<Grids> g_ = std::make_unique<Grids>();
  std::shared_ptr<kit::graphics::RecordingDevice> rec_;
};

}  // namespace

TEST_F(SectionContours, TheStepAimsAt15BandsAndAtMost20AndTheLegendLabelsEachBandsTop) {
  struct Case {
    const char* name;
    std::int32_t value_kind;
    float top, bottom;  // values of rows 1 and 6, linear between
    const char* second_title;
    float first_label, step;
    std::int32_t bands;
  };
  const Case cases[] = {
      // step 2 gives 21 bands, so 4 and 11 bands
      {"settlements 0 to 41", 4, 0.0f, 41.0f, "Bänder gleicher Setzung in cm", 0.0f, 4.0f, 11},
      {"stresses 0 to 41", 2, 0.0f, 41.0f, "Bänder gleicher Spannung in kN/m²", 0.0f, 4.0f, 11},
      // the heave of -8 is cut to -3: 13 bands of 0.5 from -3
      {"changes from 3 to -8", 5, 3.0f, -8.0f, "Bänder gleicher Setzung in cm", -3.0f, 0.5f, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    task.section_x_value_kind[1] = c.value_kind;
    set_values([&](std::int32_t, std::int32_t j) { return c.top + (c.bottom - c.top) * static_cast<float>(j - 1) / 5.0f; });
    draw();
    EXPECT_EQ(count_text(c.second_title), 1u);
    EXPECT_EQ(count_text("Ton"), 1u);
    EXPECT_EQ(legend_labels(), labels(c.first_label, c.step, c.bands));  // none for the band above the last
  }
}

// 0 to 41 in bands of 4: band i paints 4 (i - 2) to 4 (i - 1), and band 12,
// above the last box's band, 40 to 41 in that box's colour; the legend's
// row of each colour says so, in colour and in grey.
TEST_F(SectionContours, EachPaintedColoursLegendRowHoldsTheValuesPaintedInIt) {
  set_values([](std::int32_t, std::int32_t j) { return 41.0f * static_cast<float>(j - 1) / 5.0f; });
  const auto range = [](std::int32_t band) {
    return std::pair{std::max(0.0f, 4.0f * static_cast<float>(band - 2)),
                     std::min(41.0f, 4.0f * static_cast<float>(band - 1))};
  };
  for (const std::int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    rec_->clear();
    program_state.colour_mode = mode;
    draw();
    const kit::graphics::PrimitiveList& list = rec_->primitives();
    // The legend begins with the box of its first label.
    std::size_t legend = 0;
    while (legend < list.size() && !(list[legend].kind == PrimitiveKind::text && list[legend].text.starts_with("bis ")))
      ++legend;
    while (legend > 0 && list[legend].kind != PrimitiveKind::polygon) --legend;
    drawing_test::expect_legend_tells_band_ranges(list, legend, range);
  }
  program_state.colour_mode = 1;
}

// A field of one value, or of a range too small for any step, falls into
// one band, step 100000: its row names the highest value, not a level a
// step away that F9.2 cannot show; a band placed above every value (5 lies
// under the first level 50000) has no row.
TEST_F(SectionContours, AFieldOfOneBandsColourTellsItsValue) {
  struct Case {
    const char* name;
    float top, bottom;  // values of rows 1 and 6, linear between
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"all zero", 0.0f, 0.0f, {"bis 0,00"}},
      {"all -3", -3.0f, -3.0f, {"bis -3,00"}},
      {"-0.0002 to 0", 0.0f, -0.0002f, {"bis 0,00"}},
      {"all 5", 5.0f, 5.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    task.section_x_value_kind[1] = 3;
    set_values([&](std::int32_t, std::int32_t j) { return c.top + (c.bottom - c.top) * static_cast<float>(j - 1) / 5.0f; });
    draw();
    EXPECT_EQ(legend_labels(), c.labels);
    for (const std::string& t : texts()) EXPECT_EQ(t.find('*'), std::string::npos) << t;
    const kit::graphics::PrimitiveList& list = rec_->primitives();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const Primitive& p) {
      return p.kind == PrimitiveKind::polygon && p.colour_index >= 61;
    }));  // the field is painted
    if (c.labels.empty()) continue;
    std::size_t legend = 0;
    while (legend < list.size() && !(list[legend].kind == PrimitiveKind::text && list[legend].text.starts_with("bis ")))
      ++legend;
    while (legend > 0 && list[legend].kind != PrimitiveKind::polygon) --legend;
    drawing_test::expect_legend_tells_band_ranges(list, legend, [&](std::int32_t) {
      return std::pair{std::min(c.top, c.bottom), std::max(c.top, c.bottom)};
    });
  }
}

TEST_F(SectionContours, ALegendOfTwentyBandsStaysInsideThePictureAndAboveTheCaption) {
  // 0 to 39: step 2, 20 bands, each with its box and label
  set_values([](std::int32_t, std::int32_t j) { return 39.0f * static_cast<float>(j - 1) / 5.0f; });
  for (const auto& [width, height, report_picture] : {std::tuple{400, 276, 1}, std::tuple{1600, 1104, 0}}) {
    SCOPED_TRACE(width);
    rec_ = drawing_test::use_device(width, height, 2);
    program_state.report_picture = report_picture;
    draw();
    const kit::graphics::PrimitiveList& list = rec_->primitives();
    std::size_t legend = list.size();
    std::size_t labels_drawn = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].kind == PrimitiveKind::text && (report_copies::trimmed(list[i].text).starts_with("bis ") ||
                                                  report_copies::trimmed(list[i].text).starts_with("über "))) {
        legend = std::min(legend, i - 1);  // the box before the first label
        ++labels_drawn;
      }
    EXPECT_EQ(labels_drawn, 20u);
    EXPECT_EQ(drawing_test::primitives_over_edge_or_caption(list, legend, static_cast<float>(width),
                                                            static_cast<float>(height), "Koordinaten in m"),
              std::vector<std::size_t>{});
  }
}

// A section at y = 10 through the ground's inclined layers, 21 points along
// it with 21 rows of levels down to its last bottom, the stress growing
// with depth and under the load areas (each `area_width` m along the
// section, one every `area_pitch` m). The load's value and each layer's name
// stand where no line of the drawing and no other text meets them, each name
// between its layer's boundaries; a name without such room is left out.
TEST_F(SectionContours, TheDrawingKeepsClearOfTheLegendTheTitlesAndTheAxisLabelsAndItsWordsOfItsLines) {
  struct Case {
    const char* name;
    report_copies::InclinedLayers ground;
    std::int32_t areas;
    float area_pitch, area_width;
    std::size_t least_names;  // that have room
  };
  const Case cases[] = {
      {"four layers, a thin one on top, 40 m by 30 m",
       {40.0f, {1.0f, 3.0f, 8.0f, 30.0f}, 0.0f, {"Auffüllung", "Schluff, weich", "Ton 1.5 steif", "Kies, dicht"}},
       1, 0.0f, 12.0f, 3},
      {"ten inclined layers of 2 m under ten narrow areas, 250 m wide",
       {250.0f, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 0.004f,
        {"Schicht 1", "Schicht 2", "Schicht 3", "Schicht 4", "Schicht 5", "Schicht 6", "Schicht 7", "Schicht 8",
         "Schicht 9", "Schicht 10"}},
       10, 22.0f, 12.0f, 0},
      {"four layers thickening to the right under four narrow areas, 60 m wide",
       {60.0f, {0.5f, 2.0f, 5.0f, 20.0f}, 0.05f, {"Auffüllung", "Schluff, weich", "Ton 1.5 steif", "Kies, dicht"}},
       4, 14.0f, 10.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const report_copies::InclinedLayers& ground = c.ground;
    ground.set_task();
    task.section_x_count = 1;
    task.section_x_coord[1] = 10.0f;
    task.section_x_load_step[1] = 1;
    task.section_x_value_kind[1] = 2;
    for (std::int32_t a = 1; a <= c.areas; ++a) {
      const float x = 4.0f + c.area_pitch * static_cast<float>(a - 1);
      calc_test::set_rect(a, x, 5.0f, x + c.area_width, 15.0f);
    }
    calc_point_setup.section_x_points[1] = 21;
    for (std::int32_t i = 1; i <= 21; ++i) {
      g_->xs[i] = ground.width * static_cast<float>(i - 1) / 20.0f;
      for (std::int32_t j = 1; j <= 21; ++j) {
        g_->z[i][j] = ground.bottoms.back() * static_cast<float>(j - 1) / 20.0f;
        const float under = std::fmod(g_->xs[i] - 4.0f, c.area_pitch) < c.area_width ? 60.0f : 0.0f;
        g_->v[i][j] = 18.0f * g_->z[i][j] + under * std::exp(-g_->z[i][j] / 5.0f);
      }
    }
    std::vector<report_copies::Window> windows;
    const auto copies =
        report_copies::draw_both_copies("section_contours", "section_clear_of_texts_" + std::to_string(&c - cases), [&] {
          draw();
          windows.push_back(report_copies::current_window());
        });
    ASSERT_EQ(windows.size(), copies.size());
    for (std::size_t n = 0; n < copies.size(); ++n) {
      const auto& copy = copies[n];
      SCOPED_TRACE(n == 0 ? "preview copy" : "report copy");
      EXPECT_GE(report_copies::expect_words_clear(copy, ground.names), c.least_names);
      EXPECT_GT(copy.polygons, 20u);  // the bands are there
      // the grid is drawn from its deepest level, at height 0, up
      report_copies::expect_names_inside_layers(copy, windows[n], ground.names, ground.bottoms.back(), ground.width,
                                                [&](std::int32_t k, float x) { return ground.depth(k, x); });
      std::size_t values = 0;
      for (std::size_t i = 0; i < copy.printed.size(); ++i) {
        const Primitive& p = copy.printed[i];
        const std::string text = report_copies::trimmed(p.text);
        if (p.kind != PrimitiveKind::text || !text.ends_with("(kN/m2)")) continue;
        ++values;
        EXPECT_EQ(drawing_test::what_text_meets(copy.printed, i, true), "") << text;
        const drawing_test::Extent box = drawing_test::printed_extent(p);
        EXPECT_TRUE(box.xmin >= 2.0f && box.ymin >= 2.0f && box.xmax <= copy.width - 2.0f &&
                    box.ymax <= copy.height - 2.0f)
            << text << " reaches past the frame";
      }
      EXPECT_EQ(values, 1u);  // the one wide block's or the widest narrow one's
    }
  }
}

// A section from x = 0 puts the axis's first tick near the left edge,
// where the caption stands: the axis leaves out what would cross it.
TEST_F(SectionContours, TheAxisKeepsClearOfItsCaption) {
  for (const float start : {0.0f, 3.0f}) {
    SCOPED_TRACE(start);
    for (std::int32_t i = 1; i <= 3; ++i) g_->xs[i] = start + 10.0f * static_cast<float>(i - 1);
    for (const auto& copy : report_copies::draw_both_copies("section_contours", "axis_caption", [&] { draw(); }))
      EXPECT_EQ(report_copies::lines_through_text(copy, "Koordinaten in m"), 0u);
  }
}

TEST_F(SectionContours, ARangeWhoseLevelsNoStepCanCountGivesAMessageAndNoBands) {
  struct Case {
    const char* name;
    float deepest;  // value of row 6 at the middle point, the rest 5
    bool banded;
  };
  const Case cases[] = {
      // the step is doubled until at most 20 bands remain
      {"1e30", 1e30f, true},
      {"infinite", std::numeric_limits<float>::infinity(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    clear_reported_messages(1);
    set_values([&](std::int32_t i, std::int32_t j) { return i == 2 && j == 6 ? c.deepest : 5.0f; });
    draw();
    EXPECT_EQ(reported_messages.reported_count, c.banded ? 0 : 1);
    EXPECT_EQ(contour_polygon_store.poly_count > 0, c.banded);
    // without bands no legend
    EXPECT_EQ(legend_labels().empty(), !c.banded);
    EXPECT_EQ(count_text("Ton"), 1u);
  }
}

TEST_F(SectionContours, ANodeWhoseValueIsNoNumberLeavesItsTrianglesOut) {
  clear_reported_messages(1);
  set_values([](std::int32_t i, std::int32_t j) {
    return i == 2 && j == 3 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(j);
  });
  draw();
  EXPECT_EQ(reported_messages.reported_count, 0);
  ASSERT_GT(contour_polygon_store.poly_count, 0);
  for (const Primitive& p : rec_->primitives())
    for (const auto& q : p.points) {
      EXPECT_TRUE(std::isfinite(q.x));
      EXPECT_TRUE(std::isfinite(q.y));
    }
}

TEST_F(SectionContours, AHeaveBelowTheFirstLevelIsLeftOutUnlessItsTriangleCrossesIt) {
  task.section_x_value_kind[1] = 5;
  // rows 1 to 6: 3, 1, -1, -3, -3.8, -8 at every point
  const float values[] = {0.0f, 3.0f, 1.0f, -1.0f, -3.0f, -3.8f, -8.0f};
  set_values([&](std::int32_t, std::int32_t j) { return values[j]; });
  draw();
  const ContourPolygonStore& s = contour_polygon_store;
  ASSERT_GT(s.poly_count, 0);
  bool band0 = false;
  for (std::int32_t p = 1; p <= s.poly_count; ++p) {
    band0 = band0 || s.poly_level[p] == 0;
    // the cells of rows 5 and 6 (-3.8 to -8) lie below the first level,
    // -3.5, and go below -4: not drawn; heights below row 5 stay empty
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.poly_nvert[p] > 0 ? s.poly_nvert[p] : 3); ++k)
      EXPECT_GE(s.poly_vy[p][k], 10.0f - 8.0f - 1e-4f);
  }
  EXPECT_TRUE(band0);  // rows 4 to 5 cross -3.5 and start in band 0
}

TEST_F(SectionContours, TheLongerColumnIsJoinedRowByRowToTheShorterOnesLastRow) {
  g_->z[1][4] = 0.0f;  // point 1 ends at row 3, 4 m
  g_->z[1][5] = 0.0f;
  g_->z[1][6] = 0.0f;
  draw();
  const ContourPolygonStore& s = contour_polygon_store;
  // one value: every triangle is stored whole; 2 x 2 + 3 joined, then 5 x 2
  ASSERT_EQ(s.poly_count, 17);
  std::int32_t at_last_row = 0;
  bool deepest_joined = false;
  for (std::int32_t p = 1; p <= s.poly_count; ++p) {
    if (!corner_at(p, 0.0f, 6.0f)) continue;
    ++at_last_row;
    deepest_joined = deepest_joined || (corner_at(p, 10.0f, 2.0f) && corner_at(p, 10.0f, 0.0f));
  }
  EXPECT_EQ(at_last_row, 5);
  EXPECT_TRUE(deepest_joined);
}

TEST_F(SectionContours, LoadsAreDrawnAlwaysAndTheImprovementOnlyWhenItIsOn) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  task.rect_improved[1] = 2;
  task.rect_column_count[1] = 4;
  task.rect_column_top[1] = 1.0f;
  task.rect_column_bottom[1] = 6.0f;
  build_column_field_outline(1);
  for (const std::int32_t improvement : {1, 2}) {
    SCOPED_TRACE(improvement);
    rec_->clear();
    task.soil_improvement = improvement;
    draw();
    EXPECT_EQ(count_text("100,0 (kN/m2)"), 1u);
    EXPECT_EQ(count_text("Säulen"), improvement == 2 ? 1u : 0u);
  }
}

TEST_F(SectionContours, AnExcavationReachesUpToTheGroundOfThePointsTopRows) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  task.rect_encloses_unloaded[1] = 1;
  task.rect_level[1] = 3.0f;
  draw();
  const Primitive* pit = nullptr;
  for (const Primitive& p : rec_->primitives())
    if (p.kind == PrimitiveKind::polygon && p.colour_index == kit_colour(16)) pit = &p;
  ASSERT_NE(pit, nullptr);
  // the top rows lie at level 0, drawn at height 10, the pit's bottom at 7
  float top = -1e9f, bottom = 1e9f;
  for (const auto& q : pit->points) {
    top = std::max(top, q.y);
    bottom = std::min(bottom, q.y);
  }
  EXPECT_NEAR(top, plot_map_y(10.0f), 0.01f);
  EXPECT_NEAR(bottom, plot_map_y(7.0f), 0.01f);
}

TEST_F(SectionContours, LayersAreLinedThroughThePointsAndNamedUnlessTheyHaveNoThickness) {
  task.layer_count = 2;
  task.layer_name[2].assign("Leer");
  for (std::int32_t p = 1; p <= 4; ++p) task.profile_level[p][2] = 10.0f;
  draw();
  EXPECT_EQ(count_text("Ton"), 1u);
  EXPECT_EQ(count_text("Leer"), 0u);
  // the boundaries at 10 m lie at height 0, from x = 0 to 20
  std::size_t lines = 0;
  for (const Primitive& p : rec_->primitives()) {
    if (p.kind != PrimitiveKind::polyline || p.points.size() != 2) continue;
    if (std::fabs(p.points[0].y - plot_map_y(0.0f)) > 0.01f || std::fabs(p.points[1].y - plot_map_y(0.0f)) > 0.01f)
      continue;
    if (p.colour_index == kit_colour(15)) ++lines;
  }
  EXPECT_GE(lines, 4u);  // two boundaries of two segments each
}

TEST_F(SectionContours, APointBeyondTheMeshIsReportedAndTheLayersEndBeforeIt) {
  clear_reported_messages(1);
  g_->xs[3] = 30.0f;  // the mesh ends at x = 20
  draw();
  std::int32_t listed = 0;
  for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i)
    listed += reported_messages.reported_codes[i] == 5044;
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(program_state.error_state, 1);
  // The boundary at 10 m runs from x = 0 to 10 only.
  float right = -1.0f;
  for (const Primitive& p : rec_->primitives()) {
    if (p.kind != PrimitiveKind::polyline || p.colour_index != kit_colour(15)) continue;
    for (const auto& q : p.points)
      if (std::fabs(q.y - plot_map_y(0.0f)) < 0.01f) right = std::max(right, q.x);
  }
  EXPECT_NEAR(right, plot_map_x(10.0f), 0.01f);
  EXPECT_EQ(count_text("Ton"), 1u);
}

TEST_F(SectionContours, ASectionWithoutPointsGivesTheTitleAlone) {
  calc_point_setup.section_x_points[1] = 0;
  draw();
  EXPECT_EQ(texts(), std::vector<std::string>{"Vertikalschnitt für y = 10,00"});
  EXPECT_EQ(rec_->primitives().size(), 1u);
}

// The coordinate in F6.2 after "=", or, where that cannot hold it, whole
// after a blank.
TEST_F(SectionContours, TheTitleShowsTheWholeCoordinate) {
  calc_point_setup.section_x_points[1] = 0;
  const std::pair<float, const char*> cases[] = {{5.0f, "Vertikalschnitt für y =  5,00"},
                                                 {148.0f, "Vertikalschnitt für y =148,00"},
                                                 {-12.5f, "Vertikalschnitt für y =-12,50"},
                                                 {1234.0f, "Vertikalschnitt für y = 1234,00"},
                                                 {-123.0f, "Vertikalschnitt für y = -123,00"},
                                                 {5678901.0f, "Vertikalschnitt für y = 5678901,00"}};
  for (const auto& [coordinate, title] : cases) {
    SCOPED_TRACE(title);
    rec_->clear();
    task.section_x_coord[1] = coordinate;
    draw();
    EXPECT_EQ(texts(), std::vector<std::string>{title});
  }
}

TEST_F(SectionContours, AtMostTheGridsPointsAreRead) {
  calc_point_setup.section_x_points[1] = 300;
  for (std::int32_t i = 4; i <= section_grid_points; ++i) {
    g_->xs[i] = 10.0f * static_cast<float>(i - 1);
    for (std::int32_t j = 1; j <= 6; ++j) g_->z[i][j] = 2.0f * static_cast<float>(j - 1);
    for (std::int32_t j = 1; j <= 6; ++j) g_->v[i][j] = 5.0f;
  }
  draw();
  // 239 cells of 5 rows, two triangles each, all of one value
  EXPECT_EQ(contour_polygon_store.poly_count, 239 * 10);
}

TEST_F(SectionContours, BothCopiesAreSoundPictureFiles) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  task.soil_improvement = 2;
  task.rect_improved[1] = 2;
  task.rect_column_count[1] = 4;
  task.rect_column_top[1] = 1.0f;
  task.rect_column_bottom[1] = 6.0f;
  build_column_field_outline(1);
  set_values([](std::int32_t i, std::int32_t j) { return static_cast<float>((j - 1) * 8 + (i == 2 ? 1 : 0)); });
  const auto copies = report_copies::draw_both_copies("section_contours", "section_contours", [&] { draw(); });
  ASSERT_EQ(copies.size(), 2u);
  for (const auto& c : copies) {
    EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), cp1252("Vertikalschnitt für y = 10,00")), c.texts.end());
    EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), cp1252("Säulen")), c.texts.end());
    EXPECT_GT(c.polygons, 20u);
  }
}
