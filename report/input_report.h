#pragma once
// The report of the input: head and input chapters of the task in memory.
#include <cstdint>
#include <string>
#include <string_view>

// The report beside the task file: the task path with the extension "rtf"
// (appended when it has none); empty when that would be the task file
// itself or not fit the field.
std::string report_path_of(std::string_view task);
// What remove_report_beside does with a report that the user may not write.
enum class ReadOnlyReport {
  removed,  // the task is deleted
  kept,     // a run follows, which refuses it (read_only_report_refused)
};
// Removes the report file beside the task (a file, or a link to one: the
// link goes), when its name gives one. Before a run of a named task, once
// the file was read as a task: whatever the run ends in, the report that
// stands beside the task afterwards is this run's or none.
void remove_report_beside(std::string_view task, ReadOnlyReport read_only);
// True, with the box of a report without write permission, when the report
// beside the task is one the user may not write (a read-only file, not a
// link in its place): the run would calculate for a report it cannot
// write, and the user's file stays as it is.
bool read_only_report_refused(std::string_view task);

// mode 1 the input list, 2 the input part of a calculation report (files
// left open), 3 the input list with the messages chapter; viewer and tree
// are the results window's report widget and chapter tree. A report that
// cannot be written leaves error_state 1 and a box naming the file and the
// reason.
void write_input_report(std::int32_t& mode, std::int32_t& viewer, std::int32_t& tree);

// Closes both report files with the closing brace; only then does the new
// report take its name beside the task. A report not written whole is no
// report: when a write or close of either file or a picture failed, both
// files are removed (an old report beside the task as well), their
// chapter-tree entries erased, report_available and error_state set to 0
// and 1, and a numbered message names the file that failed first and why.
// True when both were written whole.
bool finish_report_files();
// The same end for report files that failed while written.
void discard_report_files();

// The report's work copy in the data folder.
std::string report_work_copy_path();
