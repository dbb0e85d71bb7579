#include "task/task_commands.h"

// The commands that calculate, save and show tasks follow with the start-up.
void handle_calculate_task() {}
void handle_save_task() {}
void handle_save_task_as() {}
void handle_print_report() {}
void handle_show_report() {}
void save_task(FilterText& /*filter*/, ExtensionText& /*extension*/, ExtensionText& /*extension_upper*/) {}
void save_task_as(FilterText& /*filter*/, ExtensionText& /*extension*/, ExtensionText& /*extension_upper*/,
                  std::int32_t& /*master_window*/, std::int32_t& /*status_bar*/) {}
