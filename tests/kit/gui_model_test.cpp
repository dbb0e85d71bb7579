// The GUI kit model driven as the program and a user would drive it.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <string>

#include "common/fixed_text.h"
#include "kit/fatal_error.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "tests/support/test_env.h"

namespace gui = kit::gui;

namespace {

// A master window on the screen with a panel: what every test builds on.
struct Window {
  // Handle of the master window. The kit hands out plain numbers and gives 0 when it creates
  // nothing, so 0 doubles as "no widget yet".
  std::int32_t master = 0;
  std::int32_t panel = 0;
  // The kit is initialised first, then the two windows are made. Tests count on the master getting
  // handle 1 and the panel handle 2, so a widget created before or between them would shift the
  // numbers they compare against.
  Window() {
    GMINITIALIZEMENU();
    master = GMCREATEMASTERWINDOW(66, 138, 885, 435, "Kolvane");
    panel = GMCREATEPANEL(master, 0, 0, 885, 435, panel_plain);
    GMMANAGE();
  }
};

// Takes the next queued callback and returns its id, throwing away the widget handle that GMACTION
// also reports. It returns -1 when the queue is empty or the master window has been closed, so a
// test that queues too little fails and does not hang.
std::int32_t next_action() {
  std::int32_t current = 0;
  return GMACTION(current);
}

}  // namespace

TEST(GuiModel, HandlesCountFromOneAndCallsOnUnknownHandlesDoNothing) {
  Window w;
  EXPECT_EQ(w.master, 1);
  EXPECT_EQ(w.panel, 2);
  // Gets handle 3, the first after the window and its panel. The last four arguments are the
  // longest text, the decimals and the two limits: 8 characters, 2 decimals, 0 to 10.
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(w.panel, 10, 10, 80, 25, 1.5, 8, 2, 0, 10);
  EXPECT_EQ(entry, 3);
  // Parent 0 is no widget, so the creation gives back 0. It uses up no number either: the list of
  // handles further down is still 1, 2, 3.
  EXPECT_EQ(GMCREATEPUSHBUTTON(0, 0, 0, 10, 10, "x"), 0);
  EXPECT_EQ(GMCREATETREEENTRY(999, tree_append_child, "x"), 0);

  // Three kinds of wrong handle: zero, one that was not handed out, and a negative one. Every
  // output variable is filled with a marker before its enquiry, so the checks show that an enquiry
  // on an unknown handle leaves the caller's variable untouched and does not set it to zero.
  for (std::int32_t h : {0, 999, -4}) {
    GMSETVALUESETTING_REAL(h, 7.0);
    GMSETTEXTSETTING(h, "abc");
    GMSETWIDGETSTATUS(h, status_hidden);
    GMSETCELLSETTING(h, 1, 1, 2.0);
    GMERASEWIDGET(h);
    GMDRAWWINDOW(h);
    GMPOSTCALLBACK(h, 1);
    double v = -3.0;
    GMENQVALUESETTING(h, v);
    EXPECT_EQ(v, -3.0);
    FixedText<8> t("keep");
    GMENQTEXTSETTING(h, t);
    EXPECT_EQ(t.str(), "keep");
    std::int32_t chosen = 17;
    GMENQLISTSTATUS(h, chosen);
    EXPECT_EQ(chosen, 17);
  }
  EXPECT_TRUE(gui::pending_callbacks().empty());
  EXPECT_EQ(gui::widget_handles(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(gui::held_value(entry), 1.5);
}

// Each case writes a number, then reads back both the shown text and the number. The text is
// rounded to the cell's decimals, the number is not: 1.23456 at 2 decimals shows as 1.23 and still
// reads as 1.23456.
TEST(GuiModel, CellsShowTheirDecimalsAndGiveBackTheNumberAsSet) {
  Window w;
  const std::int32_t table =
      GMCREATEVALUEARRAY(w.panel, 270, 40, 190, 110, 2, 10, 25, 25, "Sigma|Epsilon", "*");
  struct Case {
    float value;
    int decimals;  // -1: none set, the kit's default
    const char* text;
  };
  // Halves round away from zero: 0.125 shows as 0.13 and 2.5 as 3, where printf's usual rounding
  // to even would give 0.12 and 2. A negative number that rounds to nothing loses its sign, so
  // -0.0001 shows as 0.000. Without decimals set, three are shown.
  const Case cases[] = {
      {1.23456f, 2, "1.23"},  {-2.345f, 2, "-2.35"}, {0.125f, 2, "0.13"}, {1.23456f, -1, "1.235"},
      {3.6f, 0, "4"},         {-0.0001f, 3, "0.000"}, {1e9f, 1, "1000000000.0"}, {2.5f, 0, "3"},
  };
  std::int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ++row;
    if (c.decimals >= 0) {
      CellAttribs a;
      // The attributes are read, changed in one field and written back, because the write takes
      // the whole record. Starting from a fresh record would overwrite the cell's other attributes
      // too.
      GMENQCELLATTRIBS(table, 1, row, a);
      a.decimals = c.decimals;
      GMSETCELLATTRIBS(table, 1, row, a);
    }
    GMSETCELLSETTING(table, 1, row, c.value);
    FixedText<255> text;
    float read = 99.0f;
    GMENQCELLSETTING_REAL(table, 1, row, text, read);
    EXPECT_EQ(text.str(), c.text);
    EXPECT_EQ(read, c.value);
  }
  // A number beyond the 4-byte range reads as an infinity of its sign.
  GMSETCELLSETTING(table, 2, 1, -1e40);
  // -1e40 lies far beyond the largest float, about 3.4e38, so the 4-byte enquiry has to give minus
  // infinity.
  float huge = 0.0f;
  FixedText<40> shown;
  GMENQCELLSETTING_REAL(table, 2, 1, shown, huge);
  EXPECT_TRUE(std::isinf(huge) && huge < 0.0f);
  // Only a text that is no number counts as one.
  ASSERT_TRUE(gui::type_cell(table, 2, 2, "1,5,0"));
  // A text that cannot be read as a number is flagged, here one with two commas. A cleared cell is
  // not flagged, and neither is row 99, which the table does not have.
  EXPECT_TRUE(kit::cell_holds_non_number(table, 2, 2));
  ASSERT_TRUE(gui::type_cell(table, 2, 2, "1.5"));
  EXPECT_FALSE(kit::cell_holds_non_number(table, 2, 2));
  GMCLEARARRAYCELL(table, 2, 2);
  EXPECT_FALSE(kit::cell_holds_non_number(table, 2, 2));
  EXPECT_FALSE(kit::cell_holds_non_number(table, 2, 99));
  // A text cell reads as its text, its number only when it is one.
  GMSETCELLSETTING(table, 2, 3, " keine Graphik");
  FixedText<20> text;
  // Starts at 5 so that the 0 checked below is known to come from the enquiry: a text that is no
  // number gives 0 and does not leave the variable alone.
  float read = 5.0f;
  GMENQCELLSETTING_REAL(table, 2, 3, text, read);
  EXPECT_EQ(text.str(), " keine Graphik");
  EXPECT_EQ(read, 0.0f);
  GMSETCELLSETTING(table, 2, 3, "12.5");
  // The text "12.5" is read as a number and the integer enquiry makes 12 of it, not 13.
  std::int32_t whole = 0;
  GMENQCELLSETTING_INTEGER(table, 2, 3, text, whole);
  EXPECT_EQ(whole, 12);
  GMCLEARARRAYCELL(table, 2, 3);
  GMENQCELLSETTING_REAL(table, 2, 3, text, read);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(read, 0.0f);
}

TEST(GuiModel, AValueReadsBackAsItWasSetWhateverItsDecimals) {
  // Filling the widgets and reading them back changes no value.
  Window w;
  const std::int32_t table = GMCREATEVALUEARRAY(w.panel, 0, 0, 300, 200, 1, 1, 25, 25, "a", "*");
  // Both limits are 0, and equal limits mean no limits, so the entry is not tied to a range.
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(w.panel, 0, 0, 80, 25, 0, 12, 3, 0, 0);
  for (int d = 0; d <= 4; ++d) {
    CellAttribs a;
    GMENQCELLATTRIBS(table, 1, 1, a);
    a.decimals = d;
    GMSETCELLATTRIBS(table, 1, 1, a);
    WidgetInfo info;
    GMENQWIDGETINFO(entry, info);
    // An entry carries its decimals in the widget record, a table in its cell attributes, so the
    // loop sets them in both places before it writes values.
    info.decimals = d;
    GMSETWIDGETINFO(entry, info);
    // Steps through about 1600 values for each number of decimals, most with more digits than are
    // shown. If either widget kept the rounded text in place of the number, the exact comparison
    // would fail at once. ASSERT stops at the first bad value, so a fault does not print thousands
    // of lines.
    for (float v = -30.0f; v < 30.0f; v += 0.0371f) {
      GMSETCELLSETTING(table, 1, 1, v);
      FixedText<32> text;
      float read = 0.0f;
      GMENQCELLSETTING_REAL(table, 1, 1, text, read);
      ASSERT_EQ(read, v) << v << " with " << d << " decimals";
      GMSETVALUESETTING_REAL(entry, v);
      double entry_read = 0.0;
      GMENQVALUESETTING(entry, entry_read);
      // The entry gives a double while the value set was a float. Going from float to double and
      // back is exact, so plain equality is right here.
      ASSERT_EQ(static_cast<float>(entry_read), v) << v;
    }
  }
}

TEST(GuiModel, TypedCellChangesArriveInOrderWithTheirCells) {
  Window w;
  const std::int32_t table =
      GMCREATEVALUEARRAY(w.panel, 270, 40, 190, 110, 2, 10, 25, 25, "Sigma|Epsilon", "*");
  // The id for a change is the table's handle plus a fixed offset, so one queue can carry several
  // kinds of event for a widget and the receiver can still tell which widget it was.
  GMDEFINECHANGECALLBACK(table, table + change_id_offset);
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(w.panel, 10, 10, 80, 25, 0, 8, 3, 0, 1000);

  ASSERT_TRUE(gui::type_cell(table, 1, 3, "100"));
  ASSERT_TRUE(gui::type_value(entry, "18.5"));
  ASSERT_TRUE(gui::type_cell(table, 2, 4, "1.23456"));
  GMPOSTCALLBACK(w.master, 1);

  ActionStateRecord st;
  // The action record describes the callback taken last, so it has to be read before the next call
  // of GMACTION. Otherwise the column and row of this change would be replaced by those of a later
  // event.
  EXPECT_EQ(next_action(), table + change_id_offset);
  GMENQACTIONSTATE(st);
  EXPECT_EQ(st.widget, table);
  EXPECT_EQ(st.column, 1);
  EXPECT_EQ(st.row, 3);
  // No callback was defined for the entry, so its change arrives under the entry's own handle.
  EXPECT_EQ(next_action(), entry);
  EXPECT_EQ(next_action(), table + change_id_offset);
  GMENQACTIONSTATE(st);
  EXPECT_EQ(st.column, 2);
  EXPECT_EQ(st.row, 4);
  std::int32_t current = 0;
  EXPECT_EQ(GMACTION(current), w.master);
  EXPECT_EQ(current, w.master);
  GMENQACTIONSTATE(st);
  // The value passed to GMPOSTCALLBACK travels with the event and comes out in the record.
  EXPECT_EQ(st.value, 1);

  float v = 0.0f;
  FixedText<16> text;
  GMENQCELLSETTING_REAL(table, 2, 4, text, v);
  // The cell shows three decimals by default, but the number comes back with all the digits that
  // were typed.
  EXPECT_EQ(v, 1.23456f);
  double ev = 0.0;
  GMENQVALUESETTING(entry, ev);
  EXPECT_DOUBLE_EQ(ev, 18.5);
  // Without a view nobody can add to an empty queue: the event call says so
  // instead of waiting for ever.
  EXPECT_EQ(GMACTION(current), -1);
  // GMACTION gives -1 both for an empty queue and for a closed master window. This query tells the
  // two apart.
  EXPECT_FALSE(gui::master_window_closed());
}

TEST(GuiModel, ValueEntriesRefuseWhatTheyCannotHold) {
  Window w;
  // Holds 1.0 to 2.0 in at most 8 characters with 3 decimals. Each text typed below breaks one of
  // these rules or is no number.
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(w.panel, 0, 0, 80, 25, 1.2, 8, 3, 1.0, 2.0);
  const std::int32_t free_entry = GMCREATEVALUEENTRY_REAL(w.panel, 0, 0, 80, 25, 0, 8, 1, 5, 5);
  // 2.5 and 0.5 lie outside the limits, and abc, 1.2.3 and inf are not accepted as numbers.
  // 1.0000000 lies within the limits but has 9 characters, one more than the entry takes.
  for (const char* typed : {"2.5", "0.5", "abc", "1.2.3", "inf", "1.0000000"}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(gui::type_value(entry, typed));
  }
  // A refused text changes nothing: the old 1.2 is still shown at three decimals, and no callback
  // is queued for the program to handle.
  EXPECT_EQ(gui::shown_text(entry), "1.200");
  EXPECT_TRUE(gui::pending_callbacks().empty());
  EXPECT_TRUE(gui::type_value(entry, "1.75"));
  EXPECT_TRUE(gui::type_value(free_entry, "-123.44"));  // equal limits do not count
  EXPECT_EQ(gui::shown_text(free_entry), "-123.4");
  GMCLEARVALUEENTRY(free_entry);
  double v = 9.0;
  // An entry that has been cleared shows no text but still answers the enquiry, with 0. The
  // variable starts at 9 to prove that it was written.
  GMENQVALUESETTING(free_entry, v);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(gui::shown_text(free_entry), "");
}

TEST(GuiModel, DisplayOnlyEntriesTakeNoTyping) {
  Window w;
  const std::int32_t value = GMCREATEVALUEENTRY_REAL(w.panel, 0, 0, 50, 25, 1.0, 8, 0, 0.0, 0.0);
  const std::int32_t text = GMCREATETEXTENTRY(w.panel, 0, 30, 50, 25, "a", 0, text_editable);
  // The mode is changed after creation. It shuts out the user's typing while the program's own
  // writes still go through, and setting it back to editable lets the user in again.
  for (std::int32_t entry : {value, text}) GMSETENTRYMODE(entry, text_display_only);
  EXPECT_FALSE(gui::type_value(value, "5"));
  EXPECT_FALSE(gui::type_text(text, "b"));
  GMSETVALUESETTING_INTEGER(value, 7);  // the program still writes it
  EXPECT_EQ(gui::shown_text(value), "7");
  GMSETENTRYMODE(value, text_editable);
  EXPECT_TRUE(gui::type_value(value, "5"));
}

TEST(GuiModel, ANumberTypedIntoAValueCellIsShownAtItsDecimalsAndHeldAsTyped) {
  Window w;
  const std::int32_t values = GMCREATEVALUEARRAY(w.panel, 0, 0, 300, 200, 1, 3, 25, 25, "a", "*");
  const std::int32_t texts = GMCREATETEXTARRAY(w.panel, 0, 0, 300, 200, 1, 3, 25, 25, "a", "*");
  // A value array turns a typed number into a number and shows it at three decimals, blanks around
  // it ignored. A text that is no plain number, such as 1-5,7, stays as typed. A text array keeps
  // even 1.23456 as text.
  const struct {
    std::int32_t table;
    const char* typed;
    const char* shown;
    bool numeric;
  } cases[] = {
      {values, "1.23456", "1.235", true},
      {values, " 12 ", "12.000", true},
      {values, "1-5,7", "1-5,7", false},
      {texts, "1.23456", "1.23456", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(gui::type_cell(c.table, 1, 2, c.typed));
    EXPECT_EQ(gui::cell_text(c.table, 1, 2), c.shown);
    // Looks into the table itself, because the enquiries also read a number out of a text and so
    // cannot show whether the cell holds a number or just its digits. The column comes first in
    // the index, then the row.
    const gui::Table& t = gui::find_widget(c.table)->table;
    const gui::Cell& cell = t.cells[t.cell_index(1, 2)];
    EXPECT_EQ(cell.numeric, c.numeric);
    if (c.numeric) {
      // strtod skips the leading blank of " 12 " and stops at the trailing one, giving 12. It
      // follows the C library's numeric locale, which is one more reason why the locale test below
      // must put the locale back.
      EXPECT_EQ(cell.value, std::strtod(c.typed, nullptr));
    }
  }
}

// Qt gives the program the desktop's locale; with a German one the C
// library writes and reads a decimal comma. What the windows show and read
// must not follow it.
TEST(GuiModel, NumbersShowAndReadWithTheDecimalPointWhateverTheLocale) {
  // Without a locale that uses the decimal comma the test would pass without proving anything, so
  // it is skipped and not counted as passed.
  if (!test_env::use_german_number_locale()) GTEST_SKIP() << "no German locale to be had (package locales)";
  struct Restore {
    // Runs however the test ends, also when an ASSERT leaves it early. Without it the decimal
    // comma would stay in force for later tests in the same process.
    ~Restore() { std::setlocale(LC_NUMERIC, "C"); }
  } restore;
  Window w;
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(w.panel, 0, 0, 80, 25, 1.2, 8, 3, 0.0, 0.0);
  const std::int32_t table = GMCREATEVALUEARRAY(w.panel, 0, 30, 300, 200, 1, 4, 25, 25, "a", "*");
  EXPECT_EQ(gui::shown_text(entry), "1.200");
  const struct {
    double value;
    const char* shown;
  } cells[] = {{1.23456, "1.235"}, {-2.5, "-2.500"}, {-0.0001, "0.000"}, {1e9, "1000000000.000"}};
  std::int32_t row = 0;
  for (const auto& c : cells) {
    SCOPED_TRACE(c.shown);
    // The row is counted up in the argument, so the text check on the next line looks at the cell
    // just written.
    GMSETCELLSETTING(table, 1, ++row, c.value);
    EXPECT_EQ(gui::cell_text(table, 1, row), c.shown);
  }
  // The point and the comma both have to give 12.5 under this locale. A reader that simply
  // followed the locale would stop at the point and make 12 of "12.5".
  for (const char* typed : {"12.5", "12,5"}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(gui::type_value(entry, typed));
    double held = 0.0;
    GMENQVALUESETTING(entry, held);
    EXPECT_EQ(held, 12.5);
    EXPECT_EQ(gui::shown_text(entry), "12.500");
  }
}

TEST(GuiModel, ADecimalCommaReadsAsTheDecimalPointInEntriesAndCells) {
  Window w;
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(w.panel, 0, 0, 80, 25, 7.0, 12, 3, 0.0, 0.0);
  const std::int32_t values = GMCREATEVALUEARRAY(w.panel, 0, 30, 300, 200, 1, 3, 25, 25, "a", "*");
  const std::int32_t texts = GMCREATETEXTARRAY(w.panel, 0, 240, 300, 200, 1, 3, 25, 25, "a", "*");
  // A comma is read as the decimal point when it stands once, with a digit on either side, and no
  // point is present. So 1,5e3 gives 1500, while ",5", "5,", "1,2,3" and "1.2,3" are refused.
  // Hexadecimal numbers, inf and 1e999, which overflows a double, are refused as well although
  // strtod knows these forms.
  const struct {
    const char* typed;
    bool read;
    double value;
  } cases[] = {
      {"12,5", true, 12.5},    {"-0,75", true, -0.75},  {"1,5e3", true, 1500.0}, {"12.5", true, 12.5},
      {" 12,5 ", true, 12.5},  {"+3,25", true, 3.25},   {"1,2,3", false, 0.0},   {"12,5.3", false, 0.0},
      {"1.2,3", false, 0.0},   {",5", false, 0.0},      {"5,", false, 0.0},      {"-,5", false, 0.0},
      {"1,e3", false, 0.0},    {"12, 5", false, 0.0},   {",", false, 0.0},       {"+-1", false, 0.0},
      {"-+1", false, 0.0},     {"inf", false, 0.0},     {"0x1A", false, 0.0},    {"1e999", false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Puts 7 back before each case, so that a refused text can be recognised by the 7 still being
    // there and not by what the case before it left.
    GMSETVALUESETTING_REAL(entry, 7.0);
    EXPECT_EQ(gui::type_value(entry, c.typed), c.read);
    double held = 0.0;
    GMENQVALUESETTING(entry, held);
    EXPECT_EQ(held, c.read ? c.value : 7.0);  // a refused text leaves the value

    // Cells differ from entries here: they accept every one of these texts. What cannot be read as
    // a number is kept, reads as 0 and is flagged as a non-number. The -1 beforehand shows that
    // the 0 was really written.
    for (const std::int32_t table : {values, texts}) {
      ASSERT_TRUE(gui::type_cell(table, 1, 2, c.typed));
      FixedText<40> shown;
      float cell_value = -1.0f;
      GMENQCELLSETTING_REAL(table, 1, 2, shown, cell_value);
      EXPECT_EQ(cell_value, c.read ? static_cast<float>(c.value) : 0.0f);
      EXPECT_EQ(kit::cell_holds_non_number(table, 1, 2), !c.read);
    }
  }
  // A comma text stays as typed in a value cell too: there it may be a
  // list of areas, which a number would lose.
  for (const char* typed : {"-0,75", "1,3", "1-5,7"}) {
    // If the cell turned the text into a number, -0,75 would come back as -0.750. Reading the
    // number out happens in the enquiry and leaves the text alone.
    ASSERT_TRUE(gui::type_cell(values, 1, 2, typed));
    EXPECT_EQ(gui::cell_text(values, 1, 2), typed);
  }
}

TEST(GuiModel, CheckAndFlushWorkOnTheQueueAndCloseEndsTheEvents) {
  Window w;
  // From here on the master's events carry this id in place of its handle, as the list of pending
  // callbacks below shows.
  GMDEFINECALLBACK(w.master, master_window_event);
  const std::int32_t cancel = GMCREATEPUSHBUTTON(w.panel, 0, 0, 100, 25, "Abbruch");
  GMDEFINESELECTCALLBACK(cancel, cancel + select_id_offset);
  GMPOSTCALLBACK(w.master);
  ASSERT_TRUE(gui::click(cancel));
  // One click on a button queues two callbacks when a select callback is defined: first the select
  // id, then the button's own handle. The program's earlier post stays in front of both.
  EXPECT_EQ(gui::pending_callbacks(),
            (std::vector<std::int32_t>{master_window_event, cancel + select_id_offset, cancel}));
  EXPECT_EQ(GMCHECKCALLBACK(cancel), 1);
  EXPECT_EQ(GMCHECKCALLBACK(cancel + change_id_offset), 0);
  GMFLUSHCALLBACKQUEUE();  // drops the user's clicks, keeps what the program posted
  EXPECT_EQ(GMCHECKCALLBACK(cancel), 0);
  EXPECT_EQ(gui::pending_callbacks(), (std::vector<std::int32_t>{master_window_event}));
  EXPECT_EQ(next_action(), master_window_event);

  // A click, the close and a post are queued in this order and then flushed. The flush removes the
  // click, so the first thing the program gets is the -1 of the close.
  ASSERT_TRUE(gui::click(cancel));
  ASSERT_TRUE(gui::close_window(w.master));
  GMPOSTCALLBACK(w.master);  // after the close: never delivered
  GMFLUSHCALLBACKQUEUE();    // drops the callbacks, not the close
  EXPECT_EQ(next_action(), -1);
  EXPECT_TRUE(gui::master_window_closed());
  // The close is final: a later post brings nothing more than another -1, and the user can no
  // longer click.
  GMPOSTCALLBACK(w.master);
  EXPECT_EQ(next_action(), -1);
  EXPECT_FALSE(gui::click(cancel));
}

TEST(GuiModel, StatusDecidesWhatTheUserCanReach) {
  Window w;
  const std::int32_t save = GMCREATEPUSHBUTTON(w.panel, 0, 0, 100, 25, "Speichern");
  GMSETWIDGETSTATUS(save, status_greyed);
  EXPECT_FALSE(gui::click(save));
  GMSETWIDGETSTATUS(save, status_active);
  EXPECT_TRUE(gui::click(save));
  GMSETWIDGETSTATUS(w.panel, status_hidden);
  EXPECT_FALSE(gui::click(save));
  // Hiding the panel puts the button out of reach without touching the button's own status. That
  // way the button is usable again as soon as the panel is.
  EXPECT_EQ(gui::find_widget(save)->status, status_active);
  GMSETWIDGETSTATUS(w.panel, status_active);

  // Dialogs stay hidden until they are drawn.
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(w.master, 0, 0, 300, 200, "Dialog");
  const std::int32_t ok = GMCREATEPUSHBUTTON(dialog, 0, 0, 50, 25, "OK");
  EXPECT_FALSE(gui::click(ok));
  GMDRAWWINDOW(dialog);
  EXPECT_TRUE(gui::click(ok));
  // Removing a dialog hides it again but does not erase it or its button: the click is refused for
  // lack of visibility, as it was before the drawing.
  GMREMOVEWINDOW(dialog);
  EXPECT_FALSE(gui::click(ok));

  // Tab pages: status 2 brings a page to the front; a greyed page cannot be chosen.
  const std::int32_t tabs = GMCREATETABDIALOGUEBOX(w.panel, 10, 10, 630, 350);
  const std::int32_t p1 = GMCREATEPANEL(tabs, 0, 0, 0, 0, panel_tab_page, " 1", "Daten zur Schicht");
  const std::int32_t p2 = GMCREATEPANEL(tabs, 0, 0, 0, 0, panel_tab_page, " 2");
  // The page created first is the one in front until another is chosen.
  EXPECT_EQ(gui::find_widget(tabs)->chosen_page, p1);
  GMSETWIDGETSTATUS(p2, status_chosen);
  EXPECT_EQ(gui::find_widget(tabs)->chosen_page, p2);
  // Empties the queue so that the next event can come from the user's choice of a page and from
  // nothing before it.
  GMFLUSHCALLBACKQUEUE();
  ASSERT_TRUE(gui::choose_page(p1));
  // Choosing a page arrives under the handle of the tab box, not of the page. Which page it was
  // stands in the record's value.
  EXPECT_EQ(next_action(), tabs);
  ActionStateRecord st;
  GMENQACTIONSTATE(st);
  EXPECT_EQ(st.value, p1);
  GMSETWIDGETSTATUS(p2, status_greyed);
  EXPECT_FALSE(gui::choose_page(p2));
  EXPECT_EQ(gui::find_widget(tabs)->chosen_page, p1);

  // Display-only entries and locked cells take no typing.
  const std::int32_t label = GMCREATETEXTENTRY(w.panel, 0, 0, 100, 25, "Wichte ", 255, text_display_only);
  EXPECT_FALSE(gui::type_text(label, "x"));
  const std::int32_t table = GMCREATEVALUEARRAY(w.panel, 0, 0, 200, 100, 1, 3, 25, 25, "a", "*");
  CellAttribs a;
  GMENQCELLATTRIBS(table, 1, 2, a);
  // Edit mode 1 locks this single cell. Row 1 of the same column still takes typing, and row 4 is
  // refused because the table has three rows.
  a.edit_mode = 1;
  GMSETCELLATTRIBS(table, 1, 2, a);
  EXPECT_FALSE(gui::type_cell(table, 1, 2, "5"));
  EXPECT_TRUE(gui::type_cell(table, 1, 1, "5"));
  EXPECT_FALSE(gui::type_cell(table, 1, 4, "5"));
}

TEST(GuiModel, HandlesFreedAtRunTimeAreReusedAndStaySmall) {
  Window w;
  const std::int32_t tree = GMCREATETREEVIEWBOX(w.panel, 0, 0, 200, 300);
  const std::int32_t after = GMCREATEPUSHBUTTON(w.panel, 0, 0, 10, 10, "x");
  std::vector<std::int32_t> entries;
  // 600 rounds of 120 entries make 72000 creations, more than the 49999 handles there are. The
  // test can get through only if erased handles are given out again.
  for (int round = 0; round < 600; ++round) {
    for (std::int32_t e : entries) GMERASEWIDGET(e);
    entries.clear();
    for (int k = 0; k < 120; ++k) {
      const std::int32_t e = GMCREATETREEENTRY(tree, tree_append_child, "Aufgabe");
      ASSERT_GT(e, after);
      ASSERT_LT(e, 50000);
      GMDEFINECALLBACK(e, e);
      entries.push_back(e);
    }
  }
  // After the last round the entries have the numbers directly behind the button, so the handles
  // have not crept upwards over the rounds.
  EXPECT_EQ(entries.front(), after + 1);
  EXPECT_EQ(entries.back(), after + 120);

  // An entry's children go with it; a callback still queued for an erased
  // entry never reaches the widget that gets its handle next.
  const std::int32_t child = GMCREATETREEENTRY(entries[5], tree_append_child, "Kapitel 1.1");
  ASSERT_TRUE(gui::click(child));
  GMERASEWIDGET(entries[5]);
  EXPECT_EQ(gui::find_widget(child), nullptr);
  EXPECT_TRUE(gui::pending_callbacks().empty());
  // Two numbers are free at this point, the erased entry's and its child's. The new entry gets the
  // lower one.
  EXPECT_EQ(GMCREATETREEENTRY(tree, tree_append_child, "neu"), entries[5]);

  // A probe created and erased at once leaves the next number free for the next probe.
  const std::int32_t probe = GMCREATEPANEL(w.panel, 20, 10, 175, 125, panel_plain, "Dummy");
  GMERASEWIDGET(probe);
  EXPECT_EQ(GMCREATEPANEL(w.panel, 20, 10, 175, 125, panel_plain, "Dummy"), probe);
}

TEST(GuiModel, CellAttributesSpanColumnsAndRowsAndCarryEmbeddedWidgets) {
  Window w;
  const std::int32_t table =
      GMCREATETEXTARRAY(w.panel, 80, 40, 470, 250, 2, 25, 25, 25, "Zeilen|b", "*digits");
  CellAttribs a;
  GMENQCELLATTRIBS(table, 1, 1, a);
  EXPECT_EQ(a.decimals, 3);
  EXPECT_EQ(a.background_colour, 0xFFFFFF);
  EXPECT_EQ(a.cell_widget, 0);
  a.width = 422;
  a.height = 30;
  // Column 0 and row 0 stand for all columns and all rows. The checks look at the last cell, 2/25,
  // to see that the write reached the far corner.
  GMSETCELLATTRIBS(table, 0, 0, a);
  EXPECT_EQ(gui::cell_attribs(table, 2, 25).width, 422);
  EXPECT_EQ(gui::cell_attribs(table, 2, 25).height, 30);
  a.width = 70;
  GMSETCELLATTRIBS(table, 1, 1, a);  // the whole column 1, only row 1 otherwise
  // The record is read afresh before it is reused. It still held width 70 from column 1, and since
  // a width applies to the whole column, writing it to cell 2/5 would have narrowed column 2 from
  // 422 to 70.
  GMENQCELLATTRIBS(table, 2, 5, a);
  a.background_colour = 0xEEEEEE;
  GMSETCELLATTRIBS(table, 2, 5, a);
  EXPECT_EQ(gui::cell_attribs(table, 1, 25).width, 70);
  EXPECT_EQ(gui::cell_attribs(table, 2, 25).width, 422);
  EXPECT_EQ(gui::cell_attribs(table, 2, 5).background_colour, 0xEEEEEE);
  EXPECT_EQ(gui::cell_attribs(table, 2, 4).background_colour, 0xFFFFFF);
  // Writing what the cell already has changes nothing.
  const std::int32_t writes = gui::find_widget(table)->table.attrib_writes;
  // The record equals what the cell already has, so the table's count of attribute writes must
  // stand still.
  GMSETCELLATTRIBS(table, 2, 5, a);
  EXPECT_EQ(gui::find_widget(table)->table.attrib_writes, writes);
  EXPECT_EQ(gui::find_widget(table)->table.row_titles[25], "25");

  // A combo box lives in a cell only while the cell names it.
  const std::int32_t combo = GMCREATECOMBOBOX(table, 40, 110, 50, 200, "Lastschrittart w\xE4hlen");
  GMSETLISTENTRY(combo, list_append, 0, "Vert., horiz. Belastungen, s == 0");
  GMSETLISTENTRY(combo, list_append, 0, "\xC4nderung GW-Spiegel,       s <> 0");
  GMDEFINESELECTCALLBACK(combo, combo + select_id_offset);
  // The combo box is a child of the table, but no cell names it yet, so the user cannot reach it.
  EXPECT_FALSE(gui::choose_entry(combo, 2));
  GMENQCELLATTRIBS(table, 1, 3, a);
  a.cell_widget = combo;
  GMSETCELLATTRIBS(table, 1, 3, a);
  // The cell now belongs to the combo box and takes no typing of its own.
  EXPECT_FALSE(gui::type_cell(table, 1, 3, "x"));
  ASSERT_TRUE(gui::choose_entry(combo, 2));
  // The choice comes first under the combo's own handle although a select callback is defined as
  // well. The record gives the cell the combo sits in, here 1/3, so the program can tell which row
  // was meant.
  EXPECT_EQ(next_action(), combo);
  ActionStateRecord st;
  GMENQACTIONSTATE(st);
  EXPECT_EQ(st.widget, combo);
  EXPECT_EQ(st.column, 1);
  EXPECT_EQ(st.row, 3);
  std::int32_t chosen = 0;
  GMENQLISTSTATUS(combo, chosen);
  EXPECT_EQ(chosen, 2);
  FixedText<40> entry_text;
  GMENQLISTENTRY(combo, 2, entry_text);
  EXPECT_EQ(entry_text.str(), "\xC4nderung GW-Spiegel,       s <> 0");
  // The same entry in two encodings: the program gets back the Windows-1252 bytes it passed in,
  // while the text shown to the user is UTF-8.
  EXPECT_EQ(gui::shown_text(combo), "Änderung GW-Spiegel,       s <> 0");
  // Moved to another cell, it leaves the first; removed, it is out of reach.
  GMENQCELLATTRIBS(table, 1, 4, a);
  a.cell_widget = combo;
  GMSETCELLATTRIBS(table, 1, 4, a);
  // A widget sits in one cell at a time. Naming it in cell 1/4 has cleared its number from cell
  // 1/3 without a write to that cell.
  EXPECT_EQ(gui::cell_attribs(table, 1, 3).cell_widget, 0);
  a.cell_widget = 0;
  GMSETCELLATTRIBS(table, 1, 4, a);
  EXPECT_FALSE(gui::choose_entry(combo, 1));
  // The list has two entries, so choosing the fifth drops the earlier choice of entry 2 and leaves
  // 0, which means none chosen.
  GMSETLISTENTRY(combo, list_choose, 5);
  GMENQLISTSTATUS(combo, chosen);
  EXPECT_EQ(chosen, 0);
  // Clearing a combo as a value entry leaves no entry chosen.
  GMSETLISTENTRY(combo, list_choose, 2);
  GMCLEARVALUEENTRY(combo);
  GMENQLISTSTATUS(combo, chosen);
  EXPECT_EQ(chosen, 0);
}

TEST(GuiModel, TextsCrossTheBoundaryAsWindows1252) {
  Window w;
  const std::int32_t entry = GMCREATETEXTENTRY(w.panel, 0, 0, 200, 25, " ", 60, text_editable);
  // The literal is split after \xDF because the b and a that follow are hexadecimal digits too and
  // would be taken into the escape. The same holds for the other split literals in these tests.
  FixedText<80> title("Halle f\xFCr Gro\xDF" "bauten");
  GMSETTEXTSETTING(entry, title.view());
  EXPECT_EQ(gui::shown_text(entry), "Halle für Großbauten");
  FixedText<255> back;
  GMENQTEXTSETTING(entry, back);
  EXPECT_EQ(back.str(), title.str());
  // The text variable has a fixed length and is filled with blanks up to its last character, so
  // nothing of an earlier content is left behind the text.
  EXPECT_EQ(back[254], ' ');
  // The user types at most the entry's limit; the program may set more.
  ASSERT_TRUE(gui::type_text(entry, std::string(70, 'x') + "ä"));
  // The typed text has 71 characters, the entry's limit is 60. It is cut there and not refused,
  // unlike a number too long for a value entry.
  EXPECT_EQ(gui::shown_text(entry), std::string(60, 'x'));
  ASSERT_TRUE(gui::type_text(entry, "Böden"));
  GMENQTEXTSETTING(entry, back);
  EXPECT_EQ(back.str(), "B\xF6" "den");

  const std::int32_t bar = GMCREATESTATUSBAR(w.master, {300, 1800, 1900});
  GMSETSTATUSBARTEXT(bar, 0, "Berechnung l\xE4uft ...");
  // The bar has three fields, counted from 0, so field 3 does not exist and the text goes nowhere.
  GMSETSTATUSBARTEXT(bar, 3, "nirgends");
  EXPECT_EQ(gui::status_field(bar, 0), "Berechnung läuft ...");
  EXPECT_EQ(gui::status_field(bar, 1), "");
}

TEST(GuiModel, WidgetInfoReportsKindsAndRelabelsWithoutLosingContent) {
  Window w;
  const std::int32_t text = GMCREATETEXTENTRY(w.panel, 0, 0, 10, 10, "a", 0, text_editable);
  const std::int32_t value = GMCREATEVALUEENTRY_REAL(w.panel, 0, 0, 10, 10, 0, 8, 2, 0, 0);
  const std::int32_t values = GMCREATEVALUEARRAY(w.panel, 0, 0, 10, 10, 1, 1, 0, 0, "", "");
  const std::int32_t texts = GMCREATETEXTARRAY(w.panel, 0, 0, 10, 10, 1, 1, 0, 0, "", "");
  const std::int32_t start = GMCREATEPUSHBUTTON(w.panel, 5, 6, 150, 30, "Start Berechnung");
  WidgetInfo info;
  // The type in the record separates entries and arrays, and within each the value form from the
  // text form. Callers see these bare numbers, so they must not change.
  const std::pair<std::int32_t, std::int32_t> kinds[] = {{text, 10}, {value, 11}, {values, 23}, {texts, 24}};
  for (auto [h, type] : kinds) {
    GMENQWIDGETINFO(h, info);
    EXPECT_EQ(info.type, type);
  }
  GMENQWIDGETINFO(value, info);
  EXPECT_EQ(info.decimals, 2);
  GMENQWIDGETINFO(start, info);
  // The record's text field comes back at its full length of 32768, blanks behind the label. A
  // caller who compares the label has to allow for the padding.
  EXPECT_EQ(info.text.size(), 32768u);
  EXPECT_EQ(info.text.substr(0, 17), "Start Berechnung ");
  FixedText<32768> label("Abbruch Berechnung ");
  info.text = std::string(label.view());
  GMSETWIDGETINFO(start, info);
  // The blanks at the end of the label are dropped when the record is written back, and the width
  // that was read with it comes through unchanged.
  EXPECT_EQ(gui::find_widget(start)->text, "Abbruch Berechnung");
  EXPECT_EQ(gui::find_widget(start)->width, 150);

  // A content longer than the record's text field survives a write-back.
  const std::string long_text(40000, 'r');
  GMSETTEXTSETTING(text, long_text);
  GMENQWIDGETINFO(text, info);
  info.background_colour = 0xD4D0C8;
  GMSETWIDGETINFO(text, info);
  EXPECT_EQ(gui::find_widget(text)->text.size(), 40000u);
  EXPECT_EQ(gui::find_widget(text)->info_background, 0xD4D0C8);

  GMSETWIDGETPROP(w.master, WidgetProp::window_state, prop_state_maximised);
  GMENQWIDGETINFO(w.master, info);
  EXPECT_EQ(info.state, info_state_maximised);
  // The same call in another form: with four numbers after the handle it sets position and size,
  // with a property and a value it sets that property.
  GMSETWIDGETPROP(w.master, 104, 192, 800, 600);
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  GMENQWIDGETPROP(w.master, x, y, width, height);
  EXPECT_EQ((std::vector<std::int32_t>{x, y, width, height}),
            (std::vector<std::int32_t>{104, 192, 800, 600}));

  FontAttribs font;
  GMENQFONTATTRIBS(w.panel, font);
  EXPECT_EQ(font.size, 0);  // panels have no font
  GMENQFONTATTRIBS(start, font);
  ASSERT_GT(font.size, 0);
  font.size = 15;
  font.face = "Arial";
  GMSETFONTATTRIBS(start, font);
  GMENQFONTATTRIBS(start, font);
  EXPECT_EQ(font.size, 15);
  EXPECT_EQ(font.face, "Arial");
}

TEST(GuiModel, TextRangesCopyAndPasteRowByRow) {
  Window w;
  const std::int32_t table = GMCREATEVALUEARRAY(w.panel, 0, 0, 400, 300, 3, 5, 25, 25, "a|b|c", "*");
  // Each cell holds ten times its row plus its column, so cell 2/1 is 12 and cell 1/2 is 21.
  // Swapping columns and rows anywhere would show in the numbers.
  for (std::int32_t r = 1; r <= 2; ++r)
    for (std::int32_t c = 1; c <= 3; ++c) GMSETCELLSETTING(table, c, r, static_cast<float>(10 * r + c));
  ASSERT_TRUE(gui::select_cells(table, 1, 1, 3, 2));
  std::int32_t c0 = 0, r0 = 0, nc = 0, nr = 0;
  GMENQARRAYCELLS(table, c0, r0, nc, nr);
  EXPECT_EQ((std::vector<std::int32_t>{c0, r0, nc, nr}), (std::vector<std::int32_t>{1, 1, 3, 2}));
  FixedText<80> clip[6];
  // The cells come out row by row: elements 0 to 2 are row 1 and elements 3 to 5 are row 2. The
  // array needs one element for each cell of the range, here 3 times 2.
  GMENQTEXTARRAY_1(table, c0, r0, nc, nr, clip);
  EXPECT_EQ(clip[1].str(), "12.000");
  EXPECT_EQ(clip[3].str(), "21.000");
  GMSETTEXTARRAY_1(table, 2, 4, 3, 2, clip);  // runs over the right edge: cut there
  // The block starts in column 2 of a three-column table, so its third column has no place. 11 and
  // 12 go into row 4, 21 and 22 into row 5, while 13 and 23 are dropped and do not wrap into the
  // next row.
  EXPECT_EQ(gui::cell_value(table, 2, 4), 11.0);
  EXPECT_EQ(gui::cell_value(table, 3, 5), 22.0);
  GMSETACTIVECELL(table, 2, 3);
  // Making a cell the active one replaces the user's selection by a range of that single cell.
  GMENQARRAYCELLS(table, c0, r0, nc, nr);
  EXPECT_EQ((std::vector<std::int32_t>{c0, r0, nc, nr}), (std::vector<std::int32_t>{2, 3, 1, 1}));
}

TEST(GuiModel, GraphicsFramesReportPointerAndPixels) {
  Window w;
  const std::int32_t frame = GMCREATEGRAPHICSFRAME(w.panel, 10, 30, 320, 250, 0, 1000, 0, 750);
  GMDEFINECALLBACK(frame, frame);
  GMDEFINESELECTCALLBACK(frame, frame + select_id_offset);
  GMDEFINEMOVECALLBACK(frame, frame + hover_id_offset);
  std::int32_t x0 = -1, x1 = -1, y0 = -1, y1 = -1;
  // The pixel bounds come from the frame's size, 320 by 250, not from the bounds of 1000 by 750
  // given at creation. They follow when the frame is resized.
  GMENQGRAPHICSPIXELBOUNDS(frame, x0, x1, y0, y1);
  EXPECT_EQ((std::vector<std::int32_t>{x0, x1, y0, y1}), (std::vector<std::int32_t>{0, 320, 0, 250}));
  GMSETWIDGETPROP(frame, 10, 30, 400, 300);
  GMENQGRAPHICSPIXELBOUNDS(frame, x0, x1, y0, y1);
  EXPECT_EQ(x1, 400);
  EXPECT_EQ(y1, 300);
  GMACTIVATEGRAPHICSFRAME(frame);
  EXPECT_EQ(gui::active_frame(), frame);
  // This call takes no handle and works on the active frame, so the frame has to be activated
  // first.
  GMSETGRAPHICSFRAMEBOUNDS(0, 400, 0, 300);
  EXPECT_EQ(gui::find_widget(frame)->bounds_xmax, 400.0f);
  GMCLEARGRAPHICSFRAME(frame);
  ASSERT_EQ(kit::graphics::frame_primitives(frame).size(), 1u);

  // A press, a move and a release each queue a different id: the select id, the hover id and the
  // frame's own handle. Each event keeps the position it happened at, so the release reads 22 and
  // 43.5 although the pointer moved on afterwards.
  ASSERT_TRUE(gui::pointer_press(frame, 12.5f, 40.0f));
  ASSERT_TRUE(gui::pointer_move(frame, 20.0f, 41.0f));
  ASSERT_TRUE(gui::pointer_release(frame, 22.0f, 43.5f));
  GMDEFINEMOVECALLBACK(frame, 0);
  ASSERT_TRUE(gui::pointer_move(frame, 30.0f, 50.0f));  // no move callback any more
  ActionStateRecord st;
  EXPECT_EQ(next_action(), frame + select_id_offset);
  GMENQACTIONSTATE(st);
  EXPECT_EQ(st.x, 12.5f);
  EXPECT_EQ(st.y, 40.0f);
  EXPECT_EQ(next_action(), frame + hover_id_offset);
  EXPECT_EQ(next_action(), frame);
  GMENQACTIONSTATE(st);
  EXPECT_EQ(st.widget, frame);
  EXPECT_EQ(st.x, 22.0f);
  EXPECT_EQ(st.y, 43.5f);
  EXPECT_TRUE(gui::pending_callbacks().empty());

  GMSETGUICURSOR(frame, cursor_kind_frame, cursor_drag);
  EXPECT_EQ(gui::find_widget(frame)->cursor, cursor_drag);
  // Erasing the frame also has to drop its drawing and its role as active frame, since the handle
  // can be given to another widget later.
  GMERASEWIDGET(frame);
  EXPECT_TRUE(kit::graphics::frame_primitives(frame).empty());
  EXPECT_EQ(gui::active_frame(), 0);
}

TEST(GuiModel, RichTextLoadsFilesAndFindsMarkers) {
  Window w;
  const std::int32_t viewer = GMCREATETEXTENTRY(w.panel, 0, 0, 600, 400, "", 32768, text_display_only, {}, 1, 1);
  // The stream is a temporary that is closed at the end of the statement, so the whole file is on
  // disk before the viewer reads it.
  std::ofstream(kit::shared_data_folder() / "vaxo_prv.rtf", std::ios::binary)
      << "{\\rtf1 Gr\xFC\xDF" "e HEAD001 Text HEAD002}";
  // The program's own kind of path, with drive letter and backslashes. The kit maps it to the
  // shared data folder, where the file was just written.
  FixedText<512> path("c:\\ProgramData\\Kolvane\\vaxo_prv.rtf");
  GMGETTEXTFROMFILE(viewer, path.view());
  // Positions count from 0. The header and its blank take 7 characters, the word with the two
  // umlaut bytes 5 and one more blank follows, which puts the marker at 13.
  EXPECT_EQ(GMFINDTEXT(viewer, 1, "HEAD001"), 13);  // characters, umlauts counted once
  EXPECT_EQ(GMFINDTEXT(viewer, 1, "HEAD002"), 26);
  EXPECT_EQ(GMFINDTEXT(viewer, 1, "HEAD003"), -1);
  GMSETSELECTEDTEXTRANGE(viewer, 2000000, 2000000);
  // A position beyond the end is pulled back to the length of the text, 34 characters here.
  // Programs can pass a huge number to get to the end.
  EXPECT_EQ(gui::find_widget(viewer)->selection_start, 34);
  GMSETSELECTEDTEXTRANGE(viewer, 13, 13);
  EXPECT_EQ(gui::find_widget(viewer)->selection_start, 13);
  EXPECT_EQ(gui::find_widget(viewer)->unread_file, "");
  // A file that cannot be read leaves no text, and its name for the view to say so.
  GMGETTEXTFROMFILE(viewer, "c:\\ProgramData\\Kolvane\\fehlt.rtf");
  EXPECT_EQ(gui::shown_text(viewer), "");
  EXPECT_EQ(gui::find_widget(viewer)->unread_file, kit::host_path("c:\\ProgramData\\Kolvane\\fehlt.rtf").string());
  GMSETTEXTSETTING(viewer, "{\\rtf1 neu}");
  EXPECT_EQ(gui::find_widget(viewer)->unread_file, "");
}

// Positions count characters; each Windows-1252 byte of the file is one, so
// the offset in the file's bytes is the position the viewer gives.
TEST(GuiModel, ManyTextsAreFoundAtOnceWhereEachAloneIsFound) {
  Window w;
  const std::int32_t viewer = GMCREATETEXTENTRY(w.panel, 0, 0, 600, 400, "", 32768, text_display_only, {}, 1, 1);
  const std::string file = "{\\rtf1 " + std::string(21, '\xE4') + " HEAD002 x HEAD001 HEAD0010 \xFC HEAD003 HEAD002 " +
                           std::string(13, '\xDF') + "HEADEND}";
  std::ofstream(kit::shared_data_folder() / "viele.rtf", std::ios::binary) << file;
  GMGETTEXTFROMFILE(viewer, "c:\\ProgramData\\Kolvane\\viele.rtf");
  // Chosen to get in each other's way: HEAD001 is the beginning of HEAD0010, H begins most of the
  // others, HEAD002 occurs twice, HEAD004 not at all, and one text is empty. Searching for all of
  // them in one go must still give the first place of each.
  const std::vector<std::string> texts = {"HEAD003", "HEAD001", "HEAD002", "HEAD004", "",  "\xFC HEAD",
                                          "HEAD0010", "H",      "HEADEND", "}",       "{"};
  const std::vector<std::int32_t> found = kit::find_texts(viewer, texts);
  ASSERT_EQ(found.size(), texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const std::size_t at = file.find(texts[k]);
    // std::string finds an empty text at position 0, while the kit reports it as not found. The
    // empty text is therefore set to -1 by hand.
    const std::int32_t expected = texts[k].empty() || at == std::string::npos ? -1 : static_cast<std::int32_t>(at);
    EXPECT_EQ(found[k], expected) << texts[k];
    EXPECT_EQ(GMFINDTEXT(viewer, 1, texts[k]), expected) << texts[k];
  }
  // An unknown handle gives one -1 for each text, not an empty list, so callers may index the
  // result without checking its size.
  EXPECT_EQ(kit::find_texts(49999, texts), std::vector<std::int32_t>(texts.size(), -1));
  // A file of ASCII only is its own text.
  std::ofstream(kit::shared_data_folder() / "ascii.rtf", std::ios::binary) << "{\\rtf1 \\'e4 HEAD001}";
  GMGETTEXTFROMFILE(viewer, "c:\\ProgramData\\Kolvane\\ascii.rtf");
  // The viewer holds the file's text as it stands: the escape for an umlaut is not decoded, and
  // its four characters count in the position of the marker, 12.
  EXPECT_EQ(gui::shown_text(viewer), "{\\rtf1 \\'e4 HEAD001}");
  EXPECT_EQ(kit::find_texts(viewer, {"HEAD001"}), std::vector<std::int32_t>{12});
}

TEST(GuiModel, ClicksTogglesKeysAndWindowEvents) {
  Window w;
  GMDEFINECALLBACK(w.master, master_window_event);
  const std::int32_t toggle = GMCREATETOGGLEBUTTON(w.panel, 10, 10, 30, 25, " ", 0, "Entlastung");
  const std::int32_t menu_bar = GMCREATEMENUBAR(w.master);
  const std::int32_t title = GMCREATEMENUENTRY(menu_bar, "Datei", 'D');
  const std::int32_t pull_down = GMCREATEPULLDOWNMENU(title);
  const std::int32_t save = GMCREATEMENUENTRY(pull_down, "Aufgabe speichern", 's');
  GMDEFINEKEYCALLBACK(3, key_event_base + 3);

  ASSERT_TRUE(gui::click(toggle));
  std::int32_t state = 0;
  GMENQTOGGLESWITCH(toggle, state);
  EXPECT_EQ(state, 1);
  GMSETWIDGETSTATUS(title, status_greyed);
  // Greying the title in the menu bar puts the entries of its pull-down menu out of reach too, two
  // levels below.
  EXPECT_FALSE(gui::click(save));
  GMSETWIDGETSTATUS(title, status_active);
  ASSERT_TRUE(gui::click(save));
  ASSERT_TRUE(gui::press_key(3));
  // No callback was defined for key 22, so the press is refused and queues nothing.
  EXPECT_FALSE(gui::press_key(22));
  ASSERT_TRUE(gui::resize_window(w.master, 1300, 900));
  EXPECT_EQ(gui::pending_callbacks(),
            (std::vector<std::int32_t>{toggle, save, key_event_base + 3, master_window_event}));
  // Passes over the toggle, the menu entry and the key, so that the record read afterwards belongs
  // to the resize of the master window.
  for (int i = 0; i < 3; ++i) next_action();
  EXPECT_EQ(next_action(), master_window_event);
  ActionStateRecord st;
  GMENQACTIONSTATE(st);
  // The record's value says what happened to a window: 1 for the new size here, 2 for the closing
  // of the dialog below.
  EXPECT_EQ(st.value, 1);
  EXPECT_EQ(gui::find_widget(w.master)->width, 1300);

  const std::int32_t results = GMCREATECOMPLEXDIALOGUEBOX(w.master, 0, 0, 500, 500, "Angaben und Ergebnisse");
  GMDEFINECALLBACK(results, results_window_event);
  GMDRAWWINDOW(results);
  ASSERT_TRUE(gui::close_window(results));
  EXPECT_EQ(next_action(), results_window_event);
  GMENQACTIONSTATE(st);
  EXPECT_EQ(st.value, 2);
  // Closing a dialog hides it and tells the program, but the widget stays and can still be looked
  // up. The closing of the master window alone ends the events.
  EXPECT_FALSE(gui::find_widget(results)->visible);
  EXPECT_FALSE(gui::master_window_closed());
}

TEST(GuiModel, ACtrlKeyThatAMenuEntryNamesActsAsThatEntry) {
  Window w;
  const std::int32_t menu_bar = GMCREATEMENUBAR(w.master);
  const std::int32_t title = GMCREATEMENUENTRY(menu_bar, "Bearbeiten", 'B');
  const std::int32_t pull_down = GMCREATEPULLDOWNMENU(title);
  // The label itself names the key: a letter on its own after "Strg/" makes the entry answer to
  // that Ctrl key. Changing the label therefore changes the shortcut.
  const std::int32_t undo = GMCREATEMENUENTRY(pull_down, "Undo Strg/Z", 'U');
  const std::int32_t paste = GMCREATEMENUENTRY(pull_down, "Einf\xFCgen Strg/V", 'E');
  GMCREATEMENUENTRY(pull_down, "Strg/Zeile", 'S');  // names no key
  const std::int32_t entry = GMCREATETEXTENTRY(w.panel, 0, 0, 80, 25, "", 20, text_editable);
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(w.master, 0, 0, 300, 200, "Fu\xDFzeilen");
  const std::int32_t dialog_entry = GMCREATETEXTENTRY(dialog, 0, 0, 80, 25, "", 20, text_editable);
  GMDRAWWINDOW(dialog);
  // Turns a letter into its place in the alphabet, the number under which keys are passed: A is 1,
  // V is 22, Z is 26. 0 stands for no letter.
  const auto key = [](char letter) { return static_cast<std::int32_t>(letter - 'A' + 1); };

  ASSERT_TRUE(gui::focus(entry));
  // Clears the queue after the change of focus, so that the list checked below holds nothing but
  // what the shortcuts caused.
  GMFLUSHCALLBACKQUEUE();
  EXPECT_TRUE(gui::press_menu_shortcut(key('Z')));
  EXPECT_TRUE(gui::press_menu_shortcut(key('V')));
  EXPECT_FALSE(gui::press_menu_shortcut(key('X')));  // no entry names it
  EXPECT_FALSE(gui::press_menu_shortcut(0));
  EXPECT_EQ(gui::pending_callbacks(), (std::vector<std::int32_t>{undo, paste}));
  GMFLUSHCALLBACKQUEUE();

  // A greyed entry takes no key, nor does an entry of a greyed menu.
  GMSETWIDGETSTATUS(undo, status_greyed);
  EXPECT_FALSE(gui::press_menu_shortcut(key('Z')));
  GMSETWIDGETSTATUS(undo, status_active);
  GMSETWIDGETSTATUS(title, status_greyed);
  EXPECT_FALSE(gui::press_menu_shortcut(key('V')));
  GMSETWIDGETSTATUS(title, status_active);

  // In a dialog shown over the window the master window's menus do not act.
  ASSERT_TRUE(gui::type_text(dialog_entry, "a"));
  // Typing in the dialog's entry has moved the user into the dialog. The queue is cleared of that
  // typing before the shortcut is tried.
  GMFLUSHCALLBACKQUEUE();
  EXPECT_FALSE(gui::press_menu_shortcut(key('Z')));
  // Once the dialog is gone they act again.
  GMREMOVEWINDOW(dialog);
  EXPECT_TRUE(gui::press_menu_shortcut(key('Z')));
  EXPECT_EQ(gui::pending_callbacks(), (std::vector<std::int32_t>{undo}));
}

TEST(GuiModel, RunningOutOfHandlesIsAClearFatalError) {
  Window w;
  std::int32_t last = 0;
  // Handles 1 and 2 are taken by the window and its panel, so the loop uses up 3 to 49999, the
  // highest number there is.
  for (std::int32_t i = 3; i < 50000; ++i) last = GMCREATEPUSHBUTTON(w.panel, 0, 0, 1, 1, "x");
  EXPECT_EQ(last, 49999);
  EXPECT_THROW(GMCREATEPUSHBUTTON(w.panel, 0, 0, 1, 1, "x"), FatalError);
  GMERASEWIDGET(1234);
  // After the failure the kit still works: one erased widget is enough for the next creation to
  // succeed, under the handle just freed.
  EXPECT_EQ(GMCREATEPUSHBUTTON(w.panel, 0, 0, 1, 1, "x"), 1234);
}

TEST(GuiModel, MaximisedMasterWindowFillsAKnownScreen) {
  Window w;
  // Unknown screen: the state alone changes.
  GMSETWIDGETPROP(w.master, WidgetProp::window_state, prop_state_maximised);
  // The screen size is not known yet, so there is nothing to fill and the width stays at 885.
  EXPECT_EQ(gui::find_widget(w.master)->width, 885);
  GMSETWIDGETPROP(w.master, WidgetProp::window_state, prop_state_normal);
  GMSETSCREENSIZE(1600, 1000);
  WidgetInfo info;
  GMENQWIDGETINFO(w.master, info);
  // Maximises by way of the widget record this time, which has its own constant for the state. The
  // result must be the same as through the property.
  info.state = info_state_maximised;
  GMSETWIDGETINFO(w.master, info);
  std::int32_t x = -1, y = -1, width = 0, height = 0;
  GMENQWIDGETPROP(w.master, x, y, width, height);
  EXPECT_EQ(std::vector<std::int32_t>({x, y, width, height}), std::vector<std::int32_t>({0, 0, 1600, 1000}));
  GMSETWIDGETPROP(w.master, WidgetProp::window_state, prop_state_normal);
  GMENQWIDGETPROP(w.master, x, y, width, height);
  // The place and size from before the maximising were kept and come back when the state returns
  // to normal.
  EXPECT_EQ(std::vector<std::int32_t>({x, y, width, height}), std::vector<std::int32_t>({66, 138, 885, 435}));
  // Other windows keep their size.
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(0, 5, 5, 300, 200, "Dialog");
  GMSETWIDGETPROP(dialog, WidgetProp::window_state, prop_state_maximised);
  EXPECT_EQ(gui::find_widget(dialog)->width, 300);
}

TEST(GuiModel, HighestHandleInUseSeesPastFreedHandles) {
  Window w;
  const std::int32_t tree = GMCREATETREEVIEWBOX(w.panel, 0, 0, 10, 10);
  const std::int32_t first = GMCREATETREEENTRY(tree, tree_append_child, "a");
  const std::int32_t last = GMCREATETREEENTRY(tree, tree_append_child, "b");
  GMERASEWIDGET(first);
  std::int32_t highest = 0;
  GMENQHIGHESTHANDLE(highest);
  // The lower of the two entries is gone, yet the answer is still the last one: the enquiry gives
  // the highest handle in use, not the number of widgets.
  EXPECT_EQ(highest, last);
  GMERASEWIDGET(last);
  GMENQHIGHESTHANDLE(highest);
  // With both entries erased the highest handle falls back to the tree, past the two freed
  // numbers.
  EXPECT_EQ(highest, tree);
}

// The view learns from the change list what to create, update and drop.
TEST(GuiModel, TheChangeListNotesEachChangedCreatedAndErasedWidgetOnce) {
  Window w;
  const std::int32_t untracked = GMCREATETEXTENTRY(w.panel, 0, 0, 50, 20, "a", 0, 0);
  EXPECT_TRUE(gui::take_changes().empty());  // nothing noted before tracking

  gui::track_changes(true);
  // Two writes to the same widget before the list is taken give one entry in it.
  GMSETTEXTSETTING(untracked, "b");
  GMSETTEXTSETTING(untracked, "c");
  const std::int32_t table = GMCREATEVALUEARRAY(w.panel, 0, 30, 200, 100, 2, 2, 20, 20, "A|B", "*");
  GMSETCELLSETTING(table, 1, 1, 2.5);
  double value = 0.0;
  GMENQVALUESETTING(untracked, value);  // reading changes nothing
  // The widgets stand in the order of their first change. The panel is listed because it got a new
  // child. Taking the list empties it, so a second call gives nothing.
  EXPECT_EQ(gui::take_changes(), (std::vector<std::int32_t>{untracked, table, w.panel}));
  EXPECT_TRUE(gui::take_changes().empty());

  // The serial tells widgets apart that had the same handle one after the other. The handle alone
  // would make the view take the new toggle button for the old text entry.
  const std::uint64_t serial = gui::find_widget(untracked)->serial;
  GMERASEWIDGET(untracked);
  const std::int32_t again = GMCREATETOGGLEBUTTON(w.panel, 0, 0, 50, 20, "t");
  EXPECT_EQ(again, untracked);
  EXPECT_NE(gui::find_widget(again)->serial, serial);
  // Erased and created again under one number, the handle is listed once. The view has to compare
  // serials to see that it must drop the old widget and build a new one.
  EXPECT_EQ(gui::take_changes(), (std::vector<std::int32_t>{untracked, w.panel}));

  // What the user does is noted too.
  ASSERT_TRUE(gui::type_cell(table, 2, 1, "4"));
  ASSERT_TRUE(gui::click(again));
  EXPECT_EQ(gui::take_changes(), (std::vector<std::int32_t>{table, again}));

  gui::track_changes(false);
  // With tracking switched off, changes are no longer noted and the list stays empty.
  GMSETCELLSETTING(table, 1, 1, 3.0);
  EXPECT_TRUE(gui::take_changes().empty());
}

// What the dialogs' builders hand the kit beyond the common arguments.
TEST(GuiModel, DialogsKeepFrameKindAndIconAndDisplayOnlyIconsTakeNoClick) {
  Window w;
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(w.master, 98, 153, 280, 200, frame_fixed, "Schritt", 4, "para");
  const gui::Widget* d = gui::find_widget(dialog);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind, WidgetKind::dialog);
  EXPECT_FALSE(d->visible);
  // This overload takes the frame kind ahead of the title and the icon's name at the end. Both are
  // kept on the widget, where the view can find them.
  EXPECT_EQ(d->frame_kind, frame_fixed);
  EXPECT_EQ(d->image, "para");
  // The last argument decides whether an icon is a picture or a button. As a picture it refuses
  // the click and queues nothing, while the icon below behaves like a push button, select id first
  // and then its handle.
  const std::int32_t shown = GMCREATEICON(w.panel, 10, 10, 50, 50, "MBIG1069", "", 4, icon_display_only);
  const std::int32_t button = GMCREATEICON(w.panel, 70, 10, 30, 30, "fntp", "", 4, icon_button);
  GMDEFINESELECTCALLBACK(button, button + select_id_offset);
  EXPECT_FALSE(gui::click(shown));
  EXPECT_TRUE(gui::click(button));
  EXPECT_EQ(gui::pending_callbacks(), (std::vector<std::int32_t>{button + select_id_offset, button}));
}
