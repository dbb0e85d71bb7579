/*
 * Gives the page handlers their common steps, from fetching the table cell acted on to flushing
 * the finished picture, and fills in the file paths and main window widgets that the help calls
 * need.
 */
#include "input/pages/page_frame.h"

#include "common/grid_clipboard.h"
#include "common/help_texts.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_dialogs.h"
#include "kit/graphics/graphics.h"
#include "pictures/library_pictures.h"
#include "shell/main_window/main_window_widgets.h"

void take_table_action(std::int32_t table) {
  program_state.active_widget = table;
  std::int32_t unused = 0;
  // The three results are dropped; callers use active_row and active_col in program_state, so they
  // call this before reading either.
  get_action_state(unused, unused, unused);
}

void show_input_help(std::string_view key) {
  show_help_text(program_settings.help_file_path.view(), key, main_window_widgets.help_text_entry,
                 static_cast<std::int32_t>(path_length), static_cast<std::int32_t>(key.size()));
}

void show_input_picture(std::int32_t number, std::int32_t group) {
  std::int32_t length = static_cast<std::int32_t>(path_length);
  show_picture(main_window_widgets.graphic_help_frame, program_settings.picture_file_path, number, group, length);
}

void finish_page_picture(bool reset_editor_view) {
  if (reset_editor_view) {
    std::int32_t unused = 0;
    reset_view_zoom(unused);
  }
  // Runs with or without the view reset, and after it.
  GFLUSHGRAPHICS();
}
