// The notice of a new version as a user answers it: the toggle, the page
// about the version and the download, with the addresses as settings and a
// browser that only notes what it was asked to open.
#include "shell/new_version_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/registry.h"
#include "shell/main_program.h"
#include "shell/program_end.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace gui = kit::gui;
namespace fs = std::filesystem;

namespace {

using std::int32_t;

// A user who does one thing each time the program waits for input.
class ScriptedUser : public gui::EventSource {
 public:
  // The previous source is fetched in the initialiser list, before this script takes its place;
  // fetched afterwards, it would be the script itself.
  explicit ScriptedUser(std::vector<std::function<void()>> steps)
      : steps_(std::move(steps)), previous_(gui::event_source()) {
    gui::set_event_source(this);
  }
  // Putting the earlier source back means that scripts whose lifetimes overlap have to end in the
  // reverse order of their start.
  ~ScriptedUser() override { gui::set_event_source(previous_); }
  void poll() override {}
  bool wait() override {
    // A spent script answers false rather than reading past the last step.
    if (next_ == steps_.size()) return false;
    // The index moves on before the step runs, so a step that makes the program wait again gets
    // the following step and not itself once more.
    steps_[next_++]();
    return true;
  }

 private:
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  // Not owned: it has to outlive the script, since the destructor hands it back.
  gui::EventSource* previous_;
};

// The responder stands before its scope because the scope refers to it; members are destroyed in
// reverse, so the scope goes first.
struct NewVersionNotice : ::testing::Test {
  gui::ScriptedResponder responder;
  gui::ResponderScope scope{responder};
  const NewVersionDialogWidgets& w = new_version_dialog_widgets;
  fs::path opened;  // the browser's notes, one address a line

  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so no test runs on a
    // program that did not start.
    ASSERT_TRUE(test_env::start_program_afresh(""));
    // Callbacks left from the start-up are dropped, so the dialog meets the script's clicks alone.
    GMFLUSHCALLBACKQUEUE();
    // The browser of this test: notes its argument.
    const fs::path bin = test_env::fresh_folder("browser");
    opened = bin / "opened.txt";
    const fs::path browser = bin / "xdg-open";
    // The note holds the number of arguments before the first one: an address with a blank that
    // was split would read "2|..." instead of "1|...". Appending keeps the lines of earlier
    // starts. The stream is a temporary, so the script is written and closed before it can be run.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    // The folder goes in front, so this xdg-open is found before one that is installed.
    setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
  }
  static void set_address(std::string_view value_name, std::string_view address) {
    int32_t status = 0;
    GCREATEREGISTRYVALUE(0, registry_key, value_name, 1, address, status);
  }
  // The browser runs on its own: its lines once it has written as many.
  std::vector<std::string> addresses_opened(std::size_t expected) const {
    std::vector<std::string> lines;
    const auto read_lines = [&] {
      // The wait may call this repeatedly, and each reading starts at the top of the file.
      lines.clear();
      std::ifstream in(opened);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      // At least, not exactly: surplus lines are returned too and fail the caller's comparison.
      // For 0 a browser file that was never written is enough.
      return lines.size() >= expected;
    };
    EXPECT_TRUE(test_env::wait_in_folder(opened.parent_path(), read_lines));
    return lines;
  }
  // The handle is copied when the script is put together, so the widgets have to exist by then;
  // the click itself happens in wait().
  std::function<void()> click(int32_t widget) const {
    return [widget] { EXPECT_TRUE(gui::click(widget)) << widget; };
  }
};

// Three runs show that the toggle carries over: one click gives 1, two clicks go to 0 and back to
// 1, one more gives 0.
TEST_F(NewVersionNotice, TheToggleIsKeptAsTheUserLeftItAndCloseHidesTheDialog) {
  {
    ScriptedUser user({click(w.skip_toggle), click(w.close_button)});
    run_new_version_dialog("9.01.02");
  }
  EXPECT_EQ(skip_version_notice, 1);
  EXPECT_EQ(gui::shown_text(w.version_entry), "Version: 9.01.02");
  EXPECT_FALSE(gui::find_widget(w.dialog)->visible);
  {
    ScriptedUser user({click(w.skip_toggle), click(w.skip_toggle), click(w.close_button)});
    run_new_version_dialog("9.01.02");
  }
  EXPECT_EQ(skip_version_notice, 1);
  {
    ScriptedUser user({click(w.skip_toggle), click(w.close_button)});
    run_new_version_dialog("9.01.02");
  }
  EXPECT_EQ(skip_version_notice, 0);
  EXPECT_FALSE(program_end_requested());
}

TEST_F(NewVersionNotice, WithoutAddressesNothingIsOpenedAndNothingEnds) {
  ScriptedUser user({click(w.information_button), click(w.download_button), click(w.close_button)});
  run_new_version_dialog("9.01.02");
  EXPECT_TRUE(responder.boxes().empty());
  EXPECT_FALSE(program_end_requested());
  EXPECT_TRUE(addresses_opened(0).empty());
}

TEST_F(NewVersionNotice, TheInformationPageOpensEachTimeAndTheDialogStays) {
  // The blank and the question mark show that the address reaches the browser whole, as one
  // argument.
  set_address(version_information_value, "https://example.invalid/vaxo info?v=9");
  ScriptedUser user({click(w.information_button), click(w.information_button), click(w.close_button)});
  run_new_version_dialog("9.01.02");
  EXPECT_EQ(addresses_opened(2),
            (std::vector<std::string>{"1|https://example.invalid/vaxo info?v=9", "1|https://example.invalid/vaxo info?v=9"}));
  EXPECT_FALSE(program_end_requested());
}

TEST_F(NewVersionNotice, TheDownloadNamesTheVersionsFileAndEndsTheProgram) {
  set_address(version_download_value, "https://example.invalid/downloads");
  {
    // A version not of the form d.dd.dd names no file: nothing happens.
    ScriptedUser user({click(w.download_button), click(w.close_button)});
    // As long as "9.01.02", seven characters, but with the second dot in another place and a blank
    // at the end, so the length alone does not decide.
    run_new_version_dialog("9.1.02 ");
  }
  EXPECT_FALSE(program_end_requested());
  // No click on close: the download itself has to finish the dialog.
  ScriptedUser user({click(w.download_button)});
  run_new_version_dialog("9.01.02");
  ASSERT_EQ(responder.boxes().size(), 1u);
  EXPECT_EQ(responder.boxes()[0].title, "Download");
  EXPECT_EQ(responder.boxes()[0].text, "Führen Sie die Datei aus, die herunter geladen wird.");
  // From "9.01.02" the two pairs of digits go into the name without the dots, "01" and "02" to
  // "0102"; the leading 9 is left out.
  EXPECT_EQ(addresses_opened(1), (std::vector<std::string>{"1|https://example.invalid/downloads/vaxo0102.exe"}));
  EXPECT_FALSE(gui::find_widget(w.dialog)->visible);
  EXPECT_TRUE(program_end_requested());
  EXPECT_EQ(requested_exit_status(), ExitStatus::ok);
}

TEST_F(NewVersionNotice, TheDownloadOffersToSaveChangedInputBeforeTheEnd) {
  set_address(version_download_value, "https://example.invalid/downloads");
  program_state.input_modified = 1;
  ScriptedUser user({click(w.download_button)});
  run_new_version_dialog("9.01.02");
  // The dialog only requests the end; the question about saving comes when end_program() runs.
  ASSERT_TRUE(program_end_requested());
  EXPECT_EQ(addresses_opened(1).size(), 1u);
  // The answer has to lie ready before end_program() asks.
  responder.answer(7);
  end_program();
  // The first box is the dialog's note on the download, the second the question about saving.
  ASSERT_EQ(responder.boxes().size(), 2u);
  EXPECT_EQ(responder.boxes()[1].title, "Daten speichern");
}

}  // namespace
