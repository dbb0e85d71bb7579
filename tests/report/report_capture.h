#pragma once
// What the report writers put into the two report files, captured on
// temporary files and read back: as bytes, as raw lines, or with the
// writer's RTF shapes reduced to what a reader sees (shown()). The raw-line
// builders give the lines an input chapter is expected to write, built from
// the installed text records so that the tests hold the columns and not the
// wording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "kit/codepage.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_model.h"
#include "tests/support/rtf_checker.h"

namespace report_capture {

using Lines = std::vector<std::string>;

inline Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Both report files on fresh temporary files; closing leaves none open.
inline void open_report_files() {
  report_files = {};
  report_files.report = std::tmpfile();
  report_files.preview = std::tmpfile();
}
inline void close_report_files() {
  if (report_files.report != nullptr) std::fclose(report_files.report);
  if (report_files.preview != nullptr) std::fclose(report_files.preview);
  report_files = {};
}

// An open report file's text so far, with the blank paragraphs the writer
// holds for it until its next line.
inline std::string written(std::FILE* file) {
  std::string text = rtf_check::bytes_of(file);
  const std::string& held = file == report_files.report    ? report_files.held_report
                            : file == report_files.preview ? report_files.held_preview
                                                           : text;
  if (&held != &text && !held.empty()) text += held + "\n";
  return text;
}

// The lines of a report's text, each without its line end. The break that
// ends a section heading's keep (the plain paragraph properties after the
// first break behind it) is taken out, and a table's rows are the lines
// they hold, as paragraphs: the primitives' tests check the shapes, the
// chapters' tests their lines.
inline Lines paragraph_lines(const std::string& text) {
  const std::string reset = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright";
  const std::string head_row = "\\trowd\\trhdr\\cellx10631\\keepn\\intbl";
  const std::string row_end = "\\cell\\row";
  const std::string body_row = "\\trowd\\cellx10631\\intbl ";
  Lines lines;
  bool break_before_head = false;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // the head row opens in place of the break before the head's first line
    if (line.ends_with(head_row)) {
      break_before_head = line.starts_with("\\par\\pard") || line.starts_with(row_end);
      continue;
    }
    if (break_before_head && line.starts_with("\\keepn{")) line.insert(0, "\\par ");
    break_before_head = false;
    // a row's end is the break before the next row or paragraph; the table's
    // last, before a blank line, stands for it
    if (line.starts_with(row_end)) {
      std::string rest = line.substr(row_end.size());
      if (rest.starts_with(reset)) rest.erase(0, reset.size());
      if (rest.starts_with(body_row)) line = "\\par " + rest.substr(body_row.size());
      else if (rest.empty()) line = "{\\f2\\fs22  \\par}";
      else line = "\\par" + rest;
    }
    if (line.starts_with("\\par" + reset + " ")) line.erase(4, reset.size());
    if (line == "{\\f2\\fs22  \\par}" + reset) line.resize(line.size() - reset.size());
    lines.push_back(line);
  }
  return lines;
}

// An open file's lines so far, as paragraph_lines gives them.
inline Lines lines_of(std::FILE* file) { return paragraph_lines(written(file)); }

inline std::string report_text() { return written(report_files.report); }
inline std::string work_copy_text() { return written(report_files.preview); }
inline Lines report_lines() { return lines_of(report_files.report); }
inline Lines work_copy_lines() { return lines_of(report_files.preview); }
inline bool work_copy_equals_report() { return report_text() == work_copy_text(); }

// The report files open while each test of Base runs.
template <class Base = ::testing::Test>
class ReportCapture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    open_report_files();
  }
  void TearDown() override {
    close_report_files();
    Base::TearDown();
  }
};

// Text as shown, UTF-8; false when it holds RTF other than escapes.
inline bool unescape(const std::string& rtf, std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] != '\\') {
      bytes += rtf[i];
    } else if (i + 1 < rtf.size() && (rtf[i + 1] == '\\' || rtf[i + 1] == '{' || rtf[i + 1] == '}')) {
      bytes += rtf[++i];
    } else if (i + 3 < rtf.size() && rtf[i + 1] == '\'') {
      bytes += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      return false;
    }
  }
  utf8 = kit::cp1252_to_utf8(bytes);
  return true;
}

// A line as shown:
//   "# t" chapter, "== t" section (level 1), "= t" section (level 0),
//   "-- t" sub-heading, "~" blank paragraph, plain text for a paragraph;
// any other line stays raw. A text line's keep with the next paragraph (the
// lines that describe a picture) is not shown: rtf_check::layout_problems
// judges the keeps.
inline std::string shown(std::string line) {
  if (const std::size_t keep = line.find("\\keepn{\\f2\\fs22 "); keep != std::string::npos && keep < 60)
    line.erase(keep, 6);
  struct Shape {
    const char* start;
    const char* end;
    const char* mark;
  };
  static const Shape shapes[] = {{"{\\b\\f1\\fs28\\uldb\\cf2 ", "\\par }", "# "},
                                 {"{\\b0\\f1\\ul\\fs24\\cf2 ", "}\\par", "== "},
                                 {"{\\b0\\f1\\ul\\fs24\\cf2 ", "}", "= "},
                                 {"{\\f1\\fs24\\cf2 ", "\\par }", "-- "},
                                 {"\\par {\\f2\\fs22 ", "}", ""},
                                 // the first paragraph after a section heading of level 0
                                 {"\\par\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright {\\f2\\fs22 ", "}", ""},
                                 {"{\\f2\\fs22 ", "}", ""}};
  if (line == "{\\f2\\fs22  \\par}") return "~";
  for (const Shape& s : shapes) {
    const std::string start = s.start, end = s.end;
    if (line.size() < start.size() + end.size() || line.compare(0, start.size(), start) != 0 ||
        line.compare(line.size() - end.size(), end.size(), end) != 0)
      continue;
    std::string text;
    if (unescape(line.substr(start.size(), line.size() - start.size() - end.size()), text)) return s.mark + text;
  }
  return line;
}

// The loads of rectangle a in step s.
struct RectLoad {
  float v = 0.0f, h = 0.0f;
  std::int32_t from = 0, to = 0;
  float tri = 0.0f;
  std::int32_t tri_from = 0, tri_to = 0;
};
inline void set_rect_load(std::int32_t a, std::int32_t s, const RectLoad& load) {
  TaskModel& t = task_model;
  t.rect_load_v[a][s] = load.v;
  t.rect_load_h[a][s] = load.h;
  t.rect_load_from_corner[a][s] = load.from;
  t.rect_load_to_corner[a][s] = load.to;
  t.rect_tri_load_v[a][s] = load.tri;
  t.rect_tri_from_corner[a][s] = load.tri_from;
  t.rect_tri_to_corner[a][s] = load.tri_to;
}

// One case of a chapter: the task as the setup leaves it (on a cleared
// task), the report lines the chapter writes.
struct ChapterCase {
  const char* name;
  std::function<void(TaskModel&)> setup;
  Lines expected;
};

// A chapter written with the installed text records into fresh files, on a
// cleared task and heading count; pictures go to their files, as the
// report's callers leave it.
class ChapterCapture : public ReportCapture<> {
 protected:
  void SetUp() override {
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    program_settings.program_code.assign("VAXO");
    program_state.output_device = 2;
    clear_task();
    ReportCapture::SetUp();
  }
  void TearDown() override {
    ReportCapture::TearDown();
    program_state.output_device = 0;
  }

  void run(const std::vector<ChapterCase>& cases, void (*chapter)()) {
    for (const ChapterCase& c : cases) {
      SCOPED_TRACE(c.name);
      c.setup(task_model);
      chapter();
      EXPECT_EQ(take(), c.expected);
    }
  }

  // The report's raw lines since the last call; the next case starts on
  // fresh files with a fresh task and heading count.
  Lines take() {
    const Lines got = report_lines();
    close_report_files();
    clear_task();
    open_report_files();
    return got;
  }

  // The report's lines as shown; markers and paragraph resets are left out.
  static Lines lines() {
    Lines out;
    for (const std::string& line : report_lines()) {
      if (line.rfind("\\pard\\plain", 0) == 0 || line.find(" [HEAD") != std::string::npos) continue;
      out.push_back(shown(line));
    }
    return out;
  }

 private:
  static void clear_task() {
    task_model = TaskModel{};
    program_state.heading_count = 0;
    program_state.heading_just_written = 0;
    program_state.keep_with_picture = 0;
    program_state.table_head = 0;
    program_state.blank_skip_count = 0;
  }
};

// Raw-line builders.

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
// A line of a table's column head, kept with the next.
inline std::string kept_line(std::string_view text) { return "\\par \\keepn" + first_line(text); }
inline std::string small_line(std::string_view text) { return "\\par {\\f2\\fs18 " + rtf_escaped(text) + "}"; }
inline const std::string blank = "{\\f2\\fs22  \\par}";

inline std::string marker(std::int32_t n, const char* size) {
  std::string number = std::to_string(n);
  number.insert(0, 3 - number.size(), '0');
  return std::string("\\keepn{\\b0\\v\\f2") + size + "\\cf11 [HEAD" + number + "]}";
}
inline const std::string plain = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright";

// Section heading of record no, the n-th heading of the report.
inline Lines heading(std::int32_t no, std::int32_t n) {
  return {blank, marker(n, "\\fs26"), "{\\b0\\f1\\ul\\fs24\\cf2 " + rtf_escaped(record(no)) + "}\\par", plain + "\\keepn"};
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
    lines.push_back(lines.empty() && after_subheading ? "\\keepn" + first_line(text) : kept_line(text));
    leftmost = std::min(leftmost, text.find_first_not_of(' '));
    longest = std::max(longest, text.size());
  }
  lines.push_back(kept_line(std::string(leftmost, ' ') + std::string(longest - leftmost, '-')));
  return lines;
}

}  // namespace report_capture
