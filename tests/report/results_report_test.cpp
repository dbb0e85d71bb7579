// The results part of a calculated report: when it opens, the order of its
// chapters, and a results work file that cannot be read whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "calculation/results_file.h"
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

}  // namespace
