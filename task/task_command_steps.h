#pragma once
// Steps that several task commands take alike: the task path from a file
// browser's answer, the status-bar line, the last folder, the report widget
// emptied, and the question before changed input is left.
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_commands.h"
#include "task/task_data/limits.h"

using BrowserText = FixedText<path_length>;
// The path composed from a browser's folder and name.
using ComposedPath = FixedText<255>;

// Folder, "\" and name, cut at 255 characters; the lower-case extension
// appended unless the path ends exactly in one of the two extensions.
ComposedPath compose_task_path(const BrowserText& folder, const BrowserText& name, const ExtensionText& extension,
                               const ExtensionText& extension_upper);

// Splits path at its last "\" into folder and name; false (both left as they
// were) when the path has none.
bool split_task_path(const FixedText<path_length>& path, BrowserText& folder, BrowserText& name);

// Field 1 of the status bar: "Verzeichnis: ", the folder, "   Datei: ", the name.
void show_task_status(std::int32_t status_bar, const BrowserText& folder, const BrowserText& name);

// This program's last folder, also in the registry at once ("VaxoRoot"):
// reading a task file loads the settings again.
void store_last_folder(const BrowserText& folder);

// The report of the former task no longer shown nor marked present.
void forget_shown_report(std::int32_t results_text);

// "Daten speichern": when the input was changed, asks whether to save it
// first and saves on yes. True when it saved.
bool offer_to_save_changed_input(std::int32_t input_modified);
