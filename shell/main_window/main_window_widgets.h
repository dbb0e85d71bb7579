#pragma once
// Handles of the main window, its menus and its toolbars, filled once at
// start-up by build_main_window.
#include <cstdint>

struct MainWindowWidgets {
  std::int32_t master_window;  // always 1: the first widget the kit creates
  std::int32_t status_bar;     // field 0 the state, field 1 folder and file
  std::int32_t master_panel;   // carries the notebook and the side panels
  std::int32_t help_panel;
  std::int32_t help_caption;
  std::int32_t help_text_entry;  // created after the windows are shown
  std::int32_t graphic_help_panel;
  std::int32_t graphic_help_frame;  // the picture library draws here
  std::int32_t graphic_help_caption;
  std::int32_t geometry_panel;
  std::int32_t geometry_frame;  // the numbered pictures while the editor is closed
  std::int32_t geometry_caption;
};

struct MainMenuWidgets {
  std::int32_t menu_bar;

  std::int32_t file_menu_title;  // "Datei"
  std::int32_t file_menu;
  std::int32_t new_task_entry;
  std::int32_t open_task_entry;
  std::int32_t recent_tasks_entry;
  std::int32_t calculate_entry;
  std::int32_t delete_task_entry;
  std::int32_t file_separator_1;
  std::int32_t save_entry;
  std::int32_t save_as_entry;
  std::int32_t file_separator_2;
  std::int32_t export_entry;
  std::int32_t file_separator_3;
  std::int32_t show_report_entry;
  std::int32_t print_report_entry;
  std::int32_t file_separator_4;
  std::int32_t exit_entry;

  std::int32_t edit_menu_title;  // "Bearbeiten"
  std::int32_t edit_menu;
  std::int32_t undo_entry;
  std::int32_t copy_entry;
  std::int32_t paste_entry;
  std::int32_t clear_entry;
  std::int32_t cut_entry;
  std::int32_t edit_separator_1;
  std::int32_t parallel_shift_entry;
  std::int32_t edit_separator_2;
  std::int32_t edit_graphic_entry;
  std::int32_t edit_separator_3;
  std::int32_t check_input_entry;

  std::int32_t settings_menu_title;  // "Einstellungen"
  std::int32_t settings_menu;
  std::int32_t rtf_call_entry;
  std::int32_t font_size_entry;
  std::int32_t header_entry;
  std::int32_t footer_entry;

  std::int32_t help_menu_title;  // "Hilfe"
  std::int32_t help_menu;
  std::int32_t program_help_entry;
  std::int32_t about_entry;
};

struct ToolbarWidgets {
  std::int32_t task_toolbar;  // "ToolBar 1"
  std::int32_t new_task_button;
  std::int32_t open_task_button;
  std::int32_t recent_tasks_button;
  std::int32_t calculate_button;
  std::int32_t save_button;
  std::int32_t save_as_button;
  std::int32_t delete_task_button;
  std::int32_t export_button;
  std::int32_t results_button;
  std::int32_t print_button;
  std::int32_t word_button;

  std::int32_t edit_toolbar;  // "ToolBar 4"
  std::int32_t undo_button;
  std::int32_t copy_button;
  std::int32_t paste_button;
  std::int32_t clear_button;
  std::int32_t cut_button;
  std::int32_t parallel_shift_button;
  std::int32_t check_button;
  std::int32_t edit_graphic_button;
  std::int32_t converter_button;

  std::int32_t settings_toolbar;  // "ToolBar 5"
  std::int32_t header_button;
  std::int32_t footer_button;
  std::int32_t font_button;
  std::int32_t font_larger_button;
  std::int32_t font_smaller_button;
  std::int32_t layer_colours_button;

  std::int32_t help_toolbar;  // "ToolBar 7"
  std::int32_t documentation_button;
  std::int32_t about_button;
};

inline MainWindowWidgets main_window_widgets;
inline MainMenuWidgets main_menu_widgets;
inline ToolbarWidgets toolbar_widgets;
