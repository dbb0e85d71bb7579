#include "report/input_report.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "forms/about_box_widgets.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "report/input_chapters.h"
#include "report/messages_chapter.h"
#include "report/report_head.h"
#include "report/rtf_writer.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"

namespace {

ProgramState& ps = program_state;

void show_unwritable(std::string_view path) {
  GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffenen"),
                    "Die Word-Datei " + std::string(path) +
                        cp1252(" mit den Angaben und Ergebnissen kann nicht beschrieben werden. Sie wird "
                               "möglicherweise gerade bearbeitet."));
  ps.error_state = 1;
}

// What the system's error number says of a file that could not be
// written: the numbered message of a report not written for that reason (0:
// the file is in use elsewhere, which has a box of its own) and the reason
// in a few words, as the titles of those messages give it.
struct WriteFault {
  std::int32_t message;
  const char* reason;  // UTF-8
};

WriteFault write_fault(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {5297, "kein Platz frei"};
    case EACCES:
    case EPERM: return {5298, "keine Schreibberechtigung"};
    case EROFS: return {5299, "Datenträger nur lesbar"};
    case ENOENT:
    case ENOTDIR: return {5300, "Ordner fehlt"};
    case EISDIR: return {5301, "Ordner statt Datei"};
    case ELOOP: return {5302, "Verknüpfung ohne Ziel"};
    case ENXIO: return {5304, "keine gewöhnliche Datei"};
    // The system tells no more.
    case EBUSY:
    case ETXTBSY: return {0, "Datei von einem anderen Programm belegt"};
    default: return {5304, "Fehler beim Schreiben"};
  }
}

// The box of a report not written: the file that failed and why, as the
// system tells it.
void show_report_not_written(std::string_view path, int error, bool on_reading) {
  if (on_reading) {
    show_error_message_text(5303, path);
  } else if (const WriteFault fault = write_fault(error); fault.message == 0) {
    show_unwritable(path);
  } else {
    show_error_message_text(fault.message, path);
  }
  ps.error_state = 1;
}

bool same_path(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string report_path_of(std::string_view task) {
  std::string path(task);
  const std::size_t name = path.find_last_of("\\/");
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (name == std::string::npos || dot > name)) path.resize(dot);
  path += ".rtf";
  if (task.empty() || same_path(path, task) || path.size() > path_length) return {};
  return path;
}

void remove_report_beside(std::string_view task, ReadOnlyReport read_only) {
  // A folder or a link to no file in the report's place is no report; the
  // report writer refuses to write there and says why.
  const std::string report = report_path_of(task);
  if (report.empty() || kit::file_size(report) < 0) return;
  if (read_only == ReadOnlyReport::kept && kit::is_read_only_file(report)) return;
  kit::remove_file(report);
}

bool read_only_report_refused(std::string_view task) {
  const std::string report = report_path_of(task);
  if (report.empty() || !kit::is_read_only_file(report)) return false;
  show_error_message_text(write_fault(EACCES).message, report);
  return true;
}

namespace {

std::string work_copy_path() {
  std::string folder(program_settings.data_root.trimmed());
  if (folder.empty()) folder = "c:\\ProgramData\\Kolvane";
  return folder + "\\" + program_settings.program_code.str() + ".rtf";
}

namespace {

// The report files go out a mebibyte at a time: a report holds tens of
// megabytes of picture data. Static, so that a file still open when the
// program ends is flushed into memory that lives.
constexpr std::size_t report_file_buffer_size = std::size_t{1} << 20;
std::array<char, report_file_buffer_size> report_buffer;
std::array<char, report_file_buffer_size> work_copy_buffer;

}  // namespace

// Both report files new and empty. False, with error_state 1 and the box,
// when the report cannot be written (nothing touched then) or the work
// copy cannot be created (no report then).
//
// The report beside the task goes into a temporary file beside it that
// takes the report's name when the report is finished whole; until then an
// old report stays. Opening it finds a report that cannot be written before
// anything is written: a read-only report, a folder that cannot be written
// or is missing, a folder or a link to no file in the report's place. A
// link to a file in its place is replaced, the file it points to untouched.
bool open_report_files() {
  close_report_file(ReportTarget::report_only, false);
  close_report_file(ReportTarget::work_copy_only, false);
  report_files = {};
  // A report that ended inside a picture's description or a table's head
  // leaves no keep.
  program_state.keep_with_picture = 0;
  program_state.table_head = 0;
  const std::string path = report_path_of(task_paths.task_path.trimmed());
  if (path.empty()) {
    show_unwritable(task_paths.task_path.trimmed());
    return false;
  }
  task_paths.result_report_path.assign(path);
  auto save = std::make_unique<kit::AtomicFile>(path, kit::LinkInPlace::replaced);
  if (!save->is_open()) {
    show_report_not_written(path, save->error(), false);
    return false;
  }
  report_files.report = save->file();
  std::setvbuf(report_files.report, report_buffer.data(), _IOFBF, report_buffer.size());
  report_files.report_save = std::move(save);
  const std::string work = work_copy_path();
  task_paths.work_report_path.assign(work);
  std::error_code ignored;
  std::filesystem::create_directories(kit::host_path(work).parent_path(), ignored);
  report_files.preview = kit::create_own_file(work);
  if (report_files.preview == nullptr) {
    fail_report_file(ReportTarget::work_copy_only, {}, errno);
    discard_report_files();
    return false;
  }
  std::setvbuf(report_files.preview, work_copy_buffer.data(), _IOFBF, work_copy_buffer.size());
  return true;
}

// The messages of the check, in a report written because of them.
void write_check_messages(std::int32_t& viewer) {
  std::int32_t warnings = 5;
  std::int32_t errors = 4;
  write_messages_chapter(viewer, warnings, errors);
  write_rtf_blank_line();
  write_rtf_blank_line();
}

void write_input_part(std::int32_t mode, std::int32_t& viewer) {
  std::int32_t heading = 2;
  std::int32_t ignored = 25;
  write_chapter_heading(heading, ignored);
  if (mode == 3) write_check_messages(viewer);
  write_general_text_lines(6, project_texts.description_lines, static_cast<std::int32_t>(name_length));
  write_method_chapter();
  if (output_flag_on(out_profiles) || output_flag_on(out_soil_parameters)) write_rtf_heading(24, 1);
  write_profiles_chapter();
  write_mesh_chapter();
  write_soil_parameters_chapter();
  write_load_areas_chapter();
  write_load_steps_chapter();
  write_evaluation_points_chapter();
}

}  // namespace

std::string report_work_copy_path() { return work_copy_path(); }

void discard_report_files() {
  const std::string report(task_paths.result_report_path.trimmed());
  const std::string work(task_paths.work_report_path.trimmed());
  std::string failed = report_files.fault_path;
  if (failed.empty()) failed = report_files.report_failed ? report : work;
  const int error = report_files.fault_error;
  const bool on_reading = report_files.fault_on_reading;
  const std::int32_t message = report_files.fault_message;
  close_report_file(ReportTarget::report_only, false);
  close_report_file(ReportTarget::work_copy_only, false);
  report_files = {};
  // An old report beside the task goes too: after this run no report there
  // may pass for its own.
  kit::remove_file(report);
  kit::remove_file(work);
  erase_report_headings();
  ps.report_available = 0;
  if (message != 0) {
    show_error_message_text(message, failed, error != 0 ? cp1252(write_fault(error).reason) : std::string());
    ps.error_state = 1;
  } else {
    show_report_not_written(failed, error, on_reading);
  }
}

bool finish_report_files() {
  // A report already failed is not finished: it would take the report's
  // name only to be removed.
  if (!report_files.report_failed && !report_files.preview_failed) {
    const bool report = close_report_file(ReportTarget::report_only, true);
    const bool work = close_report_file(ReportTarget::work_copy_only, true);
    if (report && work) return true;
    if (!report && !report_files.report_failed) fail_report_file(ReportTarget::report_only, {}, 0);
    if (!work && !report_files.preview_failed) fail_report_file(ReportTarget::work_copy_only, {}, 0);
  }
  discard_report_files();
  return false;
}

void write_input_report(std::int32_t& mode, std::int32_t& viewer, std::int32_t& tree) {
  close_improvement_dialogs();
  if (!open_report_files()) return;
  ps.report_available = 1;
  ps.report_tree = tree;
  erase_report_headings();

  std::int32_t version = about_box_widgets.version_line;
  write_report_head(version, project_texts.project_title);
  std::int32_t input_written = 0;
  for (std::int32_t f = out_profiles; f <= pic_profiles_evaluation; ++f)
    if (output_flag_on(f)) input_written = 1;
  if (input_written == 1) {
    write_input_part(mode, viewer);
  } else if (mode == 3) {
    // A report of errors holds them even when the input's chapters are off:
    // the box that sends the user to it says so.
    write_check_messages(viewer);
  }
  if (output_flag_on(out_input_summary)) write_input_summary_chapter(input_written);

  if (mode != 2 && !finish_report_files()) return;
  show_work_copy(viewer, true);
}
