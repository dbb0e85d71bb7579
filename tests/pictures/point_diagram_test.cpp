// The report's depth diagrams at calculation points on a one-layer task:
// the curve and its baseline, the foundation or excavation of the point's
// area, a heave, the common scale, the curves without improvement and the
// legend, the cases that would divide by zero, and both picture copies.
#include "pictures/report/point_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/graphics.h"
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
const WorldMapping& wm = world_mapping;

struct Args {
  std::int32_t n = 1;
  DiagramIntegers area{}, field{}, point{}, kind{}, step{};
  DiagramValues V{};
  float m2 = 2.0f, m3 = 1.0f, m4 = 100.0f;
};

// Layer "Ton" to 10 m; points at (5, 5), (10, 10), (15, 5); each diagram
// of kind 2 with 20 depth points 0.5 m apart, improved values 2 - 0.09 j
// and 1.5 times that without improvement.
class PointDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_test::set_ground(20.0f, 10.0f);
    task.layer_name[1].assign("Ton");
    const float px[] = {0, 5, 10, 15}, py[] = {0, 5, 10, 5};
    task.point_count = 3;
    for (std::int32_t i = 1; i <= 3; ++i) {
      task.point_x[i] = px[i];
      task.point_y[i] = py[i];
      a_->point[i] = i;
      a_->kind[i] = 2;
      a_->step[i] = 1;
      for (std::int32_t j = 1; j <= 20; ++j) {
        a_->V[i][j][1] = 0.5f * static_cast<float>(j);
        a_->V[i][j][2] = 2.0f - 0.09f * static_cast<float>(j);
        a_->V[i][j][3] = 1.5f * a_->V[i][j][2];
      }
    }
    rec_ = report_copies::use_preview_device();
  }

  void draw() {
    const Args& a = *a_;
    draw_report_point_diagram(a.n, a.area, a.field, a.point, a.kind, a.step, a.V, a.m2, a.m3, a.m4);
  }
  // A rectangle about point 1, its own column field.
  void put_point_1_in_area(float level) {
    calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 10.0f);
    task.rect_level[1] = level;
    a_->area[1] = 1;
    a_->field[1] = 1;
  }

  std::vector<std::string> texts() const { return report_copies::recorded_texts(*rec_); }
  std::size_t count_text(const std::string& t) const { return report_copies::count_of(texts(), t); }
  // Filled polygons of fill colour 7: solid the improved curves, hatched
  // those without improvement.
  std::vector<const Primitive*> curves(bool hatched) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : rec_->primitives())
      if (p.kind == PrimitiveKind::polygon && p.colour_index == kit_colour(7) && p.hatched == hatched &&
          p.points.size() > 5)
        out.push_back(&p);
    return out;
  }
  // The layout in world units.
  float W() const { return wm.world_xmax - wm.world_xmin; }
  float B() const { return (W() - W() / 5.0f) / 3.0f; }
  float T() const { return wm.world_ymax - 6.0f * (wm.world_ymax - wm.world_ymin) / 25.0f; }
  float column_x(std::int32_t i) const { return wm.world_xmin + W() / 20.0f + static_cast<float>(i - 1) * W() / 3.0f; }

  std::unique_ptr<Args> a_ = std::make_unique<Args>();
  std::shared_ptr<kit::graphics::RecordingDevice> rec_;
};

}  // namespace

TEST_F(PointDiagram, APointInNoAreaHasNoFoundationAndItsCurveStartsAtTheFirstDepth) {
  draw();
  EXPECT_EQ(count_text("Fundament") + count_text("Aushub"), 0u);
  EXPECT_EQ(count_text("Berechnungspunkt  1"), 1u);
  EXPECT_EQ(count_text("Laststufe    1"), 1u);
  EXPECT_EQ(count_text("Gesamtsetzung in cm"), 1u);
  EXPECT_EQ(count_text("1,91 cm"), 1u);  // the largest value, at 0.5 m
  EXPECT_EQ(count_text("Ton"), 1u);
  const auto c = curves(false);
  ASSERT_EQ(c.size(), 1u);
  const auto& pts = c[0]->points;
  ASSERT_EQ(pts.size(), 2u + 19u + 1u + 1u);  // closed
  const float x0 = column_x(1);
  EXPECT_NEAR(pts[0].x, plot_map_x(x0), 0.01f);
  EXPECT_NEAR(pts[0].y, plot_map_y(T() - 0.5f), 0.01f);
  EXPECT_NEAR(pts[1].x, plot_map_x(x0 + 1.91f * B() / 2.0f), 0.01f);
  EXPECT_NEAR(pts[21].y, plot_map_y(T() - 10.0f), 0.01f);  // back to the axis at the deepest point
  EXPECT_TRUE(curves(true).empty());
}

TEST_F(PointDiagram, AFoundationIsFilledAndAnExcavationOutlinedWithTheCurveRaisedToItsBottom) {
  struct Case {
    std::int32_t encloses;
    const char* word;
    const char* other;
  };
  const Case cases[] = {{0, "Fundament", "Aushub"}, {1, "Aushub", "Fundament"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    rec_->clear();
    put_point_1_in_area(2.0f);
    task.rect_encloses_unloaded[1] = c.encloses;
    draw();
    EXPECT_EQ(count_text(c.word), 1u);
    EXPECT_EQ(count_text(c.other), 0u);
    std::size_t filled_boxes = 0;
    for (const Primitive& p : rec_->primitives())
      if (p.kind == PrimitiveKind::polygon && p.colour_index == kit_colour(8)) ++filled_boxes;
    EXPECT_EQ(filled_boxes, c.encloses == 1 ? 0u : 1u);
    const auto curve = curves(false);
    ASSERT_EQ(curve.size(), 1u);
    const auto& pts = curve[0]->points;
    // the first point and the depths 1, 1.5 and 2 m lie at the bottom, 2 m
    for (std::size_t k = 0; k <= 4; ++k) EXPECT_NEAR(pts[k].y, plot_map_y(T() - 2.0f), 0.01f) << k;
    EXPECT_NEAR(pts[5].y, plot_map_y(T() - 2.5f), 0.01f);
  }
}

TEST_F(PointDiagram, AHeaveDrawsToTheLeftOfAnAxisAtTheColumnsRightEdge) {
  for (std::int32_t j = 1; j <= 20; ++j) a_->V[1][j][2] = -a_->V[1][j][2];
  draw();
  const float x0 = column_x(1) + B();
  const auto c = curves(false);
  ASSERT_EQ(c.size(), 1u);
  float right = -1e9f, left = 1e9f;
  for (const auto& q : c[0]->points) {
    right = std::max(right, q.x);
    left = std::min(left, q.x);
  }
  EXPECT_NEAR(right, plot_map_x(x0), 0.01f);
  EXPECT_NEAR(left, plot_map_x(x0 - 1.91f * B() / 2.0f), 0.01f);  // the heave of largest size, -1.91
  EXPECT_EQ(count_text("-1,91 cm"), 0u);
  EXPECT_EQ(count_text("-0,20 cm"), 1u);  // the largest value, the smallest heave
}

TEST_F(PointDiagram, DiagramsAfterAnElasticColumnFieldKeepTheScaleOfTheLargestValue) {
  task.soil_improvement = 2;
  a_->n = 3;
  put_point_1_in_area(0.0f);
  task.rect_column_kind[1] = 3;
  for (std::int32_t j = 1; j <= 20; ++j) a_->V[1][j][3] = 3.0f * a_->V[1][j][2];
  draw();
  const auto c = curves(false);
  ASSERT_EQ(c.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(c[i]->points[1].x - c[i]->points[0].x, plot_map_x(1.91f * B() / 2.0f) - plot_map_x(0.0f), 0.01f);
  }
  EXPECT_EQ(curves(true).size(), 3u);
  EXPECT_EQ(count_text("Säulen"), 1u);
  EXPECT_EQ(count_text("verbessert"), 0u);
  EXPECT_EQ(count_text("unverbessert"), 1u);
  EXPECT_EQ(count_text("Boden verbessert"), 1u);
}

TEST_F(PointDiagram, WithoutImprovementOnlyTheImprovedCurveAndNoLegend) {
  a_->n = 2;
  draw();
  EXPECT_EQ(curves(false).size(), 2u);
  EXPECT_TRUE(curves(true).empty());
  for (const char* word : {"verbessert", "unverbessert", "Säulen", "Boden verbessert"}) EXPECT_EQ(count_text(word), 0u);
  EXPECT_EQ(count_text("Ton"), 2u);
}

TEST_F(PointDiagram, NothingDividesByZero) {
  struct Case {
    const char* name;
    float m2;
    bool first_unimproved_0;
    bool beside_the_mesh;
  };
  const Case cases[] = {
      {"largest value 0", 0.0f, false, false},
      {"first value without improvement 0", 2.0f, true, false},
      {"point beside the mesh", 2.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    task.soil_improvement = 2;
    put_point_1_in_area(0.0f);
    task.rect_column_kind[1] = 3;
    a_->m2 = c.m2;
    if (c.first_unimproved_0) a_->V[1][1][3] = 0.0f;
    if (c.beside_the_mesh) task.point_x[1] = 50.0f;
    draw();
    for (const Primitive& p : rec_->primitives())
      for (const auto& q : p.points) ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    EXPECT_EQ(count_text("Boden verbessert"), c.first_unimproved_0 ? 0u : 1u);
    EXPECT_EQ(count_text("Ton"), c.beside_the_mesh ? 0u : 1u);
    bool listed = false;
    for (std::int32_t k = 1; k <= reported_messages.reported_count; ++k)
      listed = listed || reported_messages.reported_codes[k] == 5044;
    EXPECT_EQ(listed, c.beside_the_mesh);
    if (c.m2 == 0.0f) {
      for (const auto& q : curves(false)[0]->points) EXPECT_NEAR(q.x, plot_map_x(column_x(1)), 0.01f);
    }
  }
}

TEST_F(PointDiagram, DiagramsWithoutDepthsGiveTheTitleAlone) {
  for (const std::int32_t n : {0, 1}) {
    SCOPED_TRACE(n);
    rec_->clear();
    a_->n = n;
    for (std::int32_t j = 1; j <= 20; ++j) a_->V[1][j][1] = 0.0f;
    draw();
    EXPECT_EQ(texts(), std::vector<std::string>{"Ergebnisse an den Berechnungspunkten über die Tiefe"});
    EXPECT_EQ(rec_->primitives().size(), 1u);
  }
}

// A point in ground of four layers; its settlement with improvement falls
// fast below the foundation, without it more slowly. The values keep clear
// of the curves; each name lies between its layer's boundaries (below the
// foundation), crossed by none, or is left out where the layer has no room.
TEST_F(PointDiagram, NamesAndValuesStandClearOfTheFoundationTheCurvesAndEachOther) {
  struct Case {
    const char* name;
    std::vector<float> bottoms;
    float level;  // of the foundation, 0 for none
    std::int32_t improvement;
    std::vector<std::string> values;
    std::size_t least_names;  // that have room
  };
  const Case cases[] = {
      {"under a foundation 1 m deep, the first layer 1.5 m thick", {1.5f, 5.5f, 12.0f, 30.0f}, 1.0f, 2,
       {"13,36 cm", "23,22 cm"}, 3},
      {"beside the areas, two thin layers on top", {0.4f, 1.0f, 12.0f, 30.0f}, 0.0f, 1, {"13,36 cm"}, 2},
  };
  const std::vector<std::string> names = {"Auffüllung", "Schluff, weich", "Ton steif", "Kies, dicht"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calc_test::set_ground(20.0f, 30.0f);
    task.layer_count = 4;
    for (std::int32_t k = 1; k <= 4; ++k) {
      task.layer_name[k].assign(cp1252(names[static_cast<std::size_t>(k - 1)]));
      for (std::int32_t p = 1; p <= 4; ++p) task.profile_level[p][k] = c.bottoms[static_cast<std::size_t>(k - 1)];
    }
    task.soil_improvement = c.improvement;
    a_->area[1] = a_->field[1] = 0;
    if (c.level > 0.0f) put_point_1_in_area(c.level);
    // slices of 0.5 m from the foundation down
    for (std::int32_t j = 1; j <= 58; ++j) {
      const float d = c.level + 0.25f + 0.5f * static_cast<float>(j - 1);
      a_->V[1][j][1] = d;
      a_->V[1][j][2] = 13.36f * std::exp(-(d - c.level - 0.25f) / 2.0f);
      a_->V[1][j][3] = 23.22f * std::exp(-(d - c.level - 0.25f) / 4.0f);
    }
    a_->m2 = 23.22f;
    // where each copy draws the layers' boundaries: the foundation's level
    // and below it
    std::vector<std::vector<float>> boundaries;
    const auto copies = report_copies::draw_both_copies(
        "point_diagram", "point_diagram_words_" + std::to_string(&c - cases), [&] {
          draw();
          boundaries.emplace_back();
          for (const float d : {c.level, c.bottoms[0], c.bottoms[1], c.bottoms[2], c.bottoms[3]})
            boundaries.back().push_back(plot_map_y(T() - d));
        });
    ASSERT_EQ(boundaries.size(), copies.size());
    for (std::size_t n = 0; n < copies.size(); ++n) {
      SCOPED_TRACE(n == 0 ? "preview copy" : "report copy");
      const auto& copy = copies[n];
      EXPECT_GE(report_copies::expect_words_clear(copy, names), c.least_names);
      // the curves: the filled ones and the lines of the values without
      // improvement
      std::vector<const Primitive*> curves;
      for (const Primitive& p : copy.printed)
        if ((p.kind == PrimitiveKind::polygon && p.colour_index == kit_colour(7)) ||
            (p.kind == PrimitiveKind::polyline && p.points.size() > 2))
          curves.push_back(&p);
      EXPECT_GE(curves.size(), c.values.size() + 1);
      const auto values = report_copies::name_boxes(copy, c.values);
      ASSERT_EQ(values.size(), c.values.size());
      for (const auto& box : values)
        for (const Primitive* curve : curves)
          EXPECT_FALSE(drawing_test::lines_meet(curve->points, box, curve->kind == PrimitiveKind::polygon));
      const std::vector<float>& line = boundaries[n];
      for (std::size_t i = 0; i < copy.printed.size(); ++i) {
        const Primitive& p = copy.printed[i];
        const auto named = std::find(names.begin(), names.end(), report_copies::trimmed(p.text));
        if (p.kind != PrimitiveKind::text || named == names.end()) continue;
        const auto k = static_cast<std::size_t>(named - names.begin()) + 1;
        const drawing_test::Extent box = drawing_test::printed_extent(p);
        EXPECT_LE(box.ymax, std::min(line[0], line[k - 1]) + 0.01f) << *named << " over its upper boundary";
        EXPECT_GE(box.ymin, line[k] - 0.01f) << *named << " under its lower boundary";
        EXPECT_EQ(drawing_test::what_text_meets(copy.printed, i, false,
                                                [](const Primitive& l) { return l.colour_index == kit_colour(10); }),
                  "")
            << *named;
      }
    }
  }
}

TEST_F(PointDiagram, BothCopiesAreSoundPictureFiles) {
  task.soil_improvement = 2;
  a_->n = 3;
  put_point_1_in_area(1.0f);
  task.rect_fill_present[1] = 1;
  task.rect_fill_top[1] = 0.0f;
  task.rect_fill_bottom[1] = 1.0f;
  task.rect_column_kind[1] = 3;
  a_->kind[2] = 3;
  a_->kind[3] = 4;
  a_->field[3] = 1;  // the last diagram's fill names layer row 0
  for (std::int32_t j = 1; j <= 20; ++j) a_->V[3][j][2] = a_->V[3][j][3] = 50.0f * static_cast<float>(j);
  a_->m3 = 3.0f;
  a_->m4 = 1000.0f;
  const auto copies = report_copies::draw_both_copies("point_diagram", "point_diagram", [&] { draw(); });
  ASSERT_EQ(copies.size(), 2u);
  for (const auto& c : copies) {
    for (const char* word : {"Fundament", "Säulen", "Schüttung", "Gesamtspannung in kN/m²"})
      EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), cp1252(word)), c.texts.end()) << word;
    EXPECT_GE(c.polygons, 5u);  // three curves, the foundation, a legend box
  }
  EXPECT_EQ(task.layer_name[0].str(), cp1252("Schüttung"));
}

namespace {

// Whether the polyline, or the outline of the polygon, passes through the box.
bool primitive_lines_meet(const Primitive& p, const drawing_test::Extent& box) {
  if (p.kind != PrimitiveKind::polyline && p.kind != PrimitiveKind::polygon) return false;
  return drawing_test::lines_meet(p.points, box, p.kind == PrimitiveKind::polygon);
}

// A value as the diagram prints it: a number and its unit.
bool is_value(const std::string& t) {
  return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) != 0 || t[0] == '-') &&
         (t.ends_with(" cm") || t.ends_with(" kN/m2"));
}

}  // namespace

// Ground of thin layers, a boundary through the place a value is printed at
// and a foundation thinner than a letter: every text
// of the diagrams (value, layer name, the foundation's word) stands on its
// own, meeting no line of the drawing and no other text, every value is
// printed, and each name drawn lies within its layer.
TEST_F(PointDiagram, NoTextMeetsALineOrAnotherTextAndNamesStayInTheirLayers) {
  struct Case {
    const char* name;
    std::int32_t layers;
    float first_bottom, thickness;  // of the layers
    float level;                    // of the foundation
    bool improvement;
    // diagrams of kinds 3, 4, 3 with a stress that bulges past the names;
    // else one diagram of settlements
    bool three_kinds;
    bool boundary_through_value;  // the first layer ends where the value is printed
  };
  const Case cases[] = {
      {"ten thin layers under a thin foundation", 10, 1.6f, 1.2f, 0.4f, false, true, false},
      {"a layer boundary through the values", 4, 0.0f, 6.0f, 1.0f, true, false, true},
      {"a foundation thinner than a letter", 4, 2.0f, 7.0f, 0.1f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = "point_diagram_clear_" + std::to_string(&c - cases + 1);
    SetUp();
    const float deepest = c.first_bottom + c.thickness * static_cast<float>(c.layers - 1);
    calc_test::set_ground(20.0f, deepest);
    task.layer_count = c.layers;
    std::vector<std::string> names;
    for (std::int32_t k = 1; k <= c.layers; ++k) {
      names.push_back("Schicht " + std::to_string(k));
      task.layer_name[k].assign(names.back());
      for (std::int32_t p = 1; p <= 4; ++p)
        task.profile_level[p][k] = c.first_bottom + c.thickness * static_cast<float>(k - 1);
    }
    task.soil_improvement = c.improvement ? 2 : 1;
    a_->n = c.three_kinds ? 3 : 1;
    calc_test::set_rect(1, 0.0f, 0.0f, 20.0f, 20.0f);
    task.rect_level[1] = c.level;
    std::int32_t depths = 0;
    for (std::int32_t i = 1; i <= 3; ++i) {
      a_->area[i] = a_->field[i] = 1;
      a_->kind[i] = c.three_kinds && i == 2 ? 4 : c.three_kinds ? 3 : 2;
      for (std::int32_t j = 1; j <= 100; ++j) {
        const float d = c.level + 0.25f + 0.5f * static_cast<float>(j - 1);
        const bool in = d < deepest;
        if (in && i == 1) depths = j;
        const float u = d / deepest;
        float v = 13.36f * std::exp(-(d - c.level) / 2.0f);
        if (a_->kind[i] == 3) v = 0.62f * (0.6f + 0.4f * std::cos(6.0f * u)) * (1.0f - u);
        if (a_->kind[i] == 4) v = 291.1f * (0.97f - 0.25f * std::sin(3.14159f * u));
        a_->V[i][j][1] = in ? d : 0.0f;
        a_->V[i][j][2] = in ? v : 0.0f;
        a_->V[i][j][3] = in ? 1.7f * v : 0.0f;
      }
    }
    a_->m2 = c.improvement ? 1.7f * 13.36f : 13.36f;
    a_->m3 = 0.62f;
    a_->m4 = 300.0f;
    // Per copy the device heights of the boundaries, from the top of the
    // ground below the foundation down.
    std::vector<std::vector<float>> bounds;
    const auto copies = report_copies::draw_both_copies("point_diagram", picture, [&] {
      if (c.boundary_through_value) {
        // As the picture lays itself out: its window, and the value's base
        // line below the depth of the largest value, the first.
        float xmin = 0.0f, xmax = 10.0f;
        const float zmin = a_->V[1][1][1], zmax = a_->V[1][depths][1];
        float ymax = zmax + (zmax - zmin) / 5.0f, ymin = zmin - (ymax - zmin) / 50.0f;
        fit_plot_window(xmin, xmax, ymin, ymax);
        const float dy = (wm.world_ymax - wm.world_ymin) / 25.0f;
        const float through = a_->V[1][1][1] + dy / 1.5f - dy / 8.0f;
        for (std::int32_t p = 1; p <= 4; ++p) task.profile_level[p][1] = through;
      }
      draw();
      std::vector<float> b{map_y(T() - c.level)};
      for (std::int32_t k = 1; k <= c.layers; ++k) b.push_back(map_y(T() - task.profile_level[1][k]));
      bounds.push_back(b);
    });
    ASSERT_EQ(bounds.size(), copies.size());
    for (std::size_t copy = 0; copy < copies.size(); ++copy) {
      SCOPED_TRACE(copy == 0 ? "preview" : "report");
      const auto& printed = copies[copy].printed;
      report_copies::expect_words_clear(copies[copy], names);
      std::size_t values = 0, drawn_names = 0;
      for (std::size_t i = 0; i < printed.size(); ++i) {
        if (printed[i].kind != PrimitiveKind::text) continue;
        const std::string text = report_copies::trimmed(printed[i].text);
        const drawing_test::Extent box = drawing_test::printed_extent(printed[i]);
        const bool named_layer = std::find(names.begin(), names.end(), text) != names.end();
        if (!is_value(text) && !named_layer && text != "Fundament") continue;  // the fixed rows
        if (is_value(text)) ++values;
        for (std::size_t j = 0; j < printed.size(); ++j) {
          if (j == i) continue;
          if (printed[j].kind != PrimitiveKind::text) {
            EXPECT_FALSE(primitive_lines_meet(printed[j], box)) << "\"" << text << "\" meets primitive " << j;
          } else if (j > i && !report_copies::trimmed(printed[j].text).empty()) {
            EXPECT_FALSE(box.overlaps(drawing_test::printed_extent(printed[j])))
                << "\"" << text << "\" and \"" << report_copies::trimmed(printed[j].text) << "\"";
          }
        }
        const auto named = std::find(names.begin(), names.end(), text);
        if (named == names.end()) continue;
        ++drawn_names;
        const auto k = static_cast<std::size_t>(named - names.begin()) + 1;
        const float top = std::min(bounds[copy][0], bounds[copy][k - 1]), bottom = bounds[copy][k];
        EXPECT_TRUE(box.ymax <= top + 0.01f && box.ymin >= bottom - 0.01f)
            << "\"" << text << "\" from " << box.ymin << " to " << box.ymax << " outside its layer, " << bottom
            << " to " << top;
      }
      EXPECT_EQ(values, static_cast<std::size_t>(a_->n) * (c.improvement ? 2u : 1u));
      EXPECT_GE(drawn_names, static_cast<std::size_t>(c.layers) / 2u);
    }
  }
}
