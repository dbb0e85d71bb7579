/*
 * Carries out the small steps that task commands share; they work directly on the shared
 * task_paths and program_state, so callers see the effect there.
 */
#include "task/task_command_steps.h"

#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"
#include "task/task_data/task_paths.h"

// C:\a\x.qvd gives folder C:\a and name x.qvd; the backslash at the cut is in neither, since
// chosen_task_path puts one between them again.
bool split_task_path(const FixedText<path_length>& path, BrowserText& folder, BrowserText& name) {
  const std::string_view text = path.trimmed();
  const std::size_t cut = text.rfind('\\');
  if (cut == std::string_view::npos) return false;
  name.assign(text.substr(cut + 1));
  folder.assign(text.substr(0, cut));
  return true;
}

void store_last_folder(const BrowserText& folder) { store_last_task_folder(folder); }

// With results_text 0 no widget is written to; the path and the flag are cleared all the same.
void forget_shown_report(std::int32_t results_text) {
  task_paths.work_report_path.clear();
  if (results_text != 0) GMSETTEXTSETTING(results_text, "  ");
  program_state.report_available = 0;
}

bool offer_to_save_changed_input(std::int32_t input_modified) {
  if (input_modified == 0) return false;
  const std::int32_t answer =
      GMDISPLAYMESSAGEBOX(cp1252("Daten speichern"),
                          cp1252("Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?"),
                          icon_question, buttons_yes_no);
  if (answer != answer_yes) return false;
  // The save hands back no result, so true tells the caller that it was run.
  handle_save_task();
  return true;
}
