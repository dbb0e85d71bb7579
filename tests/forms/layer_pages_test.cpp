// The 20 layer pages of page "Schichten" as the user meets them.
#include <gtest/gtest.h>

#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "tests/forms/input_pages_fixture.h"

using namespace input_pages;

namespace {

using std::int32_t;
using K = WidgetKind;
using Pages = LayerPageWidgets::Pages;

// Every table of the record, in its order, with the kind of its widgets.
std::vector<PageField<Pages>> layer_fields() {
  // The rows hold addresses of the record's arrays, not handles, so one list serves all twenty
  // pages: the page number picks the element later. The tab box is left out because the record
  // keeps a single handle for it, not one per page.
  const LayerPageWidgets& w = layer_page_widgets;
  return {
      {"layer_page_panel", &w.layer_page_panel, K::panel},
      {"layer_group_panel", &w.layer_group_panel, K::panel},
      {"layer_caption", &w.layer_caption, K::text_entry},
      {"load_curve_table", &w.load_curve_table, K::value_array},
      {"load_curve_insert_button", &w.load_curve_insert_button, K::push_button},
      {"load_curve_delete_button", &w.load_curve_delete_button, K::push_button},
      {"layer_name_label", &w.layer_name_label, K::text_entry},
      {"layer_name_entry", &w.layer_name_entry, K::text_entry},
      {"unit_weight_label", &w.unit_weight_label, K::text_entry},
      {"unit_weight_entry", &w.unit_weight_entry, K::value_entry},
      {"buoyant_weight_label", &w.buoyant_weight_label, K::text_entry},
      {"buoyant_weight_entry", &w.buoyant_weight_entry, K::value_entry},
      {"stiffness_label", &w.stiffness_label, K::text_entry},
      {"stiffness_kind_combo", &w.stiffness_kind_combo, K::combo_box},
      {"modulus_load_label", &w.modulus_load_label, K::text_entry},
      {"modulus_load_entry", &w.modulus_load_entry, K::value_entry},
      {"modulus_unload_label", &w.modulus_unload_label, K::text_entry},
      {"modulus_unload_entry", &w.modulus_unload_entry, K::value_entry},
      {"poisson_label", &w.poisson_label, K::text_entry},
      {"poisson_entry", &w.poisson_entry, K::value_entry},
      {"load_curve_caption", &w.load_curve_caption, K::text_entry},
      {"unload_curve_caption", &w.unload_curve_caption, K::text_entry},
      {"unload_curve_table", &w.unload_curve_table, K::value_array},
      {"unload_curve_insert_button", &w.unload_curve_insert_button, K::push_button},
      {"unload_curve_delete_button", &w.unload_curve_delete_button, K::push_button},
      {"insert_layer_button", &w.insert_layer_button, K::push_button},
      {"delete_layer_button", &w.delete_layer_button, K::push_button},
  };
}

// Checks page 1 against literal positions and texts. The next test compares the other pages with
// this one, so a changed position has to be edited here once and not twenty times.
TEST(LayerPages, FirstPageShowsEveryWidgetWhereItBelongs) {
  // The object is not used by name; it is here for its lifetime. The handles below are read from
  // the global record, so this line has to stand before them.
  InputPages n;
  const LayerPageWidgets& w = layer_page_widgets;
  // Parent of the rows from the caption down. The tab box, the page panel and this group panel
  // form the chain above it, each being the parent of the next.
  const int32_t g = w.layer_group_panel[1];
  const char* point_insert_tip = "Neuen Punkt vor aktuellem Punkt einfügen";
  // The rows are filled by position: slot, handle, kind, parent, x, y, width, height, text,
  // tooltip, look, letter. A short row leaves the rest at their defaults, and Look::any stands in
  // the button rows so that the letter after it lands in its own place. The order matters too,
  // because the same list is used to check the order of creation; that is why the load curve table
  // comes before the layer name.
  const std::vector<Expected> widgets = {
      {"layer_tab_box", w.layer_tab_box, K::tab_box, input_notebook_widgets.layers_page, 10, 10, 630, 350},
      {"layer_page_panel", w.layer_page_panel[1], K::panel, w.layer_tab_box, 0, 0, 630, 350, " 1",
       "Daten zur Schicht"},
      {"layer_group_panel", g, K::panel, w.layer_page_panel[1], 10, 10, 610, 310},
      {"layer_caption", w.layer_caption[1], K::text_entry, g, 10, 3, 210, 20, "Schichtkennwerte", "",
       Look::heading},
      {"load_curve_table", w.load_curve_table[1], K::value_array, g, 270, 40, 190, 110, "",
       "Sigma-Epsilon-Kurve für Belastung"},
      {"load_curve_insert_button", w.load_curve_insert_button[1], K::push_button, g, 470, 40, 130, 25,
       "Pkt. davor einf.", point_insert_tip, Look::any, 'e'},
      {"load_curve_delete_button", w.load_curve_delete_button[1], K::push_button, g, 470, 70, 130, 25,
       "Punkt löschen", "aktuellen Punkt löschen", Look::any, 'l'},
      {"layer_name_label", w.layer_name_label[1], K::text_entry, g, 20, 25, 220, 25, "Schichtbezeichnung", "",
       Look::caption},
      {"layer_name_entry", w.layer_name_entry[1], K::text_entry, g, 40, 50, 210, 25, "",
       "Schichtbezeichnung für Bodenschicht"},
      {"unit_weight_label", w.unit_weight_label[1], K::text_entry, g, 20, 75, 110, 25, "Wichte (kN/m3)", "",
       Look::caption},
      {"unit_weight_entry", w.unit_weight_entry[1], K::value_entry, g, 170, 75, 80, 25, "", "Wichte des Bodens"},
      {"buoyant_weight_label", w.buoyant_weight_label[1], K::text_entry, g, 20, 100, 140, 25,
       "unter Auftrieb (kN/m3)", "Wichte des Bodens unter Auftrieb", Look::caption},
      {"buoyant_weight_entry", w.buoyant_weight_entry[1], K::value_entry, g, 170, 100, 80, 25, "",
       "Wichte des Bodens"},
      {"stiffness_label", w.stiffness_label[1], K::text_entry, g, 20, 125, 80, 25, "Steifigkeit", "",
       Look::caption},
      {"stiffness_kind_combo", w.stiffness_kind_combo[1], K::combo_box, g, 110, 125, 140, 100, "",
       "E-Modul oder Sigma-Epsilon Kurve"},
      {"modulus_load_label", w.modulus_load_label[1], K::text_entry, g, 20, 150, 230, 25,
       "Es Erstbelastung (kN/m2)", "", Look::caption},
      {"modulus_load_entry", w.modulus_load_entry[1], K::value_entry, g, 150, 175, 100, 25, "",
       "E-Modul für Erstbelastung"},
      {"modulus_unload_label", w.modulus_unload_label[1], K::text_entry, g, 20, 200, 250, 25,
       "Es Ent- und Wiederbelast. (kN/m2)", "", Look::caption},
      {"modulus_unload_entry", w.modulus_unload_entry[1], K::value_entry, g, 150, 225, 100, 25, "",
       "E-Modul für Ent- und Wiederbelastung"},
      {"poisson_label", w.poisson_label[1], K::text_entry, g, 20, 250, 150, 25, "Querdehnungszahl", "",
       Look::caption},
      {"poisson_entry", w.poisson_entry[1], K::value_entry, g, 170, 250, 80, 25, "", "Querdehnungszahl"},
      {"load_curve_caption", w.load_curve_caption[1], K::text_entry, g, 270, 10, 330, 25,
       "Kompressionskurve Belastung"},
      {"unload_curve_caption", w.unload_curve_caption[1], K::text_entry, g, 270, 160, 330, 25,
       "Kompressionskurve Ent- u. Wiederbelastung"},
      {"unload_curve_table", w.unload_curve_table[1], K::value_array, g, 270, 190, 190, 110, "",
       "Sigma-Epsilon-Kurve für Ent- und Wiederbelastung"},
      {"unload_curve_insert_button", w.unload_curve_insert_button[1], K::push_button, g, 470, 190, 130, 25,
       "Pkt. davor einf.", point_insert_tip, Look::any, 'e'},
      {"unload_curve_delete_button", w.unload_curve_delete_button[1], K::push_button, g, 470, 220, 130, 25,
       "Punkt löschen", "aktuellen Punkt löschen", Look::any, 'l'},
      {"insert_layer_button", w.insert_layer_button[1], K::push_button, g, 10, 276, 110, 21, "Schicht einf.",
       "Bodenschicht vor aktueller Schicht einfügen", Look::any, 'e'},
      {"delete_layer_button", w.delete_layer_button[1], K::push_button, g, 130, 276, 120, 21,
       "Schicht löschen", "aktuelle Schicht löschen", Look::any, 'l'},
  };
  expect_widgets(widgets);
  // Created in the order of the record.
  expect_created_in_order(widgets);
  // The curve captions are headed in the heading colour, but not emphasised.
  for (int32_t caption : {w.load_curve_caption[1], w.unload_curve_caption[1]}) {
    // The rows of these two captions give no look, so the three checks here supply what the list
    // leaves open. The heading of the recent-tasks panel has the same colour 21, but with
    // emphasised at 1.
    SCOPED_TRACE(caption);
    EXPECT_EQ(gui::find_widget(caption)->text_mode, text_display_only);
    EXPECT_EQ(gui::find_widget(caption)->text_colour, 21);
    EXPECT_EQ(gui::find_widget(caption)->font.emphasised, 0);
  }
}

// Takes page 1 as the model and compares the description of pages 1 to 20 with it. This can hold
// only if the description leaves out what differs from page to page, such as the title.
TEST(LayerPages, AllTwentyPagesAreTheFirstAgainUnderTheirOwnNumber) {
  InputPages n;
  const LayerPageWidgets& w = layer_page_widgets;
  std::vector<std::string> titles;
  // Pages count from 1 but the vector from 0, so page i has its title at i - 1: titles[8] belongs
  // to page 9 and titles[9] to page 10.
  for (int32_t i = 1; i <= max_layers; ++i) titles.push_back(two_digit_title(i));
  EXPECT_EQ(tab_titles(w.layer_tab_box), titles);
  // The expected titles come from a helper, so the comparison above would not notice if helper and
  // pages were wrong in the same way. These two literals pin the form where it changes: one digit
  // gets a blank in front, two digits fill the width.
  EXPECT_EQ(titles[8], " 9");
  EXPECT_EQ(titles[9], "10");
  const std::vector<std::string> first = describe_page(w.layer_page_panel[1]);
  for (int32_t i = 1; i <= max_layers; ++i) {
    SCOPED_TRACE(i);
    // Checks the handles of page i themselves, which the comparison of descriptions below does not
    // name. The cast is harmless because i starts at 1.
    expect_live_fields(layer_fields(), static_cast<std::size_t>(i));
    EXPECT_EQ(describe_page(w.layer_page_panel[i]), first);
  }
  // The pages exist whatever the task: nothing of a task is shown yet.
  EXPECT_EQ(gui::held_value(w.unit_weight_entry[20]), 0.0);
  // An untouched cell is empty text, while an untouched value entry holds the number 0.0. Page 20
  // stands for the rest, being the last one.
  EXPECT_EQ(gui::cell_text(w.load_curve_table[20], 1, 1), "");
}

// Types nine texts into the entries of pages 1, 7 and 20. A text is taken when it has at most
// eight characters and its value lies in the range; otherwise the entry keeps its former value and
// reports nothing.
TEST(LayerPages, ValueEntriesTakeEightCharactersWithinTheirRange) {
  InputPages n;
  const LayerPageWidgets& w = layer_page_widgets;
  // The entry is a reference to the array of one field, so a row applies to any page. The bound
  // itself is allowed: 1000 is taken, 1000.5 is not. The length counts for the typed text and not
  // for the display, since 12345678 has eight characters and is shown with ten. The moduli show
  // one decimal, and 2500.25, exactly halfway, must become 2500.3 and not 2500.2.
  const struct {
    const char* typed;
    const Pages& entry;
    bool taken;
    const char* shown;
  } cases[] = {
      {"19.5", w.unit_weight_entry, true, "19.500"},
      {"1000", w.unit_weight_entry, true, "1000.000"},
      {"1000.5", w.unit_weight_entry, false, "0.000"},  // above the range
      {"-1", w.buoyant_weight_entry, false, "0.000"},   // below it
      {"10.1234", w.buoyant_weight_entry, true, "10.123"},
      {"12345678", w.modulus_load_entry, true, "12345678.0"},
      {"123456789", w.modulus_load_entry, false, "0.0"},  // nine characters
      {"2500.25", w.modulus_unload_entry, true, "2500.3"},
      {"0.35", w.poisson_entry, true, "0.350"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    for (int32_t i : {1, 7, 20}) {
      const int32_t entry = c.entry[static_cast<std::size_t>(i)];
      // Puts the entry back to zero, so that a refused text must show 0.000 or 0.0 whatever the
      // case before left behind. Setting the value from the program must queue nothing, or the
      // queue check below would find an extra number.
      GMSETVALUESETTING_REAL(entry, 0.0);
      EXPECT_EQ(gui::type_value(entry, c.typed), c.taken);
      EXPECT_EQ(gui::shown_text(entry), c.shown);
      // Reading the queue also has to empty it: the focus check that follows expects its own
      // number alone. A refused text leaves the queue empty.
      EXPECT_EQ(take_queue(), c.taken ? std::vector<int32_t>{entry} : std::vector<int32_t>{});
      ASSERT_TRUE(gui::focus(entry));
      // Entering the field is reported apart from a change, under the handle plus the select
      // offset. This holds after a refused text as well.
      EXPECT_EQ(take_queue(), std::vector<int32_t>{entry + select_id_offset});
    }
  }
}

// Covers the text entry, the combo box and the plain labels on pages 1, 12 and 20, and shows which
// of them report anything.
TEST(LayerPages, NameAndStiffnessReportUnderTheirOwnIdentifiers) {
  InputPages n;
  const LayerPageWidgets& w = layer_page_widgets;
  for (int32_t i : {1, 12, 20}) {
    SCOPED_TRACE(i);
    const int32_t name = w.layer_name_entry[i];
    EXPECT_EQ(gui::find_widget(name)->max_chars, 255);
    // Labels and captions hold as much as the name.
    EXPECT_EQ(gui::find_widget(w.layer_name_label[i])->max_chars, 255);
    EXPECT_EQ(gui::find_widget(w.layer_caption[i])->max_chars, 255);
    // This label belongs to the profile pages, so the limit of 255 is checked outside the layer
    // form too.
    EXPECT_EQ(gui::find_widget(profile_page_widgets.profile_x_label[i])->max_chars, 255);
    // The name contains a comma and a blank, and both must come back unchanged.
    ASSERT_TRUE(gui::type_text(name, "Schluff, tonig"));
    EXPECT_EQ(gui::shown_text(name), "Schluff, tonig");
    ASSERT_TRUE(gui::focus(name));
    // One read after both actions, so the order is checked as well: typing reports the handle
    // itself, then the focus reports the handle plus the select offset.
    EXPECT_EQ(take_queue(), (std::vector<int32_t>{name, name + select_id_offset}));

    const int32_t combo = w.stiffness_kind_combo[i];
    const gui::Widget& c = *gui::find_widget(combo);
    // Entry 0 is empty, so choices count from 1. The preset 1 is therefore "Steifemodul", and the
    // 3 chosen below is "Elast.modul + ny", which differs from the preset and makes the choice a
    // real change.
    EXPECT_EQ(c.entries, (std::vector<std::string>{"", "Steifemodul", "Kompressionskurven", "Elast.modul + ny"}));
    EXPECT_EQ(c.chosen, 1);
    ASSERT_TRUE(gui::choose_entry(combo, 3));
    ASSERT_TRUE(gui::focus(combo));
    EXPECT_EQ(take_queue(), (std::vector<int32_t>{combo, combo + select_id_offset}));
  }
  // Labels and captions take nothing and report nothing.
  for (int32_t label : {w.layer_caption[1], w.stiffness_label[1], w.unload_curve_caption[1]}) {
    EXPECT_FALSE(gui::type_text(label, "x"));
    // A select_id of 0 means that the widget has no number to report when it is entered.
    EXPECT_EQ(gui::find_widget(label)->select_id, 0);
  }
}

// Both curve tables of the first and the last page must have the same shape and accept points up
// to the last row and column, but not beyond.
TEST(LayerPages, CurveTablesHoldTenNumberedPointsOfStressAndStrain) {
  InputPages n;
  const LayerPageWidgets& w = layer_page_widgets;
  // Title 0 belongs to the title row and is empty, so that the index in this list equals the row
  // number and the list is one longer than the number of points.
  std::vector<std::string> rows{""};
  for (int32_t r = 1; r <= max_curve_points; ++r) rows.push_back(std::to_string(r));
  for (int32_t i : {1, 20}) {
    for (int32_t table : {w.load_curve_table[i], w.unload_curve_table[i]}) {
      SCOPED_TRACE(table);
      const gui::Table& t = gui::find_widget(table)->table;
      EXPECT_EQ(t.columns, 2);
      EXPECT_EQ(t.column_titles, (std::vector<std::string>{"", "Sigma", "Epsilon"}));
      EXPECT_EQ(t.row_titles, rows);
      EXPECT_EQ(t.title_column_width, 25);
      EXPECT_EQ(t.title_row_height, 25);
      // Cells are addressed by column first, then row. Widths are read along row 1 and heights
      // down column 2. The rows need 25 + 10 * 22 = 245 in height, while the table is 110 high, so
      // not all points fit in at once.
      for (int32_t c = 1; c <= 2; ++c) EXPECT_EQ(gui::cell_attribs(table, c, 1).width, 70);
      for (int32_t r = 1; r <= max_curve_points; ++r) EXPECT_EQ(gui::cell_attribs(table, 2, r).height, 22);
      // The other attributes stay as the kit made them.
      EXPECT_EQ(gui::cell_attribs(table, 2, 10).cell_widget, 0);
      EXPECT_EQ(gui::cell_attribs(table, 2, 10).edit_mode, 0);
      // Typing a point: the change; moving into a cell: the select.
      ASSERT_TRUE(gui::type_cell(table, 1, 10, "150"));
      ASSERT_TRUE(gui::select_cell(table, 2, 10));
      // The change comes before the select because the cell was typed into first. A table reports
      // a change under its own offset, whereas a value entry uses its bare handle.
      EXPECT_EQ(take_queue(), (std::vector<int32_t>{table + change_id_offset, table + select_id_offset}));
      // Row 11 and column 3 lie just outside the table. If a refused text queued something, it
      // would turn up in the queue check of the next table.
      EXPECT_FALSE(gui::type_cell(table, 1, 11, "1"));
      EXPECT_FALSE(gui::type_cell(table, 3, 1, "1"));
    }
  }
}

TEST(LayerPages, EveryButtonReportsItsPressAndTheTabBoxThePageChosen) {
  InputPages n;
  const LayerPageWidgets& w = layer_page_widgets;
  // The two ends, and the pages 9 and 10 where the titles change from one digit to two.
  for (int32_t i : {1, 9, 10, 20}) {
    SCOPED_TRACE(i);
    for (const Pages* buttons : {&w.load_curve_insert_button, &w.load_curve_delete_button,
                                 &w.unload_curve_insert_button, &w.unload_curve_delete_button,
                                 &w.insert_layer_button, &w.delete_layer_button}) {
      const int32_t button = (*buttons)[static_cast<std::size_t>(i)];
      ASSERT_TRUE(gui::click(button));
      // A press queues two numbers, the select first and the bare handle second. That is the
      // reverse of typing into an entry and then focusing it, so code that reads the queue must
      // not assume one common order.
      EXPECT_EQ(take_queue(), (std::vector<int32_t>{button + select_id_offset, button}));
    }
    ASSERT_TRUE(gui::choose_page(w.layer_page_panel[i]));
    // The report carries the handle of the tab box and not of the page. Which page was chosen has
    // to be read from chosen_page, as the next line does.
    EXPECT_EQ(take_queue(), std::vector<int32_t>{w.layer_tab_box});
    EXPECT_EQ(gui::find_widget(w.layer_tab_box)->chosen_page, w.layer_page_panel[i]);
  }
}

}  // namespace
