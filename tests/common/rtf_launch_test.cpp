#include "common/rtf_launch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "kit/gui/responder.h"
#include "kit/system/registry.h"
#include "tests/support/test_env.h"

namespace {

using Args = std::vector<std::string>;

void put(std::string_view name, std::string_view text) {
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, name, 1, text, status);
}

constexpr std::string_view report = "C:\\Aufgaben\\Bau 1\\test.rtf";

TEST(RtfViewer, UserCommandTakesTheFileWhereItsPlaceholderStands) {
  put("RtfCommand", "1");
  const struct {
    const char* command;
    Args expected;
  } cases[] = {
      {"\"C:\\Prog\\viewer.exe\" \"%1\"", {"C:\\Prog\\viewer.exe", std::string(report)}},
      {"viewer -v%1 -x", {"viewer", "-v" + std::string(report), "-x"}},
      {"viewer /p", {"viewer", "/p", std::string(report)}},
      // no program before the file: the file opens with its association
      {"", {"xdg-open", std::string(report)}},
  };
  for (const auto& c : cases) {
    put("RtfOpen", c.command);
    EXPECT_EQ(rtf_viewer_arguments(report, "xdg-open \"%1\""), c.expected) << c.command;
    EXPECT_EQ(program_settings.rtf_open_command.str(), c.command);
  }
}

TEST(RtfViewer, RecognisedAssociationsHaveTheirOwnForms) {
  put("RtfCommand", "0");
  put("RtfOpen", "myviewer");
  const struct {
    const char* association;
    Args expected;
  } cases[] = {
      {"\"C:\\Office\\WINWORD.EXE\" /n \"%1\" /dde", {"C:\\Office\\WINWORD.EXE", "/n", std::string(report)}},
      {"C:\\Office\\winword.exe", {"C:\\Office\\winword.exe", std::string(report)}},
      {"\"C:\\LO\\swriter.exe\" -o %1", {"C:\\LO\\swriter.exe", "-o", std::string(report)}},
      {"\"C:\\View\\WordView.exe\" \"%1\"", {"C:\\View\\WordView.exe", std::string(report)}},
      // WordView without a quote from the fifth character on: nothing to start
      {"C:\\wordview.exe %1", {}},
      // in capitals it is no WordView, but it holds WORD
      {"\"C:\\WORDVIEW.EXE\" \"%1\"", {"C:\\WORDVIEW.EXE", std::string(report)}},
      // anything else: the user's command all the same
      {"\"C:\\Editor\\edit.exe\" \"%1\"", {"myviewer", std::string(report)}},
  };
  for (const auto& c : cases) EXPECT_EQ(rtf_viewer_arguments(report, c.association), c.expected) << c.association;
}

TEST(RtfViewer, DocumentationPathReplacesTheLastFourCharacters) {
  const struct {
    const char* help_root;
    const char* expected;
  } cases[] = {
      {"C:\\Prog\\Help", "C:\\Prog\\Doku\\vaxo.htm"},
      {"C:\\Prog\\Hilfe", "C:\\Prog\\HDoku\\vaxo.htm"},
      {"abc", "Doku\\vaxo.htm"},
  };
  for (const auto& c : cases) {
    program_settings.help_root.assign(c.help_root);
    EXPECT_EQ(documentation_path("vaxo"), c.expected) << c.help_root;
  }
}

// The viewer is a script that writes its arguments into a file, one a line.
TEST(RtfViewer, PathReachesTheViewerAsOneUnchangedArgument) {
  const auto folder = test_env::fresh_folder("viewer");
  const auto script = folder / "show_args.sh";
  const auto out = folder / "args.txt";
  {
    std::ofstream s(script);
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string() << ".part\"\n"
      << "mv \"" << out.string() << ".part\" \"" << out.string() << "\"\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string path = (folder / "Bau 1; \"neu\" & rm -rf x.rtf").string();
  put("RtfCommand", "1");
  put("RtfOpen", "\"" + script.string() + "\" \"%1\"");
  open_rtf_in_viewer(path);
  EXPECT_TRUE(test_env::wait_in_folder(folder, [&] { return std::filesystem::exists(out); }));
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), path + "\n");
}

// A program of the user's own command that is not there is named in a box;
// the error list and the state of the last run are left alone.
TEST(RtfViewer, AMissingProgramOfTheUsersCommandIsNamed) {
  kit::gui::ScriptedResponder responder;
  kit::gui::ResponderScope scope(responder);
  program_settings.prog_root.assign("c:\\Program Files\\Kolvane\\data\\");  // the installed message file
  put("RtfCommand", "1");
  put("RtfOpen", "\"/nonexistent/Bau viewer\" \"%1\"");
  const std::int32_t listed = error_list.error_count;
  const std::int32_t state = program_state.error_state;
  open_rtf_in_viewer(report);
  ASSERT_EQ(responder.boxes().size(), 1u);
  EXPECT_EQ(responder.boxes()[0].title, "Programm nicht gestartet");
  EXPECT_NE(responder.boxes()[0].text.find("|/nonexistent/Bau viewer|"), std::string::npos) << responder.boxes()[0].text;
  EXPECT_EQ(error_list.error_count, listed);
  EXPECT_EQ(program_state.error_state, state);
}

}  // namespace
