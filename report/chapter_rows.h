#pragma once
// Table rows of the input chapters, built in report_line with columns
// counted from 1.
#include <cstdint>
#include <string_view>

#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"

// A value in the field from column first on, blanking the rest of the line.
template <class Value>
void put_row_field(std::int32_t first, std::string_view format, Value value) {
  FixedText<name_length>& line = program_settings.report_line;
  write_formatted(line, first, static_cast<std::int32_t>(name_length), format, {value});
}

// Text record t read into report_line, blanked first; its trimmed length,
// 0 when the record file cannot be read (the line then stays blank).
std::int32_t read_record_into_line(std::int32_t t);
// That record as a paragraph of its trimmed length (an empty one when it
// cannot be read).
void write_record_paragraph(std::int32_t t);

// Text record `record` copied into report_line from column `column` on,
// covering exactly its trimmed length (read through a buffer of its own,
// so the row stays intact); that length.
std::int32_t put_row_text_record(std::int32_t record, std::int32_t column);

// A page break in the place of a paragraph: RTF of the program's own, so it
// goes out unescaped.
void write_page_break();
