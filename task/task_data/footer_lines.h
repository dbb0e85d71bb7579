#pragma once
// The report's footer lines, stored at the head of the task file; a new task
// copies them from the footer template.
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

struct FooterLines {
  Table<FixedText<footer_line_length>, footer_slots> footer_lines;  // lines 1..25
  std::int32_t footer_line_count;                                     // 0..25
};

inline FooterLines footer_lines;
