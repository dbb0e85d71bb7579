#pragma once
// Hands RTF files and the HTML documentation to outside programs. Commands
// become argument lists (double quotes group), and the file is always one
// argument of its own: where "%1" stands, else the last one. No shell runs.
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state/program_settings.h"

// Opens the RTF file with the user's command ("RtfCommand" 1 and "RtfOpen")
// or with the program associated with ".rtf"; a box says when there is no
// such program, it is a LibreOffice without windows, or it does not start.
void open_rtf_in_viewer(std::string_view path);
// The argument list open_rtf_in_viewer starts for the association text of
// ".rtf"; empty when there is nothing to start.
std::vector<std::string> rtf_viewer_arguments(std::string_view path, std::string_view association);

// The user's command of the registry value ("RtfOpen", "RtfPrnt"), read
// afresh into command: the file where "%1" stands, else behind the command.
std::vector<std::string> rtf_user_command_arguments(std::string_view value_name, SettingsPath& command,
                                                    std::string_view path);
// The forms of the word processors recognised in the association of
// ".rtf" (WordView, Word, swriter): whatever follows "%1" is dropped and
// the file takes its place; false when the association names none of them.
bool rtf_association_arguments(std::string_view association, std::string_view path, std::vector<std::string>& args);
// True when "RtfCommand" begins with "1": the user's own commands are used.
bool rtf_user_commands_chosen();
// The program associated with ".rtf", as a command line.
std::string rtf_association_text();

// A file of a box about an outside program, as the host names it
// (Windows-1252), the same whatever form the program holds it in.
std::string host_file_text(std::string_view program_path);

// The box of a program that was not found or could not be started, naming
// it as the host runs it.
void show_program_not_started(std::string_view program);

// How an outside program started: found and started, not found (nothing
// to start, or no such program on this machine: the caller's box says what
// is missing), or found but it could not be started (show_program_not_started
// said so).
enum class OutsideStart { started, not_found, failed };
// Starts the program of the argument list without waiting, or runs it and
// waits until it has ended when `wait`.
OutsideStart start_outside_program(const std::vector<std::string>& args, bool wait);

// A report template that the shared data folder lacks (path, a program
// path there) is copied from the program folder (name); a copy already
// there is the user's and stays. A copy that fails leaves no file under
// the template's name; its system error number comes back (0: the template
// is there, or the program folder has none to copy either; EISDIR or ENXIO:
// a folder, or a pipe, socket or device, stands in its place).
int provide_report_template(std::string_view path, std::string_view name);

// Open the report templates of the shared data folder for editing, each
// provided first, so that the one the report uses is edited.
void edit_report_header_template();
void edit_report_footer_template();

// Opens help_root with its last four characters replaced by "Doku", then
// "\" name ".htm" (name: 4 characters), in the browser; a box says when the
// file or the program to show it is missing.
void open_documentation(std::string_view name);
void open_documentation_e1(std::string_view name);
// The documentation file that open_documentation opens.
std::string documentation_path(std::string_view name);
