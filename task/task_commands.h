#pragma once
// The task commands as the menus, the toolbar, the recent-task trees and
// the start-up call them (the adapters: they hand each command its filters,
// extensions and widgets), and the few commands the others reuse.
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

using FilterText = FixedText<255>;
using ExtensionText = FixedText<4>;

void handle_new_task();
// mode 0: a file browser chooses the task (after "Daten speichern" when the
// input was changed); 1: the task whose path stands in task_path. A task
// that cannot be read leaves error_state 1.
void handle_open_task(std::int32_t& mode);
void handle_delete_task();
// k from 1: opens entry k of the side panel's or the window's tree; 0: the
// toggle "ganzen Pfad anzeigen" of that tree.
void handle_recent_task_tree(std::int32_t& k);
void handle_recent_task_dialog(std::int32_t& k);
// "Aufgabe berechnen": asks for a task file first when none is open; with
// batch_mode above 0 a changed task is saved without asking.
void handle_calculate_task();
void handle_save_task();
void handle_save_task_as();
void handle_print_report();
void handle_show_report();

// Saves the task in memory into task_path (a browser asks for the name when
// no task is open).
void save_task(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper);
void save_task_as(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper,
                  std::int32_t& master_window, std::int32_t& status_bar);

// The main window's title from the task path; the widgets that need an
// open task made active.
void set_main_window_title(const FixedText<path_length>& path, std::int32_t window);
void enable_task_widgets();
