#include "task/task_command_paths.h"

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "kit/gui/gui_kit.h"

namespace {
constexpr std::size_t status_text_length = 255;
}

std::string chosen_task_path(const BrowserText& name, const BrowserText& folder, std::string_view extension,
                             std::string_view extension_upper) {
  if (name.empty()) return {};
  std::string path = folder.str() + "\\" + name.str();
  if (!extension.empty()) {
    const std::string_view end =
        path.size() >= extension.size() ? std::string_view(path).substr(path.size() - extension.size()) : "";
    if (end != extension && end != extension_upper) path += extension;
  }
  if (path.size() > path_length) {
    GMDISPLAYERRORBOX("Dateiauswahl", cp1252("Der Pfad ist für das Programm zu lang:|") + path);
    return {};
  }
  return path;
}

void show_task_location(std::int32_t status_bar, const BrowserText& folder, const BrowserText& name) {
  std::string text = "Verzeichnis: " + folder.str() + "   Datei: " + name.str();
  if (text.size() > status_text_length) text.resize(status_text_length);
  GMSETSTATUSBARTEXT(status_bar, 1, text);
}

void mark_input_saved() {
  program_state.input_modified = 0;
  empty_undo_buffer();
  GMSETWIDGETSTATUS(undo_buffer.undo_button, 0);
}
