#pragma once
// Paragraphs of the RTF report, written into both open report files: the
// report beside the task file and its work copy.
#include <cstdint>
#include <cstdio>

// The two report files while a report is being written (units
// unit_report and unit_preview); null while none is open.
struct ReportFiles {
  std::FILE* report = nullptr;
  std::FILE* preview = nullptr;
};

inline ReportFiles report_files;

// One paragraph of the first |n| characters of text (len its field length);
// a negative n prints it in colour 6.
void write_rtf_line(const char* text, std::int32_t n, std::int32_t len);
