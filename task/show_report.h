#pragma once
// The report of the open task handed to the user's programs: shown, or
// printed. The report is the file the report writer wrote beside the task.
#include <string>
#include <string_view>
#include <vector>

#include "task/task_commands.h"

// Without an open task, a file browser chooses one first (the extension is
// appended to a name without it) and that task is read.
void show_report(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper);
// The arguments are not used.
void print_report(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper);

// What printing starts for the report and the association of ".rtf".
struct ReportPrintCommand {
  std::vector<std::string> arguments;  // empty: nothing to start
  bool wait = false;                   // the program is waited for
  bool by_hand = false;                // a viewer that cannot print: the user prints there
};
ReportPrintCommand report_print_command(std::string_view report, std::string_view association);
