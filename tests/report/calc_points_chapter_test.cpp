// The chapter of the additional calculation points in a calculated report:
// its depth tables and surface table against section 5 of the results work
// file, the depth-diagram pictures and the progress bar over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/gui/model.h"
#include "report/results_reading.h"
#include "shell/pages/calculation_page_widgets.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/calculation/page_run_fixture.h"
#include "tests/report/results_report_fixture.h"

namespace {

using results_test::expect_printed;
using results_test::find_line;
using results_test::Lines;
using calc_test::add_point;
using results_test::number_at;

TaskModel& tm = task_model;

// One point and load step of section 5 as the calculation wrote it.
struct PointBlock {
  std::int32_t point = 0, step = 0;
  PointHeader header;
  std::vector<StripResult> strips;
};

std::vector<PointBlock> read_point_results() {
  std::vector<PointBlock> blocks;
  std::int32_t section = 4;
  EXPECT_TRUE(open_results_at_section(section));
  RecordReader& in = calc_work_files.results_reader;
  for (std::int32_t i = 1; i <= tm.point_count; ++i)
    for (std::int32_t s = 1; s <= tm.load_step_count; ++s) {
      PointBlock b{i, s, {}, {}};
      PointHeader& h = b.header;
      in.next_record();
      h.x = in.get_float(), h.y = in.get_float(), h.top = in.get_float(), h.base = in.get_float();
      h.n = in.get_int(), h.k = in.get_int();
      for (std::int32_t j = 1; j <= h.n; ++j) {
        in.next_record();
        StripResult& r = b.strips.emplace_back();
        for (std::size_t q = 1; q <= 11; ++q) r.item[q] = in.get_float();
      }
      blocks.push_back(b);
    }
  in.close();
  return blocks;
}

// The lower boundary above strip j (0-based), the header's top for the first.
float above(const PointBlock& b, std::size_t j) { return j == 0 ? b.header.top : b.strips[j - 1].item[1]; }

// The bar's value at every redraw.
class ProgressHistory : public kit::gui::EventSource {
 public:
  void poll() override {}
  bool wait() override { return false; }
  void show_now() override {
    const kit::gui::Widget* bar = kit::gui::find_widget(calculation_page_widgets.progress_bar);
    if (bar != nullptr && bar->draw_count != draws_) values.push_back(bar->progress);
    if (bar != nullptr) draws_ = bar->draw_count;
  }
  std::vector<std::int32_t> values;

 private:
  std::int32_t draws_ = 0;
};

// The WMF of each picture group of an RTF file, in order.
std::vector<kit::graphics::WmfPicture> pictures_of(const std::string& rtf) {
  std::vector<kit::graphics::WmfPicture> pictures;
  const std::string start = "\\wmetafile8\n";
  for (std::size_t at = rtf.find(start); at != std::string::npos; at = rtf.find(start, at)) {
    at += start.size();
    const std::size_t end = rtf.find("}}", at);
    std::string bytes;
    for (std::size_t i = at; i + 1 < end; ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(rtf[i]))) continue;
      bytes.push_back(static_cast<char>(std::stoi(rtf.substr(i, 2), nullptr, 16)));
      ++i;
    }
    pictures.push_back(kit::graphics::read_wmf(bytes));
  }
  return pictures;
}

// The point numbers of a diagram picture, from each diagram's heading.
std::set<std::int32_t> diagram_points(const kit::graphics::WmfPicture& p) {
  const std::string label = report_capture::record(5109);
  std::set<std::int32_t> points;
  for (const kit::graphics::WmfShape& s : p.shapes)
    if (s.kind == kit::graphics::WmfShapeKind::text && s.text.rfind(label, 0) == 0)
      points.insert(std::stoi(s.text.substr(label.size())));
  return points;
}

// Every shape of the picture lies inside it.
bool inside_picture(const kit::graphics::WmfPicture& p) {
  for (const kit::graphics::WmfShape& s : p.shapes)
    for (const kit::graphics::WmfPoint& q : s.points)
      if (q.x < 0 || q.y < 0 || q.x > p.window_extent.x || q.y > p.window_extent.y) return false;
  return true;
}

// The curve of a picture of one diagram without soil improvement: its
// polygon of the most corners.
const kit::graphics::WmfShape* curve_of(const kit::graphics::WmfPicture& p) {
  const kit::graphics::WmfShape* curve = nullptr;
  for (const kit::graphics::WmfShape& shape : p.shapes)
    if (shape.kind == kit::graphics::WmfShapeKind::polygon &&
        (curve == nullptr || shape.points.size() > curve->points.size()))
      curve = &shape;
  return curve;
}

class CalcPointsChapter : public results_test::CalculatedReport {
 protected:
  void SetUp() override {
    CalculatedReport::SetUp();
    // Deeper than the loads reach, so that the diagrams end on slices that no longer settle.
    calc_test::set_ground(20.0f, 20.0f);
    const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
    std::int32_t window = 0, viewer = 0, tree = 0;
    page_run::build_run_widgets(master, 0, window, viewer, tree);
    calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
    tm.load_step_count = 2;
    tm.load_step_kind[2] = 2;
    tm.rect_load_v[1][2] = 50.0f;
  }
  void TearDown() override {
    kit::gui::set_event_source(nullptr);
    CalculatedReport::TearDown();
  }


  // The diagram pictures of both report files, each file's in order.
  std::vector<std::vector<kit::graphics::WmfPicture>> both_copies() const {
    return {pictures_of(rtf_check::bytes_of(work_copy_path())), pictures_of(rtf_check::bytes_of(report_path()))};
  }
};

// Depth rows and surface rows of a foundation 1 m deep, levels shown as
// elevations: points with and without their course over depth, inside and
// outside the area.
TEST_F(CalcPointsChapter, TablesEqualTheResultsOfTheirPoints) {
  tm.rect_level[1] = 1.0f;
  tm.z_mode = 2;
  tm.ground_elevation = 100.0f;
  add_point(10.0f, 10.0f, 2, 1);
  add_point(2.0f, 2.0f, 1, 1);
  add_point(7.0f, 12.0f, 1, 1);
  add_point(18.0f, 18.0f, 2, 2);  // outside the area; its diagram is not asked for
  tm.output_flags[out_calc_point_settlements] = 1;
  const Lines lines = run();
  const std::vector<PointBlock> blocks = read_point_results();
  auto shown = [](float z) { return 100.0 - z; };

  std::size_t at = find_line(lines, results_test::subheading(5111));
  ASSERT_LT(at, lines.size());
  const std::string point_label = kit::cp1252_to_utf8(report_capture::record(5068)).substr(0, 16);
  std::int32_t levels_alone = 0;
  for (const PointBlock& b : blocks) {
    if (tm.point_result_kind[b.point] != 2) continue;
    SCOPED_TRACE(testing::Message() << "point " << b.point << " step " << b.step);
    while (at < lines.size() && lines[at].rfind(point_label, 0) != 0) ++at;
    ASSERT_LT(at + 7 + b.strips.size(), lines.size());
    expect_printed(lines[at], 19, 21, b.point, 0);
    expect_printed(lines[at], 40, 42, b.step, 0);
    const std::string& position = lines[at + 2];
    expect_printed(position, 19, 27, b.header.x, 2);
    expect_printed(position, 33, 41, b.header.y, 2);
    expect_printed(position, 58, 66, shown(b.header.top), 2);
    at += 7;  // blank, position, blank, two head lines and the dashes
    for (std::size_t j = 0; j < b.strips.size(); ++j, ++at) {
      const StripResult& r = b.strips[j];
      const float middle = (above(b, j) + r.item[1]) / 2.0f;
      expect_printed(lines[at], 1, 9, shown(middle), 2);
      if (r.item[4] == 0.0f && middle < b.header.base) {
        EXPECT_EQ(number_at(lines[at], 10, 64), std::nullopt) << lines[at];
        ++levels_alone;
        continue;
      }
      const struct {
        std::size_t first, last;
        float value;
      } fields[] = {{11, 20, r.item[2]},
                    {22, 31, r.item[4]},
                    {33, 42, r.item[3]},
                    {45, 53, r.item[5] * 100.0f},
                    {56, 64, r.item[6] * 100.0f}};
      for (const auto& f : fields) expect_printed(lines[at], f.first, f.last, f.value, 2);
    }
    EXPECT_EQ(lines[at], "~");
  }
  EXPECT_GT(levels_alone, 0);  // the strips above the foundation of point 1

  at = find_line(lines, results_test::subheading(5112));
  ASSERT_LT(at, lines.size());
  at += 4;  // two head lines and the dashes
  for (const PointBlock& b : blocks) {
    if (tm.point_result_kind[b.point] != 1) continue;
    SCOPED_TRACE(testing::Message() << "surface point " << b.point << " step " << b.step);
    const auto first = std::find_if(b.strips.begin(), b.strips.end(),
                                    [](const StripResult& r) { return r.item[4] != 0.0f; });
    ASSERT_NE(first, b.strips.end());
    const std::size_t j = static_cast<std::size_t>(first - b.strips.begin());
    ASSERT_LT(at, lines.size());
    const std::string& row = lines[at++];
    if (b.step == 1)
      expect_printed(row, 5, 7, b.point, 0);
    else
      EXPECT_EQ(number_at(row, 5, 7), std::nullopt) << row;
    expect_printed(row, 14, 16, b.step, 0);
    expect_printed(row, 20, 26, shown((above(b, j) + first->item[1]) / 2.0f), 2);
    expect_printed(row, 34, 44, first->item[5] * 100.0f, 2);
    expect_printed(row, 50, 60, first->item[6] * 100.0f, 2);
  }
  EXPECT_EQ(lines[at], "~");
  EXPECT_EQ(find_line(lines, results_test::subheading(5113)), lines.size());
}

// Four points with a diagram on their chosen step (a fifth names a step the
// task lacks) give a picture of three diagrams and one of one, in both
// copies, each inside its picture; the bar runs over them to 100. With and
// without soil improvement.
TEST_F(CalcPointsChapter, FourDiagramsGiveTwoPicturesInsideTheirFrames) {
  for (const bool improved : {false, true}) {
    SCOPED_TRACE(improved ? "with improvement" : "without");
    if (improved) {
      calc_test::set_column_area(2);
      tm.soil_improvement = 2;
      tm.rect_improved[1] = 2;
      tm.rect_load_v[1][2] = 50.0f;
    }
    tm.point_count = 0;
    add_point(10.0f, 10.0f, 2, 3, 2);
    add_point(8.0f, 11.0f, 2, 2, 1);
    add_point(18.0f, 2.0f, 2, 4, 2);
    add_point(12.0f, 7.0f, 1, 3, 1);
    add_point(6.0f, 6.0f, 2, 2, 0);
    tm.output_flags[pic_calc_point_curves] = 1;
    ProgressHistory history;
    kit::gui::set_event_source(&history);
    const Lines lines = run();
    kit::gui::set_event_source(nullptr);

    EXPECT_LT(find_line(lines, results_test::subheading(5113)), lines.size());
    EXPECT_EQ(find_line(lines, results_test::subheading(5111)), lines.size());
    for (const auto& copy : both_copies()) {
      ASSERT_EQ(copy.size(), 2u);
      EXPECT_EQ(diagram_points(copy[0]), (std::set<std::int32_t>{1, 2, 3}));
      EXPECT_EQ(diagram_points(copy[1]), (std::set<std::int32_t>{4}));
      for (const auto& picture : copy) {
        EXPECT_TRUE(picture.sound()) << picture.error;
        EXPECT_TRUE(inside_picture(picture));
      }
    }
    // After the point loop's 5: units 6 to 9 of T = 9, then the end.
    const auto last_five = std::find(history.values.rbegin(), history.values.rend(), 5);
    ASSERT_NE(last_five, history.values.rend());
    EXPECT_EQ(std::vector<std::int32_t>(last_five.base(), history.values.end()),
              (std::vector<std::int32_t>{66, 77, 88, 100, 100}));
  }
}

// A diagram of the settlement difference starts at 0 in the first strip,
// which has no strip above it to differ from, and the next strips follow at
// their differences to the strip above, inside the picture. (Counting a
// total of 0 above the first strip would give it the whole settlement of
// the point and draw it far outside its picture.)
TEST_F(CalcPointsChapter, SettlementDifferenceStartsAtNothingInTheFirstStrip) {
  add_point(18.0f, 18.0f, 2, 3, 2);  // outside the area: the curve starts at the first strip
  tm.output_flags[pic_calc_point_curves] = 1;
  run();
  const std::vector<PointBlock> blocks = read_point_results();
  ASSERT_EQ(blocks.size(), 2u);
  const std::vector<StripResult>& strips = blocks[1].strips;
  ASSERT_GE(strips.size(), 3u);
  const float first = strips[0].item[6], second = strips[1].item[6], third = strips[2].item[6];
  ASSERT_GT(first - second, 0.0f);
  for (const auto& copy : both_copies()) {
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_TRUE(copy[0].sound()) << copy[0].error;
    EXPECT_TRUE(inside_picture(copy[0]));
    const kit::graphics::WmfShape* curve = curve_of(copy[0]);
    ASSERT_NE(curve, nullptr);
    ASSERT_GE(curve->points.size(), 4u);
    const double axis = curve->points[0].x;
    const double at_first = curve->points[1].x - axis, at_second = curve->points[2].x - axis,
                 at_third = curve->points[3].x - axis;
    // in device units, each rounded to a whole one
    EXPECT_NEAR(at_first, 0.0, 1.0);
    EXPECT_GT(at_second, 0.0);
    const double ratio = (second - third) / (first - second);
    EXPECT_NEAR(at_third, ratio * at_second, std::fabs(ratio) + 2.0);
  }
}

// Under an excavation every total settlement is a heave, so the largest of
// them is negative: the diagram is scaled by its size, and its curve runs
// to the left of its axis at the column's right edge, as a heave is drawn.
TEST_F(CalcPointsChapter, AChapterOfHeavesDrawsThemLeftOfTheAxis) {
  calc_test::set_ground(20.0f, 7.0f);  // within the depth the unloading reaches
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  tm.rect_level[1] = 2.0f;
  tm.load_step_count = 1;
  tm.load_step_kind[1] = 4;
  tm.rect_load_v[1][1] = 0.0f;
  tm.rect_unload_flag[1][1] = 1;
  add_point(10.0f, 10.0f, 2, 2, 1);
  tm.output_flags[pic_calc_point_curves] = 1;
  run();
  const std::vector<PointBlock> blocks = read_point_results();
  ASSERT_EQ(blocks.size(), 1u);
  for (const StripResult& r : blocks[0].strips) ASSERT_LT(r.item[6], 0.0f);
  for (const auto& copy : both_copies()) {
    ASSERT_EQ(copy.size(), 1u);
    const kit::graphics::WmfShape* curve = curve_of(copy[0]);
    ASSERT_NE(curve, nullptr);
    const std::int32_t axis = curve->points[0].x;
    std::size_t left = 0;
    for (const kit::graphics::WmfPoint& q : curve->points) {
      EXPECT_LE(q.x, axis);
      left += q.x < axis ? 1 : 0;
    }
    EXPECT_GT(left, curve->points.size() / 2);
  }
}

// A second report with fewer diagram points shows none of the first one's.
TEST_F(CalcPointsChapter, SecondRunShowsOnlyItsOwnDiagrams) {
  for (std::int32_t i = 1; i <= 4; ++i) add_point(6.0f + static_cast<float>(i), 9.0f, 2, 2);
  tm.output_flags[pic_calc_point_curves] = 1;
  run();
  ASSERT_EQ(pictures_of(rtf_check::bytes_of(work_copy_path())).size(), 2u);

  tm.point_graphic_kind[3] = 1;
  tm.point_graphic_kind[4] = 1;
  run();
  for (const auto& copy : both_copies()) {
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(diagram_points(copy[0]), (std::set<std::int32_t>{1, 2}));
  }
}

}  // namespace
