#include "task/delete_task.h"

#include <string>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "report/input_report.h"
#include "task/recent_tasks.h"
#include "task/task_command_steps.h"
#include "task/task_data/task_paths.h"

void delete_task(FilterText& /*unused_filter*/, FilterText& /*unused_filter_2*/, ExtensionText& /*extension*/,
                 ExtensionText& /*unused_extension_upper*/, std::int32_t& /*unused_1*/, std::int32_t& /*unused_2*/,
                 std::int32_t& results_window, std::int32_t& results_text, std::int32_t& help_text_entry,
                 std::int32_t& picture_frame, std::int32_t& library_frame, std::int32_t& /*unused_3*/,
                 std::int32_t& /*unused_4*/, std::int32_t& /*unused_5*/, std::int32_t& /*unused_6*/,
                 std::int32_t& status_bar) {
  if (task_paths.task_path.empty()) return;
  const std::int32_t answer = GMDISPLAYMESSAGEBOX(
      cp1252("Daten löschen"), cp1252("Achtung:||Sollen die Daten witklich gelöscht werden ?"), icon_question,
      buttons_yes_no);
  if (answer != answer_yes) return;

  // The report is where the report writer puts it; a name that gives no
  // report of its own (the task itself ends in "rtf") deletes nothing more.
  const std::string task = task_paths.task_path.str();
  kit::remove_file(task);
  remove_report_beside(task, ReadOnlyReport::removed);
  if (program_state.batch_mode == 0) remove_recent_task();
  end_former_task(FormerTask::file_deleted);

  forget_shown_report(results_text);
  if (results_text != 0) GMREMOVEWINDOW(results_window);
  task_paths.task_path.clear();
  for (const std::int32_t frame : {picture_frame, library_frame}) {
    GMACTIVATEGRAPHICSFRAME(frame);
    GDEFINERGB(0, 1.0f, 1.0f, 1.0f);
    GMCLEARGRAPHICSFRAME(frame);
  }
  GMSETTEXTSETTING(help_text_entry, " ");
  GMSETSTATUSBARTEXT(status_bar, 1, " ");
  clear_reported_messages(1);
}
