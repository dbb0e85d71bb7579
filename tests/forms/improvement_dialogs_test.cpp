// The two soil-improvement dialogs as the user meets them right after
// start-up, before any area was opened.
#include "forms/improvement_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/improvement_dialog_widgets.h"
#include "tests/forms/dialog_fixture.h"

namespace {

using namespace dialog_tests;

// Builds the rectangular and the circular soil-improvement dialog on the main window and checks
// their structure, starting values, input rules and reported identifiers. Two tests compare the
// widgets with field lists put together from a shared head, the dialog's own column fields and a
// shared tail. Others loop over dialog_cases, which brings both dialogs into one form so that the
// same steps run on each. Input goes through the gui model, which refuses typing into a hidden
// dialog, so tests that type or choose draw the dialog first; the identifiers queued by an action
// are then fetched with take_queue.
struct ImprovementDialogs : MasterWindow {
  void SetUp() override {
    MasterWindow::SetUp();
    build_rect_improvement_dialog();
    build_circ_improvement_dialog();
  }
  // References to the global records, not copies: the members are bound before SetUp runs, and the
  // tests still see the handles that the builders store there afterwards.
  const RectImprovementDialogWidgets& r = rect_improvement_dialog_widgets;
  const CircImprovementDialogWidgets& c = circ_improvement_dialog_widgets;
};

constexpr WidgetKind label = WidgetKind::text_entry;
constexpr WidgetKind entry = WidgetKind::value_entry;
constexpr WidgetKind panel = WidgetKind::panel;
constexpr WidgetKind toggle = WidgetKind::toggle;

// The fields both dialogs begin with, apart from two tooltips.
std::vector<Field> head_fields(const ImprovementDialogHead& h, int32_t master, const char* title,
                               const char* fill_toggle_tooltip, const char* buoyant_tooltip) {
  // Parents come from the record itself: the dialog hangs below master, the panel below the
  // dialog, and both groups below the panel. A row names the slot, handle, kind and parent, then
  // the text and the tooltip where there are any; entries pass an empty text so that the tooltip
  // can follow.
  const int32_t fill = h.fill_group_panel, col = h.column_group_panel;
  return {
      {"improvement_dialog", h.improvement_dialog, WidgetKind::dialog, master, title},
      {"improvement_panel", h.improvement_panel, panel, h.improvement_dialog},
      {"fill_group_panel", fill, panel, h.improvement_panel},
      {"fill_caption", h.fill_caption, label, fill, "Schüttung"},
      {"fill_toggle", h.fill_toggle, toggle, fill, "vorhanden", fill_toggle_tooltip},
      {"fill_top_label", h.fill_top_label, label, fill, "Schüttung von z (m)"},
      {"fill_top_entry", h.fill_top_entry, entry, fill, {}, "Kote der Schüttung oben"},
      {"fill_bottom_label", h.fill_bottom_label, label, fill, "bis z(m)"},
      {"fill_bottom_entry", h.fill_bottom_entry, entry, fill, {}, "Kote der Schüttung unten"},
      {"fill_unit_weight_label", h.fill_unit_weight_label, label, fill, "Wichte gam (kN/m3)"},
      {"fill_unit_weight_entry", h.fill_unit_weight_entry, entry, fill, {}, "Wichte der Schüttung"},
      {"fill_buoyant_weight_label", h.fill_buoyant_weight_label, label, fill, "gam_b"},
      {"fill_buoyant_weight_entry", h.fill_buoyant_weight_entry, entry, fill, {}, buoyant_tooltip},
      {"fill_modulus_load_label", h.fill_modulus_load_label, label, fill, "Modul Erstbel. (kN/m2)"},
      {"fill_modulus_load_entry", h.fill_modulus_load_entry, entry, fill, {}, "E-Modul der Schüttung bei Belastung"},
      {"fill_modulus_unload_label", h.fill_modulus_unload_label, label, fill, "Ent-, Wiederbel. (kN/m2)"},
      {"fill_modulus_unload_entry", h.fill_modulus_unload_entry, entry, fill, {}, "E-Modul der Schüttung bei Ent- und Wiederbelastung"},
      {"fill_poisson_label", h.fill_poisson_label, label, fill, "Querdehnungszahl"},
      {"fill_poisson_entry", h.fill_poisson_entry, entry, fill, {}, "Querdehnungszahl der Schüttung"},
      {"column_group_panel", col, panel, h.improvement_panel},
      {"column_caption", h.column_caption, label, col, "Säulen und Säulenbereich"},
      {"column_count_label", h.column_count_label, label, col, "Anzahl der Säulen"},
      {"column_levels_label", h.column_levels_label, label, col, "Säulen"},
  };
}

// Then, in each dialog, the column group's labels and entries, and the
// column value group.
template <class Dialog>
void expect_dialog_fields(const Dialog& d, std::vector<Field> fields, const std::vector<Field>& column_fields) {
  // These two panels are the parents of all that is added here: column fields go below the first,
  // the value table, its caption and its button below the second.
  const int32_t col = d.column_group_panel, val = d.column_values_group_panel;
  // The list was taken by value and grows in place: 23 head rows, then the dialog's own column
  // rows, then 7 shared ones. The rectangular dialog adds 16 and reaches 46, the circular one adds
  // 10 and reaches 40.
  fields.insert(fields.end(), column_fields.begin(), column_fields.end());
  const std::vector<Field> tail = {
      {"edge_share_label", d.edge_share_label, label, col, "Anteil Randsäulen"},
      {"edge_share_entry", d.edge_share_entry, entry, col, {}, "Anteil der ungestützten Fläche von Randsäulen"},
      {"overburden_toggle", d.overburden_toggle, toggle, col, "Überlagerungsdruck", "Auswahl, ob der Überlagerungsdruck (Tiefenbeiwert) verwendet wird"},
      {"column_values_group_panel", val, panel, d.improvement_panel},
      {"column_values_caption", d.column_values_caption, label, val, "Säulenkennwerte in den Bodenschichten"},
      {"column_value_table", d.column_value_table, WidgetKind::value_array, val, {}, "Säulenkennwerte in den Bodenschichten"},
      {"same_values_button", d.same_values_button, WidgetKind::push_button, val, "alle Schichten gleiche Werte", "Es können allen Schichten gleiche Kennwerte zugeordnet werden"},
  };
  fields.insert(fields.end(), tail.begin(), tail.end());
  // Comparison happens once, on the complete list, so a row left out of any of the three parts is
  // not checked by these two tests.
  expect_fields(d, fields);
}

// The rectangle has a widening entry for each of its four sides, under one common widening label,
// and a side label for each.
TEST_F(ImprovementDialogs, RectangularDialogHoldsEveryWidgetInItsGroup) {
  const int32_t col = r.column_group_panel;
  // The buoyant weight tooltip has two blanks before its word \"unter\" here and one in the
  // circular dialog, which is why it is a parameter of the head and not a fixed text. Texts must
  // match to the blank.
  expect_dialog_fields(r,
      head_fields(r, master, "Bodenverbesserung rechteckige Lastfläche",
                  "Auswahl, ob eine Schüttung für die Lastfläche vorhanden ist",
                  "Wichte der Schüttung  unter Auftrieb"),
      {
          {"column_bottom_label", r.column_bottom_label, label, col, "bis z(m)"},
          {"column_kind_label", r.column_kind_label, label, col, "Art"},
          {"side_12_label", r.side_12_label, label, col, "Seite 1-2 (m)"},
          {"side_23_label", r.side_23_label, label, col, "Seite 2-3 (m)"},
          {"side_34_label", r.side_34_label, label, col, "Seite 3-4 (m)"},
          {"side_41_label", r.side_41_label, label, col, "Seite 4-1 (m)"},
          {"column_top_label", r.column_top_label, label, col, "von z(m)"},
          {"widening_label", r.widening_label, label, col, "Verbreiterung"},
          {"column_count_entry", r.column_count_entry, entry, col, {}, "Anzahl der Säulen"},
          {"column_kind_combo", r.column_kind_combo, WidgetKind::combo_box, col},
          {"column_top_entry", r.column_top_entry, entry, col, {}, "Kote des Säulenkopfes"},
          {"column_bottom_entry", r.column_bottom_entry, entry, col, {}, "Kote des Säulenfußes"},
          {"widening_12_entry", r.widening_12_entry, entry, col, {}, "Verbreiterung des Fundamentes an der Seite Punkt 1 - Punkt 2"},
          {"widening_23_entry", r.widening_23_entry, entry, col, {}, "Verbreiterung des Fundamentes an der Seite Punkt 2 - Punkt 3"},
          {"widening_34_entry", r.widening_34_entry, entry, col, {}, "Verbreiterung des Fundamentes an der Seite Punkt 3 - Punkt 4"},
          {"widening_41_entry", r.widening_41_entry, entry, col, {}, "Verbreiterung des Fundamentes an der Seite Punkt 4 - Punkt 1"},
      });
}

// In place of the four side labels and four widening entries there is one radius label and one
// widening entry, which makes six rows fewer than in the rectangular dialog.
TEST_F(ImprovementDialogs, CircularDialogHasOneRadialWidening) {
  const int32_t col = c.column_group_panel;
  expect_dialog_fields(c,
      head_fields(c, master, "Bodenverbesserung kreisförmige Lastfläche",
                  "Auswahl, ob Schüttung für Lastfläche angegeben wird",
                  "Wichte der Schüttung unter Auftrieb"),
      {
          {"column_top_label", c.column_top_label, label, col, "von z(m)"},
          {"column_bottom_label", c.column_bottom_label, label, col, "bis z(m)"},
          {"column_kind_label", c.column_kind_label, label, col, "Art"},
          {"radius_label", c.radius_label, label, col, "Radius (m)"},
          {"widening_label", c.widening_label, label, col, "Verbreiterung"},
          {"column_count_entry", c.column_count_entry, entry, col, {}, "Anzahl der Säulen"},
          {"column_kind_combo", c.column_kind_combo, WidgetKind::combo_box, col},
          {"column_top_entry", c.column_top_entry, entry, col, {}, "Kote des Säulenkopfes"},
          {"column_bottom_entry", c.column_bottom_entry, entry, col, {}, "Kote des Säulenfußes"},
          {"widening_entry", c.widening_entry, entry, col, {}, "Verbreiterung des Fundamentes  um den Wert dr"},
      });
}

// What both dialogs share, by dialog.
struct DialogCase {
  // Names the dialog in the failure trace, since the loops run the same expectations on both.
  const char* name;
  int32_t dialog, fill_toggle, overburden_toggle, combo, table, button;
  // The order of the entries matters: tests use the first, the top level of the fill, and the
  // last, the edge share, as samples that exist in both dialogs. The labels are a selection, not
  // the full set.
  std::vector<int32_t> entries, labels;
  // Combo texts for choices 1 to 3, stored from index 0, so choice n is found at n - 1. The
  // wording differs: the circular dialog uses the plural for the second and third.
  std::vector<std::string> kinds;
  // Expected widths of table columns 1 to 7, again stored from index 0.
  std::vector<int32_t> widths;
};

// Copies the handles out of the records, so it has to be called after both builders have run.
std::vector<DialogCase> dialog_cases(const RectImprovementDialogWidgets& r,
                                     const CircImprovementDialogWidgets& c) {
  return {
      {"rect", r.improvement_dialog, r.fill_toggle, r.overburden_toggle, r.column_kind_combo,
       r.column_value_table, r.same_values_button,
       {r.fill_top_entry, r.fill_bottom_entry, r.fill_unit_weight_entry, r.fill_buoyant_weight_entry,
        r.fill_modulus_load_entry, r.fill_modulus_unload_entry, r.fill_poisson_entry, r.column_count_entry,
        r.column_top_entry, r.column_bottom_entry, r.widening_12_entry, r.widening_23_entry,
        r.widening_34_entry, r.widening_41_entry, r.edge_share_entry},
       {r.fill_caption, r.fill_top_label, r.fill_poisson_label, r.column_caption, r.side_41_label,
        r.widening_label, r.edge_share_label, r.column_values_caption},
       {"Es verbessert", "plastische Säule", "elastische Säule"},
       {45, 77, 75, 48, 47, 48, 44}},
      {"circ", c.improvement_dialog, c.fill_toggle, c.overburden_toggle, c.column_kind_combo,
       c.column_value_table, c.same_values_button,
       {c.fill_top_entry, c.fill_bottom_entry, c.fill_unit_weight_entry, c.fill_buoyant_weight_entry,
        c.fill_modulus_load_entry, c.fill_modulus_unload_entry, c.fill_poisson_entry, c.column_count_entry,
        c.column_top_entry, c.column_bottom_entry, c.widening_entry, c.edge_share_entry},
       {c.fill_caption, c.fill_top_label, c.fill_poisson_label, c.column_caption, c.radius_label,
        c.widening_label, c.edge_share_label, c.column_values_caption},
       {"Es verbessert", "plastische Säulen", "elastische Säulen"},
       {45, 74, 75, 46, 51, 48, 44}},
  };
}

// Looks at each dialog twice: hidden, where a sample entry can neither be reached nor typed into,
// and drawn, where the whole tree below it must be reachable.
TEST_F(ImprovementDialogs, StayHiddenUntilOpenedAndThenShowEveryWidget) {
  for (const DialogCase& d : dialog_cases(r, c)) {
    SCOPED_TRACE(d.name);
    const gui::Widget* window = gui::find_widget(d.dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(gui::is_reachable(d.entries.front()));
    // Checked before drawing, as the same entry accepts input once its dialog is open.
    EXPECT_FALSE(gui::type_value(d.entries.front(), "1"));
    GMDRAWWINDOW(d.dialog);
    // Every widget enabled and visible inside its parent.
    std::vector<int32_t> open = {d.dialog};
    // Walks the tree with a list used as a stack. The order of the visits does not matter, since
    // each widget is judged by itself, and the dialog's own handle is checked as the first one.
    while (!open.empty()) {
      const int32_t h = open.back();
      open.pop_back();
      EXPECT_TRUE(gui::is_reachable(h)) << h;
      for (int32_t child : gui::find_widget(h)->children) open.push_back(child);
    }
    expect_inside_parents(d.dialog);
  }
}

// Reads the starting state before anything is typed or chosen, then goes through the column kinds
// in the drawn dialog.
TEST_F(ImprovementDialogs, StartWithTogglesOffEntriesZeroAndTheFirstColumnKind) {
  for (const DialogCase& d : dialog_cases(r, c)) {
    SCOPED_TRACE(d.name);
    for (int32_t t : {d.fill_toggle, d.overburden_toggle}) {
      // Preset to a value that is not expected, so a query that writes nothing fails the check
      // instead of passing by chance.
      int32_t state = -1;
      GMENQTOGGLESWITCH(t, state);
      EXPECT_EQ(state, 0);
    }
    for (int32_t e : d.entries) {
      double value = -1.0;
      GMENQVALUESETTING(e, value);
      EXPECT_EQ(value, 0.0) << e;
      // Entries differ in their decimals, so the text is only required to hold no character other
      // than zeros and the point: \"0\", \"0.0\" and \"0.00\" all pass.
      EXPECT_EQ(gui::shown_text(e).find_first_not_of("0."), std::string::npos) << gui::shown_text(e);
    }
    EXPECT_EQ(gui::shown_text(d.combo), "Es verbessert");
    // The widget's list has an unused blank at index 0, which puts choice n at index n, while the
    // expected kinds start at index 0.
    EXPECT_EQ(gui::find_widget(d.combo)->entries, (std::vector<std::string>{"", d.kinds[0], d.kinds[1], d.kinds[2]}));
    GMDRAWWINDOW(d.dialog);
    // Runs downwards because choice 1 is already shown: starting with 3 makes each step a real
    // change, and the last one brings back the initial choice.
    for (int32_t n : {3, 2, 1}) {
      EXPECT_TRUE(gui::choose_entry(d.combo, n));
      EXPECT_EQ(gui::shown_text(d.combo), d.kinds[static_cast<std::size_t>(n - 1)]);
    }
  }
}

// Compares the table's titles and sizes, then goes over all 147 cells, 21 rows by 7 columns, to
// check that they are empty and look the same.
TEST_F(ImprovementDialogs, TableHasTwentyOneLayerRowsEachColumnItsWidth) {
  for (const DialogCase& d : dialog_cases(r, c)) {
    SCOPED_TRACE(d.name);
    const gui::Table& t = gui::find_widget(d.table)->table;
    EXPECT_EQ(t.columns, 7);
    EXPECT_EQ(t.rows, 21);
    // Eight titles for seven columns: index 0 is a blank, so that the title of column n is at
    // index n.
    EXPECT_EQ(t.column_titles,
              (std::vector<std::string>{"", "d", "Es, E Bel.", "Es, E Entl.", "ny", "G", "Gb", "phi"}));
    std::vector<std::string> row_titles = {""};
    // Row titles count from 0 while rows count from 1. With the blank at index 0, row 1 is titled
    // \"0\" and row 21 is titled \"20\".
    for (int32_t row = 0; row <= 20; ++row) row_titles.push_back(std::to_string(row));
    EXPECT_EQ(t.row_titles, row_titles);
    EXPECT_EQ(t.title_column_width, 120);
    EXPECT_EQ(t.title_row_height, 25);
    // The width is read in the last row, so it must hold down to the end of the column and not
    // just at the top.
    for (int32_t column = 1; column <= 7; ++column)
      EXPECT_EQ(gui::cell_attribs(d.table, column, 21).width, d.widths[static_cast<std::size_t>(column - 1)]) << column;
    // The cell in column 1, row 1 is the pattern that the others are compared with.
    const CellAttribs first = gui::cell_attribs(d.table, 1, 1);
    for (int32_t row = 1; row <= 21; ++row)
      for (int32_t column = 1; column <= 7; ++column) {
        // Puts row and column into one number for the trace: row 21, column 7 gives 2107.
        SCOPED_TRACE(row * 100 + column);
        // A copy, because its width is overwritten before the comparison. Widths differ by column
        // and are checked above; the height stays in the comparison.
        CellAttribs a = gui::cell_attribs(d.table, column, row);
        EXPECT_EQ(a.height, 22);
        EXPECT_EQ(gui::cell_text(d.table, column, row), "");
        // Apart from their sizes all cells look alike.
        a.width = first.width;
        EXPECT_EQ(a, first);
      }
  }
}

// Types into the entries one after the other and checks acceptance, the text shown afterwards and
// the queued identifier.
TEST_F(ImprovementDialogs, EntriesTakeWhatTheirLimitsAndDecimalsAllow) {
  struct Case {
    int32_t entry;
    const char* typed;
    bool taken;
    const char* shown;  // after the typing, whether taken or not
  };
  // The rows depend on their order, because an entry keeps its value from one row to the next.
  // After \"1\" the Poisson entry shows \"1.00\", and the refused \"1.01\" and \"-0.1\" leave that
  // text standing. Accepted input is rounded to the entry's decimals for display: \"7.6\" becomes
  // \"8\" with none, \"12.345\" becomes \"12.35\" with two. An entry whose first input is refused
  // still shows its starting \"0.00\".
  const Case cases[] = {
      // The rectangle's fill Poisson ratio lies in 0 to 1.
      {r.fill_poisson_entry, "0.333", true, "0.33"},
      {r.fill_poisson_entry, "1", true, "1.00"},
      {r.fill_poisson_entry, "1.01", false, "1.00"},
      {r.fill_poisson_entry, "-0.1", false, "1.00"},
      {r.fill_poisson_entry, "0", true, "0.00"},
      // The circle's has no limits.
      {c.fill_poisson_entry, "1.5", true, "1.50"},
      {c.fill_poisson_entry, "-0.25", true, "-0.25"},
      // Whole columns in 0 to 100000, in five characters.
      {r.column_count_entry, "99999", true, "99999"},
      {r.column_count_entry, "7.6", true, "8"},
      {r.column_count_entry, "-1", false, "8"},
      {r.column_count_entry, "100001", false, "8"},
      {c.column_count_entry, "12", true, "12"},
      {c.column_count_entry, "-3", false, "12"},
      // Edge share three decimals, moduli one, levels, weights and widenings two.
      {r.edge_share_entry, "0.12345", true, "0.123"},
      {c.edge_share_entry, "0.5", true, "0.500"},
      {r.fill_modulus_load_entry, "12345.67", true, "12345.7"},
      {c.fill_modulus_unload_entry, "30000", true, "30000.0"},
      {r.fill_top_entry, "-1.234", true, "-1.23"},
      {c.column_bottom_entry, "12.345", true, "12.35"},
      {r.fill_buoyant_weight_entry, "11", true, "11.00"},
      {r.widening_34_entry, "0.755", true, "0.76"},
      {c.widening_entry, "1.5", true, "1.50"},
      // Eight characters, no text.
      {r.column_top_entry, "123456789", false, "0.00"},
      {c.fill_unit_weight_entry, "abc", false, "0.00"},
  };
  // Both dialogs are open at the same time, as the rows switch between them.
  GMDRAWWINDOW(r.improvement_dialog);
  GMDRAWWINDOW(c.improvement_dialog);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.entry) + " " + k.typed);
    EXPECT_EQ(gui::type_value(k.entry, k.typed), k.taken);
    EXPECT_EQ(gui::shown_text(k.entry), k.shown);
    // An accepted value queues the entry's own handle once, a refused one queues nothing. Fetching
    // the queue in each row keeps the rows apart.
    EXPECT_EQ(take_queue(), k.taken ? std::vector<int32_t>{k.entry} : std::vector<int32_t>{});
  }
}

// Each action is performed through the gui model and its queued identifiers are compared in order.
// The activate identifier is the widget's handle itself; select and change identifiers are the
// handle plus a fixed offset.
TEST_F(ImprovementDialogs, InputWidgetsReportActivateAndFocusLabelsNothing) {
  for (const DialogCase& d : dialog_cases(r, c)) {
    SCOPED_TRACE(d.name);
    GMDRAWWINDOW(d.dialog);
    // Empties the queue so that the first action is compared with nothing but its own identifiers.
    take_queue();
    struct Action {
      const char* what;
      // The actions capture the loop's variables by reference, which holds because they are run
      // within the same pass of the loop.
      std::function<bool()> act;
      std::vector<int32_t> queued;
    };
    const int32_t e = d.entries.back();
    // A click on a toggle or the button queues two identifiers, select before activate. Typing a
    // value or choosing a kind queues activate alone, focusing or selecting a cell queues select
    // alone, and typing into a cell queues change.
    const Action actions[] = {
        {"type into an entry", [&] { return gui::type_value(e, "0.5"); }, {e}},
        {"focus an entry", [&] { return gui::focus(e); }, {e + select_id_offset}},
        {"click the fill toggle", [&] { return gui::click(d.fill_toggle); },
         {d.fill_toggle + select_id_offset, d.fill_toggle}},
        {"click the overburden toggle", [&] { return gui::click(d.overburden_toggle); },
         {d.overburden_toggle + select_id_offset, d.overburden_toggle}},
        {"choose a column kind", [&] { return gui::choose_entry(d.combo, 2); }, {d.combo}},
        {"focus the combo", [&] { return gui::focus(d.combo); }, {d.combo + select_id_offset}},
        {"type into a cell", [&] { return gui::type_cell(d.table, 3, 21, "12"); },
         {d.table + change_id_offset}},
        {"select a cell", [&] { return gui::select_cell(d.table, 1, 1); }, {d.table + select_id_offset}},
        {"press the button", [&] { return gui::click(d.button); },
         {d.button + select_id_offset, d.button}},
    };
    for (const Action& a : actions) {
      SCOPED_TRACE(a.what);
      EXPECT_TRUE(a.act());
      EXPECT_EQ(take_queue(), a.queued);
    }
    for (int32_t l : d.labels) {
      SCOPED_TRACE(l);
      EXPECT_FALSE(gui::type_text(l, "x"));
      // The result of the focus call is not looked at; what counts is that a label queues nothing,
      // whether it takes the focus or not.
      gui::focus(l);
      EXPECT_EQ(take_queue(), std::vector<int32_t>{});
      EXPECT_EQ(gui::find_widget(l)->text_mode, text_display_only);
    }
  }
}

// Takes all three captions of each dialog and three plain labels of each, and tells them apart by
// text colour and emphasis.
TEST_F(ImprovementDialogs, CaptionsAreHeadingsLabelsPlain) {
  const struct {
    int32_t widget;
    bool heading;
  } cases[] = {
      {r.fill_caption, true},          {r.column_caption, true},      {r.column_values_caption, true},
      {c.fill_caption, true},          {c.column_caption, true},      {c.column_values_caption, true},
      {r.fill_top_label, false},       {r.side_12_label, false},      {r.edge_share_label, false},
      {c.radius_label, false},         {c.column_kind_label, false},  {c.fill_poisson_label, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.widget);
    const gui::Widget* w = gui::find_widget(k.widget);
    EXPECT_EQ(w->text_colour, k.heading ? 21 : 1);
    EXPECT_EQ(w->font.emphasised, k.heading ? 1 : 0);
  }
}

// The dialogs open at the same position but differ slightly in size, 675 by 438 against 673 by
// 433, and in their frame kind.
TEST_F(ImprovementDialogs, RectangularDialogIsFixedCircularResizable) {
  const struct {
    int32_t dialog;
    int32_t x, y, width, height, frame_kind;
  } cases[] = {
      {r.improvement_dialog, 83, 167, 675, 438, frame_fixed},
      {c.improvement_dialog, 83, 167, 673, 433, frame_resizable},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.dialog);
    const gui::Widget* w = gui::find_widget(k.dialog);
    // Compared as one list, so that a failure prints position, size and frame kind together.
    EXPECT_EQ((std::vector<int32_t>{w->x, w->y, w->width, w->height, w->frame_kind}),
              (std::vector<int32_t>{k.x, k.y, k.width, k.height, k.frame_kind}));
    EXPECT_EQ(w->image, "qila");
    const gui::Widget* p = gui::find_widget(w->children.at(0));
    EXPECT_EQ(w->children.size(), 1u);
    // The single panel starts at the dialog's origin and has its full size, so it covers the
    // dialog completely.
    EXPECT_EQ((std::vector<int32_t>{p->x, p->y, p->width, p->height}),
              (std::vector<int32_t>{0, 0, k.width, k.height}));
  }
}

}  // namespace
