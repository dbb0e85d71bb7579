#pragma once
// Steps that several task commands take alike: the task path split, the
// last folder, the report widget emptied, and the question before changed
// input is left (the browser's answer and the status line are in
// task/task_command_paths.h).
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_commands.h"
#include "task/task_data/limits.h"

#include "task/task_command_paths.h"
// Splits path at its last "\" into folder and name; false (both left as they
// were) when the path has none.
bool split_task_path(const FixedText<path_length>& path, BrowserText& folder, BrowserText& name);

// This program's last folder, also in the registry at once ("VaxoRoot"):
// reading a task file loads the settings again.
void store_last_folder(const BrowserText& folder);

// The report of the former task no longer shown nor marked present.
void forget_shown_report(std::int32_t results_text);

// "Daten speichern": when the input was changed, asks whether to save it
// first and saves on yes. True when it saved.
bool offer_to_save_changed_input(std::int32_t input_modified);
