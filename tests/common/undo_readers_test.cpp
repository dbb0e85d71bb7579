/*
 * Types into kit widgets as a user would, then calls the tracked readers that carry a widget's
 * content into a program variable. A reader compares the old variable, in the form the widget
 * shows, with the content; on a difference, if changes are to be recorded, it pushes the old value
 * to the undo buffer and marks the input modified. Input the variable cannot hold is refused: the
 * old value goes back into the widget, and the message waits for report_refused_input. The tests
 * check the variable, the widget and the shared undo_buffer and program_state.
 */
#include "common/undo_readers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "tests/common/input_widgets_fixture.h"

namespace gui = kit::gui;

namespace {

// The table and the value entry both show two decimals, which is why the tests expect texts such
// as "2.50" and, for whole numbers, "7.00".
struct ReaderWidgets : input_fixture::Window {
  std::int32_t table = value_table(*this, 2, 10, 2);
  std::int32_t value_entry = GMCREATEVALUEENTRY_REAL(panel, 10, 500, 80, 25, 0.0, 12, 2, 0.0, 0.0);
  std::int32_t text_entry = GMCREATETEXTENTRY(panel, 10, 540, 200, 25, "", 80, text_editable);
  std::int32_t toggle = GMCREATETOGGLEBUTTON(panel, 10, 580, 100, 25, "ja", 0);
};

// Entries count from 1, so the count is also the index of the newest one. With an empty buffer
// this gives slot 0, which is no entry, so make sure of the count first.
const UndoEntry& newest() { return undo_buffer.undo_entries[static_cast<std::size_t>(undo_buffer.undo_count)]; }

}  // namespace

TEST(UndoReaders, RealCellIsComparedAsTheCellShowsIt) {
  struct Case {
    const char* name;
    float task_value;
    const char* typed;  // nullptr: the program filled the cell with the task value
    std::int32_t mode;
    bool recorded;
    // The old value as the cell showed it, that is rounded; it is compared only when recorded is
    // true.
    float recorded_value;
    // What the variable holds after the read, whether or not an entry was made.
    float stored;
  };
  // The old -2.345 shows as -2.35. Typing -2.34 differs from that and is recorded with -2.35 as
  // the old value; typing -2.35 is no edit, yet the variable takes the shorter number. Mode 0
  // stores what was typed without recording it. The old 3.0e9 exceeds a 32-bit integer, so
  // rounding must not pass through one.
  const Case cases[] = {
      {"more decimals than shown", 1.23456f, nullptr, 1, false, 0.0f, 1.23456f},
      {"changed by the user", -2.345f, "-2.34", 1, true, -2.35f, -2.34f},
      {"read only", -2.345f, "-2.34", 0, false, 0.0f, -2.34f},
      {"typed as shown", -2.345f, "-2.35", 1, false, 0.0f, -2.35f},
      {"huge old value", 3.0e9f, "1", 1, true, 3.0e9f, 1.0f},
  };
  for (const Case& c : cases) {
    ReaderWidgets w;
    undo_buffer = UndoBuffer{};
    program_state.input_modified = 0;
    GMSETCELLSETTING(w.table, 2, 4, static_cast<double>(c.task_value));
    if (c.typed) {
      ASSERT_TRUE(gui::type_cell(w.table, 2, 4, c.typed)) << c.name;
    }
    float value = c.task_value;
    read_real_cell_tracked(w.table, 2, 4, value, c.mode);
    EXPECT_EQ(value, c.stored) << c.name;
    EXPECT_EQ(program_state.input_modified, c.recorded ? 1 : 0) << c.name;
    ASSERT_EQ(undo_buffer.undo_count, c.recorded ? 1 : 0) << c.name;
    if (c.recorded) {
      EXPECT_EQ(newest().undo_kind, undo_kind_real_cell) << c.name;
      EXPECT_EQ(newest().undo_value, c.recorded_value) << c.name;
      EXPECT_EQ(newest().undo_cell, 4 * 10000 + 2) << c.name;
    }
  }
}

TEST(UndoReaders, RoundingIsHalfAwayFromZeroAndNeverOverflows) {
  EXPECT_EQ(round_to_decimals(-2.345f, 2), -2.35f);
  EXPECT_EQ(round_to_decimals(2.345f, 2), 2.35f);
  EXPECT_EQ(round_to_decimals(1.23456f, 2), 1.23f);
  EXPECT_EQ(round_to_decimals(2.5f, 0), 3.0f);
  // A float of this size has no digits after the point, so rounding has to hand it back unchanged.
  EXPECT_EQ(round_to_decimals(1.0e30f, 3), 1.0e30f);
  EXPECT_EQ(round_to_decimals(-1.0e30f, 3), -1.0e30f);
  EXPECT_EQ(truncate_to_int32(3.9f), 3);
  EXPECT_EQ(truncate_to_int32(-3.9f), -3);
  // Near 2^31 neighbouring floats lie 128 apart, so 2147483520, which is 2^31 - 128, is the
  // largest float that still fits. Larger input is held at that number, since converting it
  // directly would be undefined behaviour.
  EXPECT_EQ(truncate_to_int32(1.0e12f), 2147483520);
  EXPECT_EQ(truncate_to_int32(-1.0e12f), -2147483520);
  // NaN is neither above nor below a limit, so holding the value between two limits need not catch
  // it; 0 is a rule of its own.
  EXPECT_EQ(truncate_to_int32(std::numeric_limits<float>::quiet_NaN()), 0);
}

// A whole-number field stores the number read truncated, and a fraction
// typed over the stored number is an edit: recorded, marked modified, and
// put back into the field as the number kept, so that the next read finds
// nothing new.
TEST(UndoReaders, WholeNumbersTruncateAndAFractionTypedIsAnEdit) {
  for (const bool cell : {true, false}) {
    SCOPED_TRACE(cell ? "cell" : "value entry");
    ReaderWidgets w;
    undo_buffer = UndoBuffer{};
    program_state.input_modified = 0;
    // The lambdas type and read hide which widget is in use, so the cell and the value entry go
    // through the same steps and expectations.
    const auto type = [&](const char* text) {
      return cell ? gui::type_cell(w.table, 1, 2, text) : gui::type_value(w.value_entry, text);
    };
    std::int32_t value = 3;
    const auto read = [&] {
      if (cell)
        read_int_cell_tracked(w.table, 1, 2, value, record_changes);
      else
        read_int_value_field_tracked(w.value_entry, value, record_changes);
    };
    ASSERT_TRUE(type("3"));
    read();
    EXPECT_EQ(undo_buffer.undo_count, 0);
    // Truncated, 3.9 equals the stored 3, so comparing whole numbers would miss this edit. The
    // number as typed differs from 3: the old 3 is recorded, the variable stays 3 and the field is
    // set back to 3.
    ASSERT_TRUE(type("3.9"));
    read();
    EXPECT_EQ(value, 3);
    ASSERT_EQ(undo_buffer.undo_count, 1);
    EXPECT_EQ(newest().undo_kind, cell ? undo_kind_int_cell : undo_kind_value_entry);
    EXPECT_EQ(newest().undo_value, 3.0f);
    EXPECT_EQ(program_state.input_modified, 1);
    EXPECT_EQ(cell ? gui::cell_value(w.table, 1, 2) : gui::held_value(w.value_entry), 3.0);
    read();
    EXPECT_EQ(undo_buffer.undo_count, 1) << "read again: nothing new";

    ASSERT_TRUE(type("12"));
    read();
    EXPECT_EQ(value, 12);
    ASSERT_EQ(undo_buffer.undo_count, 2);
    // The old value is the 3 that was kept, not the 3.9 typed before it.
    EXPECT_EQ(newest().undo_value, 3.0f);
  }
}

TEST(UndoReaders, ANumberItsFieldCannotHoldKeepsTheValueAndIsToldOncePerRead) {
  struct Case {
    const char* name;
    const char* typed;
    char reader;  // r real cell, i integer cell, v value entry, w whole-number entry
  };
  // The float range ends near 3.4e38, so 1e40 is too large. A four-byte whole number ends at
  // 2147483647, which both 1e12 and 3e9 exceed.
  const Case cases[] = {
      {"two decimal commas", "1,5,0", 'r'}, {"beyond the float range", "1e40", 'r'},
      {"text in a whole-number cell", "x", 'i'}, {"beyond four bytes", "1e12", 'i'},
      {"entry beyond the float range", "-1e40", 'v'}, {"whole number beyond four bytes", "3e9", 'w'},
  };
  gui::ScriptedResponder responder;
  gui::set_responder(&responder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderWidgets w;
    // One responder serves all cases and its boxes add up, so each case counts from where the last
    // one ended.
    const std::size_t before = responder.boxes().size();
    undo_buffer = UndoBuffer{};
    program_state.input_modified = 0;
    float real = 2.5f;
    std::int32_t whole = 7;
    switch (c.reader) {
      case 'r':
        ASSERT_TRUE(gui::type_cell(w.table, 2, 6, c.typed));
        read_real_cell_tracked(w.table, 2, 6, real, record_changes);
        // The refused text is replaced by the value kept. Left in the cell, it would be refused
        // again at the next read.
        EXPECT_EQ(gui::cell_text(w.table, 2, 6), "2.50");
        break;
      case 'i':
        ASSERT_TRUE(gui::type_cell(w.table, 2, 6, c.typed));
        read_int_cell_tracked(w.table, 2, 6, whole, record_changes);
        EXPECT_EQ(gui::cell_text(w.table, 2, 6), "7.00");
        break;
      case 'v':
        ASSERT_TRUE(gui::type_value(w.value_entry, c.typed));
        read_value_field_tracked(w.value_entry, real, record_changes);
        EXPECT_EQ(gui::shown_text(w.value_entry), "2.50");
        break;
      default:
        ASSERT_TRUE(gui::type_value(w.value_entry, c.typed));
        read_int_value_field_tracked(w.value_entry, whole, record_changes);
        EXPECT_EQ(gui::shown_text(w.value_entry), "7.00");
    }
    EXPECT_EQ(real, 2.5f);
    EXPECT_EQ(whole, 7);
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(program_state.input_modified, 0);
    EXPECT_EQ(responder.boxes().size(), before) << "told by the page's reader at its end";
    report_refused_input();
    ASSERT_EQ(responder.boxes().size(), before + 1);
    EXPECT_EQ(responder.boxes().back().title, "Eingabefehler");
    // A refused cell is named by its row, here 6. An entry has no row, so its message must not
    // mention one.
    const bool cell = c.reader == 'r' || c.reader == 'i';
    EXPECT_EQ(responder.boxes().back().text.find("Zeile 6") != std::string::npos, cell)
        << responder.boxes().back().text;
    // Reporting also clears what was collected; otherwise each later report would repeat old
    // refusals.
    report_refused_input();
    EXPECT_EQ(responder.boxes().size(), before + 1) << "nothing left to tell";
  }
  // Several rows in one read: one box naming each once.
  ReaderWidgets w;
  const std::size_t before = responder.boxes().size();
  float a = 1.0f, b = 2.0f, again = 1.0f;
  ASSERT_TRUE(gui::type_cell(w.table, 1, 3, "a"));
  ASSERT_TRUE(gui::type_cell(w.table, 2, 9, "b"));
  read_real_cell_tracked(w.table, 1, 3, a, record_changes);
  read_real_cell_tracked(w.table, 2, 9, b, record_changes);
  // The first refusal put the old number back into the cell, so unreadable text has to be typed
  // again to have row 3 refused twice. The box must still name it once, as "Zeilen 3, 9".
  ASSERT_TRUE(gui::type_cell(w.table, 1, 3, "c"));
  read_real_cell_tracked(w.table, 1, 3, again, record_changes);
  report_refused_input();
  ASSERT_EQ(responder.boxes().size(), before + 1);
  EXPECT_NE(responder.boxes().back().text.find("Zeilen 3, 9 "), std::string::npos)
      << responder.boxes().back().text;
  // The responder is a local of this test, so the kit must not keep pointing at it after the test
  // returns.
  gui::set_responder(nullptr);
}

TEST(UndoReaders, ValueEntryRoundsTheOldValueToItsDecimals) {
  ReaderWidgets w;
  GMSETVALUESETTING_REAL(w.value_entry, 1.23456);
  float value = 1.23456f;
  // The entry shows 1.23 for the variable's 1.23456. That is no edit, and the variable keeps all
  // its decimals instead of taking the shorter number.
  read_value_field_tracked(w.value_entry, value, record_changes);
  EXPECT_EQ(value, 1.23456f);
  EXPECT_EQ(undo_buffer.undo_count, 0);

  ASSERT_TRUE(gui::type_value(w.value_entry, "7.5"));
  read_value_field_tracked(w.value_entry, value, record_changes);
  EXPECT_EQ(value, 7.5f);
  ASSERT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(newest().undo_kind, undo_kind_value_entry);
  // Recorded as the entry showed it, 1.23 and not 1.23456, so an undo brings back what the user
  // saw.
  EXPECT_EQ(newest().undo_value, 1.23f);
  EXPECT_EQ(newest().undo_cell, 0);
  EXPECT_EQ(program_state.input_modified, 1);
}

TEST(UndoReaders, YesNoToggleKeepsItsConventionAndRecordsTheStoredState) {
  ReaderWidgets w;
  // With 1 as the third argument, on is stored as 1 and off as 2, so a toggle that is off agrees
  // with state 2 and nothing is recorded.
  std::int32_t state = 2;
  read_toggle_tracked(w.toggle, state, 1, record_changes);
  EXPECT_EQ(state, 2);
  EXPECT_EQ(undo_buffer.undo_count, 0);

  ASSERT_TRUE(gui::click(w.toggle));
  read_toggle_tracked(w.toggle, state, 1, record_changes);
  EXPECT_EQ(state, 1);
  ASSERT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(newest().undo_kind, undo_kind_toggle);
  // The entry carries the stored state, 2 for off, and not the widget's own 0; the undo buffer
  // reads a 2 as off when it replays.
  EXPECT_EQ(newest().undo_value, 2.0f);

  ASSERT_TRUE(gui::click(w.toggle));
  read_toggle_tracked(w.toggle, state, 1, record_changes);
  EXPECT_EQ(state, 2);
  EXPECT_EQ(newest().undo_value, 1.0f);

  // The plain convention stores 0 for off.
  std::int32_t plain = 1;
  // The last argument 0 means the variable is updated without an undo entry.
  read_toggle_tracked(w.toggle, plain, 0, 0);
  EXPECT_EQ(plain, 0);
}

TEST(UndoReaders, TextsCompareWithoutTrailingBlanks) {
  ReaderWidgets w;
  ASSERT_TRUE(gui::type_text(w.text_entry, "abc"));
  // The variable is padded with blanks to 80 characters while the entry holds three, so a
  // comparison of the full lengths would report an edit nobody made.
  FixedText<80> title("abc");
  read_text_entry_tracked(w.text_entry, title, record_changes);
  EXPECT_EQ(undo_buffer.undo_count, 0);

  ASSERT_TRUE(gui::type_text(w.text_entry, "Halle Süd"));
  read_text_entry_tracked(w.text_entry, title, record_changes);
  // The umlaut is stored as the single Windows-1252 byte FC. The literal is split after it because
  // a "d" directly behind would be read as another hex digit.
  EXPECT_EQ(title.trimmed(), "Halle S\xFC" "d");
  ASSERT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(newest().undo_kind, undo_kind_text_entry);
  EXPECT_EQ(undo_buffer.undo_texts[1].str(), "abc");

  GMSETCELLSETTING(w.table, 1, 3, std::string_view("Ton"));
  FixedText<80> name("Ton");
  read_text_cell_tracked(w.table, 1, 3, name, record_changes);
  EXPECT_EQ(undo_buffer.undo_count, 1);
  ASSERT_TRUE(gui::type_cell(w.table, 1, 3, "Kies"));
  read_text_cell_tracked(w.table, 1, 3, name, record_changes);
  EXPECT_EQ(name.str(), "Kies");
  EXPECT_EQ(newest().undo_kind, undo_kind_text_cell);
  EXPECT_EQ(undo_buffer.undo_texts[2].str(), "Ton");

  // A name the program marked with a character of code 0 reads back from
  // a cell or entry unchanged and keeps the mark.
  const FixedText<80> marked(std::string(" 7\0", 3));
  GMSETCELLSETTING(w.table, 1, 5, marked.view());
  FixedText<80> in_cell = marked;
  read_text_cell_tracked(w.table, 1, 5, in_cell, record_changes);
  GMSETTEXTSETTING(w.text_entry, marked.view());
  FixedText<80> in_entry = marked;
  read_text_entry_tracked(w.text_entry, in_entry, record_changes);
  // Still the two entries from the edits above: neither marked name counted as a change.
  EXPECT_EQ(undo_buffer.undo_count, 2);
  EXPECT_TRUE(in_cell == marked);
  EXPECT_TRUE(in_entry == marked);

  // A caller's text shorter than the cell takes the cell's first characters.
  FixedText<2> short_name("Ki");
  read_text_cell_tracked(w.table, 1, 3, short_name, 0);
  EXPECT_EQ(short_name.str(), "Ki");
}

TEST(UndoReaders, ListChoiceRecordsTheOldChoice) {
  ReaderWidgets w;
  const std::int32_t list = GMCREATECOMBOBOX(w.panel, 300, 500, 100, 100);
  for (const char* e : {"eins", "zwei"}) GMSETLISTENTRY(list, list_append, 0, e);
  GMSETLISTENTRY(list, list_choose, 1);
  std::int32_t choice = 1;
  // Column and row are 0 because this list belongs to no table cell.
  read_list_choice_tracked(list, 0, 0, choice, record_changes);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  ASSERT_TRUE(gui::choose_entry(list, 2));
  read_list_choice_tracked(list, 0, 0, choice, record_changes);
  EXPECT_EQ(choice, 2);
  ASSERT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(newest().undo_kind, undo_kind_list);
  // The old choice is recorded, 1 for "eins", since that is what an undo has to choose again.
  EXPECT_EQ(newest().undo_value, 1.0f);
}

TEST(UndoReaders, CopyValueToCellRecordsOnlyWhatChanged) {
  ReaderWidgets w;
  GMSETCELLSETTING(w.table, 2, 5, 2.5);
  ASSERT_TRUE(gui::type_value(w.value_entry, "2.5"));
  float value = 2.5f;
  // The typed 2.5 equals both the variable and the cell, so neither is recorded. Here the row
  // comes before the column, so 5, 2 is the cell the calls above and below address as 2, 5.
  copy_value_to_cell(w.value_entry, value, w.table, 5, 2);
  EXPECT_EQ(undo_buffer.undo_count, 0);

  ASSERT_TRUE(gui::type_value(w.value_entry, "4"));
  copy_value_to_cell(w.value_entry, value, w.table, 5, 2);
  EXPECT_EQ(gui::cell_value(w.table, 2, 5), 4.0);
  // One edit changes two widgets and so gives two entries, first the value entry, then the cell,
  // each with its own old value.
  ASSERT_EQ(undo_buffer.undo_count, 2);
  EXPECT_EQ(undo_buffer.undo_entries[1].undo_kind, undo_kind_value_entry);
  EXPECT_EQ(undo_buffer.undo_entries[2].undo_kind, undo_kind_real_cell);
  EXPECT_EQ(undo_buffer.undo_entries[2].undo_value, 2.5f);

  // With two calls the result does not depend on whether the two entries go back together or one
  // by one; an undo on an empty buffer changes no values.
  undo_last_change();
  undo_last_change();
  EXPECT_EQ(gui::cell_value(w.table, 2, 5), 2.5);
  EXPECT_EQ(gui::held_value(w.value_entry), 2.5);
}

namespace {

// A reader has to notice that it got nothing from the widget. Otherwise whatever stands in for the
// missing content would be stored over the variable and recorded as the user's edit.
TEST(UndoReaders, AWidgetThatDoesNotExistLeavesTheValueAsItIs) {
  ReaderWidgets w;
  undo_buffer = UndoBuffer{};
  program_state.input_modified = 0;
  float real = 2.5f;
  std::int32_t whole = 7, toggle = 2, choice = 3;
  FixedText<20> text;
  text.assign("Sand");
  // A handle that none of this window's widgets is expected to have. Handle 0 and a row beyond the
  // table are the other ways to miss, and the variables must come through all of them unchanged.
  const std::int32_t unknown = 4000;
  read_real_cell_tracked(unknown, 1, 1, real, record_changes);
  read_real_cell_tracked(w.table, 1, 99, real, record_changes);  // beyond the table
  read_int_cell_tracked(0, 1, 1, whole, record_changes);
  read_value_field_tracked(unknown, real, record_changes);
  read_int_value_field_tracked(unknown, whole, record_changes);
  read_text_cell_tracked(unknown, 1, 1, text, record_changes);
  read_text_entry_tracked(unknown, text, record_changes);
  read_toggle_tracked(unknown, toggle, 1, record_changes);
  read_list_choice_tracked(unknown, 0, 0, choice, record_changes);
  EXPECT_EQ(real, 2.5f);
  EXPECT_EQ(whole, 7);
  EXPECT_EQ(toggle, 2);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(text.str(), "Sand");
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
}

}  // namespace
