// The choice widgets inside the table cells of the notebook as the user
// meets them: each in its own cell, with its entries and its callbacks.
#include <gtest/gtest.h>

#include <set>

#include "forms/cell_choice_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "tests/forms/input_pages_fixture.h"

using namespace input_pages;

namespace {

using std::int32_t;
using Strings = std::vector<std::string>;

// One choice widget and the cell it belongs in.
struct Placed {
  // The family and the row, such as "rect_unload 7". The test of the cells also reads the widget
  // kind from it, by looking for "unload".
  std::string name;
  int32_t widget;
  // For the unloading toggles the row is the area, and the load step shows only in which table is
  // named.
  int32_t table, column, row;
};

// Every widget of CellChoiceWidgets with its cell, in the order of creation.
std::vector<Placed> every_choice_widget() {
  // The handles are read at the moment of the call, so the pages must already be built, which the
  // tests do by declaring their InputPages first.
  const CellChoiceWidgets& c = cell_choice_widgets;
  const LoadStepPageWidgets& p = load_step_page_widgets;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  std::vector<Placed> all;
  // Appends the row to the family name. The load step is not part of the label, so "rect_unload 7"
  // names row 7 in each of the ten tables.
  const auto add = [&all](const char* name, int32_t widget, int32_t table, int32_t column, int32_t row) {
    all.push_back({name + std::string(" ") + std::to_string(row), widget, table, column, row});
  };
  // Handles are read from slot 1 upward, so the slot number is also the row number.
  for (int32_t s = 1; s <= 10; ++s)
    add("step_kind", c.step_kind_combos[s], load_steps_page_widgets.load_step_table, 1, s);
  // The loops nest as the widgets were created: the 50 areas of step 1, then those of step 2.
  // Swapping them would break the check for ascending handles.
  for (int32_t s = 1; s <= 10; ++s)
    for (int32_t a = 1; a <= 50; ++a) add("rect_unload", c.rect_unload_toggles[s][a], p.rect_unload_table[s], 1, a);
  for (int32_t s = 1; s <= 10; ++s)
    for (int32_t a = 1; a <= 50; ++a) add("circ_unload", c.circ_unload_toggles[s][a], p.circ_unload_table[s], 1, a);
  // The two combos of a point share a row but not a turn: the 100 result combos in column 3 come
  // first, then the 100 graphic combos in column 4.
  for (int32_t i = 1; i <= 100; ++i) add("point_result", c.point_result_combos[i], e.point_table, 3, i);
  for (int32_t i = 1; i <= 100; ++i) add("point_graphic", c.point_graphic_combos[i], e.point_table, 4, i);
  for (int32_t i = 1; i <= 10; ++i) add("isoline_kind", c.isoline_kind_combos[i], e.isoline_table, 4, i);
  for (int32_t i = 1; i <= 10; ++i) add("section_x_kind", c.section_x_kind_combos[i], e.section_x_table, 3, i);
  for (int32_t i = 1; i <= 10; ++i) add("section_y_kind", c.section_y_kind_combos[i], e.section_y_table, 3, i);
  return all;
}

// Walks the list once and checks the tie between cell and widget from both ends, then the order of
// creation and the untouched starting state.
TEST(CellChoiceLists, EveryCellHoldsItsOwnChoiceWidget) {
  InputPages n;
  const std::vector<Placed> all = every_choice_widget();
  // 10 step kinds, 500 rectangular and 500 circular toggles, 100 point results, 100 point graphics
  // and three times 10 kinds give 1240.
  ASSERT_EQ(all.size(), 1240u);
  std::set<int32_t> handles;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Placed& p = all[i];
    SCOPED_TRACE(p.name);
    ASSERT_NE(p.widget, 0);
    const gui::Widget* w = gui::find_widget(p.widget);
    ASSERT_NE(w, nullptr);
    // The insertion fails for a handle seen before, so two cells sharing one widget are caught
    // here.
    EXPECT_TRUE(handles.insert(p.widget).second);
    if (i > 0) {
      // Ascending handles stand for the order of creation, which is why the order of the list
      // matters and not just its content.
      EXPECT_LT(all[i - 1].widget, p.widget);
    }
    EXPECT_EQ(w->kind, p.name.find("unload") != std::string::npos ? WidgetKind::toggle : WidgetKind::combo_box);
    EXPECT_EQ(w->parent, p.table);
    // The cell must name the widget and the widget must name the cell; either link alone could
    // point to a neighbour.
    EXPECT_EQ(gui::cell_attribs(p.table, p.column, p.row).cell_widget, p.widget);
    EXPECT_EQ((std::vector<int32_t>{w->host_table, w->host_column, w->host_row}),
              (std::vector<int32_t>{p.table, p.column, p.row}));
    EXPECT_TRUE(gui::is_reachable(p.widget));
    // A cell given its widget keeps the rest of its looks.
    EXPECT_EQ(gui::cell_attribs(p.table, p.column, p.row).edit_mode, 0);
    // The row keeps its height of 22 although the widgets' own boxes are higher, 25 for a toggle
    // and 200 for a combo.
    EXPECT_EQ(gui::cell_attribs(p.table, p.column, p.row).height, 22);
    // Nothing chosen, every toggle off, until the task's codes are filled in.
    EXPECT_EQ(w->chosen, 0);
    EXPECT_EQ(w->toggle_state, 0);
  }
}

// Compares the complete list, the tooltip and the box of each combo. Of the toggles it takes the
// rectangular ones of step 1 and the circular ones of step 10.
TEST(CellChoiceLists, EachKindOfCellOffersItsEntriesExactly) {
  InputPages n;
  const CellChoiceWidgets& c = cell_choice_widgets;
  // The x and y sections share this list. Its blank first entry has number 0, so the five real
  // choices count from 1 and the last is number 5.
  const Strings sections = {"", "Spannungen des Lastschrittes", "Gesamtspannungen im Lastschritt",
                            "Setzungen des Lastschrittes", "Gesamtsetzungen des Lastschrittes",
                            "Änderungen der Gesamtsetzungen"};
  const struct {
    const char* name;
    // Points at slot 1 of the handle array, so first[0] belongs to row 1 and first[count - 1] to
    // the last row.
    const int32_t* first;
    int32_t count;
    const char* tooltip;
    Strings entries;
  } cases[] = {
      {"step kinds", &c.step_kind_combos[1], 10, "Lastschrittart wählen",
       {"", "Vert., horiz. Belastungen, s == 0", "Vert., horiz. Belastungen, s <> 0",
        "Entlastung Eigengewicht,   s == 0", "Entlastung Eigengewicht,   s <> 0",
        "Änderung GW-Spiegel,       s == 0", "Änderung GW-Spiegel,       s <> 0"}},
      {"point results", &c.point_result_combos[1], 100, "Auswertungsart wählen",
       {"", "  nur Setzung an der GOK", "  Verlauf in die Tiefe"}},
      {"point graphics", &c.point_graphic_combos[1], 100, "Auswertungsgraphik wählen",
       {"", " keine Graphik", " Gesamtsetzung", " Setzungsdiff. in Streifen", " Gesamtspannung"}},
      {"isoline kinds", &c.isoline_kind_combos[1], 10, "Art der Setzungen wählen", {"", " Teilsetz.", " Gesamtsetz."}},
      {"sections x", &c.section_x_kind_combos[1], 10, "Art der Setzungen wählen", sections},
      {"sections y", &c.section_y_kind_combos[1], 10, "Art der Setzungen wählen", sections},
      {"rect unloading", &c.rect_unload_toggles[1][1], 50, "Entalstung für Lastfläche wählen", {""}},
      {"circ unloading", &c.circ_unload_toggles[10][1], 50, "Entalstung für Lastfläche wählen", {""}},
  };
  for (const auto& k : cases) {
    for (int32_t i = 0; i < k.count; ++i) {
      SCOPED_TRACE(k.name + std::string(" ") + std::to_string(i + 1));
      const gui::Widget& w = *gui::find_widget(k.first[i]);
      EXPECT_EQ(w.entries, k.entries);
      EXPECT_EQ(w.tooltip, k.tooltip);
      // Both boxes are written as x, y, width and height, so a combo is 50 wide and 200 high.
      const std::vector<int32_t> toggle_box{10, 10, 30, 25}, combo_box{40, 110, 50, 200};
      EXPECT_EQ((std::vector<int32_t>{w.x, w.y, w.width, w.height}),
                w.kind == WidgetKind::toggle ? toggle_box : combo_box);
      if (w.kind == WidgetKind::toggle) {
        // With no caption, a toggle's purpose is told by its tooltip alone.
        EXPECT_EQ(gui::shown_text(k.first[i]), "");
      }
    }
  }
  // The step kinds line up in 33 characters.
  for (const std::string& e : gui::find_widget(c.step_kind_combos[1])->entries)
    if (!e.empty()) {
      // The size counts bytes, and a leading Ä takes two in UTF-8, the first being C3. "Änderung
      // GW-Spiegel,       s == 0" has 34 bytes and so 33 characters. An umlaut further inside an
      // entry would not be allowed for.
      EXPECT_EQ(e.size() - (e[0] == '\xC3' ? 1 : 0), 33u) << e;
    }
}

// Samples first, last and middle widgets of the families. take_queue empties the queue after each
// action, so every expectation sees the identifiers of one action only.
TEST(CellChoiceLists, ChoosingReportsTheChoiceAndTheFocusItsSelect) {
  InputPages n;
  const CellChoiceWidgets& c = cell_choice_widgets;
  const int32_t steps = load_steps_page_widgets.load_step_table;
  const int32_t points = evaluation_page_widgets.point_table;
  const int32_t isolines = evaluation_page_widgets.isoline_table;
  const struct {
    const char* name;
    int32_t widget;
    // Counts from 1 after the blank entry: 6 in a step kind combo is the last choice, the changed
    // groundwater level with s <> 0.
    int32_t entry;  // 0: a toggle, clicked
    int32_t table;  // of a combo: its change is the change of the table's cell
  } cases[] = {
      {"step kind 1", c.step_kind_combos[1], 6, steps},
      {"step kind 10", c.step_kind_combos[10], 1, steps},
      {"point result 1", c.point_result_combos[1], 2, points},
      {"point result 100", c.point_result_combos[100], 1, points},
      {"point graphic 57", c.point_graphic_combos[57], 4, points},
      {"isoline kind 10", c.isoline_kind_combos[10], 2, isolines},
      {"rect unloading 1, 1", c.rect_unload_toggles[1][1], 0, 0},
      {"rect unloading 10, 50", c.rect_unload_toggles[10][50], 0, 0},
      {"circ unloading 4, 33", c.circ_unload_toggles[4][33], 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.entry == 0) {
      ASSERT_TRUE(gui::click(k.widget));
      EXPECT_EQ(gui::find_widget(k.widget)->toggle_state, 1);
      // A click first moves the focus, so the select identifier is queued ahead of the toggle's
      // own.
      EXPECT_EQ(take_queue(), (std::vector<int32_t>{k.widget + select_id_offset, k.widget}));
    } else {
      ASSERT_TRUE(gui::choose_entry(k.widget, k.entry));
      EXPECT_EQ(gui::find_widget(k.widget)->chosen, k.entry);
      // A choice reports twice, first under the combo's handle and then as a change of the table
      // that holds it. A handler of either identifier relies on this order.
      EXPECT_EQ(take_queue(), (std::vector<int32_t>{k.widget, k.table + change_id_offset}));
    }
    ASSERT_TRUE(gui::focus(k.widget));
    EXPECT_EQ(take_queue(), std::vector<int32_t>{k.widget + select_id_offset});
  }
  // The value kinds of the sections are read with their tables: choosing
  // one raises only the change of its table's cell, entering it nothing.
  for (int32_t i = 1; i <= 10; ++i) {
    for (int32_t combo : {c.section_x_kind_combos[i], c.section_y_kind_combos[i]}) {
      SCOPED_TRACE(combo);
      ASSERT_TRUE(gui::choose_entry(combo, 5));
      ASSERT_TRUE(gui::focus(combo));
      EXPECT_EQ(gui::find_widget(combo)->chosen, 5);
      // The queue is read once after both actions, so this single identifier also proves that the
      // combo queued neither its own handle nor a select.
      EXPECT_EQ(take_queue(), std::vector<int32_t>{gui::find_widget(combo)->host_table + change_id_offset});
    }
  }
}

// Sets covered cells beside open ones of the same tables, such as columns 4 and 5 of the isolines,
// so that a table refusing all input could not pass.
TEST(CellChoiceLists, ACellCoveredByItsChoiceTakesNoTyping) {
  InputPages n;
  const LoadStepPageWidgets& p = load_step_page_widgets;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const struct {
    const char* name;
    int32_t table, column, row;
    bool covered;
  } cases[] = {
      {"step kind", load_steps_page_widgets.load_step_table, 1, 4, true},
      {"point result", e.point_table, 3, 100, true},
      {"point graphic", e.point_table, 4, 1, true},
      {"point x", e.point_table, 1, 1, false},
      {"point load step", e.point_table, 5, 100, false},
      {"isoline kind", e.isoline_table, 4, 10, true},
      {"isoline lines", e.isoline_table, 5, 10, false},
      {"section x kind", e.section_x_table, 3, 1, true},
      {"section x coordinate", e.section_x_table, 1, 1, false},
      {"section y kind", e.section_y_table, 3, 10, true},
      {"rect unloading", p.rect_unload_table[1], 1, 50, true},
      {"circ unloading", p.circ_unload_table[10], 1, 1, true},
      {"rect load", p.rect_load_table[10], 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same "2" is typed everywhere, so the cover alone decides whether it is taken.
    EXPECT_EQ(gui::type_cell(c.table, c.column, c.row, "2"), !c.covered);
    // Typing that was taken may have queued identifiers; they are dropped so that nothing is
    // carried into the next case.
    GMFLUSHCALLBACKQUEUE();
  }
}

}  // namespace
