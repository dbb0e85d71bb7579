#pragma once
// The open task file and its two report files. A blank task_path means no
// task is open.
#include "common/fixed_text.h"
#include "task/task_data/limits.h"

struct TaskPaths {
  FixedText<path_length> task_path;
  // beside the task file: the task path with the extension "rtf"
  FixedText<path_length> result_report_path;
  // the working copy shown in the results window (in the data folder)
  FixedText<path_length> work_report_path;
};

inline TaskPaths task_paths;
