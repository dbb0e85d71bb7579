#include "task/task_command_paths.h"

#include "common/grid_clipboard.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "editor/graphic_editor.h"
#include "forms/export_dialog_widgets.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "shell/shell_actions.h"
#include "task/task_file.h"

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

std::string chosen_path_to_write(BrowserText& name, BrowserText& folder, std::string_view filter,
                                 std::string_view title, std::string_view extension,
                                 std::string_view extension_upper, std::string_view own) {
  for (;;) {
    GMFILEBROWSER(name, folder, filter, browse_file_to_write, title);
    // The question is about the file really written: the completed name.
    std::string path = chosen_task_path(name, folder, extension, extension_upper);
    if (path.empty() || !kit::file_exists(path) || (!own.empty() && kit::same_file(path, own))) return path;
    // The path on a line of its own: a box shows a path up to its line's end.
    const std::int32_t answer = GMDISPLAYMESSAGEBOX(
        "Datei ersetzen", "Die Datei|" + path + "|existiert bereits. Soll sie ersetzt werden?", icon_question,
        buttons_yes_no);
    if (answer == answer_yes) return path;
  }
}

void show_task_location(std::int32_t status_bar, const BrowserText& folder, const BrowserText& name) {
  std::string text = "Verzeichnis: " + folder.str() + "   Datei: " + name.str();
  if (text.size() > status_text_length) text.resize(status_text_length);
  GMSETSTATUSBARTEXT(status_bar, 1, text);
}

namespace {
void nothing_to_undo() {
  empty_undo_buffer();
  GMSETWIDGETSTATUS(undo_buffer.undo_button, status_greyed);
}
}  // namespace

void mark_input_saved() {
  program_state.input_modified = 0;
  nothing_to_undo();
}

void end_former_task(FormerTask former) {
  ProgramState& ps = program_state;
  drop_graphic_edit();
  close_improvement_dialogs();
  GMREMOVEWINDOW(export_dialog_widgets.dialog);
  nothing_to_undo();
  forget_active_cell();
  edit_button_state = EditButtonState{};
  ps.selected_item = 0;
  ps.dialog_state = 0;
  if (former == FormerTask::replaced) {
    ps.input_modified = 0;
    // What the former task's file lacked is no concern of the task that
    // takes its place; one read from a file that ends early says so anew.
    forget_defaulted_sections();
  }
}
