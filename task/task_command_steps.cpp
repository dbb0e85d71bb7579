#include "task/task_command_steps.h"

#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"
#include "task/task_data/task_paths.h"

ComposedPath compose_task_path(const BrowserText& folder, const BrowserText& name, const ExtensionText& extension,
                               const ExtensionText& extension_upper) {
  std::string path(folder.trimmed());
  path += '\\';
  path += name.trimmed();
  ComposedPath composed(path);
  const std::string_view held = composed.trimmed();
  const auto ends_in = [&](const ExtensionText& e) {
    return held.size() >= ExtensionText::size && held.substr(held.size() - ExtensionText::size) == e.view();
  };
  if (!ends_in(extension) && !ends_in(extension_upper)) composed.assign(std::string(held) + std::string(extension.view()));
  return composed;
}

bool split_task_path(const FixedText<path_length>& path, BrowserText& folder, BrowserText& name) {
  const std::string_view text = path.trimmed();
  const std::size_t cut = text.rfind('\\');
  if (cut == std::string_view::npos) return false;
  name.assign(text.substr(cut + 1));
  folder.assign(text.substr(0, cut));
  return true;
}

void show_task_status(std::int32_t status_bar, const BrowserText& folder, const BrowserText& name) {
  const FixedText<255> status("Verzeichnis: " + folder.str() + "   Datei: " + name.str());
  GMSETSTATUSBARTEXT(status_bar, 1, status.view());
}

void store_last_folder(const BrowserText& folder) {
  program_settings.program_roots[program_root_vaxo] = folder;
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, "VaxoRoot", 1, folder, status);
}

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
  handle_save_task();
  return true;
}
