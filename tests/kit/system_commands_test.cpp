/*
 * Checks how a command line becomes an argument list, how a file name enters it, and how the
 * resulting program is started. The start tests share a small shell script that appends each
 * argument it receives to a file "out" in its own folder; the test then compares that file with
 * what was passed. The last two tests look programs up on PATH, which belongs to the whole
 * process, so they replace it and put the old value back at the end.
 */
#include "kit/system/commands.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/fixed_text.h"
#include "tests/support/test_env.h"

namespace {
using Args = std::vector<std::string>;

// A file that is missing or cannot be opened gives an empty string, which lets a caller poll for
// output that is not there yet.
std::string content(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A script that writes each of its arguments on a line of its own into out.
std::filesystem::path argument_printer(const std::filesystem::path& folder, int exit_code = 0) {
  // The blank in the script's own name means that a command line has to quote it.
  const auto script = folder / "print args.sh";
  // The script appends, so a second run in the same folder would add to the first one's lines;
  // each test takes a folder of its own.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << (folder / "out").string()
                        << "\"; done\nexit " << exit_code << "\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

// A shell would split this name, pipe it and run both touch commands. It holds no slash, so it is
// still a single file name.
const std::string awkward = "a b \"c\"; d & e $(touch pwned) `touch pwned2` | f.rtf";
}  // namespace

// Quotes group text and disappear: a"b c"d is the one argument ab cd, and "" is an empty argument.
// An open quote runs to the end of the line, and the blank fill of a fixed-length field adds no
// argument.
TEST(CommandLine, SplitsAtBlanksOutsideQuotes) {
  const struct {
    std::string line;
    Args args;
  } cases[] = {
      {"explorer \"C:\\Prog\\Doku\\vaxo.htm\"", {"explorer", "C:\\Prog\\Doku\\vaxo.htm"}},
      {"  a   b\tc  ", {"a", "b", "c"}},
      {"\"c:\\program files\\x.exe\" /n \"%1\"", {"c:\\program files\\x.exe", "/n", "%1"}},
      {"a\"b c\"d", {"ab cd"}},
      {"a \"\" b", {"a", "", "b"}},
      {"\"open", {"open"}},
      {"", {}},
      {std::string(FixedText<512>("prog x").view()), {"prog", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::split_command_line(c.line), c.args) << c.line;
}

// The file's own blanks and quotes neither split nor vanish. Only the first %1 is replaced, a
// second stays as text, and a command without %1 gets the file as an extra last argument.
TEST(CommandLine, FileReplacesPercentOneInsideOneArgument) {
  const std::string file = "/tmp/Projekt A/\"x\" & y.rtf";
  const struct {
    std::string command;
    Args args;
  } cases[] = {
      {"xdg-open \"%1\"", {"xdg-open", file}},
      {"viewer --file=%1 -p", {"viewer", "--file=" + file, "-p"}},
      {"viewer", {"viewer", file}},
      {"viewer %1 %1", {"viewer", file, "%1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::command_with_file(c.command, file), c.args) << c.command;
}

TEST(Programs, AwkwardPathArrivesAsOneUnchangedArgument) {
  const auto folder = test_env::fresh_folder("args");
  const auto script = argument_printer(folder);
  const std::string path = (folder / awkward).string();
  EXPECT_EQ(kit::run_and_wait(kit::command_with_file("\"" + script.string() + "\" \"%1\" -x", path)), 0);
  EXPECT_EQ(content(folder / "out"), path + "\n-x\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  // A touch run by a shell would leave its file in the current directory, so that place is checked
  // besides the script's folder.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(Programs, RunProgramAndWaitGivesTheExitStatus) {
  const auto folder = test_env::fresh_folder("wait");
  // Exit status 3 can be confused neither with success nor with the -1 of a program that did not
  // start.
  const auto script = argument_printer(folder, 3);
  // The program file comes blank-filled from a path field of the settings.
  EXPECT_EQ(kit::run_program_and_wait(std::string(FixedText<512>(script.string()).view()),
                                      std::string(FixedText<512>("one argument").view())),
            3);
  // The second parameter is one argument, not a command line: its inner blank does not split it,
  // while the blank fill of the field is dropped.
  EXPECT_EQ(content(folder / "out"), "one argument\n");
  EXPECT_EQ(kit::run_program_and_wait((folder / "missing").string(), "x"), -1);
  EXPECT_EQ(kit::run_and_wait({}), -1);
}

TEST(Programs, SharedFolderArgumentIsMapped) {
  const auto folder = test_env::fresh_folder("mapped");
  const auto script = argument_printer(folder);
  kit::run_program_and_wait(script.string(), "c:\\ProgramData\\Kolvane\\kolhead.rtf");
  EXPECT_EQ(content(folder / "out"), (test_env::scratch_folder() / "shared" / "kolhead.rtf").string() + "\n");
}

TEST(Programs, SystemCommandStartsWithoutAShell) {
  const auto folder = test_env::fresh_folder("syscommand");
  const auto script = argument_printer(folder);
  // Outside the double quotes the backquotes are plain characters, so the last part splits at its
  // blank into two arguments.
  FixedText<512> command("\"" + script.string() + "\" \"a b; c & d\" `touch pwned`");
  GEXECUTESYSCOMMAND(command.view(), 0, 0);
  // The command runs on its own; wait for its output, not for a time.
  const auto out = folder / "out";
  const std::string expected = "a b; c & d\n`touch\npwned`\n";
  // The script writes line by line, so the wait is for the full length; a file that merely exists
  // may hold only the first line.
  EXPECT_TRUE(test_env::wait_in_folder(folder, [&] { return content(out).size() >= expected.size(); }));
  EXPECT_EQ(content(out), expected);
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

// The association is xdg-open, or LibreOffice on a machine without it.
TEST(Programs, RtfAssociationIsXdgOpenElseLibreOffice) {
  const std::string path_before = std::getenv("PATH") ? std::getenv("PATH") : "";
  const struct {
    std::vector<std::string> on_path;
    const char* program;
  } cases[] = {
      {{"xdg-open", "soffice"}, "xdg-open"},
      {{"soffice", "libreoffice"}, "soffice"},
      {{"libreoffice"}, "libreoffice"},
      {{}, "xdg-open"},  // nothing there: the start will say so
  };
  for (const auto& c : cases) {
    // Each row gets a new folder, so the programs of the row before cannot be found.
    const auto bin = test_env::fresh_folder("association");
    for (const std::string& p : c.on_path) {
      std::ofstream(bin / p) << "#!/bin/sh\n";
      ::chmod((bin / p).c_str(), 0755);
    }
    // PATH is this folder alone, so that programs installed on the machine do not decide the
    // result.
    setenv("PATH", bin.c_str(), 1);
    FixedText<512> association("zzz");
    GGETFILEASSOCIATION("rtf", 32742, association);
    EXPECT_EQ(association.str(), std::string(c.program) + " \"%1\"");
    // The association has to work as a command: its quoted %1 takes a path with a blank as one
    // argument.
    EXPECT_EQ(kit::command_with_file(association.view(), "/tmp/a b.rtf"), (Args{c.program, "/tmp/a b.rtf"}));
  }
  setenv("PATH", path_before.c_str(), 1);
}

// Only a LibreOffice laid out with soffice.bin and without any window plugin
// is taken for one that cannot show a document; its program is found on
// PATH through links, as Debian links /usr/bin/soffice.
TEST(Programs, OfficeWithoutWindowsIsKnownByItsMissingWindowPlugins) {
  namespace fs = std::filesystem;
  const std::string path_before = std::getenv("PATH") ? std::getenv("PATH") : "";
  const fs::path root = test_env::fresh_folder("office builds");
  const fs::path bin = root / "bin";
  fs::create_directories(bin);
  const fs::path headless = test_env::fake_office(root / "nogui", "", false);
  const fs::path windows = test_env::fake_office(root / "gui", "", true);
  // Laid out like the build without windows; the plugin file added next is the only difference,
  // and it turns the answer to false.
  const fs::path kf5 = test_env::fake_office(root / "kf5", "", false);
  std::ofstream(kf5.parent_path() / "libvclplug_kf5lo.so") << "";
  // The link text is relative to bin, so it has to be resolved from the link's folder and not from
  // the current directory.
  fs::create_symlink(fs::relative(headless, bin), bin / "soffice");
  fs::create_symlink(bin / "soffice", bin / "libreoffice");  // a link to a link
  fs::create_symlink(windows, bin / "gui-office");
  std::ofstream(bin / "script") << "#!/bin/sh\n";  // no LibreOffice beside it
  ::chmod((bin / "script").c_str(), 0755);
  setenv("PATH", bin.c_str(), 1);
  const struct {
    std::string program;
    bool without_windows;
  } cases[] = {
      {"soffice", true}, {"libreoffice", true}, {headless.string(), true},
      {"gui-office", false}, {windows.string(), false}, {kf5.string(), false},
      {"script", false}, {"missing", false}, {"explorer", false}, {(root / "none").string(), false},
  };
  // Bare names are looked up on PATH, full paths are taken as they are, and a program that is not
  // found counts as not being such an office.
  for (const auto& c : cases) EXPECT_EQ(kit::office_without_windows(c.program), c.without_windows) << c.program;
  setenv("PATH", path_before.c_str(), 1);
}
