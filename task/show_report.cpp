#include "task/show_report.h"

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/messages.h"
#include "common/rtf_launch.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/commands.h"
#include "report/input_report.h"
#include "task/task_command_paths.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"

namespace {

constexpr std::string_view print_switch = "/mFilePrintDefault";

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Kept from one use to the next: the folder the browser returned.
BrowserText browser_folder;

// The report of the open task, when there is one to hand over; a box when
// the task has none. The task path stays as it is.
bool available_report(std::string& report) {
  if (task_paths.task_path.empty()) return false;
  report = report_path_of(task_paths.task_path.str());
  if (program_state.report_available == 0 || report.empty()) {
    GMDISPLAYERRORBOX("Fehler beim Word-Aufruf",
                      cp1252("Die gewünschte Datei ist nicht verfügbar. Vermutlich wurde die Berechnung nicht "
                             "gestartet oder die Angaben sind fehlerhaft."));
    return false;
  }
  return true;
}

}  // namespace

ReportPrintCommand report_print_command(std::string_view report, std::string_view association) {
  ReportPrintCommand c;
  if (rtf_user_commands_chosen()) {
    c.arguments = rtf_user_command_arguments("RtfPrnt", program_settings.rtf_print_command, report);
    // Without a program before the file there is nothing to print with.
    if (c.arguments.size() == 1) c.arguments.clear();
    return c;
  }
  if (rtf_association_arguments(association, report, c.arguments)) {
    if (contains(association, "WordView") || contains(association, "wordview")) {
      c.by_hand = true;
    } else if (contains(association, "swriter")) {
      // swriter prints with -p where it opens with -o.
      for (std::string& a : c.arguments)
        if (a == "-o") a = "-p";
    } else {
      c.arguments.emplace_back(print_switch);
    }
    return c;
  }
  const std::string_view word = program_settings.word_root.trimmed();
  if (word.empty()) return c;
  if (contains(word, "winword") || contains(word, "WINWORD")) {
    c.arguments = kit::split_command_line(word);
    c.arguments.emplace_back(report);
    c.arguments.emplace_back(print_switch);
    return c;
  }
  // Another word processor only opens the file; the program waits for it.
  const std::string_view program = word.front() == '"' && word.size() >= 2 ? word.substr(1, word.size() - 2) : word;
  c.arguments = {std::string(program), std::string(report)};
  c.wait = true;
  return c;
}

void show_report(FilterText& filter, ExtensionText& extension, ExtensionText& extension_upper) {
  if (task_paths.task_path.empty()) {
    BrowserText name;
    GMFILEBROWSER(name, browser_folder, filter.trimmed(), 0, "Angaben und Ergebnisse anzeigen");
    const std::string path = chosen_task_path(name, browser_folder, extension.trimmed(), extension_upper.trimmed());
    if (path.empty()) return;
    task_paths.task_path.assign(path);
    end_former_task(FormerTask::replaced);
    read_task_file();
  }
  std::string report;
  if (available_report(report)) open_rtf_in_viewer(report);
}

void print_report(FilterText& /*filter*/, ExtensionText& /*extension*/, ExtensionText& /*extension_upper*/) {
  std::string report;
  if (!available_report(report)) return;
  const ReportPrintCommand c = report_print_command(report, rtf_association_text());
  if (c.by_hand)
    GMDISPLAYINFOBOX("Drucken mit Wordviewer",
                     "Die Datei muss im Wordviewer ausgedruckt werden (Datei, drucken bzw. File, print).");
  std::vector<std::string> args = c.arguments;
  if (args.empty() && !c.by_hand) {
    // No program of the user's prints: LibreOffice prints on the default printer.
    const std::string office = kit::first_program_found(kit::office_programs);
    if (office.empty()) {
      show_error_message_box(5311, host_file_text(report));
      return;
    }
    args = {office, "-p", report};
  }
  if (start_outside_program(args, c.wait) == OutsideStart::not_found && !args.empty())
    show_program_not_started(args.front());
}
