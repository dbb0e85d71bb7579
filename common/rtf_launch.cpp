#include "common/rtf_launch.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "kit/system/commands.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"

namespace {

constexpr std::string_view wordpad = "c:\\program files\\Windows NT\\accessories\\wordpad.exe";
constexpr std::string_view header_template = "c:\\ProgramData\\Kolvane\\kolhead.rtf";
constexpr std::string_view footer_template = "c:\\ProgramData\\Kolvane\\kolfoot.rtf";
constexpr std::size_t last_placeholder_start = 255;  // "%1" further on is not taken for one
constexpr std::size_t npos = std::string_view::npos;

using CommandText = FixedText<512>;

bool contains(std::string_view text, std::string_view word) { return text.find(word) != npos; }

std::vector<std::string> split_with_file(std::string_view command, std::string_view file) {
  std::vector<std::string> args = kit::split_command_line(command);
  args.emplace_back(file);
  return args;
}

}  // namespace

std::vector<std::string> rtf_user_command_arguments(std::string_view value_name, SettingsPath& command,
                                                    std::string_view path) {
  command.clear();
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, registry_key, value_name, type, command, status);
  const std::string_view text = command.trimmed();
  const auto at = text.find("%1");
  if (at != npos && at < last_placeholder_start) return kit::command_with_file(text, path);
  return split_with_file(text, path);
}

bool rtf_association_arguments(std::string_view association, std::string_view path, std::vector<std::string>& args) {
  if (contains(association, "WordView") || contains(association, "wordview")) {
    const auto quote = association.size() > 4 ? association.find('"', 4) : npos;
    // Without a quote from the fifth character on there is no command.
    args = quote == npos ? std::vector<std::string>{} : split_with_file(association.substr(0, quote), path);
    return true;
  }
  const bool word = contains(association, "Word") || contains(association, "word") || contains(association, "WORD");
  if (!word && !contains(association, "swriter")) return false;
  const auto at = association.find("%1");
  if (at == npos) {
    args = split_with_file(association, path);
    return true;
  }
  // Whatever follows "%1" is dropped; the file takes its place.
  std::string command(association.substr(0, at + 2));
  if (std::count(command.begin(), command.end(), '"') % 2 == 1) command += '"';
  args = kit::command_with_file(command, path);
  return true;
}

bool rtf_user_commands_chosen() {
  CommandText choice;
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, registry_key, "RtfCommand", type, choice, status);
  return choice[0] == '1';
}

std::string rtf_association_text() {
  CommandText association;
  GGETFILEASSOCIATION("rtf", 32742, association);
  return association.str();
}

int provide_report_template(std::string_view path, std::string_view name) {
  // A folder, pipe or device in the template's place is no template, and
  // the copy cannot take its place either.
  if (kit::no_file_in_place(path)) {
    std::error_code ec;
    return std::filesystem::is_directory(kit::host_path(path), ec) ? EISDIR : ENXIO;
  }
  if (kit::file_exists(path)) return 0;
  std::string bytes;
  if (!kit::read_whole_file(program_settings.prog_root.str() + std::string(name), bytes)) return 0;
  // Whole or not at all: a copy cut short (a full disk, a kill) would be
  // taken for the template by every later report.
  if (kit::write_file_atomically(path, bytes, kit::LinkInPlace::replaced)) return 0;
  return errno != 0 ? errno : EIO;
}

namespace {

void edit_template(std::string_view path, std::string_view name) {
  provide_report_template(path, name);
  if (kit::file_size(wordpad) >= 1) {
    kit::run_program_and_wait(wordpad, path);
  } else {
    open_rtf_in_viewer(path);
  }
}

}  // namespace

namespace {
std::string_view trimmed_path(std::string_view path) {
  return path.substr(0, static_cast<std::size_t>(trimmed_length(path.data(), static_cast<std::int32_t>(path.size()))));
}
}  // namespace

std::vector<std::string> rtf_viewer_arguments(std::string_view path, std::string_view association) {
  const std::string_view file = trimmed_path(path);
  std::vector<std::string> args;
  if (rtf_user_commands_chosen() || !rtf_association_arguments(association, file, args)) {
    args = rtf_user_command_arguments("RtfOpen", program_settings.rtf_open_command, file);
    // No program before the file: the file is opened as a document, with the
    // program associated with its extension.
    if (args.size() == 1) args = kit::command_with_file(association, file);
  }
  return args;
}

std::string host_file_text(std::string_view program_path) { return cp1252(kit::host_path(program_path).string()); }

void show_program_not_started(std::string_view program) {
  show_error_message_box(5314, cp1252(kit::host_program(program)));
}

OutsideStart start_outside_program(const std::vector<std::string>& args, bool wait) {
  if (args.empty() || !kit::program_found(args.front())) return OutsideStart::not_found;
  const bool started = wait ? kit::run_and_wait(args) != -1 : kit::start_program(args);
  if (started) return OutsideStart::started;
  show_program_not_started(args.front());
  return OutsideStart::failed;
}

void open_rtf_in_viewer(std::string_view path) {
  const std::string association = rtf_association_text();
  const std::vector<std::string> args = rtf_viewer_arguments(path, association);
  // A WordView association without its quote gives nothing to start.
  if (args.empty()) return;
  // A LibreOffice without windows would take the file and show nothing.
  if (kit::office_without_windows(args.front())) {
    show_error_message_box(5328, host_file_text(trimmed_path(path)));
    return;
  }
  if (start_outside_program(args, false) != OutsideStart::not_found) return;
  // The association's own program missing means there is none for RTF files
  // on this machine; a program the user named is reported by its name.
  const std::vector<std::string> associated = kit::split_command_line(association);
  if (!associated.empty() && args.front() == associated.front()) {
    show_error_message_box(5310, host_file_text(trimmed_path(path)));
  } else {
    show_program_not_started(args.front());
  }
}

void edit_report_header_template() { edit_template(header_template, "kolhead.rtf"); }
void edit_report_footer_template() { edit_template(footer_template, "kolfoot.rtf"); }

std::string documentation_path(std::string_view name) {
  const std::string_view root = program_settings.help_root.trimmed();
  std::string path(root.substr(0, root.size() >= 4 ? root.size() - 4 : 0));
  std::string four(name.substr(0, std::min<std::size_t>(name.size(), 4)));
  four.resize(4, ' ');
  path += "Doku\\" + four + ".htm";
  return path;
}

void open_documentation(std::string_view name) {
  const std::string path = documentation_path(name);
  if (!kit::file_exists(path)) {
    show_error_message_box(5313, host_file_text(path));
    return;
  }
  if (start_outside_program({"explorer", path}, false) == OutsideStart::not_found)
    show_error_message_box(5312, host_file_text(path));
}

void open_documentation_e1(std::string_view name) { open_documentation(name); }
