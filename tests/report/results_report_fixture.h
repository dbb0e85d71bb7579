#pragma once
// Calculated reports of the calculation tests' small tasks: the run, the
// work copy's paragraphs as a reader sees them, and the fields of a table
// row read back at its columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "calculation/run_calculation.h"
#include "common/messages.h"
#include "kit/codepage.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/report/report_capture.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/test_env.h"

namespace results_test {

using report_capture::Lines;

// A test on the ground of calc_test::set_ground with every output flag
// off; the test sets its areas and flags, then run().
class CalculatedReport : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    calc_test::set_ground();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder_ = test_env::fresh_folder(name);
    for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
    task_model.output_flags[colour_pictures] = 1;
  }
  void TearDown() override { program_state.output_device = 0; }

  // Calculates the task in memory with its report; the work copy's lines
  // as shown (report_capture::shown, markers and paragraph resets left
  // out). Both report files pass the checker.
  Lines run(CalcRunOutcome expected = CalcRunOutcome::completed) {
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign(folder_.string());
    program_state.error_state = 0;
    error_list.error_count = 0;
    clear_reported_messages(1);
    std::int32_t none = 0;
    run_calculation(none, none, none, none);
    EXPECT_EQ(last_calc_run_outcome, expected);
    for (const std::filesystem::path& file : {report_path(), work_copy_path()})
      EXPECT_EQ(rtf_check::problems(rtf_check::bytes_of(file)), std::vector<std::string>{}) << file;
    return shown_lines(rtf_check::bytes_of(work_copy_path()));
  }

  std::filesystem::path report_path() const { return folder_ / "probe.rtf"; }
  std::filesystem::path work_copy_path() const { return folder_ / "VAXO.rtf"; }
  const std::filesystem::path& folder() const { return folder_; }

  // The lines of an RTF text as shown.
  static Lines shown_lines(const std::string& rtf) {
    Lines out;
    for (const std::string& line : report_capture::paragraph_lines(rtf)) {
      if (line.rfind("\\pard\\plain", 0) == 0 || line.find(" [HEAD") != std::string::npos) continue;
      out.push_back(report_capture::shown(line));
    }
    return out;
  }

  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};

 private:
  std::filesystem::path folder_;
};

// Index of the first line equal to `text` from `from` on; lines.size() when
// there is none.
inline std::size_t find_line(const Lines& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  return lines.size();
}

// Heading lines as shown, from their installed text records.
inline std::string section_heading(std::int32_t record) {
  return "== " + kit::cp1252_to_utf8(report_capture::record(record));
}
inline std::string subheading(std::int32_t record) {
  return "-- " + kit::cp1252_to_utf8(report_capture::record(record));
}

// Columns first..last (from 1, in Windows-1252 characters) of a shown line.
inline std::string columns_of(const std::string& shown_line, std::size_t first, std::size_t last) {
  const std::string line = kit::utf8_to_cp1252(shown_line);
  if (first > line.size()) return {};
  return kit::cp1252_to_utf8(line.substr(first - 1, last - first + 1));
}

// The number in columns first..last, a comma read as the decimal point;
// nullopt when the field is blank or holds anything but one number.
inline std::optional<double> number_at(const std::string& shown_line, std::size_t first, std::size_t last) {
  std::string field = columns_of(shown_line, first, last);
  const std::size_t begin = field.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  field = field.substr(begin, field.find_last_not_of(' ') - begin + 1);
  for (char& c : field)
    if (c == ',') c = '.';
  std::size_t used = 0;
  try {
    const double value = std::stod(field, &used);
    if (used == field.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// True when no point stands between two digits (the report's decimal
// comma).
inline bool decimal_commas_only(const std::string& shown_line) {
  for (std::size_t i = 1; i + 1 < shown_line.size(); ++i)
    if (shown_line[i] == '.' && std::isdigit(static_cast<unsigned char>(shown_line[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(shown_line[i + 1])))
      return false;
  return true;
}

// The printed number equals `value` to half a unit of its last decimal.
inline void expect_printed(const std::string& shown_line, std::size_t first, std::size_t last, double value,
                           std::int32_t decimals) {
  const std::optional<double> printed = number_at(shown_line, first, last);
  ASSERT_TRUE(printed.has_value()) << "columns " << first << "-" << last << " of \"" << shown_line << "\"";
  EXPECT_NEAR(*printed, value, 0.5 * std::pow(10.0, -decimals) + 1e-9)
      << "columns " << first << "-" << last << " of \"" << shown_line << "\"";
  EXPECT_TRUE(decimal_commas_only(shown_line)) << shown_line;
}

}  // namespace results_test
