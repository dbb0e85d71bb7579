#pragma once
// The menu entries and toolbar buttons with the callbacks each reports: the
// builder registers them from here, and the event dispatch must answer every
// identifier this table lets a widget send.
#include <cstdint>

#include "shell/main_window/main_window_widgets.h"

enum CommandCallbacks : std::uint8_t {
  reports_activate = 1,  // identifier = handle
  reports_select = 2,    // handle + select_id_offset
  // handle + hover_id_offset: the dispatch takes the selection of the table
  // that still has the focus before the click moves the focus away
  reports_hover = 4,
};

struct CommandWidget {
  const std::int32_t* slot;
  std::uint8_t callbacks;
};

inline constexpr CommandWidget command_widgets[] = {
    {&main_menu_widgets.new_task_entry, reports_activate},
    {&main_menu_widgets.open_task_entry, reports_activate},
    {&main_menu_widgets.recent_tasks_entry, reports_activate},
    {&main_menu_widgets.calculate_entry, reports_activate},
    {&main_menu_widgets.delete_task_entry, reports_activate},
    {&main_menu_widgets.save_entry, reports_activate},
    {&main_menu_widgets.save_as_entry, reports_activate},
    {&main_menu_widgets.export_entry, reports_activate},
    {&main_menu_widgets.show_report_entry, reports_activate},
    {&main_menu_widgets.print_report_entry, reports_activate},
    {&main_menu_widgets.exit_entry, reports_activate},
    {&main_menu_widgets.undo_entry, reports_activate},
    {&main_menu_widgets.copy_entry, reports_activate},
    {&main_menu_widgets.paste_entry, reports_activate},
    {&main_menu_widgets.clear_entry, reports_activate},
    {&main_menu_widgets.cut_entry, reports_activate},
    {&main_menu_widgets.parallel_shift_entry, reports_activate},
    {&main_menu_widgets.edit_graphic_entry, reports_activate},
    {&main_menu_widgets.check_input_entry, reports_activate},
    {&main_menu_widgets.rtf_call_entry, reports_activate},
    {&main_menu_widgets.font_size_entry, reports_activate},
    {&main_menu_widgets.header_entry, reports_activate},
    {&main_menu_widgets.footer_entry, reports_activate},
    {&main_menu_widgets.program_help_entry, reports_activate},
    {&main_menu_widgets.about_entry, reports_activate},

    {&toolbar_widgets.new_task_button, reports_activate},
    {&toolbar_widgets.open_task_button, reports_activate},
    {&toolbar_widgets.recent_tasks_button, reports_activate},
    {&toolbar_widgets.calculate_button, reports_activate},
    {&toolbar_widgets.save_button, reports_activate},
    {&toolbar_widgets.save_as_button, reports_activate},
    {&toolbar_widgets.delete_task_button, reports_activate},
    {&toolbar_widgets.export_button, reports_select},
    {&toolbar_widgets.results_button, reports_select},
    {&toolbar_widgets.print_button, reports_select},
    {&toolbar_widgets.word_button, reports_select},
    {&toolbar_widgets.undo_button, reports_activate},
    {&toolbar_widgets.copy_button, reports_select | reports_hover},
    {&toolbar_widgets.paste_button, reports_select},
    {&toolbar_widgets.clear_button, reports_select | reports_hover},
    {&toolbar_widgets.cut_button, reports_select | reports_hover},
    {&toolbar_widgets.parallel_shift_button, reports_select},
    {&toolbar_widgets.check_button, reports_select},
    {&toolbar_widgets.edit_graphic_button, reports_select},
    {&toolbar_widgets.converter_button, reports_select},
    {&toolbar_widgets.header_button, reports_select},
    {&toolbar_widgets.footer_button, reports_select},
    {&toolbar_widgets.font_button, reports_select},
    {&toolbar_widgets.font_larger_button, reports_select},
    {&toolbar_widgets.font_smaller_button, reports_select},
    {&toolbar_widgets.layer_colours_button, reports_select},
    {&toolbar_widgets.documentation_button, reports_select},
    {&toolbar_widgets.about_button, reports_select},
};

// Registers the callbacks of the widget now held in slot (a slot of the
// table above) and clears the ones it does not report.
void define_command_callbacks(const std::int32_t& slot);
