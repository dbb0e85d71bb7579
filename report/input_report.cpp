#include "report/input_report.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "forms/about_box_widgets.h"
#include "forms/improvement_dialog_widgets.h"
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

namespace {

// Open, close, open, delete, open: a new empty file, and a file that
// cannot be written is found before anything goes into it.
std::FILE* recreate_report(const std::string& path) {
  for (int pass = 0; pass < 2; ++pass) {
    std::FILE* probe = kit::open_file(path, "ab");
    if (probe == nullptr || std::fclose(probe) != 0) return nullptr;
  }
  if (!kit::remove_file(path)) return nullptr;
  return kit::open_file(path, "wb");
}

std::string work_copy_path() {
  std::string folder(program_settings.data_root.trimmed());
  if (folder.empty()) folder = "c:\\ProgramData\\Kolvane";
  return folder + "\\" + program_settings.program_code.str() + ".rtf";
}

// Both report files new and empty. False, with error_state 1 and the box,
// when the report cannot be written (nothing touched then) or the work
// copy cannot be created (no report then).
bool open_report_files() {
  close_report_file(ReportTarget::report_only, false);
  close_report_file(ReportTarget::work_copy_only, false);
  report_files = {};
  const std::string path = report_path_of(task_paths.task_path.trimmed());
  if (path.empty()) {
    show_unwritable(task_paths.task_path.trimmed());
    return false;
  }
  task_paths.result_report_path.assign(path);
  report_files.report = recreate_report(path);
  if (report_files.report == nullptr) {
    show_unwritable(path);
    return false;
  }
  const std::string work = work_copy_path();
  task_paths.work_report_path.assign(work);
  std::error_code ignored;
  std::filesystem::create_directories(kit::host_path(work).parent_path(), ignored);
  kit::remove_file(work);
  report_files.preview = kit::open_file(work, "wb");
  if (report_files.preview == nullptr) {
    report_files.preview_failed = true;
    discard_report_files();
    return false;
  }
  return true;
}

void write_input_part(std::int32_t mode, std::int32_t& viewer) {
  std::int32_t heading = 2;
  std::int32_t ignored = 25;
  write_chapter_heading(heading, ignored);
  if (mode == 3) {
    std::int32_t warnings = 5;
    std::int32_t errors = 4;
    write_messages_chapter(viewer, warnings, errors);
    write_rtf_blank_line();
    write_rtf_blank_line();
  }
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
  const bool report_failed = report_files.report_failed;
  close_report_file(ReportTarget::report_only, false);
  close_report_file(ReportTarget::work_copy_only, false);
  report_files = {};
  const std::string report(task_paths.result_report_path.trimmed());
  const std::string work(task_paths.work_report_path.trimmed());
  kit::remove_file(report);
  kit::remove_file(work);
  erase_report_headings();
  ps.report_available = 0;
  show_unwritable(report_failed ? report : work);
}

bool finish_report_files() {
  const bool report = close_report_file(ReportTarget::report_only, true);
  const bool work = close_report_file(ReportTarget::work_copy_only, true);
  if (report && work) return true;
  report_files.report_failed = !report;
  report_files.preview_failed = !work;
  discard_report_files();
  return false;
}

void write_input_report(std::int32_t& mode, std::int32_t& viewer, std::int32_t& tree) {
  GMREMOVEWINDOW(rect_improvement_dialog_widgets.improvement_dialog);
  GMREMOVEWINDOW(circ_improvement_dialog_widgets.improvement_dialog);
  if (!open_report_files()) return;
  ps.report_available = 1;
  ps.report_tree = tree;
  erase_report_headings();

  std::int32_t version = about_box_widgets.version_line;
  write_report_head(version, project_texts.project_title);
  std::int32_t input_written = 0;
  for (std::int32_t f = out_profiles; f <= pic_profiles_evaluation; ++f)
    if (output_flag_on(f)) input_written = 1;
  if (input_written == 1) write_input_part(mode, viewer);
  if (output_flag_on(out_input_summary)) write_input_summary_chapter(input_written);

  if (mode != 2 && !finish_report_files()) return;
  show_work_copy(viewer, true);
}
