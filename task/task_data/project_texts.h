#pragma once
// Project title and general description of the task, stored at the head of
// the task file behind the footer lines.
#include "common/fixed_text.h"
#include "task/task_data/limits.h"

struct ProjectTexts {
  FixedText<name_length> project_title;  // kept by a new task; filled from the folder when blank
  // lines 1..25; the page accepts 66 characters a line
  Table<FixedText<name_length>, description_slots> description_lines;
};

inline ProjectTexts project_texts;
