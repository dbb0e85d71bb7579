// The chapters of mean settlements and tilts, isoline pictures and vertical
// sections of calculated reports, their numbers read back at their columns
// and compared with the results work file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "kit/fatal_error.h"
#include "kit/gui/model.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "report/section_grid.h"
#include "shell/pages/calculation_page_widgets.h"
#include "tests/report/results_report_fixture.h"
#include "tests/support/rtf_checker.h"

namespace {

using results_test::columns_of;
using results_test::expect_printed;
using results_test::find_line;
using results_test::Lines;
using results_test::number_at;

TaskModel& tm = task_model;

std::string shown_record(std::int32_t record) { return kit::cp1252_to_utf8(report_capture::record(record)); }

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Section 1 parallel to x (kind 1) or to y at `coord`, showing value kind
// `value` of load step `step`.
void set_section(std::int32_t kind, float coord, std::int32_t step, std::int32_t value) {
  (kind == 1 ? tm.section_x_count : tm.section_y_count) = 1;
  (kind == 1 ? tm.section_x_coord : tm.section_y_coord)[1] = coord;
  (kind == 1 ? tm.section_x_load_step : tm.section_y_load_step)[1] = step;
  (kind == 1 ? tm.section_x_value_kind : tm.section_y_value_kind)[1] = value;
}

// Isoline setting i of the settlements of step 1 with `lines` bands over
// the first `rects` rectangles and the first `circles` circles.
void set_isoline_areas(std::int32_t i, std::int32_t lines, std::int32_t rects, std::int32_t circles) {
  tm.isoline_count = std::max(tm.isoline_count, i);
  tm.isoline_load_step[i] = 1;
  tm.isoline_settlement_kind[i] = 1;
  tm.isoline_line_count[i] = lines;
  tm.isoline_rect_count[i] = rects;
  tm.isoline_circ_count[i] = circles;
  for (std::int32_t j = 1; j <= 50; ++j) {
    tm.isoline_rect_areas[j][i] = j <= rects ? j : 0;
    tm.isoline_circ_areas[j][i] = j <= circles ? j : 0;
  }
}

struct MeanRecord {
  float mean = 0.0f, tilt_1 = 0.0f, tilt_2 = 0.0f;
};

// Section 7 as the calculation wrote it.
std::vector<MeanRecord> section_7() {
  std::int32_t k = 6;
  EXPECT_TRUE(open_results_at_section(k));
  std::vector<MeanRecord> records;
  const std::int32_t n = (tm.rect_area_count + tm.circ_area_count) * tm.load_step_count;
  for (std::int32_t i = 0; i < n; ++i) {
    MeanRecord r;
    calc_work_files.results_reader.read_record(r.mean, r.tilt_1, r.tilt_2);
    records.push_back(r);
  }
  calc_work_files.results_reader.close();
  return records;
}

struct PointBlock {
  PointHeader header;
  std::vector<StripResult> strips;
};

// The blocks of section 6, point by point, step by step.
std::vector<PointBlock> section_6() {
  std::int32_t k = 5;
  EXPECT_TRUE(open_results_at_section(k));
  RecordReader& in = calc_work_files.results_reader;
  std::int64_t points = 0;
  for (std::int32_t s = 1; s <= tm.section_x_count; ++s) points += calc_point_setup.section_x_points[s];
  for (std::int32_t s = 1; s <= tm.section_y_count; ++s) points += calc_point_setup.section_y_points[s];
  std::vector<PointBlock> blocks;
  for (std::int64_t b = 0; b < points * tm.load_step_count; ++b) {
    PointBlock block;
    PointHeader& h = block.header;
    in.read_record(h.x, h.y, h.top, h.base, h.n, h.k);
    for (std::int32_t j = 1; j <= h.n; ++j) {
      StripResult strip;
      in.next_record();
      for (std::int32_t q = 1; q <= 11; ++q) strip.item[q] = in.get_float();
      block.strips.push_back(strip);
    }
    blocks.push_back(block);
  }
  in.close();
  return blocks;
}

// The values of the progress bar each time it was redrawn.
class ProgressRecorder : public kit::gui::EventSource {
 public:
  ProgressRecorder() { kit::gui::set_event_source(this); }
  ~ProgressRecorder() override { kit::gui::set_event_source(nullptr); }
  void poll() override {}
  bool wait() override { return false; }
  void show_now() override {
    const kit::gui::Widget* bar = kit::gui::find_widget(calculation_page_widgets.progress_bar);
    if (bar == nullptr || bar->draw_count == draws_) return;
    draws_ = bar->draw_count;
    values.push_back(bar->progress);
  }
  std::vector<std::int32_t> values;

 private:
  std::int32_t draws_ = 0;
};

class MeansIsolinesSections : public results_test::CalculatedReport {
 protected:
  // One chapter written on its own after a run, into fresh report files:
  // the work copy's lines as shown; the picture groups of both files are
  // counted, and an end of the program is kept.
  Lines write_alone(const std::function<void()>& chapter) {
    program_state.output_device = 2;
    report_capture::open_report_files();
    begin_results_reading();
    stop_.reset();
    try {
      chapter();
    } catch (const FatalError& e) {
      stop_ = e;
    }
    report_pictures_ = count_of(report_capture::report_text(), "{\\pict");
    work_copy_pictures_ = count_of(report_capture::work_copy_text(), "{\\pict");
    const Lines lines = shown_lines(report_capture::work_copy_text());
    report_capture::close_report_files();
    return lines;
  }

  // A results file of one section of `points` points (kind 1 parallel to
  // x, 2 to y) in one load step, each point of `strips` strips, outside
  // every area.
  static void write_section_file(std::int32_t kind, std::int32_t points, std::int32_t strips) {
    tm.output_flags[pic_vertical_sections] = 1;
    set_section(kind, 10.0f, 1, 4);
    (kind == 1 ? calc_point_setup.section_x_points : calc_point_setup.section_y_points)[1] = points;
    ASSERT_TRUE(open_results_file_for_writing());
    mark_results_section(6);
    RecordWriter& out = calc_work_files.results;
    for (std::int32_t p = 1; p <= points; ++p) {
      const float at = static_cast<float>(p);
      out.write_record(at, at, 0.0f, 0.0f, strips, std::int32_t{0});
      for (std::int32_t j = 1; j <= strips; ++j) {
        const float bottom = 0.1f * static_cast<float>(j);
        out.write_record(bottom, 1.0f, 2.0f, 1.0f, 0.001f, 0.001f * static_cast<float>(j), 0.0f, 0.0f, 0.0f, 0.0f,
                         0.0f);
      }
    }
    ASSERT_TRUE(finish_results_file());
  }

  std::size_t report_pictures_ = 0, work_copy_pictures_ = 0;
  std::optional<FatalError> stop_;  // the end of the program, when the chapter asked for it
};

// ---- mean settlements and tilts ----

// Row r of a table: area and step, mean in cm and both tilts behind "1:",
// each ending in column 51 or 65 (a negative one takes a column more).
void expect_mean_row(const std::string& line, std::int32_t area, std::int32_t step, const MeanRecord& r) {
  SCOPED_TRACE(line);
  if (step == 1) {
    expect_printed(line, 8, 10, area, 0);
  } else {
    EXPECT_FALSE(number_at(line, 8, 10).has_value());
  }
  expect_printed(line, 20, 22, step, 0);
  expect_printed(line, 27, 35, 100.0 * r.mean, 2);
  for (const auto& [last, tilt] : {std::pair{51, r.tilt_1}, std::pair{65, r.tilt_2}}) {
    const std::int32_t ratio = last - (columns_of(line, last - 8, last - 8) == "-" ? 10 : 9);
    EXPECT_EQ(columns_of(line, ratio, ratio + 1), "1:");
    expect_printed(line, ratio + 2, last, tilt, 6);
  }
}

TEST_F(MeansIsolinesSections, MeanRowsEqualTheRecordsAreaByAreaStepByStep) {
  struct Case {
    const char* name;
    std::int32_t rects, circles, steps;
  };
  const Case cases[] = {{"rectangles and a circle, two steps", 2, 1, 2}, {"circles only", 0, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calc_test::set_ground();
    // Neighbours load each other's edges unevenly, so the tilts are not 0.
    if (c.rects >= 1) calc_test::set_rect(1, 2.0f, 2.0f, 8.0f, 8.0f, 1, 2);
    if (c.rects >= 2) calc_test::set_rect(2, 9.0f, 2.0f, 18.0f, 6.0f, 2, 1, 150.0f);
    for (std::int32_t k = 1; k <= c.circles; ++k)
      calc_test::set_circle(k, 5.0f + 8.0f * static_cast<float>(k - 1), 14.0f, 3.0f);
    tm.load_step_count = c.steps;
    tm.load_step_kind[2] = 2;
    if (c.rects >= 1) tm.rect_load_v[1][2] = 50.0f;
    tm.output_flags[out_mean_settlements] = 1;
    const Lines lines = run();
    const std::vector<MeanRecord> records = section_7();

    std::size_t at = find_line(lines, "== " + shown_record(5074));
    ASSERT_LT(at, lines.size());
    std::size_t record = 0;
    bool any_tilt = false;
    for (const auto& [head, areas] : {std::pair{5075, c.rects}, std::pair{5077, c.circles}}) {
      if (areas == 0) {
        EXPECT_EQ(find_line(lines, shown_record(head)), lines.size());
        continue;
      }
      EXPECT_EQ(lines[at + 1], shown_record(head));  // directly under the heading or the table before
      at += 4;                                       // the head's two lines and its dashes
      for (std::int32_t a = 1; a <= areas; ++a) {
        for (std::int32_t s = 1; s <= c.steps; ++s, ++at, ++record) {
          ASSERT_LT(at, lines.size());
          expect_mean_row(lines[at], a, s, records[record]);
          any_tilt = any_tilt || std::fabs(records[record].tilt_1) >= 5e-6f;
        }
      }
      EXPECT_EQ(lines[at], "~");
    }
    EXPECT_EQ(record, records.size());
    EXPECT_TRUE(any_tilt);
  }
}

// A negative tilt keeps its leading zero and gets the decimal comma, its
// "1:" one column further left so that its digits stand under a positive
// tilt's; values that round to zero show no minus.
TEST_F(MeansIsolinesSections, ANegativeTiltReadsAsAPositiveOneWithItsMinus) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  run();
  // The first record of section 7 (after its length) made a mean that
  // rounds to zero in centimetres, a tilt of -0.001234 and one that rounds
  // to zero.
  const std::int64_t start = results_section_start(7);
  ASSERT_GT(start, 0);
  const float values[3] = {-0.00001f, -0.001234f, -0.0000001f};
  {
    std::fstream f(kit::host_path(results_work_file_path), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(start + 4));
    f.write(reinterpret_cast<const char*>(values), sizeof values);
  }
  tm.output_flags[out_mean_settlements] = 1;
  const Lines lines = write_alone(write_mean_settlements_chapter);
  const std::size_t at = find_line(lines, shown_record(5075));
  ASSERT_LT(at + 3, lines.size());
  const std::string& row = lines[at + 3];
  EXPECT_EQ(columns_of(row, 27, 35), "     0,00");
  EXPECT_EQ(columns_of(row, 40, 51), " 1:-0,001234");
  EXPECT_EQ(columns_of(row, 55, 65), " 1:0,000000");
}

// ---- isoline pictures ----

// Settings over 11 rectangles, and over 3 rectangles and 12 circles: each
// list line has the label and at most ten numbers from column 31 on.
TEST_F(MeansIsolinesSections, IsolineAreaListsHoldTenNumbersToALine) {
  for (std::int32_t a = 1; a <= 11; ++a) {
    const float x = 1.5f * static_cast<float>(a) - 1.0f;
    calc_test::set_rect(a, x, 1.0f, x + 1.0f, 2.0f);
  }
  for (std::int32_t k = 1; k <= 12; ++k) calc_test::set_circle(k, 1.5f * static_cast<float>(k), 16.0f, 0.5f);
  set_isoline_areas(1, 5, 11, 0);
  set_isoline_areas(2, 5, 3, 12);
  tm.output_flags[pic_isolines] = 1;
  const Lines lines = run();

  struct ListLine {
    std::int32_t label;
    std::vector<std::int32_t> numbers;
    bool operator==(const ListLine&) const = default;
  };
  std::vector<ListLine> got;
  for (const std::string& line : lines) {
    for (const std::int32_t label : {5084, 5085}) {
      const std::string text = shown_record(label);
      if (line.rfind(text, 0) != 0) continue;
      const std::size_t length = report_capture::record(label).size();
      EXPECT_EQ(columns_of(line, length + 1, 30).find_first_not_of(' '), std::string::npos) << line;
      ListLine l{label, {}};
      for (std::size_t col = 31; col < 61; col += 3)
        if (const auto n = number_at(line, col, col + 2)) l.numbers.push_back(static_cast<std::int32_t>(*n));
      EXPECT_EQ(columns_of(line, 61, 80).find_first_not_of(' '), std::string::npos) << line;
      got.push_back(l);
    }
  }
  const std::vector<ListLine> expected = {{5084, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                          {5084, {11}},
                                          {5084, {1, 2, 3}},
                                          {5085, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                          {5085, {11, 12}}};
  EXPECT_TRUE(got == expected);
  EXPECT_EQ(got.size(), expected.size());
}

// The count printed is the task's before the drawing (which stores the
// bands it drew), a setting without areas still gets both copies, and the
// bar stands at (5 + D + i) * 100 / T before and after setting i.
TEST_F(MeansIsolinesSections, IsolineSettingsPrintTheCountAskedForAndBracketTheBarAroundEachPicture) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  calc_test::set_isoline_setting(1, 7, false);
  // a section and a diagram point for the total T = 5 + 2 + 1 + 1
  set_section(1, 10.0f, 1, 4);
  tm.point_count = 1;
  tm.point_x[1] = 10.0f;
  tm.point_y[1] = 10.0f;
  tm.point_graphic_kind[1] = 2;
  tm.point_load_step[1] = 1;
  run();

  tm.isoline_line_count[1] = 7;
  set_isoline_areas(2, 4, 0, 0);
  for (const std::int32_t flag : {pic_isolines, pic_vertical_sections, pic_calc_point_curves})
    tm.output_flags[flag] = 1;
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
  calculation_page_widgets.progress_bar = GMCREATEPROGRESSBAR(master, 0, 0, 100, 20);
  tm.output_flags[colour_pictures] = 2;
  ProgressRecorder progress;
  const Lines lines = write_alone(write_isoline_pictures_chapter);

  EXPECT_NE(tm.isoline_line_count[1], 7);  // the drawing changed it
  EXPECT_EQ(report_pictures_, 2u);
  EXPECT_EQ(work_copy_pictures_, 2u);
  EXPECT_EQ(progress.values, (std::vector<std::int32_t>{7 * 100 / 9, 7 * 100 / 9, 8 * 100 / 9, 8 * 100 / 9}));
  EXPECT_EQ(program_state.colour_mode, 1);

  std::vector<std::size_t> counts;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(shown_record(5083), 0) == 0) {
      expect_printed(lines[i], 31, 33, counts.empty() ? 7 : 4, 0);
      expect_printed(lines[i - 1], 31, 33, 1, 0);  // the load step above it
      counts.push_back(i);
    }
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_LT(find_line(lines, shown_record(5193)), lines.size());
}

// Each picture's description (the chapter's first lines for the first)
// keeps with it on one page, in both files, and the picture itself keeps
// with nothing: the next description may begin a page.
TEST_F(MeansIsolinesSections, EachPicturesDescriptionKeepsWithThePictureAndThePictureWithNothing) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  calc_test::set_isoline_setting(1, 7, false);
  set_section(1, 10.0f, 1, 4);
  set_section(2, 10.0f, 1, 5);
  run();
  set_isoline_areas(2, 5, 1, 0);
  tm.output_flags[pic_isolines] = 1;
  tm.output_flags[pic_vertical_sections] = 1;
  std::string report, work_copy;
  write_alone([&] {
    write_isoline_pictures_chapter();
    overti();
    report = report_capture::report_text();
    work_copy = report_capture::work_copy_text();
  });
  for (const std::string* file : {&report, &work_copy}) {
    SCOPED_TRACE(file == &report ? "report" : "work copy");
    const std::vector<rtf_check::Paragraph> all = rtf_check::paragraphs(*file);
    std::size_t pictures = 0;
    std::size_t since = 0;  // first paragraph after the last picture
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (!all[k].picture) continue;
      ++pictures;
      EXPECT_FALSE(all[k].keep) << "picture " << pictures;
      std::size_t described = 0;
      for (std::size_t i = since; i < k; ++i)
        if (all[i].text.find_first_not_of(' ') != std::string::npos) {
          ++described;
          EXPECT_TRUE(all[i].keep) << "picture " << pictures << ": \"" << all[i].text << "\"";
        }
      EXPECT_GE(described, 3u) << "picture " << pictures;
      since = k + 1;
    }
    EXPECT_EQ(pictures, 4u);
  }
}

// ---- vertical sections ----

// The grid of a section through an area against section 6, for every value
// kind: the section's step alone fills it; a point in the area starts at
// its base level and its first row takes the value of the first strip that
// reaches below the base.
TEST_F(MeansIsolinesSections, SectionRowsStartAtTheBaseUnderAnAreaAndCarryTheValueUpwards) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  tm.rect_level[1] = 1.0f;
  tm.load_step_count = 2;
  tm.load_step_kind[2] = 2;
  tm.rect_load_v[1][2] = 50.0f;
  set_section(1, 10.0f, 2, 1);
  run();
  const std::vector<PointBlock> blocks = section_6();
  const std::int32_t points = calc_point_setup.section_x_points[1];
  ASSERT_EQ(blocks.size(), static_cast<std::size_t>(2 * points));

  using Value = std::function<float(const StripResult&, float previous_total)>;
  const Value values[] = {[](const StripResult& r, float) { return r.item[4]; },
                          [](const StripResult& r, float) { return r.item[3]; },
                          [](const StripResult& r, float) { return 100.0f * r.item[5]; },
                          [](const StripResult& r, float) { return 100.0f * r.item[6]; },
                          [](const StripResult& r, float p) { return 100.0f * (p - r.item[6]); }};
  const auto grid = std::make_unique<SectionGridTables>();
  // The settlements do not change above the base, the stresses do.
  bool carried = false;
  for (std::int32_t kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    tm.section_x_value_kind[1] = kind;
    begin_results_reading();
    ASSERT_TRUE(open_chapter_results(5));
    ASSERT_TRUE(read_section_grid(1, 1, *grid));
    bool inside = false, outside = false;
    for (std::int32_t p = 1; p <= points; ++p) {
      const PointBlock& b = blocks[static_cast<std::size_t>(2 * p - 1)];  // step 2
      const PointHeader& h = b.header;
      const auto& z = grid->section_depths[p];
      const auto& v = grid->section_values[p];
      EXPECT_EQ(grid->section_positions[p], h.x);
      (h.k != 0 ? inside : outside) = true;
      EXPECT_EQ(z[1], h.k != 0 ? h.base : h.top) << p;
      std::int32_t first_below = 0;  // the first strip from 2 on that reaches below the base
      for (std::int32_t j = 2; j <= h.n && h.k != 0 && first_below == 0; ++j)
        if (b.strips[j - 1].item[1] > h.base) first_below = j;
      // The first strip has no strip above it: it differs by nothing.
      float previous_total = b.strips.empty() ? 0.0f : b.strips[0].item[6], previous_own = 0.0f;
      for (std::int32_t j = 1; j <= h.n; ++j) {
        const StripResult& r = b.strips[j - 1];
        if (j >= 2) {
          EXPECT_FLOAT_EQ(z[j], 0.5f * (b.strips[j - 2].item[1] + r.item[1])) << p << " " << j;
        }
        const float own = values[kind - 1](r, previous_total);
        if (j + 1 != first_below) {
          EXPECT_FLOAT_EQ(v[j], own) << p << " " << j;
        }
        if (j == first_below) {
          EXPECT_FLOAT_EQ(v[j - 1], own) << p << " " << j;
          carried = carried || own != previous_own;
        }
        previous_total = r.item[6];
        previous_own = own;
      }
      for (std::int32_t j = h.n + 1; j <= section_grid_rows; ++j) EXPECT_EQ(z[j], 0.0f);
    }
    EXPECT_TRUE(inside);
    EXPECT_TRUE(outside);
    EXPECT_TRUE(calc_work_files.results_reader.tell() == results_section_start(7));
  }
  EXPECT_TRUE(carried);
}

// Each section has its three description lines and both copies of its
// picture; the colour mode stays the report's after sections parallel to
// x and is the work copy's after one parallel to y.
TEST_F(MeansIsolinesSections, SectionsAreDescribedAndDrawnAndLeaveTheColourModeOfTheirKind) {
  struct Case {
    const char* name;
    std::int32_t y_sections, colour_mode_after;
  };
  for (const Case& c : {Case{"parallel to x only", 0, 2}, Case{"and one parallel to y", 1, 1}}) {
    SCOPED_TRACE(c.name);
    calc_test::set_ground();
    calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
    tm.output_flags[colour_pictures] = 2;
    set_section(1, 7.5f, 1, 4);
    set_section(2, 12.25f, 1, 5);
    tm.section_y_count = c.y_sections;
    run();
    tm.output_flags[pic_vertical_sections] = 1;
    const Lines lines = write_alone(overti);
    EXPECT_EQ(program_state.colour_mode, c.colour_mode_after);
    EXPECT_EQ(report_pictures_, static_cast<std::size_t>(1 + c.y_sections));
    EXPECT_EQ(work_copy_pictures_, report_pictures_);
    EXPECT_TRUE(calc_work_files.results_reader.tell() == results_section_start(7));

    struct Described {
      std::int32_t record;
      float coord;
      std::int32_t label;
    };
    std::vector<Described> sections = {{5087, 7.5f, 5093}};
    if (c.y_sections == 1) sections.push_back({5088, 12.25f, 5094});
    for (const Described& d : sections) {
      SCOPED_TRACE(d.record);
      std::size_t at = 0;
      while (at < lines.size() && lines[at].rfind(shown_record(d.record), 0) != 0) ++at;
      ASSERT_LT(at + 3, lines.size());
      expect_printed(lines[at], 55, 60, d.coord, 2);
      EXPECT_EQ(columns_of(lines[at], 61, 80), "");
      expect_printed(lines[at + 1], 31, 35, 1, 0);
      EXPECT_EQ(columns_of(lines[at + 2], 1, 24).rfind(shown_record(5089), 0), 0u);
      EXPECT_EQ(columns_of(lines[at + 2], 25, 80), shown_record(d.label));
      EXPECT_EQ(lines[at + 3], "~");
    }
  }
}

// A point of more strips than the grid has rows ends the program before
// anything of its section is written.
TEST_F(MeansIsolinesSections, APointOfMoreStripsThanTheGridHasRowsEndsTheProgram) {
  for (const std::int32_t strips : {110, 111}) {
    SCOPED_TRACE(strips);
    calc_test::set_ground();
    write_section_file(1, 3, strips);
    const Lines lines = write_alone(overti);
    EXPECT_EQ(stop_.has_value(), strips > 110);
    if (stop_) {
      EXPECT_EQ(stop_->title(), "Fehler in Routine overti");
      EXPECT_EQ(stop_->text(), "Zu viele Streifen");
      EXPECT_EQ(lines, (Lines{"~", "== " + shown_record(5086)}));
    }
    EXPECT_EQ(work_copy_pictures_, stop_ ? 0u : 1u);
  }
}

// A section of more points than the grid holds: the first 240 are drawn,
// the rest read past, and the section's warning is listed (sections
// parallel to y numbered on from 11).
TEST_F(MeansIsolinesSections, PointsBeyondTheGridAreReadPastWithAWarning) {
  for (const auto& [kind, number] : {std::pair{1, 1}, std::pair{2, 11}}) {
    SCOPED_TRACE(kind);
    // A mesh that holds the section's points 1 to 243 m: only the grid ends.
    calc_test::set_ground(300.0f);
    error_list.error_count = 0;
    clear_reported_messages(1);
    write_section_file(kind, section_grid_points + 3, 4);
    write_alone(overti);
    EXPECT_EQ(report_pictures_, 1u);
    EXPECT_TRUE(calc_work_files.results_reader.at_end());
    ASSERT_EQ(error_list.error_count, 1);
    EXPECT_EQ(error_list.error_codes[1], -5967);
    EXPECT_EQ(error_list.error_ivalues[1], number);

    const auto grid = std::make_unique<SectionGridTables>();
    begin_results_reading();
    ASSERT_TRUE(open_chapter_results(5));
    ASSERT_TRUE(read_section_grid(kind, 1, *grid));
    EXPECT_EQ(grid->section_positions[section_grid_points], static_cast<float>(section_grid_points));
    EXPECT_TRUE(calc_work_files.results_reader.at_end());
  }
}

}  // namespace
