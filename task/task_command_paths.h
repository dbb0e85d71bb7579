#pragma once
// What the task commands make of a file browser's answer, and what they
// show and reset once a task is chosen or saved.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

using BrowserText = FixedText<path_length>;

// The folder, a backslash and the file name. Given the two task-file
// extensions, the first is appended unless the name ends in one of them
// exactly (x.Qvd becomes x.Qvd.qvd). Empty when the browser was cancelled,
// and when the path would not fit task_path: an error box says so, since a
// cut path would name another file.
std::string chosen_task_path(const BrowserText& name, const BrowserText& folder, std::string_view extension = {},
                             std::string_view extension_upper = {});

// The file browser for a file to write (mode 1) and its chosen_task_path.
// A chosen file that exists, other than own (the file the command writes
// anyway), is taken only when the user agrees to replace it; "Nein" shows
// the browser again with the folder and name chosen. Empty when cancelled.
std::string chosen_path_to_write(BrowserText& name, BrowserText& folder, std::string_view filter,
                                 std::string_view title, std::string_view extension,
                                 std::string_view extension_upper, std::string_view own = {});

// Status bar field 1: "Verzeichnis: ", the folder, "   Datei: " and the
// file name.
void show_task_location(std::int32_t status_bar, const BrowserText& folder, const BrowserText& name);

// The input is in the task file: nothing to offer for saving, nothing to
// undo (the Undo button greyed).
void mark_input_saved();

// How the task in memory gives way: replaced (by another task read, the
// example task, or a copy under a new name), or its file deleted (the data
// stay, greyed, and so does whether they were changed).
enum class FormerTask { replaced, file_deleted };

// Every command that replaces the task or deletes its file calls this first:
// what belongs to the former task ends with it. Its windows close (the
// graphic editor without writing its snapshot back, the soil-improvement
// dialogs, the export dialog), nothing of it is left to undo, to copy from
// or to paste into, and no mark of it stays (the selection and the picture
// variant, and, when the task is replaced, the input state and what its file
// lacked).
void end_former_task(FormerTask former);
