// The results part of a calculated report: when it opens, the order of its
// chapters, and a results work file that cannot be read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "report/messages_chapter.h"
#include "report/results_chapters.h"
#include "kit/system/files.h"
#include "report/results_reading.h"
#include "report/results_report.h"
#include "tests/report/results_report_fixture.h"

namespace {

using results_test::CalculatedReport;
using results_test::find_line;
using results_test::Lines;

class ResultsReport : public CalculatedReport {
 protected:
  void SetUp() override {
    CalculatedReport::SetUp();
    calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 3);
  }
  static std::string results_chapter() { return "# " + kit::cp1252_to_utf8(report_capture::record(3)); }
};

// The results chapter opens for each of its flags alone and for none of
// the others.
TEST_F(ResultsReport, OpensForItsOwnFlagsOnly) {
  const std::int32_t opening[] = {out_grid_settlements, out_calc_point_settlements, out_mean_settlements,
                                  pic_isolines, pic_vertical_sections, pic_calc_point_curves,
                                  out_characteristic_settlements, out_moduli};
  for (std::int32_t flag = 1; flag <= 23; ++flag) {
    SCOPED_TRACE(flag);
    for (std::int32_t f = 1; f <= 23; ++f) task_model.output_flags[f] = 2;
    task_model.output_flags[flag] = 1;
    const bool opens = std::find(std::begin(opening), std::end(opening), flag) != std::end(opening);
    const Lines lines = run();
    EXPECT_EQ(find_line(lines, results_chapter()) < lines.size(), opens);
  }
}


// A task with something for every result chapter: a rectangle and a circle
// with grids, a layer given by E and Poisson ratio, two load steps, points,
// an isoline setting and a section each way.
void set_full_task() {
  TaskModel& m = task_model;
  m.layer_stiffness_kind[1] = 3;
  m.layer_poisson[1] = 0.3f;
  calc_test::set_circle(1, 17.5f, 17.5f, 2.0f, 2, 4, 80.0f);
  m.load_step_count = 2;
  m.load_step_kind[2] = 2;
  m.rect_load_v[1][2] = 50.0f;
  m.point_count = 2;
  m.point_x[1] = 10.0f;
  m.point_y[1] = 10.0f;
  m.point_result_kind[1] = 2;
  m.point_graphic_kind[1] = 2;
  m.point_load_step[1] = 1;
  m.point_x[2] = 3.0f;
  m.point_y[2] = 3.0f;
  m.point_result_kind[2] = 1;
  m.point_graphic_kind[2] = 1;
  m.point_load_step[2] = 1;
  calc_test::set_isoline_setting(2, 5, true);
  m.section_x_count = 1;
  m.section_x_coord[1] = 10.0f;
  m.section_x_load_step[1] = 2;
  m.section_x_value_kind[1] = 4;
  m.section_y_count = 1;
  m.section_y_coord[1] = 10.0f;
  m.section_y_load_step[1] = 1;
  m.section_y_value_kind[1] = 1;
  for (const std::int32_t f : {out_grid_settlements, out_calc_point_settlements, out_mean_settlements, pic_isolines,
                               pic_vertical_sections, pic_calc_point_curves, out_characteristic_settlements,
                               out_moduli, out_input_summary, out_results_summary, out_method})
    m.output_flags[f] = 1;
}

std::string as_shown(std::int32_t record, const char* mark) {
  return std::string(mark) + kit::cp1252_to_utf8(report_capture::record(record));
}

// The chapters in the driver's order, every heading with its marker in the
// work copy.
TEST_F(ResultsReport, ChaptersInOrderWithTheirMarkers) {
  set_full_task();
  const Lines lines = run();
  const std::string order[] = {as_shown(2, "# "),     as_shown(34, "# "),    as_shown(3, "# "),
                               as_shown(5179, "== "), as_shown(5060, "== "), as_shown(5065, "== "),
                               as_shown(5050, "== "), as_shown(5074, "== "), as_shown(5079, "== "),
                               as_shown(5086, "== "), as_shown(35, "# ")};
  std::size_t at = 0;
  for (const std::string& heading : order) {
    const std::size_t found = find_line(lines, heading, at);
    EXPECT_LT(found, lines.size()) << heading << " after line " << at;
    if (found < lines.size()) at = found + 1;
  }
  const std::string work = rtf_check::bytes_of(work_copy_path());
  ASSERT_GT(program_state.heading_count, 10);
  std::size_t last = 0;
  for (std::int32_t i = 1; i <= program_state.heading_count; ++i) {
    char marker[32];
    std::snprintf(marker, sizeof marker, "[HEAD%03d]", i);
    const std::size_t found = work.find(marker);
    ASSERT_NE(found, std::string::npos) << marker;
    EXPECT_GT(found, last) << marker;
    last = found;
  }
}

// The summary also without the results part: its heading follows the
// input summary.
TEST_F(ResultsReport, SummaryWithoutTheResultsPart) {
  task_model.output_flags[out_results_summary] = 1;
  const Lines lines = run();
  EXPECT_EQ(find_line(lines, results_chapter()), lines.size());
  EXPECT_LT(find_line(lines, as_shown(35, "# ")), lines.size());
}

// Each chapter leaves the reader exactly at the end of the section it read,
// which a wrong record count in any chapter would miss.
TEST_F(ResultsReport, EachChapterEndsAtItsSectionsEnd) {
  set_full_task();
  run();
  report_capture::open_report_files();
  begin_results_reading();
  ASSERT_FALSE(results_read_failed());
  struct Chapter {
    const char* name;
    std::function<void()> write;
    std::int32_t next_section;  // the section whose start the reader stands at after it
  };
  const Chapter chapters[] = {
      {"grid", write_grid_settlements_chapter, 3},
      {"characteristic", write_characteristic_settlements_chapter, 5},
      {"points", write_calc_point_settlements_chapter, 6},
      {"means", write_mean_settlements_chapter, 8},
      {"sections", overti, 7},
      // its tables (the picture after them reads the grids again)
      {"summary", write_summary_area_step_tables, 5},
  };
  for (const Chapter& c : chapters) {
    SCOPED_TRACE(c.name);
    c.write();
    ASSERT_TRUE(calc_work_files.results_reader.is_open());
    EXPECT_EQ(calc_work_files.results_reader.tell(), results_section_start(c.next_section));
  }
  EXPECT_FALSE(results_read_failed());
  report_capture::close_report_files();
}

// A results file cut short: message 5965 in the messages chapter, no
// settlement printed, and the reading stays failed for every chapter.
TEST_F(ResultsReport, AResultsFileCutShortPrintsNoResult) {
  set_full_task();
  run();
  const std::filesystem::path results = kit::host_path(results_work_file_path);
  std::filesystem::resize_file(results, std::filesystem::file_size(results) - 10);
  report_capture::open_report_files();
  error_list.error_count = 0;
  clear_reported_messages(1);
  program_state.heading_count = 0;
  std::int32_t viewer = 0;
  write_results_report(viewer);
  EXPECT_TRUE(results_read_failed());
  ASSERT_GE(error_list.error_count, 1);
  EXPECT_EQ(error_list.error_codes[1], 5965);
  std::int32_t warnings = 398, errors = 399;
  write_messages_chapter(viewer, warnings, errors);
  const Lines lines = CalculatedReport::shown_lines(report_capture::work_copy_text());
  EXPECT_LT(find_line(lines, as_shown(399, "# ")), lines.size());
  // no grid or characteristic table: their heads are not written
  EXPECT_EQ(find_line(lines, kit::cp1252_to_utf8(report_capture::record(5062))), lines.size());
  EXPECT_EQ(find_line(lines, kit::cp1252_to_utf8(report_capture::record(5066))), lines.size());
  report_capture::close_report_files();
}

}  // namespace
