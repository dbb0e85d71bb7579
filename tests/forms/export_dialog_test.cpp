// The export dialog as the user meets it when the export command draws it.
#include "forms/export_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/export_dialog_widgets.h"
#include "tests/forms/dialogs_fixture.h"

using namespace dialogs;

namespace {

using std::int32_t;

// Builds the export dialog under a master window and draws it, then drives it by focus, typing,
// choosing and clicking. Every test starts from a freshly built dialog, so the starting values can
// be checked apart from the ranges. The handles come from the shared record that the build fills,
// and the identifiers an action queues are taken out before the next action. The order in SetUp
// matters: the master window must exist before the dialog is built as its child, and the dialog
// before it is drawn.
struct ExportDialog : MasterWindow {
  // A reference and not a copy: it is bound before SetUp runs and still shows the handles that the
  // build writes later.
  const ExportDialogWidgets& w = export_dialog_widgets;
  void SetUp() override {
    MasterWindow::SetUp();
    build_export_dialog();
    // The tests act on a dialog that is on the screen, as its labels are expected to be reachable.
    GMDRAWWINDOW(w.dialog);
  }
};

// The list follows the record and thus the order of creation: all labels first, then the inputs. A
// field added to the record must be added here at the same place, or the size check fails.
TEST_F(ExportDialog, EveryFieldIsALiveWidgetOfItsKind) {
  using K = WidgetKind;
  const int32_t p = w.panel;
  expect_fields(w, {
                       {"dialog", w.dialog, K::dialog, main_window_widgets.master_window},
                       {"panel", w.panel, K::panel, w.dialog},
                       {"target_label", w.target_label, K::text_entry, p},
                       {"hint_label_1", w.hint_label_1, K::text_entry, p},
                       {"rect_area_label", w.rect_area_label, K::text_entry, p},
                       {"circ_area_label", w.circ_area_label, K::text_entry, p},
                       {"hint_label_2", w.hint_label_2, K::text_entry, p},
                       {"from_corner_label", w.from_corner_label, K::text_entry, p},
                       {"to_corner_label", w.to_corner_label, K::text_entry, p},
                       {"direction_label", w.direction_label, K::text_entry, p},
                       {"target_combo", w.target_combo, K::combo_box, p},
                       {"rect_area_entry", w.rect_area_entry, K::value_entry, p},
                       {"from_corner_entry", w.from_corner_entry, K::value_entry, p},
                       {"to_corner_entry", w.to_corner_entry, K::value_entry, p},
                       {"circ_area_entry", w.circ_area_entry, K::value_entry, p},
                       {"direction_entry", w.direction_entry, K::value_entry, p},
                       {"cancel_button", w.cancel_button, K::push_button, p},
                       {"ok_button", w.ok_button, K::push_button, p},
                   });
}

// The labels read as a form from top to bottom and take no input.
TEST_F(ExportDialog, LabelsShowTheirTextsAndTakeNoInput) {
  struct Case {
    int32_t label;
    std::string text;
  };
  // Sorted by position on the screen, which differs from the record: hint_label_1 is the fourth
  // field there but stands near the bottom here.
  const std::vector<Case> cases = {
      {w.target_label, "Datenexport für Programm"},
      {w.rect_area_label, "Nummer rechteckige Lastfläche"},
      {w.from_corner_label, "Grundbruch von Punkt"},
      {w.to_corner_label, "in Richtung nach Punkt"},
      {w.circ_area_label, "Nummer kreisförmige Lastfläche"},
      {w.direction_label, "Grundbruch in Richtung (°)"},
      {w.hint_label_1, "Der Datenexport sollte nach einer Berechnung"},
      {w.hint_label_2, "erfolgen !"},
  };
  // Starts below 0 so that a first label at the very top, with y = 0, would still count as lower.
  int32_t above = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(gui::shown_text(c.label), c.text);
    EXPECT_TRUE(gui::is_reachable(c.label));
    EXPECT_FALSE(gui::type_text(c.label, "x"));
    // A label accepts the focus but must stay silent, so the empty queue is the proof that it was
    // created without a select.
    ASSERT_TRUE(gui::focus(c.label));
    EXPECT_TRUE(take_queue().empty());
    const int32_t y = gui::find_widget(c.label)->y;
    EXPECT_GT(y, above);
    above = y;
  }
}

// The blank entry is number 0, so the first program is choice 1 and is already set when the dialog
// appears.
TEST_F(ExportDialog, TargetsAreTheTwoProgramsAndTheFirstIsChosen) {
  const gui::Widget* combo = gui::find_widget(w.target_combo);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->entries, (std::vector<std::string>{"", "Ostrelin", "Wendamar"}));
  EXPECT_EQ(gui::shown_text(w.target_combo), "Ostrelin");
  int32_t chosen = 0;
  GMENQLISTSTATUS(w.target_combo, chosen);
  EXPECT_EQ(chosen, 1);

  struct Case {
    int32_t entry;
    bool taken;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {2, true, "Wendamar"}, {3, false, "Wendamar"}, {1, true, "Ostrelin"}};
  // The cases build on each other: 2 is taken, 3 lies past the end and leaves 2 on show, and 1
  // leads back to the start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(gui::choose_entry(w.target_combo, c.entry), c.taken);
    EXPECT_EQ(gui::shown_text(w.target_combo), c.shown);
    EXPECT_EQ(take_queue(), queued_if(c.taken, w.target_combo));
  }
}

// No area and no direction is chosen yet: the corners hold 0, below their
// range of 1 to 4.
TEST_F(ExportDialog, NumberEntriesStartAtNothingChosen) {
  struct Case {
    const char* name;
    int32_t entry;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{{"rect_area", w.rect_area_entry, "0"},
                                         {"from_corner", w.from_corner_entry, "0"},
                                         {"to_corner", w.to_corner_entry, "0"},
                                         {"circ_area", w.circ_area_entry, "0"},
                                         {"direction", w.direction_entry, "0.0"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gui::shown_text(c.entry), c.shown);
    // A value no entry should hold, so an enquiry that wrote nothing would be noticed.
    double value = -1.0;
    GMENQVALUESETTING(c.entry, value);
    EXPECT_EQ(value, 0.0);
  }
}

// Tries the limits of each range from inside and outside, and texts that are no number. Values
// between the shown steps are taken and rounded on display: "2.4" reads "2" and "45.25" reads
// "45.3".
TEST_F(ExportDialog, NumberEntriesTakeOnlyWhatTheirRangesHold) {
  struct Case {
    const char* name;
    int32_t entry;
    const char* typed;
    bool taken;
    // Each case starts from 0, so a refused text always leaves "0", or "0.0" for the direction.
    std::string shown;  // afterwards
  };
  const std::vector<Case> cases = {
      // Areas: any number a task can hold, whatever its counts.
      {"rect_area", w.rect_area_entry, "1", true, "1"},
      {"rect_area", w.rect_area_entry, "50", true, "50"},
      {"rect_area", w.rect_area_entry, "51", false, "0"},
      {"rect_area", w.rect_area_entry, "-1", false, "0"},
      {"rect_area", w.rect_area_entry, "zwei", false, "0"},
      {"circ_area", w.circ_area_entry, "0", true, "0"},
      {"circ_area", w.circ_area_entry, "50", true, "50"},
      {"circ_area", w.circ_area_entry, "50.5", false, "0"},
      // Corners 1 to 4.
      {"from_corner", w.from_corner_entry, "0", false, "0"},
      {"from_corner", w.from_corner_entry, "5", false, "0"},
      {"from_corner", w.from_corner_entry, "3", true, "3"},
      {"from_corner", w.from_corner_entry, "1", true, "1"},
      {"to_corner", w.to_corner_entry, "4", true, "4"},
      {"to_corner", w.to_corner_entry, "0", false, "0"},
      {"to_corner", w.to_corner_entry, "5", false, "0"},
      {"to_corner", w.to_corner_entry, "2.4", true, "2"},
      // Degrees, one decimal shown.
      {"direction", w.direction_entry, "360", true, "360.0"},
      {"direction", w.direction_entry, "45.25", true, "45.3"},
      {"direction", w.direction_entry, "360.1", false, "0.0"},
      {"direction", w.direction_entry, "-90", false, "0.0"},
      {"direction", w.direction_entry, "123456789", false, "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.typed);
    // Undoes the case before. The program may set 0 even in the corners, whose range for typing
    // starts at 1, and doing so must queue nothing, since the queue is compared below.
    GMSETVALUESETTING_REAL(c.entry, 0.0);
    EXPECT_EQ(gui::type_value(c.entry, c.typed), c.taken);
    EXPECT_EQ(gui::shown_text(c.entry), c.shown);
    // The entry reports under its plain handle when a number is confirmed; a refusal stays silent.
    EXPECT_EQ(take_queue(), queued_if(c.taken, c.entry));
  }
}

// The choice, the five entries and the two buttons report confirmation and
// focus, each under its own identifiers.
TEST_F(ExportDialog, InputsReportActivateAndSelect) {
  // Takes the eight inputs in turn. Their handles differ, so the raised select identifiers differ
  // too and tell the program which input was entered.
  for (int32_t h : {w.target_combo, w.rect_area_entry, w.from_corner_entry, w.to_corner_entry,
                    w.circ_area_entry, w.direction_entry, w.cancel_button, w.ok_button}) {
    SCOPED_TRACE(h);
    ASSERT_TRUE(gui::focus(h));
    EXPECT_EQ(take_queue(), std::vector<int32_t>{h + select_id_offset});
  }
  for (int32_t button : {w.cancel_button, w.ok_button}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(gui::click(button));
    // A click brings the focus first and the activation second, so a handler sees the select
    // before the button's own handle.
    EXPECT_EQ(take_queue(), (std::vector<int32_t>{button + select_id_offset, button}));
  }
  EXPECT_EQ(gui::shown_text(w.cancel_button), "abbrechen");
  EXPECT_EQ(gui::shown_text(w.ok_button), "OK");
}

}  // namespace
