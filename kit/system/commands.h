#pragma once
// Outside programs. Every program starts through QProcess with an argument
// list, never through a shell, so nothing in a file name can change what is
// run. Texts are Windows-1252 bytes on the program side.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Splits a command line at blanks and tabs outside double quotes; the quotes
// themselves are dropped ("a b"c is the one argument a bc, "" an empty
// argument). Backslashes are ordinary characters, as in Windows paths.
std::vector<std::string> split_command_line(std::string_view command);

// The argument list of a command that opens a file: the command is split
// first, then the first "%1" is replaced by the file inside its own
// argument, so the file stays one argument whatever it holds. Without "%1"
// the file becomes the last argument.
std::vector<std::string> command_with_file(std::string_view command, std::string_view file);

// The program of an argument list as the host runs it (UTF-8), for telling
// the user which one: "explorer" stands for xdg-open, a program path is
// mapped like every file.
std::string host_program(std::string_view program);

// Whether the program (the first argument of a list, mapped as
// start_program maps it) is an executable file: a bare name is looked up
// on PATH.
bool program_found(std::string_view program);
// The first of the programs that program_found finds; empty when none is.
std::string first_program_found(std::span<const std::string_view> programs);

// LibreOffice's names for its program on PATH, in the order tried.
inline constexpr std::string_view office_programs[] = {"soffice", "libreoffice"};

// Whether the program (found as program_found finds it) is a LibreOffice
// built without windows (Debian's libreoffice-core-nogui): its program
// folder, links followed, holds soffice.bin and no window plugin
// (libvclplug_*). Such a build runs a document it is given invisibly and
// stays. Any other program, or a LibreOffice not laid out so, is not one.
bool office_without_windows(std::string_view program);

// Starts arguments[0] with the rest as its arguments and does not wait.
// Program paths and arguments that name files of the program's folders are
// mapped like every file (host_path); "explorer" stands for xdg-open.
// False when the program could not be started.
bool start_program(const std::vector<std::string>& arguments);

// The same, waiting until the program has ended; its exit status, or -1
// when it could not be started or crashed.
std::int32_t run_and_wait(const std::vector<std::string>& arguments);

// Runs a program file with one argument (its trailing blanks dropped) and
// waits until it has ended.
std::int32_t run_program_and_wait(std::string_view program, std::string_view argument);

}  // namespace kit

// Starts a command line (split by split_command_line) without waiting. The
// two options are accepted as the program passes them and change nothing.
void GEXECUTESYSCOMMAND(std::string_view command, std::int32_t option1, std::int32_t option2);

// The command that opens files of the extension, with "%1" for the file,
// put into text[0 .. length), blank-filled: xdg-open, or LibreOffice where
// xdg-open is missing and LibreOffice is found (xdg-open when neither is).
// The kind is accepted as the program passes it and changes nothing.
void GGETFILEASSOCIATION(std::string_view extension, std::int32_t kind, char* text, std::int32_t length);

template <class Text>
  requires requires(Text& t) { t.data(); Text::size; }
void GGETFILEASSOCIATION(std::string_view extension, std::int32_t kind, Text& text) {
  GGETFILEASSOCIATION(extension, kind, text.data(), static_cast<std::int32_t>(Text::size));
}
