/*
 * Drives the undo buffer on a window of kit widgets and checks both what comes back on screen and
 * the buffer's own counters. A caller pushes the old state of a widget, alone or between
 * begin_undo_group and end_undo_group, and undo_last_change writes old states back, newest first,
 * and lowers the counts. Entries and saved texts are both numbered from 1. The tests share the
 * global undo_buffer and program_state, so a loop that builds new widgets for each case also
 * resets the buffer and hands it the new button.
 */
#include "common/undo_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "tests/common/input_widgets_fixture.h"

namespace gui = kit::gui;
using input_fixture::status_of;

namespace {

// The initialisers run in declaration order, after the base has made panel. The two pages take
// notebook as their parent, so they have to stay below it; above it they would be given an unset
// handle.
struct UndoWidgets : input_fixture::Window {
  std::int32_t table = value_table(*this, 3, 20, 2);
  std::int32_t entry = GMCREATETEXTENTRY(panel, 10, 500, 200, 25, "", 80, text_editable);
  std::int32_t toggle = GMCREATETOGGLEBUTTON(panel, 10, 540, 100, 25, "ja", 0);
  std::int32_t notebook = GMCREATETABDIALOGUEBOX(panel, 600, 100, 300, 300);
  std::int32_t page_1 = GMCREATEPANEL(notebook, 0, 0, 300, 300, panel_tab_page, "Texte");
  std::int32_t page_2 = GMCREATEPANEL(notebook, 0, 0, 300, 300, panel_tab_page, "Netz");
};

void push_cell(std::int32_t table, std::int32_t column, std::int32_t row, float old_value) {
  push_undo_entry(table, undo_kind_real_cell, column, row, old_value, {});
}

// Every saved text in use: "alt 1" to "alt 1000", old texts of the entry.
void fill_saved_texts(std::int32_t entry) {
  // Each push takes one entry and one text slot, so entry i holds text i. They belong to no group,
  // which is why a single undo later takes them all back and ends on "alt 1".
  for (std::int32_t i = 1; i <= max_undo_texts; ++i)
    push_undo_entry(entry, undo_kind_text_entry, 0, 0, 0.0f, "alt " + std::to_string(i));
}

}  // namespace

TEST(UndoBuffer, OneGroupRestoresEveryWidgetAndGreysTheButton) {
  UndoWidgets w;
  GMSETCELLSETTING(w.table, 3, 12, 9.0);
  GMSETTEXTSETTING(w.entry, "neu");
  GMSETTOGGLESWITCH(w.toggle, 1);
  // Page 2 is current while the entries are pushed, and the undo has to leave the notebook on that
  // page, checked below through chosen_page.
  program_state.current_input_page = w.page_2;

  begin_undo_group();
  push_cell(w.table, 3, 12, 1.25f);
  push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, "alt");
  push_undo_entry(w.toggle, undo_kind_toggle, 0, 0, 2.0f, {});
  end_undo_group();
  EXPECT_EQ(status_of(w.undo_button), status_active);
  // Row and column share one number, row * 10000 + column: row 12, column 3 gives 120003.
  EXPECT_EQ(undo_buffer.undo_entries[1].undo_cell, 12 * 10000 + 3);

  undo_last_change();
  EXPECT_EQ(gui::cell_text(w.table, 3, 12), "1.25");
  EXPECT_EQ(gui::shown_text(w.entry), "alt");
  EXPECT_EQ(gui::find_widget(w.toggle)->toggle_state, 0);  // a stored 2 is off
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(undo_buffer.undo_text_count, 0);
  // The slot now lies past the count but can still be read, and its kind tells that the entry has
  // been replayed.
  EXPECT_EQ(undo_buffer.undo_entries[3].undo_kind, undo_kind_undone);
  EXPECT_EQ(status_of(w.undo_button), status_greyed);
  EXPECT_EQ(gui::find_widget(w.notebook)->chosen_page, w.page_2);
  // Left at 1, this flag would make later pushes do nothing.
  EXPECT_EQ(undo_buffer.undo_replaying, 0);
}

TEST(UndoBuffer, EachUndoRevertsOneGroupWithTheUngroupedEntriesAfterIt) {
  // 0: an entry outside any group; n: an entry of the n-th group opened.
  struct Case {
    const char* name;
    std::vector<int> groups;
    std::vector<std::int32_t> left_after_each_undo;
  };
  // In {1, 1, 2, 2} the first undo takes entries 3 and 4 and leaves 2. In {1, 1, 0, 0} it passes
  // through the two loose entries and goes on through the group before them, leaving 0. In {0, 0,
  // 1} the group goes alone, then the two loose entries go together.
  const Case cases[] = {
      {"two groups", {1, 1, 2, 2}, {2, 0}},
      {"group then ungrouped", {1, 1, 0, 0}, {0}},
      {"ungrouped then group", {0, 0, 1}, {2, 0}},
      {"three groups", {1, 2, 2, 3}, {3, 1, 0}},
  };
  for (const Case& c : cases) {
    UndoWidgets w;
    undo_buffer = UndoBuffer{};
    undo_buffer.undo_button = w.undo_button;
    const std::size_t n = c.groups.size();
    for (std::size_t i = 0; i < n; ++i) {
      const int g = c.groups[i];
      // A group opens where the number differs from the one before and closes where it differs
      // from the one after. The tests of i come first so that no element outside the vector is
      // read.
      if (g != 0 && (i == 0 || c.groups[i - 1] != g)) begin_undo_group();
      // Entry i belongs to row i + 1 and carries i + 1 as its old value, so each row can be
      // checked on its own afterwards.
      push_cell(w.table, 1, static_cast<std::int32_t>(i) + 1, static_cast<float>(i) + 1.0f);
      if (g != 0 && (i + 1 == n || c.groups[i + 1] != g)) end_undo_group();
    }
    for (std::int32_t left : c.left_after_each_undo) {
      undo_last_change();
      EXPECT_EQ(undo_buffer.undo_count, left) << c.name;
    }
    for (std::size_t i = 0; i < c.groups.size(); ++i)
      EXPECT_EQ(gui::cell_value(w.table, 1, static_cast<std::int32_t>(i) + 1), static_cast<double>(i) + 1.0)
          << c.name;
    EXPECT_EQ(status_of(w.undo_button), status_greyed) << c.name;
  }
}

TEST(UndoBuffer, UndoOnEmptyBufferOnlyGreysTheButton) {
  UndoWidgets w;
  // Nothing has been pushed, so the button is made active by hand; otherwise the check below could
  // not tell that the undo greyed it.
  GMSETWIDGETSTATUS(w.undo_button, status_active);
  undo_last_change();
  EXPECT_EQ(status_of(w.undo_button), status_greyed);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST(UndoBuffer, The10001stEntryTellsTheUserAndStartsTheBufferAgain) {
  UndoWidgets w;
  gui::ScriptedResponder responder;
  gui::ResponderScope scope(responder);
  // Exactly max_undo_entries fit without a box; reaching the limit is not yet an overflow.
  for (std::int32_t i = 1; i <= max_undo_entries; ++i) push_cell(w.table, 1, 1, static_cast<float>(i));
  EXPECT_EQ(undo_buffer.undo_count, max_undo_entries);
  EXPECT_TRUE(responder.boxes().empty());

  // This push no longer fits. Outside a group the buffer is emptied first and the entry is then
  // stored as number 1, so the newest change can still be undone.
  push_cell(w.table, 2, 5, 4.5f);
  ASSERT_EQ(responder.boxes().size(), 1u);
  EXPECT_EQ(responder.boxes()[0].title, "Undo-Buffer");
  EXPECT_EQ(responder.boxes()[0].text, "Der Undo-Buffer ist voll und wird zurück gesetzt.");
  EXPECT_EQ(undo_buffer.undo_count, 1);

  // Had the old entries survived, one undo would run back through all of them and leave the first
  // one's 1 in this cell. The 77 that stays shows that they are gone.
  GMSETCELLSETTING(w.table, 1, 1, 77.0);
  undo_last_change();
  EXPECT_EQ(gui::cell_value(w.table, 2, 5), 4.5);
  EXPECT_EQ(gui::cell_value(w.table, 1, 1), 77.0);  // older entries are gone
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(responder.boxes().size(), 1u);
}

TEST(UndoBuffer, The1001stSavedTextStartsTheBufferWithThatText) {
  UndoWidgets w;
  gui::ScriptedResponder responder;
  gui::ResponderScope scope(responder);
  fill_saved_texts(w.entry);
  EXPECT_TRUE(responder.boxes().empty());
  // Only the text slots are used up here, while entries still have room. Running out of either one
  // resets both counts.
  push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, "zuletzt");
  ASSERT_EQ(responder.boxes().size(), 1u);
  EXPECT_EQ(responder.boxes()[0].title, "Undo-Buffer");
  EXPECT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(undo_buffer.undo_text_count, 1);
  // For a saved text, undo_value holds the number of its slot, which starts at 1 again after the
  // reset.
  EXPECT_EQ(undo_buffer.undo_entries[1].undo_value, 1.0f);
  EXPECT_EQ(undo_buffer.undo_texts[1].str(), "zuletzt");

  undo_last_change();
  EXPECT_EQ(gui::shown_text(w.entry), "zuletzt");
}

// A cell or an entry that was empty needs no saved text to be emptied
// again: with every text slot in use, a command over empty widgets is still
// recorded whole, and the texts before it come back after it.
TEST(UndoBuffer, AnEmptyOldTextTakesNoSavedText) {
  UndoWidgets w;
  gui::ScriptedResponder responder;
  gui::ResponderScope scope(responder);
  fill_saved_texts(w.entry);
  GMSETCELLSETTING(w.table, 2, 4, 7.5);
  GMSETTEXTSETTING(w.entry, "neu");
  begin_undo_group();
  // Both forms of an empty old text are pushed, no characters at all and 80 blanks as a padded
  // field gives them. If either took a slot, the buffer would overflow here.
  push_undo_entry(w.table, undo_kind_text_cell, 2, 4, 0.0f, {});
  push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, std::string(80, ' '));
  end_undo_group();
  EXPECT_TRUE(responder.boxes().empty());
  EXPECT_EQ(undo_buffer.undo_count, max_undo_texts + 2);
  EXPECT_EQ(undo_buffer.undo_text_count, max_undo_texts);

  undo_last_change();
  EXPECT_EQ(gui::cell_text(w.table, 2, 4), "");
  EXPECT_EQ(gui::shown_text(w.entry), "");
  // The undone group held no saved texts, so the count must not fall. Lowering it for each text
  // entry would free slots that earlier entries still refer to.
  EXPECT_EQ(undo_buffer.undo_text_count, max_undo_texts);
  undo_last_change();
  EXPECT_EQ(gui::shown_text(w.entry), "alt 1");
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

// A group that no longer fits, by its entries or by its saved texts: the
// command leaves nothing to undo, not even what came before it, and the
// next command is recorded again.
TEST(UndoBuffer, AGroupThatOverflowsLeavesNothingToUndoUntilTheCommandEnds) {
  for (const bool texts : {false, true}) {
    SCOPED_TRACE(texts ? "texts" : "entries");
    UndoWidgets w;
    undo_buffer = UndoBuffer{};
    undo_buffer.undo_button = w.undo_button;
    gui::ScriptedResponder responder;
    gui::ResponderScope scope(responder);
    const std::int32_t limit = texts ? max_undo_texts : max_undo_entries;
    // Stops one short of the limit, so that the first push of the group below still fits and the
    // second overflows in the middle of the group.
    for (std::int32_t i = 1; i < limit; ++i) {
      if (texts)
        push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, "alt");
      else
        push_cell(w.table, 2, 1, 3.0f);
    }
    GMSETCELLSETTING(w.table, 1, 1, 5.0);
    GMSETCELLSETTING(w.table, 1, 2, 6.0);
    program_state.input_modified = 0;
    begin_undo_group();
    push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, "fits");
    push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, "too many");
    // The rest of the group is dropped after the overflow. Recording it would let an undo restore
    // one part of a command and not the other.
    push_cell(w.table, 1, 1, 1.0f);
    push_undo_entry(0, 11, 0, 0, 1.0f, {});
    end_undo_group();
    // Ending the group does not end the command, so this loose push is dropped as well, and
    // without a second box.
    push_cell(w.table, 1, 2, 2.0f);
    ASSERT_EQ(responder.boxes().size(), 1u);
    EXPECT_EQ(responder.boxes()[0].title, "Undo-Buffer");
    EXPECT_EQ(responder.boxes()[0].text,
              "Der Undo-Buffer ist voll und wird zurück gesetzt; dieser Befehl kann nicht rückgängig gemacht werden.");
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(undo_buffer.undo_text_count, 0);
    EXPECT_EQ(status_of(w.undo_button), status_greyed);
    EXPECT_EQ(program_state.input_modified, 1) << "the change is made all the same";
    undo_last_change();
    EXPECT_EQ(gui::cell_value(w.table, 1, 1), 5.0);
    EXPECT_EQ(gui::cell_value(w.table, 1, 2), 6.0);

    // Recording resumes here: the same push that was dropped above is now stored and can be
    // undone.
    end_undo_command();
    push_cell(w.table, 1, 2, 2.0f);
    EXPECT_EQ(undo_buffer.undo_count, 1);
    EXPECT_EQ(status_of(w.undo_button), status_active);
    undo_last_change();
    EXPECT_EQ(gui::cell_value(w.table, 1, 2), 2.0);
  }
}

// Entries 1 to 4: a text typed (kept), a cell changed by the chosen
// recorder, the same cell changed again in a group of its own with a second
// text (it goes too, as made on what the chosen one changed), and a text of
// another cell (kept).
TEST(UndoBuffer, TakingBackChosenEntriesTakesTheLaterOnesOnWhatTheyChangedAndKeepsTheRest) {
  UndoWidgets w;
  GMSETTEXTSETTING(w.entry, "drei");
  GMSETCELLSETTING(w.table, 1, 1, 3.0);
  GMSETCELLSETTING(w.table, 2, 2, std::string_view("neu"));
  push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, "eins");
  // Serials rise by one with each push, so the next push gets the counter plus one. It is worked
  // out now because later pushes move the counter on.
  const std::int32_t chosen = undo_buffer.undo_serial_counter + 1;
  push_cell(w.table, 1, 1, 1.0f);
  begin_undo_group();
  push_cell(w.table, 1, 1, 2.0f);
  push_undo_entry(w.entry, undo_kind_text_entry, 0, 0, 0.0f, "zwei");
  end_undo_group();
  push_undo_entry(w.table, undo_kind_text_cell, 2, 2, 0.0f, "alt");

  // The cell goes back from 3 through 2 to the chosen entry's 1. The later change of that cell
  // takes its whole group along, so the text entry returns from "drei" to "zwei". The entries for
  // "eins" and "alt" close up to places 1 and 2.
  take_back_entries(0, [chosen](std::int32_t serial) { return serial == chosen; });
  EXPECT_EQ(gui::cell_value(w.table, 1, 1), 1.0);
  EXPECT_EQ(gui::shown_text(w.entry), "zwei");
  EXPECT_EQ(gui::cell_text(w.table, 2, 2), "neu");
  ASSERT_EQ(undo_buffer.undo_count, 2);
  EXPECT_EQ(undo_buffer.undo_entries[1].undo_kind, undo_kind_text_entry);
  EXPECT_EQ(undo_buffer.undo_entries[2].undo_kind, undo_kind_text_cell);
  EXPECT_EQ(status_of(w.undo_button), status_active);

  // Texts recorded now leave the texts of the entries kept; the entries
  // outside a group go back in one undo.
  push_undo_entry(w.table, undo_kind_text_cell, 2, 2, 0.0f, "vier");
  push_undo_entry(w.table, undo_kind_text_cell, 2, 2, 0.0f, "acht");
  // Newest first, the cell passes through "acht" and "vier" to "alt", and the entry gets "eins". A
  // new text written over a slot still in use would show up here instead.
  undo_last_change();
  EXPECT_EQ(gui::shown_text(w.entry), "eins");
  EXPECT_EQ(gui::cell_text(w.table, 2, 2), "alt");
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST(UndoBuffer, TextsOfAWholeCellComeBackWhole) {
  UndoWidgets w;
  // A list of 50 areas that form no run fills 140 characters of its cell.
  std::string long_text;
  for (int a = 1; a <= 50; ++a) long_text += std::to_string(2 * a) + ",";
  // The text is filled up to 255 characters and "beyond" adds six more: 261 go in and 255 are
  // saved.
  long_text += std::string(255 - long_text.size(), 'b') + "beyond";
  GMSETCELLSETTING(w.table, 2, 3, std::string_view("neu"));
  push_undo_entry(w.table, undo_kind_text_cell, 2, 3, 0.0f, long_text);
  EXPECT_EQ(undo_buffer.undo_texts[1].str(), long_text.substr(0, 255));
  undo_last_change();
  EXPECT_EQ(gui::cell_text(w.table, 2, 3), long_text.substr(0, 255));
}

TEST(UndoBuffer, SuppressedOrReplayedPushesChangeNothing) {
  UndoWidgets w;
  GMSETWIDGETSTATUS(w.undo_button, status_greyed);
  // The first pass sets only undo_suppressed, the second only undo_replaying. Each flag alone has
  // to stop a push before it counts, marks the input modified or activates the button.
  for (int which = 0; which < 2; ++which) {
    undo_buffer.undo_suppressed = which == 0;
    undo_buffer.undo_replaying = which == 1;
    program_state.input_modified = 0;
    push_undo_entry(w.table, 11, 1, 1, 1.0f, {});
    push_cell(w.table, 1, 1, 1.0f);
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(program_state.input_modified, 0);
    EXPECT_EQ(status_of(w.undo_button), status_greyed);
  }
}

TEST(UndoBuffer, EntriesOfTheInputSubsystemsMarkTheInputModified) {
  UndoWidgets w;
  program_state.input_modified = 0;
  push_undo_entry(w.table, 11, 4, 7, 3.0f, {});
  EXPECT_EQ(program_state.input_modified, 1);
  EXPECT_EQ(undo_buffer.undo_entries[1].undo_cell, 7 * 10000 + 4);
  // Set after the push, to show that undoing an entry of this kind removes it without writing to
  // dialog_state.
  program_state.dialog_state = 5;
  undo_last_change();
  EXPECT_EQ(program_state.dialog_state, 5);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST(UndoBuffer, ListChoiceComesBackAndKeepsItsCellOnlyForARow) {
  UndoWidgets w;
  const std::int32_t list = GMCREATECOMBOBOX(w.panel, 10, 600, 100, 100);
  for (const char* e : {"eins", "zwei", "drei"}) GMSETLISTENTRY(list, list_append, 0, e);
  GMSETLISTENTRY(list, list_choose, 3);
  // Row 0 names no cell, so the column is dropped and undo_cell stays 0 rather than 2. With row 4
  // it becomes 4 * 10000 + 2 = 40002.
  push_undo_entry(list, undo_kind_list, 2, 0, 1.0f, {});
  EXPECT_EQ(undo_buffer.undo_entries[1].undo_cell, 0);
  push_undo_entry(list, undo_kind_list, 2, 4, 2.0f, {});
  EXPECT_EQ(undo_buffer.undo_entries[2].undo_cell, 4 * 10000 + 2);
  // Both entries are loose and go back in one undo: choice 2 first, then the older choice 1, which
  // stays.
  undo_last_change();
  EXPECT_EQ(gui::find_widget(list)->chosen, 1);
}
