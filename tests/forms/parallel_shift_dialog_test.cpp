// The dialog "Paralellverschiebung" as the user meets it.
#include "forms/parallel_shift_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/parallel_shift_dialog_widgets.h"
#include "tests/forms/dialog_fixture.h"

namespace {

using namespace dialog_tests;

// The master window is set up first because the dialog is created as its child. The widgets exist
// when a test body starts, but the dialog is not yet drawn.
struct ShiftDialog : MasterWindow {
  void SetUp() override {
    MasterWindow::SetUp();
    build_parallel_shift_dialog();
  }
  // Bound before SetUp runs, so it has to be a reference: a copy would keep the handles from
  // before the dialog was built.
  const ParallelShiftDialogWidgets& w = parallel_shift_dialog_widgets;
};

TEST_F(ShiftDialog, ThreeShiftsUnderTheirCaptionAndTwoButtons) {
  const int32_t g = w.shift_group_panel;
  constexpr WidgetKind label = WidgetKind::text_entry;
  // An empty {} holds the place of the text where an entry has none, so that the tooltip after it
  // is not taken for the text. The two buttons sit on shift_panel, not in the group with the
  // entries.
  expect_fields(w, {
      {"shift_dialog", w.shift_dialog, WidgetKind::dialog, master, "Paralellverschiebung"},
      {"shift_panel", w.shift_panel, WidgetKind::panel, w.shift_dialog},
      {"shift_group_panel", g, WidgetKind::panel, w.shift_panel},
      {"x0_label", w.x0_label, label, g, "x0 (m)"},
      {"x0_entry", w.x0_entry, WidgetKind::value_entry, g, {}, "x-Wert für Parallelverschiebung"},
      {"y0_label", w.y0_label, label, g, "y0 (m)"},
      {"y0_entry", w.y0_entry, WidgetKind::value_entry, g, {}, "y-Wert für Parallelverschiebung"},
      {"shift_caption", w.shift_caption, label, g, "Werte für Paralellverschiebung"},
      {"z0_label", w.z0_label, label, g, "z0 (m)"},
      {"z0_entry", w.z0_entry, WidgetKind::value_entry, g, {}, "z-Wert für Parallelverschiebung"},
      {"shift_ok_button", w.shift_ok_button, WidgetKind::push_button, w.shift_panel, "OK"},
      {"shift_cancel_button", w.shift_cancel_button, WidgetKind::push_button, w.shift_panel, "abbrechen"},
  });
  const gui::Widget* caption = gui::find_widget(w.shift_caption);
  EXPECT_EQ(caption->text_colour, 21);
  EXPECT_EQ(caption->font.emphasised, 1);
  for (int32_t l : {w.x0_label, w.y0_label, w.z0_label}) {
    EXPECT_EQ(gui::find_widget(l)->text_colour, 1);
    EXPECT_EQ(gui::find_widget(l)->font.emphasised, 0);
  }
}

TEST_F(ShiftDialog, HiddenAfterStartUpWithEveryShiftZero) {
  const gui::Widget* d = gui::find_widget(w.shift_dialog);
  EXPECT_FALSE(d->visible);
  EXPECT_EQ(d->image, "para");
  EXPECT_EQ(d->frame_kind, frame_fixed);
  // Typing is refused while the dialog is hidden. The tests that type or press therefore draw the
  // window first.
  EXPECT_FALSE(gui::type_value(w.x0_entry, "1"));
  expect_inside_parents(w.shift_dialog);
  GMDRAWWINDOW(w.shift_dialog);
  for (int32_t e : {w.x0_entry, w.y0_entry, w.z0_entry}) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(gui::is_reachable(e));
    EXPECT_EQ(gui::shown_text(e), "0.000");
    // Starts at a value the entry cannot hold at this point, so that a call which wrote nothing
    // would not pass as zero.
    double value = -1.0;
    GMENQVALUESETTING(e, value);
    EXPECT_EQ(value, 0.0);
  }
}

// The cases build on one another, because the entries are not reset in between. A refused text
// must show what the earlier row left: 10000.01 still shows 10000.000, and so does "abc" at the
// end. Changing the order of the rows changes the expected texts. 10000.01 has exactly eight
// characters, so it is the range that refuses it, while 1.2345678 fails by its length alone.
TEST_F(ShiftDialog, ShiftsStopAtTenThousandMetresEitherWay) {
  GMDRAWWINDOW(w.shift_dialog);
  const struct {
    int32_t entry;
    const char* typed;
    bool taken;
    const char* shown;
  } cases[] = {
      {w.x0_entry, "10000", true, "10000.000"},
      {w.x0_entry, "10000.01", false, "10000.000"},
      {w.y0_entry, "-10000", true, "-10000.000"},
      {w.y0_entry, "-10001", false, "-10000.000"},
      {w.z0_entry, "12.3456", true, "12.346"},
      {w.z0_entry, "-0.0005", true, "-0.001"},
      {w.z0_entry, "1.2345678", false, "-0.001"},  // more than eight characters
      {w.x0_entry, "abc", false, "10000.000"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.entry) + " " + k.typed);
    EXPECT_EQ(gui::type_value(k.entry, k.typed), k.taken);
    EXPECT_EQ(gui::shown_text(k.entry), k.shown);
    // A text that is taken queues the bare handle, a refused one nothing. Reading after each case
    // keeps the reports apart.
    EXPECT_EQ(take_queue(), k.taken ? std::vector<int32_t>{k.entry} : std::vector<int32_t>{});
  }
  // The values stay from one showing to the next.
  GMREMOVEWINDOW(w.shift_dialog);
  GMDRAWWINDOW(w.shift_dialog);
  EXPECT_EQ(gui::shown_text(w.x0_entry), "10000.000");
  // The lower bound is kept as well, with its sign, after the window was removed and drawn again.
  EXPECT_EQ(gui::shown_text(w.y0_entry), "-10000.000");
}

TEST_F(ShiftDialog, EntriesReportTwiceButtonsOnceLabelsNever) {
  GMDRAWWINDOW(w.shift_dialog);
  const struct {
    const char* what;
    int32_t widget;
    // A plain function pointer, so that focusing and pressing can share one loop.
    bool (*act)(int32_t);
    std::vector<int32_t> queued;
  } cases[] = {
      {"focus x0", w.x0_entry, gui::focus, {w.x0_entry + select_id_offset}},
      {"focus y0", w.y0_entry, gui::focus, {w.y0_entry + select_id_offset}},
      {"focus z0", w.z0_entry, gui::focus, {w.z0_entry + select_id_offset}},
      {"press OK", w.shift_ok_button, gui::click, {w.shift_ok_button + select_id_offset}},
      {"press abbrechen", w.shift_cancel_button, gui::click, {w.shift_cancel_button + select_id_offset}},
      {"focus the caption", w.shift_caption, gui::focus, {}},
      {"focus a label", w.z0_label, gui::focus, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Focusing a label succeeds too; what sets it apart is the empty queue.
    EXPECT_TRUE(k.act(k.widget));
    // The buttons of this dialog report the select alone. Those of the layer pages add their bare
    // handle, so the two kinds must be handled differently.
    EXPECT_EQ(take_queue(), k.queued);
  }
  // The second report of an entry: a change comes under the bare handle, without the offset that
  // the focus uses. The loop has emptied the queue, so this number stands alone.
  EXPECT_TRUE(gui::type_value(w.z0_entry, "1.5"));
  EXPECT_EQ(take_queue(), std::vector<int32_t>{w.z0_entry});
}

}  // namespace
