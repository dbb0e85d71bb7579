#pragma once
// What an input chapter writes into the report, line for line, and the
// lines the chapters are expected to write, built from the installed text
// records so that the tests hold the columns and not the wording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_model.h"

namespace chapter_test {

using Lines = std::vector<std::string>;

inline Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One case of a chapter: the task as the setup leaves it (on a cleared
// task), the report lines the chapter writes.
struct ChapterCase {
  const char* name;
  std::function<void(TaskModel&)> setup;
  std::vector<std::string> expected;
};

class ChapterCapture : public ::testing::Test {
 protected:
  void run(const std::vector<ChapterCase>& cases, void (*chapter)()) {
    for (const ChapterCase& c : cases) {
      SCOPED_TRACE(c.name);
      c.setup(task_model);
      chapter();
      EXPECT_EQ(take(), c.expected);
    }
  }

  void SetUp() override {
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    open();
  }
  void TearDown() override { close(); }

  // The report's lines since the last call; the next case starts on fresh
  // files with a fresh task and heading count.
  Lines take() {
    Lines lines;
    std::string line;
    std::fflush(report_files.report);
    std::rewind(report_files.report);
    for (int c; (c = std::fgetc(report_files.report)) != EOF;) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line.push_back(static_cast<char>(c));
      }
    }
    close();
    open();
    return lines;
  }

 private:
  void open() {
    task_model = TaskModel{};
    program_state.heading_count = 0;
    program_state.heading_just_written = 0;
    program_state.blank_skip_count = 0;
    report_files.report = std::tmpfile();
    report_files.preview = std::tmpfile();
  }
  void close() {
    std::fclose(report_files.report);
    std::fclose(report_files.preview);
    report_files = {};
  }
};

// Text record no as installed (Windows-1252), trimmed.
inline std::string record(std::int32_t no) {
  TextRecord text;
  std::int32_t n = 0;
  read_text_record(no, text, n);
  return text.str();
}

// The text cut or padded to width columns.
inline std::string columns(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

inline std::string first_line(std::string_view text) { return "{\\f2\\fs22 " + rtf_escaped(text) + "}"; }
inline std::string line(std::string_view text) { return "\\par " + first_line(text); }
inline std::string small_line(std::string_view text) { return "\\par {\\f2\\fs18 " + rtf_escaped(text) + "}"; }
inline const std::string blank = "{\\f2\\fs22  \\par}";

inline std::string marker(std::int32_t n, const char* size) {
  std::string number = std::to_string(n);
  number.insert(0, 3 - number.size(), '0');
  return std::string("{\\b0\\v\\f2") + size + "\\cf11 [HEAD" + number + "]}";
}
inline const std::string plain = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright";

// Section heading of record no, the n-th heading of the report.
inline Lines heading(std::int32_t no, std::int32_t n) {
  return {blank, marker(n, "\\fs26"), "{\\b0\\f1\\ul\\fs24\\cf2 " + rtf_escaped(record(no)) + "}\\par", plain};
}
inline Lines subheading(std::int32_t no, std::int32_t n) {
  return {blank, marker(n, "\\fs22"), "{\\f1\\fs24\\cf2 " + rtf_escaped(record(no)) + "\\par }", plain};
}

// Text records first .. first + count - 1 as a table head with the dash
// line under it, from the leftmost character to the end of the longest.
inline Lines table_head(std::int32_t first, std::int32_t count, bool after_subheading) {
  Lines lines;
  std::size_t leftmost = 80;
  std::size_t longest = 0;
  for (std::int32_t no = first; no < first + count; ++no) {
    const std::string text = record(no);
    lines.push_back(lines.empty() && after_subheading ? first_line(text) : line(text));
    leftmost = std::min(leftmost, text.find_first_not_of(' '));
    longest = std::max(longest, text.size());
  }
  lines.push_back(line(std::string(leftmost, ' ') + std::string(longest - leftmost, '-')));
  return lines;
}

}  // namespace chapter_test
