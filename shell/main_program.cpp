/*
 * Takes the program from its arguments to an exit status. The start-up opens the kits, builds the
 * windows, fills the shared program state with handles and start values, and posts two events for
 * the event loop to pick up. Its steps depend on their order: handles can be copied only once the
 * widgets exist, and the state has to be ready before the first event runs. The exit sequence asks
 * about unsaved input while the windows still exist and closes the kits last. A FatalError from
 * any of these stages ends in one handler.
 */
#include "shell/main_program.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "forms/about_box.h"
#include "forms/input_widget_states.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/results_window_widgets.h"
#include "kit/fatal_error.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "kit/qt/view.h"
#include "kit/system/files.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/command_line.h"
#include "shell/event_loop.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/start_up_windows.h"
#include "shell/window_geometry.h"
#include "task/recent_tasks.h"
#include "task/task_commands.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"

namespace {

using std::int32_t;

ProgramState& ps = program_state;

// The windows come on a screen only where there is one; without it (and on
// the offscreen platform) the model runs alone and boxes answer themselves.
bool display_available() {
  // The platform's name comes before its options ("offscreen:size=...").
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Without a colon, find gives npos and substr keeps the whole text, so "offscreen" and
  // "offscreen:size=800x600" both yield "offscreen". An unset variable gives an empty name, which
  // leaves the decision to the two display variables below.
  const std::string_view name = platform ? std::string_view(platform).substr(0, std::string_view(platform).find(':')) : "";
  if (name == "offscreen" || name == "minimal") return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void close_kits() {
  GMCLOSEMENU();
  GCLOSEDEVICE();
  GCLOSEGINO();
}

void ask_to_save_changed_input() {
  if (ps.input_modified == 0) return;
  const int32_t answer =
      GMDISPLAYMESSAGEBOX(cp1252("Daten speichern"),
                          cp1252("Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?"), 3, 3);
  // Only answer 6 saves; after any other the exit sequence goes on and the changes are dropped.
  if (answer == 6) handle_save_task();
}

void copy_start_up_handles() {
  // The handles are copied as they stand now, so this must run after the builders have filled the
  // widget structs; earlier it would store zeros.
  undo_buffer.undo_button = toolbar_widgets.undo_button;
  ps.picture_frame = main_window_widgets.geometry_frame;
  ps.library_frame = main_window_widgets.graphic_help_frame;
  ps.calc_picture_frame = calculation_page_widgets.calc_graphics_frame;
  ps.editor_picture_frame = graphic_edit_dialog_widgets.edit_frame;
  ps.unit_task = 10;
  ps.unit_report = 12;
  ps.unit_work = 13;
  ps.unit_wmf = 14;
  ps.unit_preview = 20;
  task_paths.task_path.clear();
  ps.input_modified = 0;
  ps.font_size = 12;
  ps.current_layer_page = layer_page_widgets.layer_page_panel[1];
  ps.current_profile_page = profile_page_widgets.profile_page_panel[1];
}

void register_key_callbacks() {
  for (const int32_t key : {9, 3, 22, 6}) GMDEFINEKEYCALLBACK(key, key_event_base + key);
}

// Kept at file scope because both the exit sequence and the FatalError handler must destroy it
// before the kits close. It stays null without a display, and reset then does nothing.
std::unique_ptr<kit::qt::View> view;

}  // namespace

bool start_program(const std::vector<std::string>& arguments) {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  read_window_size(x, y, width, height);
  GOPENGINO();
  GOGLWIN();
  GMINITIALIZEMENU();
  GMDEFINEGUIGRID(36, 27);
  GMSETGUIGRIDMODE(0);
  define_colour_146();
  build_main_window();
  build_start_up_windows();
  GMSETWIDGETPROP(main_window_widgets.master_window, x, y, width, height);
  build_start_up_pages();
  GMDEFINECALLBACK(main_window_widgets.master_window, master_window_event);
  GMDEFINECALLBACK(results_window_widgets.results_window, results_window_event);
  set_version_line();
  copy_start_up_handles();

  init_kept_task_settings();
  reset_task_and_colour_scheme();
  // A failed start-up has shown its box; nothing was changed to ask about.
  if (ps.error_state > 0) {
    close_kits();
    return false;
  }
  const int32_t help_frame_mode = 2;
  init_graphics_frame(main_window_widgets.graphic_help_frame, help_frame_mode);
  if (ps.error_state > 0) {
    close_kits();
    return false;
  }
  read_recent_task_list();

  apply_window_state(main_window_widgets.master_window);
  if (display_available()) view = std::make_unique<kit::qt::View>();
  GMMANAGE();
  create_help_text_entry();
  register_key_callbacks();
  disable_task_widgets();

  // Has to come before the posts below, because the first posted event opens the task taken here.
  take_command_line_argument(arguments);
  GMFLUSHCALLBACKQUEUE();
  // The first opens the task named on the command line, the second lays
  // out every panel for the window size.
  GMPOSTCALLBACK(main_window_widgets.master_window, 0);
  GMPOSTCALLBACK(main_window_widgets.master_window, 1);
  // x and y are only scratch here; the width and height actually in force go into the program
  // state.
  GMENQWIDGETPROP(main_window_widgets.master_window, x, y, ps.main_window_width, ps.main_window_height);
  return true;
}

ExitStatus end_program() {
  ask_to_save_changed_input();
  view.reset();
  close_kits();
  // A requested status other than ok takes precedence. A requested end with ok still returns the
  // command line's status, so a failure recorded there is not hidden.
  if (program_end_requested() && requested_exit_status() != ExitStatus::ok) return requested_exit_status();
  return command_line_exit_status();
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

ExitStatus main_program(const std::vector<std::string>& arguments) {
  try {
    // On false the start-up has already closed the kits, so nothing is left to release.
    if (!start_program(arguments)) return ExitStatus::start_up_failed;
    run_event_loop();
    return end_program();
  } catch (const FatalError& e) {
    kit::gui::BoxRequest box;
    box.kind = e.box() == FatalError::Box::information ? kit::gui::BoxKind::info : kit::gui::BoxKind::error;
    box.title = e.title();
    box.text = kit::shown_text(e.text());
    view.reset();
    kit::gui::responder().respond(box);
    close_kits();
    return ExitStatus::start_up_failed;
  }
}
