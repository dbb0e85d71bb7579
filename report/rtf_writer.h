#pragma once
// The RTF report is written into two files at once, line for line: the
// report beside the task file and its work copy, which the results window
// shows. Every line of either file goes through report_record; the
// paragraph and heading routines below build those lines.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "kit/system/files.h"
#include "task/task_data/limits.h"

// The two report files while a report is being written (units
// unit_report and unit_preview); null while none is open. A file whose
// write or close failed takes no further line and is remembered as failed
// until the next report opens it again.
struct ReportFiles {
  std::FILE* report = nullptr;
  std::FILE* preview = nullptr;
  bool report_failed = false;
  bool preview_failed = false;
  // The report beside the task, when report is its file: written into a
  // temporary file beside it that takes the report's name only when the
  // report is closed whole, so that no half report ever bears the name.
  std::unique_ptr<kit::AtomicFile> report_save;
  // The first failure, for the box: the file (program path: a report file
  // or a picture file) and the system's error number; fault_on_reading: a
  // picture that could not be read back.
  std::string fault_path;
  int fault_error = 0;
  bool fault_on_reading = false;
  // A fault of the report's own making (a template that is no template or
  // could not be copied), told by this numbered message about fault_path
  // and fault_error; 0: told by fault_error alone.
  std::int32_t fault_message = 0;
  // Blank paragraphs written to each file but not yet in it: they go out
  // in front of the next line, and the report's end drops them, so that no
  // page of blank paragraphs follows its last text.
  std::string held_report;
  std::string held_preview;
};

inline ReportFiles report_files;

enum class ReportTarget { both, report_only, work_copy_only };

// One line as one record of the chosen files (the report first, then the
// work copy), however long it is; false when a file it went to failed,
// now or before.
bool report_record(std::string_view line, ReportTarget target = ReportTarget::both);
// Text of the task or of the user as RTF that shows it literally, column
// for column: backslash and braces get a backslash, bytes from 0x80 become
// \'xx, control characters blanks.
std::string rtf_escaped(std::string_view text);
// A program path as RTF that shows it as the host names it.
std::string rtf_path(std::string_view program_path);
// Closes one report file, with the closing brace first when brace is true
// (an open table ended before it, blank paragraphs at its end left out);
// false when the brace or the close failed or the file had failed before.
// The report beside the task takes its name only here with its brace;
// closed without it, the new report is dropped (false) and an old one stays.
bool close_report_file(ReportTarget which, bool brace);
// Marks one report file (report_only or work_copy_only) as failed. The first
// failure is kept for the box: `path` (empty: that report file) and the
// system's error number (0: not known); reading: a picture that could not
// be read back.
void fail_report_file(ReportTarget which, std::string_view path, int error, bool reading = false);
// Marks both report files as failed for a fault that numbered message
// `message` tells about `path` (with the system's error number `error`,
// when one says why), when no failure came first.
void refuse_report(std::string_view path, std::int32_t message, int error = 0);
// Erases the chapter-tree entries of the headings written so far; the next
// heading is number 1 again.
void erase_report_headings();
// The work copy as far as written (flushed first, when still open) into the
// viewer, and the position of every heading's marker in it; select: the
// selection goes to the end and then to the first heading.
void show_work_copy(std::int32_t& viewer, bool select);

// Headings: text record t (its absolute value for sections and
// sub-headings) read into report_line. Chapters, sections and
// sub-headings are numbered across the report, carry a hidden marker
// [HEADnnn] and a chapter-tree entry; a minor heading has neither (t = 0:
// the text already in report_line).
// The RTF in front of a paragraph that is not a row of a table: the break
// that ends the paragraph before, or the end of an open table.
std::string paragraph_start();
// An open table ends here: a picture or a chapter follows.
void end_open_table();

void write_chapter_heading(const std::int32_t& t, const std::int32_t& ignored);
void write_rtf_heading(const std::int32_t& t, const std::int32_t& level);
void write_rtf_subheading(const std::int32_t& t, const std::int32_t& ignored);
void write_rtf_minor_heading(const std::int32_t& t, const std::int32_t& ignored);

// One paragraph of the first |n| characters of text (len its field length),
// decimal points between digits written as commas; a negative n prints it
// in colour 6.
// Columns first..first+count-1 of the next paragraph written hold a name the
// user typed (of a layer or a profile): they print as typed, without the
// decimal comma that the rest of the line gets.
void keep_typed_columns(std::int32_t first, std::int32_t count);

// The paragraphs written from now on keep with the next, up to the next
// picture (write_report_picture ends the keep): a picture's description
// does not stand alone at the foot of a page.
void keep_lines_with_picture();
void end_lines_kept_with_picture();
// The title of a table follows: it and the paragraphs after it keep with
// the next, up to the table's head (write_text_records), which keeps with
// the first row, so that no title ends a page without its table.
void keep_lines_with_table();

void write_rtf_line(const char* text, std::int32_t n, std::int32_t len);
template <class Text>
  requires requires(const Text& t) { t.data(); Text::size; }
void write_rtf_line(const Text& text, std::int32_t n) {
  write_rtf_line(text.data(), n, static_cast<std::int32_t>(Text::size));
}
// The same for text the user typed (a description line, the soil
// improvement's text): written as typed, decimal points kept.
void write_rtf_typed_line(const char* text, std::int32_t n, std::int32_t len);
template <class Text>
  requires requires(const Text& t) { t.data(); Text::size; }
void write_rtf_typed_line(const Text& text, std::int32_t n) {
  write_rtf_typed_line(text.data(), n, static_cast<std::int32_t>(Text::size));
}
// The same with the text in bold (a message title).
void write_rtf_bold_line(const char* text, std::int32_t n, std::int32_t len);
// The same in the small size, decimal points kept.
void write_rtf_small_line(const char* text, std::int32_t n, std::int32_t len);
// An empty paragraph; while blank_skip_count is above 0 it goes to the work
// copy only (after a picture printed to scale).
void write_rtf_blank_line();
// Text records first .. first + count - 1 as paragraphs, under them a line
// of dashes from the leftmost first character to the end of the longest.
void write_text_records(const std::int32_t& first, const std::int32_t& count);
// Section heading t (level 1 for t > 0, 0 for t < 0) and lines 1 up to the
// last filled one of the 25 lines of 80 characters, as the user typed them
// (no decimal commas); nothing when all are blank.
void write_general_text_lines(const std::int32_t& t, const Table<FixedText<name_length>, description_slots>& lines,
                              const std::int32_t& line_length);
