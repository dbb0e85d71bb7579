#include "report/input_report.h"

#include <cstdio>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "forms/about_box_widgets.h"
#include "report/report_head.h"
#include "report/rtf_writer.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_paths.h"

namespace {

// Both report files new and empty: the report beside the task file (its
// extension replaced by "rtf") and the work copy in the data folder.
bool open_report_files() {
  close_report_file(ReportTarget::report_only, false);
  close_report_file(ReportTarget::work_copy_only, false);
  report_files = {};
  std::string path(task_paths.task_path.trimmed());
  if (path.size() >= 3) path.replace(path.size() - 3, 3, "rtf");
  task_paths.result_report_path.assign(path);
  report_files.report = path.size() >= 3 ? kit::open_file(path, "wb") : nullptr;
  if (report_files.report == nullptr) {
    GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffenen"),
                      "Die Word-Datei " + path +
                          cp1252(" mit den Angaben und Ergebnissen kann nicht beschrieben werden. Sie wird "
                                 "möglicherweise gerade bearbeitet."));
    program_state.error_state = 1;
    return false;
  }
  std::string work(program_settings.data_root.trimmed());
  if (work.empty()) work = "c:\\ProgramData\\Kolvane";
  work += "\\" + program_settings.program_code.str() + ".rtf";
  task_paths.work_report_path.assign(work);
  report_files.preview = kit::open_file(work, "wb");
  program_state.report_available = 1;
  return true;
}

}  // namespace

// The report chapters follow with the report; a calculation's input part
// opens both files and leaves them open for the results part.
void write_input_report(std::int32_t& mode, std::int32_t& /*viewer*/, std::int32_t& tree) {
  if (mode != 2) return;
  if (!open_report_files()) return;
  program_state.report_tree = tree;
  std::int32_t version = about_box_widgets.version_line;
  write_report_head(version, project_texts.project_title);
}
