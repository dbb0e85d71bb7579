// The dialog "Rtf-Datei Aufruf" as the user meets it before the start-up
// fills it from the registry.
#include "forms/rtf_call_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "tests/forms/dialogs_fixture.h"

using namespace dialogs;

namespace {

using std::int32_t;

// Each test starts with the dialog already drawn, so whether a widget can be reached depends on
// its status and not on a hidden window.
struct RtfCallDialog : MasterWindow {
  const RtfCallDialogWidgets& w = rtf_call_dialog_widgets;
  void SetUp() override {
    MasterWindow::SetUp();
    build_rtf_call_dialog();
    GMDRAWWINDOW(w.dialog);
  }
  // What the main program does when the default call is switched off.
  void activate_commands() const {
    // Labels and entries change status together. The toggle is left alone, so the commands can be
    // active here while the toggle still reads as on.
    for (int32_t h : {w.open_command_label, w.open_command_entry, w.print_command_label,
                      w.print_command_entry})
      GMSETWIDGETSTATUS(h, status_active);
  }
};

TEST_F(RtfCallDialog, EveryFieldIsALiveWidgetOfItsKind) {
  using K = WidgetKind;
  // Parent of every widget below the panel, since this dialog has no group panels in between.
  const int32_t p = w.panel;
  expect_fields(w, {
                       {"dialog", w.dialog, K::dialog, main_window_widgets.master_window},
                       {"panel", w.panel, K::panel, w.dialog},
                       {"default_call_toggle", w.default_call_toggle, K::toggle, p},
                       {"save_button", w.save_button, K::push_button, p},
                       {"close_button", w.close_button, K::push_button, p},
                       {"open_command_label", w.open_command_label, K::text_entry, p},
                       {"open_command_entry", w.open_command_entry, K::text_entry, p},
                       {"print_command_label", w.print_command_label, K::text_entry, p},
                       {"print_command_entry", w.print_command_entry, K::text_entry, p},
                   });
}

// Default call on, the commands greyed and holding one blank.
TEST_F(RtfCallDialog, StartsWithTheDefaultCallAndTheCommandsGreyed) {
  // Starts at the opposite of the expected value, so an enquiry that wrote nothing would fail the
  // check.
  int32_t on = 0;
  GMENQTOGGLESWITCH(w.default_call_toggle, on);
  EXPECT_EQ(on, 1);
  struct Case {
    const char* name;
    int32_t handle;
    int32_t status;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"toggle", w.default_call_toggle, status_active,
       "Standard-Aufruf mit installiertem Programm (wie z.B. Word)"},
      {"save", w.save_button, status_active, "speichern"},
      {"close", w.close_button, status_active, "beenden"},
      {"open label", w.open_command_label, status_greyed, "Befehl zum Öffnen der Rtf-Datei"},
      {"open entry", w.open_command_entry, status_greyed, ""},
      {"print label", w.print_command_label, status_greyed, "Befehl zum Drucken der Rtf-Datei"},
      {"print entry", w.print_command_entry, status_greyed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gui::find_widget(c.handle)->status, c.status);
    // With the dialog drawn, active and reachable must agree: greyed labels and entries cannot be
    // reached, while the toggle and both buttons can.
    EXPECT_EQ(gui::is_reachable(c.handle), c.status == status_active);
    EXPECT_EQ(gui::shown_text(c.handle), c.text);
  }
  for (int32_t entry : {w.open_command_entry, w.print_command_entry}) {
    FixedText<512> command;
    // Filled beforehand, so the length of 0 proves that the enquiry replaced the content. The
    // blank held by the entry does not count towards the length.
    command.assign("x");
    GMENQTEXTSETTING(entry, command);
    EXPECT_EQ(command.length(), 0);
  }
}

// Greyed, the commands take nothing; made active, they take a command of up
// to 512 characters and report it.
TEST_F(RtfCallDialog, CommandEntriesTakeTextOnlyWhenActive) {
  // 15 characters of command and 600 of filler make 615. The entry keeps the first 512, which is
  // the command start and 497 times x.
  const std::string long_command = "soffice --view " + std::string(600, 'x');
  struct Case {
    const char* name;
    int32_t entry;
    bool active;
    std::string typed;
    bool taken;
    std::string shown;
  };
  // The greyed rows must come first, because activate_commands is not undone between rows. The
  // rows also build on each other: the long command replaces the text typed two rows earlier, and
  // a single blank is taken and reported although it shows as empty.
  const std::vector<Case> cases = {
      {"open greyed", w.open_command_entry, false, "xdg-open %1", false, ""},
      {"print greyed", w.print_command_entry, false, "lp %1", false, ""},
      {"open", w.open_command_entry, true, "xdg-open \"%1\"", true, "xdg-open \"%1\""},
      {"print", w.print_command_entry, true, "lp -d Büro %1", true, "lp -d Büro %1"},
      {"open long", w.open_command_entry, true, long_command, true, long_command.substr(0, 512)},
      {"print blank", w.print_command_entry, true, " ", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Later rows call this again, which only sets the same status once more.
    if (c.active) activate_commands();
    EXPECT_EQ(gui::type_text(c.entry, c.typed), c.taken);
    EXPECT_EQ(gui::shown_text(c.entry), c.shown);
    EXPECT_EQ(take_queue(), queued_if(c.taken, c.entry));
  }
}

// The toggle reports a switch, the buttons only their select callback, the
// entries their focus.
TEST_F(RtfCallDialog, WidgetsReportUnderTheirIdentifiers) {
  struct Case {
    const char* name;
    int32_t widget;
    bool (*act)(int32_t);
    std::vector<int32_t> queued;
  };
  // The focus rows for the entries and the label need them active, since greyed widgets are not
  // reachable and the ASSERT on the action would stop the test.
  activate_commands();
  const std::vector<Case> cases = {
      {"toggle off", w.default_call_toggle, gui::click, {w.default_call_toggle}},
      {"toggle on", w.default_call_toggle, gui::click, {w.default_call_toggle}},
      {"toggle focus", w.default_call_toggle, gui::focus, {}},
      {"save", w.save_button, gui::click, {w.save_button + select_id_offset}},
      {"close", w.close_button, gui::click, {w.close_button + select_id_offset}},
      {"open focus", w.open_command_entry, gui::focus, {w.open_command_entry + select_id_offset}},
      {"print focus", w.print_command_entry, gui::focus, {w.print_command_entry + select_id_offset}},
      {"label focus", w.open_command_label, gui::focus, {}},
  };
  // Follows the toggle through the rows: it starts at 1, the first click makes it 0 and the second
  // 1 again. From there it must stay at 1, so focus and the other widgets may not switch it.
  int32_t expected_state = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.act(c.widget));
    // Focus on the toggle or the label succeeds but queues nothing, so success of the action and
    // its report are checked separately.
    EXPECT_EQ(take_queue(), c.queued);
    if (c.widget == w.default_call_toggle && c.act == gui::click) expected_state = 1 - expected_state;
    // Neither on nor off, so an enquiry that leaves the variable untouched cannot pass.
    int32_t on = -1;
    GMENQTOGGLESWITCH(w.default_call_toggle, on);
    EXPECT_EQ(on, expected_state);
  }
}

}  // namespace
