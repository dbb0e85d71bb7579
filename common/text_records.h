#pragma once
// Numbered texts of 80 characters (report headings, picture titles) from the
// installed text-record file prog_root + "90\tpxtexte.rnd": fixed records
// of 320 bytes, text n in the first 80 bytes of record n.
#include <cstdint>
#include <string>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

inline constexpr std::int32_t text_record_length = 320;
using TextRecord = FixedText<name_length>;

// Reads text record_no into text and its trimmed length into len_out. A
// number outside the file gives a blank text of length 0. When the file
// cannot be opened an error box is shown, error_state becomes 1 and text
// and len_out are left as they were.
void read_text_record(std::int32_t record_no, TextRecord& text, std::int32_t& len_out);

// Program path of the text-record file.
std::string text_record_file_path();
