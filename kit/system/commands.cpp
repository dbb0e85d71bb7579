/*
 * Turns command texts of the program into argument lists and runs them as host programs through
 * QProcess. A command line is first split, with a file put in where one is opened; the list then
 * goes through prepare, which the lookups and the starts share, so that a lookup tests the same
 * program that a start would run. No state is kept between calls.
 */
#include "kit/system/commands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>

#include "kit/codepage.h"
#include "kit/system/files.h"
#include "kit/system/text_length.h"

namespace kit {
namespace {

// Compares byte by byte; the casts are needed because tolower is undefined for negative char
// values.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A program-side argument as the host needs it: a Windows-style path (with a
// backslash or a drive letter) becomes a host path, anything else (switches,
// a Linux path, a URL) goes as it is.
QString host_argument(const std::string& argument) {
  // C:/data/a.txt counts by its drive letter alone. A URL without a backslash does not, as long as
  // its scheme has two or more letters.
  const bool windows_path = argument.find('\\') != std::string::npos ||
                            (argument.size() >= 2 && argument[1] == ':' &&
                             std::isalpha(static_cast<unsigned char>(argument[0])));
  // host_path converts from Windows-1252 itself, so only the other branch does it here.
  if (windows_path) return QString::fromStdString(host_path(argument).string());
  return QString::fromStdString(cp1252_to_utf8(argument));
}

// Fills program and rest for QProcess. On false, for an empty list or an empty program name, both
// are left untouched.
bool prepare(const std::vector<std::string>& arguments, QString& program, QStringList& rest) {
  if (arguments.empty() || arguments.front().empty()) return false;
  const std::string& first = arguments.front();
  // Only the bare name is matched; explorer.exe with a folder in front is mapped like any other
  // path.
  program = (equal_ignoring_case(first, "explorer") || equal_ignoring_case(first, "explorer.exe"))
                ? QStringLiteral("xdg-open")
                : host_argument(first);
  rest.clear();
  for (std::size_t i = 1; i < arguments.size(); ++i) rest << host_argument(arguments[i]);
  return true;
}

}  // namespace

std::string host_program(std::string_view program) {
  QString name;
  QStringList rest;
  if (!prepare({std::string(program)}, name, rest)) return {};
  return name.toStdString();
}

bool program_found(std::string_view program) {
  QString name;
  QStringList rest;
  if (!prepare({std::string(program)}, name, rest)) return false;
  // A name without a slash is searched on PATH; one with a slash is tested as a file, a relative
  // one from the current folder.
  if (!name.contains(QLatin1Char('/'))) return !QStandardPaths::findExecutable(name).isEmpty();
  const QFileInfo file(name);
  return file.isFile() && file.isExecutable();
}

bool office_without_windows(std::string_view program) {
  QString name;
  QStringList rest;
  if (!prepare({std::string(program)}, name, rest)) return false;
  if (!name.contains(QLatin1Char('/'))) name = QStandardPaths::findExecutable(name);
  if (name.isEmpty()) return false;
  // The entry on PATH is often a link; only the resolved file leads to the folder that holds the
  // program's parts. The result is empty when the file does not exist.
  const QString found = QFileInfo(name).canonicalFilePath();
  if (found.isEmpty()) return false;
  const QDir folder = QFileInfo(found).dir();
  // soffice.bin has to be there too, or any program in a folder without the plugins would count.
  return folder.exists(QStringLiteral("soffice.bin")) &&
         folder.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty();
}

std::string first_program_found(std::span<const std::string_view> programs) {
  for (std::string_view p : programs)
    if (program_found(p)) return std::string(p);
  return {};
}

std::vector<std::string> split_command_line(std::string_view command) {
  std::vector<std::string> out;
  std::string current;
  bool in_argument = false;
  bool quoted = false;
  for (char c : without_fill(command)) {
    if (c == '"') {
      quoted = !quoted;
      // Set at the quote itself, so that a "" b gives three arguments, the middle one empty. A
      // quote left open runs to the end of the text.
      in_argument = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\0')) {
      if (in_argument) out.push_back(current);
      current.clear();
      in_argument = false;
    } else {
      current.push_back(c);
      in_argument = true;
    }
  }
  if (in_argument) out.push_back(current);
  return out;
}

std::vector<std::string> command_with_file(std::string_view command, std::string_view file) {
  std::vector<std::string> args = split_command_line(command);
  const std::string f(without_fill(file));
  for (std::string& a : args) {
    // The file goes in after the split, so its blanks and quotes cannot divide it: view "%1" with
    // C:\a b.txt gives view and C:\a b.txt. Returning at once leaves a %1 within the file name
    // alone.
    if (const auto at = a.find("%1"); at != std::string::npos) {
      a.replace(at, 2, f);
      return args;
    }
  }
  args.push_back(f);
  return args;
}

bool start_program(const std::vector<std::string>& arguments) {
  QString program;
  QStringList rest;
  if (!prepare(arguments, program, rest)) return false;
  // True says only that the program was started, not how it ended.
  return QProcess::startDetached(program, rest);
}

std::int32_t run_and_wait(const std::vector<std::string>& arguments) {
  QString program;
  QStringList rest;
  if (!prepare(arguments, program, rest)) return -1;
  QProcess process;
  // The program's output goes straight to this process's own output and error streams.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, rest);
  if (!process.waitForStarted(-1)) return -1;
  // Waits without a time limit and blocks the calling thread, whose event loop does not run
  // meanwhile.
  process.waitForFinished(-1);
  // exitCode means something only after a normal exit, so a crash is sorted out first.
  if (process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

std::int32_t run_program_and_wait(std::string_view program, std::string_view argument) {
  // The argument is passed even when it is empty, so the program still gets one.
  return run_and_wait({std::string(without_fill(program)), std::string(without_fill(argument))});
}

}  // namespace kit

void GEXECUTESYSCOMMAND(std::string_view command, std::int32_t /*option1*/, std::int32_t /*option2*/) {
  // The result is dropped: the caller does not learn of a failed start.
  kit::start_program(kit::split_command_line(command));
}

void GGETFILEASSOCIATION(std::string_view /*extension*/, std::int32_t /*kind*/, char* text, std::int32_t length) {
  std::string program = "xdg-open";
  if (!kit::program_found(program)) {
    const std::string office = kit::first_program_found(kit::office_programs);
    if (!office.empty()) program = office;
  }
  // The quotes keep a name with blanks together for a caller that puts the file in before
  // splitting.
  const std::string association = program + " \"%1\"";
  // No zero byte is added. The xdg-open command has 13 characters: a length of 20 adds 7 blanks, a
  // length of 10 cuts it, and 0 or less writes nothing.
  for (std::int32_t i = 0; i < length; ++i)
    text[i] = static_cast<std::size_t>(i) < association.size() ? association[static_cast<std::size_t>(i)] : ' ';
}
