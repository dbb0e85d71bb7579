#pragma once
// The head of every report, composed from the templates in the shared data
// folder: document opening, page header and page footer.
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

// version_widget: the entry showing the program's version; project_name:
// the project title. Writes into both report files, just opened.
void write_report_head(std::int32_t& version_widget, const FixedText<name_length>& project_name);
