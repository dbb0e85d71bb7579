/*
 * Moves numbered text records into the report, either through the shared report_line or, for the
 * page break, as a direct record. Reading a whole record clears that line first, while placing one
 * at a column keeps what stands around it.
 */
#include "report/chapter_rows.h"

#include <algorithm>
#include <string>

#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "report/rtf_writer.h"

std::int32_t read_record_into_line(std::int32_t t) {
  FixedText<name_length>& line = program_settings.report_line;
  line.clear();
  std::int32_t n = 0;
  read_text_record(t, line, n);
  return n;
}

void write_record_paragraph(std::int32_t t) {
  const std::int32_t n = read_record_into_line(t);
  write_rtf_line(program_settings.report_line, n);
}

std::int32_t put_row_text_record(std::int32_t record, std::int32_t column) {
  TextRecord text;
  std::int32_t n = 0;
  read_text_record(record, text, n);
  // Columns count from 1, and text running past the line's end is cut: from column 11 at most
  // name_length - 10 characters fit.
  const std::int32_t length = std::min(text.length(), static_cast<std::int32_t>(name_length) - column + 1);
  std::copy_n(text.data(), length, program_settings.report_line.data() + column - 1);
  return length;
}

void write_page_break() { report_record(paragraph_start() + "{\\f2\\fs22 \\page }"); }
