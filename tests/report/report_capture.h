#pragma once
// Chapters written into temporary report files and read back as lines, the
// writer's RTF shapes reduced to what a reader sees:
//   "# t" chapter, "== t" section (level 1), "= t" section (level 0),
//   "-- t" sub-heading, "~" blank paragraph, plain text for a paragraph;
// markers and paragraph resets are left out, any other line stays raw.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/codepage.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_model.h"

namespace chapter_capture {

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

inline std::string shown(const std::string& line) {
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

// Both report files on temporary files, the installed text records.
class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    // as the report's callers leave it: pictures go to their files
    program_settings.program_code.assign("VAXO");
    program_state.output_device = 2;
    report_files.report = std::tmpfile();
    report_files.preview = std::tmpfile();
    program_state.heading_just_written = 0;
  }
  void TearDown() override {
    std::fclose(report_files.report);
    std::fclose(report_files.preview);
    report_files = {};
    program_state.output_device = 0;
  }
  static std::string all_of(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }
  // The report's lines as shown.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::string text = all_of(report_files.report);
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (line.rfind("\\pard\\plain", 0) == 0 || line.find(" [HEAD") != std::string::npos) continue;
      out.push_back(shown(line));
    }
    return out;
  }
  bool work_copy_equals_report() const { return all_of(report_files.report) == all_of(report_files.preview); }
};

}  // namespace chapter_capture
