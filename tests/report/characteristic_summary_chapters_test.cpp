// The settlements of the characteristic points with the loads of the
// columns, and the results summary, on calculated runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calculation/results_file.h"
#include "common/fortran_format.h"
#include "common/text_utils.h"
#include "kit/system/files.h"
#include "numerics/column_field.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/report/results_report_fixture.h"

namespace {

using results_test::expect_printed;
using results_test::find_line;
using results_test::Lines;
using results_test::number_at;
using results_test::subheading;

constexpr std::size_t record_bytes = 6 * 4 + 8;  // a framed surface record

std::string utf8_record(std::int32_t no) { return kit::cp1252_to_utf8(report_capture::record(no)); }

// Title of area i's table of characteristic points (5061 rectangle, 5064 circle).
std::string area_title(std::int32_t record, std::int32_t i) { return utf8_record(record) + " " + format_integer(i, 3); }

// The n lines of a table whose head of two records and dashes follows line `at`.
Lines rows_after(const Lines& lines, std::size_t at, std::size_t n) {
  if (at + 4 + n > lines.size()) return {};
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(at + 4),
               lines.begin() + static_cast<std::ptrdiff_t>(at + 4 + n));
}

// Records of sections 3 and 4 as written: [area 1..rects, then circles][point][step].
std::vector<SurfaceResult> characteristic_records() {
  const TaskModel& m = task_model;
  std::int32_t section = 2;
  EXPECT_TRUE(open_results_at_section(section));
  std::vector<SurfaceResult> out;
  const std::int32_t count = (m.rect_area_count + m.circ_area_count) * 4 * m.load_step_count;
  for (std::int32_t r = 0; r < count; ++r) {
    SurfaceResult s;
    calc_work_files.results_reader.read_record(s.x, s.y, s.s_step, s.s_total, s.s_step_col, s.s_total_col);
    out.push_back(s);
  }
  calc_work_files.results_reader.close();
  return out;
}

// Overwrites the 4-byte value at byte offset of the results work file.
void patch_results_file(std::int64_t offset, std::uint32_t bits) {
  std::FILE* f = kit::open_file(results_work_file_path, "r+b");
  ASSERT_NE(f, nullptr);
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  std::fseek(f, static_cast<long>(offset), SEEK_SET);
  std::fwrite(bytes, 1, 4, f);
  std::fclose(f);
}
// Item `item` (1..6) of record r of section 3, the framing kept.
void patch_section_3(std::int32_t r, std::int32_t item, float value) {
  patch_results_file(results_section_start(3) + r * static_cast<std::int64_t>(record_bytes) + 4 * item,
                     std::bit_cast<std::uint32_t>(value));
}

class CharacteristicSummary : public results_test::CalculatedReport {
 protected:
  void TearDown() override {
    report_capture::close_report_files();
    CalculatedReport::TearDown();
  }

  // What chapters called one after the other write into fresh report
  // files, on the results file as it stands, as shown.
  static Lines chapter_lines(const std::function<void()>& chapters) {
    report_capture::open_report_files();
    begin_results_reading();
    chapters();
    const Lines lines = shown_lines(report_capture::work_copy_text());
    report_capture::close_report_files();
    return lines;
  }

  // Rectangle 1 of set_column_area with plastic columns, improvement on.
  static void improved_rectangle() {
    calc_test::set_column_area(2);
    task_model.soil_improvement = 2;
    task_model.rect_improved[1] = 2;
    build_column_field_outline(1);
  }
  static void second_step(float rect_v, float circ_v) {
    task_model.load_step_count = 2;
    task_model.load_step_kind[2] = 2;
    task_model.rect_load_v[1][2] = rect_v;
    if (task_model.circ_area_count > 0) task_model.circ_load_v[1][2] = circ_v;
  }
};

// Every area's table holds 4 x steps rows equal to the records and to the
// run's settlements, the coordinates on step 1 only; the rows of an area
// flagged improved have the improved layout, with soil improvement off as
// well (its column settlements as the run wrote them).
TEST_F(CharacteristicSummary, PointRowsEqualTheResults) {
  struct Case {
    const char* name;
    std::function<void()> task;
    bool improved;
  };
  const Case cases[] = {
      {"a rectangle and a circle in two steps",
       [] {
         calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
         calc_test::set_circle(1, 17.5f, 17.5f, 2.0f, 2, 8, 80.0f);
         second_step(150.0f, 120.0f);
       },
       false},
      {"plastic columns", [] { improved_rectangle(); }, true},
      {"flagged improved, improvement off",
       [] {
         improved_rectangle();
         task_model.soil_improvement = 1;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calc_test::set_ground();
    c.task();
    task_model.output_flags[out_characteristic_settlements] = 1;
    const Lines lines = run();
    const TaskModel& m = task_model;
    const std::vector<SurfaceResult> records = characteristic_records();
    const std::int32_t steps = m.load_step_count;
    std::size_t next = 0;
    for (const std::int32_t area : {1, -1}) {
      const std::int32_t count = area > 0 ? m.rect_area_count : m.circ_area_count;
      for (std::int32_t i = 1; i <= count; ++i) {
        const std::size_t title = find_line(lines, area_title(area > 0 ? 5061 : 5064, i));
        ASSERT_LT(title, lines.size());
        EXPECT_EQ(lines[title + 2], utf8_record(c.improved ? 5162 : 5066));
        const Lines rows = rows_after(lines, title + 1, static_cast<std::size_t>(4 * steps));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(4 * steps));
        for (std::int32_t p = 1; p <= 4; ++p) {
          for (std::int32_t s = 1; s <= steps; ++s) {
            const std::string& row = rows[static_cast<std::size_t>((p - 1) * steps + s - 1)];
            const SurfaceResult& r = records[next++];
            SCOPED_TRACE(row);
            const float total = area > 0 ? calc_work.char_total_settlement_rect[i][p][s]
                                         : calc_work.char_total_settlement_circ[i][p][s];
            const float step =
                area > 0 ? calc_work.char_step_settlement_rect[i][p][s] : calc_work.char_step_settlement_circ[i][p][s];
            EXPECT_FLOAT_EQ(r.s_total, total);
            EXPECT_FLOAT_EQ(r.s_step, step);
            if (s == 1) {
              expect_printed(row, 1, 9, r.x, 2);
              expect_printed(row, 11, 19, r.y, 2);
            } else {
              EXPECT_EQ(number_at(row, 1, 19), std::nullopt);
            }
            if (c.improved) {
              expect_printed(row, 27, 29, s, 0);
              expect_printed(row, 33, 39, 100.0 * r.s_step, 2);
              expect_printed(row, 42, 48, 100.0 * total, 2);
              expect_printed(row, 51, 57, 100.0 * r.s_step_col, 2);
              expect_printed(row, 60, 66, 100.0 * r.s_total_col, 2);
            } else {
              expect_printed(row, 28, 30, s, 0);
              expect_printed(row, 43, 49, 100.0 * step, 2);
              expect_printed(row, 58, 64, 100.0 * total, 2);
              EXPECT_LE(row.size(), 64u);
            }
          }
        }
        EXPECT_EQ(lines[title + 5 + static_cast<std::size_t>(4 * steps)], "~");
      }
    }
    EXPECT_EQ(next, records.size());
  }
}

// The load of a column per step in both chapters: 100 m² under 50 kN/m²
// with the soil's share 0.8 on 10 columns gives 100 kN; a horizontal load
// leaves it unknown in the table (0,0 and a mark, one footnote) while the
// summary takes the vertical load; an unloading step takes the unloading
// share alone, and in the summary both shares when it also carries a
// horizontal load; a step without load has no value.
TEST_F(CharacteristicSummary, LoadPerColumnInBothChapters) {
  improved_rectangle();
  TaskModel& m = task_model;
  m.rect_column_count[1] = 10;
  m.load_step_count = 5;
  for (std::int32_t s = 1; s <= 5; ++s) m.load_step_kind[s] = 2;
  report_capture::set_rect_load(1, 1, {.v = 50.0f});
  report_capture::set_rect_load(1, 2, {.v = 50.0f, .h = 20.0f, .from = 1, .to = 2});
  report_capture::set_rect_load(1, 3, {.v = 20.0f});
  report_capture::set_rect_load(1, 4, {});
  report_capture::set_rect_load(1, 5, {.v = 20.0f, .h = 20.0f, .from = 1, .to = 2});
  run();
  // The task admits no negative load: steps 3 and 5 turn into unloading
  // ones for the report alone.
  m.rect_load_v[1][3] = -20.0f;
  m.rect_load_v[1][5] = -20.0f;
  calc_work.soil_stiffness_share_rect[1] = 0.8f;
  calc_work.soil_stiffness_share_rect_unload[1] = 0.6f;
  m.output_flags[out_characteristic_settlements] = 1;
  const Lines lines = chapter_lines([] {
    write_characteristic_settlements_chapter();
    write_summary_area_step_tables();
  });

  struct Row {
    std::optional<double> soil, columns, load;
    bool marked;
    std::optional<double> summary_load;
  };
  // step 5 in the summary: -20 x 100 x (1 - 0.8) x (1 - 0.6) / 10
  const Row expected[] = {{80.0, 20.0, 100.0, false, 100.0},
                          {80.0, 20.0, 0.0, true, 100.0},
                          {60.0, 40.0, -80.0, false, -80.0},
                          {std::nullopt, std::nullopt, std::nullopt, false, std::nullopt},
                          {60.0, 40.0, 0.0, true, -16.0}};
  const std::size_t table = find_line(lines, subheading(5152));
  const Lines rows = rows_after(lines, table, 5);
  ASSERT_EQ(rows.size(), 5u);
  const std::size_t summary = find_line(lines, subheading(5024), find_line(lines, "= " + utf8_record(5250)));
  const Lines summary_rows = rows_after(lines, summary, 5);
  ASSERT_EQ(summary_rows.size(), 5u);
  float sum = 0.0f;
  for (std::size_t s = 0; s < 5; ++s) {
    const Row& e = expected[s];
    const std::string& row = rows[s];
    SCOPED_TRACE(row);
    expect_printed(row, 2, 3, 1, 0);
    expect_printed(row, 11, 12, static_cast<double>(s + 1), 0);
    for (const auto& [value, first, last, decimals] :
         {std::tuple{e.soil, 21, 26, 2}, std::tuple{e.columns, 32, 37, 2}, std::tuple{e.load, 46, 54, 1}}) {
      if (value)
        expect_printed(row, first, last, *value, decimals);
      else
        EXPECT_EQ(number_at(row, first, last), std::nullopt);
    }
    EXPECT_EQ(results_test::columns_of(row, 55, 80), e.marked ? "        *" : "");
    if (e.load) sum += static_cast<float>(*number_at(row, 46, 54));

    const std::string& summary_row = summary_rows[s];
    SCOPED_TRACE(summary_row);
    if (e.summary_load)
      expect_printed(summary_row, 33, 41, *e.summary_load, 1);
    else
      EXPECT_EQ(number_at(summary_row, 33, 41), std::nullopt);
  }
  EXPECT_NEAR(calc_work.column_load_rect[1], sum, 0.1);
  const std::string footnote = report_capture::small_line(
      cp1252("* Für Horizontal- oder Dreieckslasten kann Pfahllast nicht angegeben werden."));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), footnote), 1);
  EXPECT_EQ(lines[table + 9], footnote);
}

// Elastic columns under a varying load: the load went to the strips, so
// the table's row shows the share of the area's own first strip in the
// step, not that of the first slot cut in the run; the summary takes the
// area's own share.
TEST_F(CharacteristicSummary, ElasticColumnsUnderAVaryingLoadTakeTheirFirstStrip) {
  improved_rectangle();
  second_step(100.0f, 0.0f);
  run();
  // As if cut in both steps: step 1 into slots 2..9, step 2 into 10..17.
  TaskModel& m = task_model;
  m.output_flags[out_characteristic_settlements] = 1;
  m.rect_column_count[1] = 10;
  m.rect_column_kind[1] = 3;
  CalcWork& w = calc_work;
  w.rect_area_count_with_strips = 17;
  for (std::int32_t j = 2; j <= 17; ++j) {
    const std::int32_t s = j <= 9 ? 1 : 2;
    m.rect_tri_load_v[1][s] = 40.0f;
    w.strip_parent[j].fill(0);
    w.strip_parent[j][s] = 1;
    w.soil_share_percent_rect[j][1] = 10.0f;
    w.soil_share_percent_rect[j][2] = j <= 9 ? 11.0f : 30.0f;
  }
  w.soil_share_percent_rect[1][1] = 20.0f;
  w.soil_share_percent_rect[1][2] = 25.0f;
  const Lines lines = chapter_lines([] {
    write_characteristic_settlements_chapter();
    write_summary_area_step_tables();
  });
  const Lines rows = rows_after(lines, find_line(lines, subheading(5152)), 2);
  ASSERT_EQ(rows.size(), 2u);
  const std::size_t summary = find_line(lines, subheading(5024), find_line(lines, "= " + utf8_record(5250)));
  const Lines summary_rows = rows_after(lines, summary, 2);
  ASSERT_EQ(summary_rows.size(), 2u);
  const double soil[] = {10.0, 30.0};
  const double own[] = {20.0, 25.0};
  for (std::size_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(rows[s]);
    expect_printed(rows[s], 21, 26, 100.0 - soil[s], 2);
    expect_printed(rows[s], 32, 37, soil[s], 2);
    expect_printed(rows[s], 46, 54, 0.0, 1);
    EXPECT_EQ(results_test::columns_of(rows[s], 63, 63), "*");
    // 100 m² under 100 kN/m² on 10 columns
    expect_printed(summary_rows[s], 33, 41, 1000.0 * own[s] / 100.0, 1);
  }
}

// The summary row of an area: the means of its four points; with total
// settlements of 1, 2, 3 and 4 cm the mean is 2,50.
TEST_F(CharacteristicSummary, SummaryMeansOfTheFourPoints) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  run();
  const float totals[] = {0.01f, 0.02f, 0.03f, 0.04f};
  const float steps[] = {0.01f, 0.01f, 0.01f, 0.05f};
  for (std::int32_t p = 0; p < 4; ++p) {
    patch_section_3(p, 3, steps[p]);
    patch_section_3(p, 4, totals[p]);
  }
  const Lines lines = chapter_lines([] { write_summary_area_step_tables(); });
  const Lines rows = rows_after(lines, find_line(lines, subheading(5024)), 1);
  ASSERT_EQ(rows.size(), 1u);
  expect_printed(rows[0], 3, 4, 1, 0);
  expect_printed(rows[0], 11, 12, 1, 0);
  expect_printed(rows[0], 44, 50, 2.0, 2);
  expect_printed(rows[0], 53, 59, 2.5, 2);
  EXPECT_EQ(number_at(rows[0], 13, 41), std::nullopt);
}

// A damaged record stops the chapter: the rows before it are printed, none
// after, and the failure is listed.
TEST_F(CharacteristicSummary, DamagedRecordStopsTheChapter) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  calc_test::set_circle(1, 17.5f, 17.5f, 2.0f);
  run();
  task_model.output_flags[out_characteristic_settlements] = 1;
  Lines lines;
  std::int32_t listed = 0;
  {
    report_capture::open_report_files();
    begin_results_reading();
    // the trailing length of the third record
    patch_results_file(results_section_start(3) + 2 * static_cast<std::int64_t>(record_bytes) + 28, 99);
    const std::int32_t before = error_list.error_count;
    write_characteristic_settlements_chapter();
    listed = error_list.error_count - before;
    lines = shown_lines(report_capture::work_copy_text());
    report_capture::close_report_files();
  }
  EXPECT_TRUE(results_read_failed());
  EXPECT_EQ(listed, 1);
  const std::size_t title = find_line(lines, area_title(5061, 1));
  ASSERT_LT(title, lines.size());
  EXPECT_EQ(lines.size(), title + 5 + 2);
  EXPECT_EQ(find_line(lines, subheading(5025)), lines.size());
}

// The summary starts on a new page only behind an input part; its picture
// part names isoline setting 1 (kind and step) and embeds the picture in
// both files.
TEST_F(CharacteristicSummary, SummaryPageBreakSettingsLineAndPicture) {
  const std::string page_break = "\\par {\\f2\\fs22 \\page }";
  for (const bool input : {false, true}) {
    SCOPED_TRACE(input);
    calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
    task_model.load_step_count = 3;
    for (std::int32_t s = 2; s <= 3; ++s) {
      task_model.load_step_kind[s] = 2;
      task_model.rect_load_v[1][s] = 50.0f;
    }
    calc_test::set_isoline_setting(3, 10, false);
    task_model.output_flags[out_results_summary] = 1;
    task_model.output_flags[out_profiles] = input ? 1 : 2;
    const Lines lines = run();
    const std::size_t chapter = find_line(lines, "# " + utf8_record(35));
    ASSERT_LT(chapter, lines.size());
    EXPECT_EQ(lines[chapter - 1] == page_break, input);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), page_break), input ? 1 : 0);

    const std::size_t pictures = find_line(lines, "= " + utf8_record(5095), chapter);
    ASSERT_LT(pictures + 2, lines.size());
    EXPECT_EQ(lines[pictures + 1], utf8_record(5193));
    const std::string& settings = lines[pictures + 2];
    const std::string kind = utf8_record(5081);
    const std::size_t l = report_capture::record(5081).size();
    EXPECT_EQ(results_test::columns_of(settings, 1, l + 2), kind + ", ");
    EXPECT_EQ(results_test::columns_of(settings, l + 3, l + 27),
              kit::cp1252_to_utf8(report_capture::columns(report_capture::record(5082), 25)));
    expect_printed(settings, l + 28, l + 30, 3, 0);
    EXPECT_EQ(lines[pictures + 3], "~");
    EXPECT_EQ(program_state.colour_mode, 1);

    for (const std::filesystem::path& file : {report_path(), work_copy_path()}) {
      const std::string text = rtf_check::bytes_of(file);
      const std::size_t from = text.find("\\cf2 " + rtf_escaped(report_capture::record(5095)) + "}");
      ASSERT_NE(from, std::string::npos) << file;
      std::size_t pictures_found = 0;
      for (std::size_t at = text.find("\\wmetafile8", from); at != std::string::npos;
           at = text.find("\\wmetafile8", at + 1))
        ++pictures_found;
      EXPECT_EQ(pictures_found, 1u) << file;
    }
  }
}

// A second run over an area that lost its columns shows nothing of the
// first run's column loads, in neither chapter. With soil improvement off
// the area flagged improved keeps the improved layout, but the run computed
// no load shares: no load per column.
TEST_F(CharacteristicSummary, SecondRunWithoutColumnsShowsNoColumnLoads) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool improved_layout;
  };
  const Case cases[] = {
      {"not improved", [] { task_model.rect_improved[1] = 1; }, false},
      {"improvement off", [] { task_model.soil_improvement = 1; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    improved_rectangle();
    task_model.output_flags[out_characteristic_settlements] = 1;
    task_model.output_flags[out_results_summary] = 1;
    const Lines first = run();
    ASSERT_LT(find_line(first, subheading(5152)), first.size());
    const float kept = calc_work.column_load_rect[1];
    ASSERT_GT(kept, 0.0f);
    const Lines first_summary =
        rows_after(first, find_line(first, subheading(5024), find_line(first, "# " + utf8_record(35))), 1);
    ASSERT_EQ(first_summary.size(), 1u);
    EXPECT_NE(number_at(first_summary[0], 33, 41), std::nullopt);

    c.change();
    const Lines second = run();
    EXPECT_EQ(find_line(second, subheading(5152)), second.size());
    EXPECT_EQ(find_line(second, utf8_record(5162)) < second.size(), c.improved_layout);
    const Lines summary =
        rows_after(second, find_line(second, subheading(5024), find_line(second, "# " + utf8_record(35))), 1);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(number_at(summary[0], 17, 23).has_value(), c.improved_layout) << summary[0];
    EXPECT_EQ(number_at(summary[0], 26, 32).has_value(), c.improved_layout) << summary[0];
    EXPECT_EQ(number_at(summary[0], 33, 41), std::nullopt) << summary[0];
    EXPECT_NE(number_at(summary[0], 53, 59), std::nullopt) << summary[0];
  }
}

}  // namespace
