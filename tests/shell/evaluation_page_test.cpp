// Page Auswertung and the overview tables of every page from Auswertung to
// Rechnen, as the user meets them.
#include <gtest/gtest.h>

#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/limits.h"
#include "tests/shell/notebook_pages_fixture.h"

using namespace notebook_pages;

// Each row pairs a slot's name and handle with kind, parent, position and size, then text and
// tooltip, and for some a look and an access letter. Places count from the parent's corner, so all
// three sub-pages sit at 0, 0 inside the tab box, which itself sits at 10, 10.
TEST(EvaluationPage, EverySlotIsItsWidgetInItsPanel) {
  Notebook n;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  // This copies a handle, while e is only a reference to the record. The notebook therefore has to
  // stand before this line, or the copy would keep whatever the record held earlier.
  const std::int32_t page = input_notebook_widgets.evaluation_page;
  using K = WidgetKind;
  // The rows depend on each other's geometry. On the points panel the delete button ends at 460 +
  // 110 = 570, where the table below ends too (30 + 540). On the sections page the lower panel
  // ends at 170 + 150 = 320, as the single panels of the other pages do (10 + 310). Moving one
  // widget means checking its neighbours.
  const std::vector<Expected> widgets = {
      {"evaluation_tabs", e.evaluation_tabs, K::tab_box, page, 10, 10, 630, 350},
      {"points_page", e.points_page, K::panel, e.evaluation_tabs, 0, 0, 630, 350,
       "zusätzliche Berechnungspunkte"},
      {"points_panel", e.points_panel, K::panel, e.points_page, 10, 10, 610, 310},
      {"points_caption", e.points_caption, K::text_entry, e.points_panel, 10, 3, 350, 25,
       "Zusätzliche Berechnungspunkte ", "", Look::heading},
      {"point_table", e.point_table, K::value_array, e.points_panel, 30, 40, 540, 260, "",
       "Daten zu den Berechnungspunkten"},
      {"insert_point_button", e.insert_point_button, K::push_button, e.points_panel, 340, 10, 110,
       25, "Punkt einfügen", "Berechnungspunkt vor aktuellem Berechnungspunkt einfügen", Look::any,
       'e'},
      {"delete_point_button", e.delete_point_button, K::push_button, e.points_panel, 460, 10, 110,
       25, "Punkt löschen", "aktuellen Berechnungspunkt löschen", Look::any, 'l'},
      {"isolines_page", e.isolines_page, K::panel, e.evaluation_tabs, 0, 0, 630, 350, "Isolinien"},
      {"isolines_panel", e.isolines_panel, K::panel, e.isolines_page, 10, 10, 610, 310},
      {"isolines_caption", e.isolines_caption, K::text_entry, e.isolines_panel, 10, 3, 190, 25,
       "Isolinien für Lastflächen ", "", Look::heading},
      {"isoline_table", e.isoline_table, K::value_array, e.isolines_panel, 10, 30, 590, 230, "",
       "Daten zu den Isolinien für Rechtecke"},
      {"insert_isoline_button", e.insert_isoline_button, K::push_button, e.isolines_panel, 220,
       270, 180, 25, "Auswertung einfügen", "Auswertung einfügen", Look::any, 'e'},
      {"delete_isoline_button", e.delete_isoline_button, K::push_button, e.isolines_panel, 420,
       270, 180, 25, "Auswertung löschen", "Auswertung löschen", Look::any, 'l'},
      {"stiffness_label", e.stiffness_label, K::text_entry, e.isolines_panel, 210, 3, 170, 25,
       "Art der Lastflächen ", "", Look::caption},
      {"stiffness_combo", e.stiffness_combo, K::combo_box, e.isolines_panel, 380, 5, 140, 100, "",
       "Auswahl, ob die Lastflächen schlaff oder steif sind"},
      {"sections_page", e.sections_page, K::panel, e.evaluation_tabs, 0, 0, 630, 350,
       "Vertikalschnitte"},
      {"sections_x_panel", e.sections_x_panel, K::panel, e.sections_page, 10, 10, 610, 150},
      {"sections_x_caption", e.sections_x_caption, K::text_entry, e.sections_x_panel, 10, 3, 280,
       25, "Vertikalschnitte parall. zur x-Achse ", "", Look::heading},
      {"section_x_table", e.section_x_table, K::value_array, e.sections_x_panel, 20, 30, 450, 110},
      {"insert_section_x_button", e.insert_section_x_button, K::push_button, e.sections_x_panel,
       480, 30, 120, 25, "Schnitt einfügen", "Schnitt einfügen", Look::any, 'e'},
      {"delete_section_x_button", e.delete_section_x_button, K::push_button, e.sections_x_panel,
       480, 70, 120, 25, "Schnitt löschen", "Schnitt löschen", Look::any, 'l'},
      {"sections_y_panel", e.sections_y_panel, K::panel, e.sections_page, 10, 170, 610, 150},
      {"sections_y_caption", e.sections_y_caption, K::text_entry, e.sections_y_panel, 10, 3, 280,
       25, "Vertikalschnitte parall. zur y-Achse ", "", Look::heading},
      {"section_y_table", e.section_y_table, K::value_array, e.sections_y_panel, 20, 30, 450, 110},
      {"insert_section_y_button", e.insert_section_y_button, K::push_button, e.sections_y_panel,
       480, 30, 120, 25, "Schnitt einfügen", "Schnitt einfügen", Look::any, 'e'},
      {"delete_section_y_button", e.delete_section_y_button, K::push_button, e.sections_y_panel,
       480, 70, 120, 25, "Schnitt löschen", "Schnitt löschen", Look::any, 'l'},
  };
  expect_widgets(widgets);
  expect_record(e, widgets, true);
}

// Choosing a sub-page is reported as an action of the tab box, not as one of the page. A handler
// that waits for the page's own handle as the acting widget would miss it.
TEST(EvaluationPage, SubPagesComeInOrderAndChoosingOneNamesIt) {
  Notebook n;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const gui::Widget* tabs = gui::find_widget(e.evaluation_tabs);
  // An assertion rather than an expectation, because the pointer is followed on the next line.
  ASSERT_NE(tabs, nullptr);
  // The order of the children is the order of the pages, so the lists are compared as they stand,
  // not as sets.
  EXPECT_EQ(tabs->children,
            (std::vector<std::int32_t>{e.points_page, e.isolines_page, e.sections_page}));
  // The pages are visited in another order than they are built, and no page follows itself, so a
  // value left over from the step before cannot pass for the new one.
  for (std::int32_t page : {e.sections_page, e.points_page, e.isolines_page}) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(gui::find_widget(page)->tooltip.empty());
    ASSERT_TRUE(gui::choose_page(page));
    std::int32_t current = 0;
    // The returned handle is that of the tab box. Which page was chosen comes separately, in the
    // value of the action state read below.
    EXPECT_EQ(GMACTION(current), e.evaluation_tabs);
    ActionStateRecord st;
    GMENQACTIONSTATE(st);
    EXPECT_EQ(st.widget, e.evaluation_tabs);
    EXPECT_EQ(st.value, page);
  }
  // Its select callback exists, for the event loop to pass by.
  ASSERT_TRUE(gui::focus(e.evaluation_tabs));
  // A select callback's number is the widget's handle plus select_id_offset. The comparison covers
  // the whole queue, so the page choices above must have left nothing in it.
  EXPECT_EQ(take_queue(), std::vector<std::int32_t>{e.evaluation_tabs + select_id_offset});
}

// Entry 0 of the list is blank, so the two kinds have the numbers 1 and 2: the box starts on 1,
// "schlaff", and the test then chooses 2, "steif".
TEST(EvaluationPage, StiffnessListsItsKindsWithFlexibleChosen) {
  Notebook n;
  const std::int32_t combo = evaluation_page_widgets.stiffness_combo;
  const gui::Widget* w = gui::find_widget(combo);
  EXPECT_EQ(w->entries, (std::vector<std::string>{"", "schlaff", "steif"}));
  EXPECT_EQ(w->chosen, 1);
  ASSERT_TRUE(gui::choose_entry(combo, 2));
  ASSERT_TRUE(gui::focus(combo));
  // Both reports are taken at once to check their order: the choice gives the bare handle, the
  // focus after it gives the handle plus select_id_offset.
  EXPECT_EQ(take_queue(), (std::vector<std::int32_t>{combo, combo + select_id_offset}));
}

// The queue is emptied after each click and compared whole. A second report, or an additional
// activate callback with the bare handle, therefore fails at the button that caused it.
TEST(EvaluationPage, EveryButtonReportsItsPressOnceThroughItsSelectCallback) {
  Notebook n;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  for (std::int32_t button :
       {e.insert_point_button, e.delete_point_button, e.insert_isoline_button,
        e.delete_isoline_button, e.insert_section_x_button, e.delete_section_x_button,
        e.insert_section_y_button, e.delete_section_y_button}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(gui::click(button));
    EXPECT_EQ(take_queue(), std::vector<std::int32_t>{button + select_id_offset});
  }
}

namespace {

// What one table must look like. The entries of heads and widths belong together by position, one
// pair for each column without the column of row titles, whose width is heading_width.
struct TableCase {
  const char* name;
  std::int32_t table;
  WidgetKind kind;
  std::vector<std::string> heads;
  std::vector<std::int32_t> widths;
  std::int32_t rows;  // the capacity of the task table it shows
  std::int32_t heading_width;
  std::vector<std::string> row_labels;  // empty: numbered from 1
  std::string tooltip;
  // False for a table where a typed value is reported with the bare handle instead of the handle
  // plus change_id_offset. Of the cases below only the layer names are so.
  bool change_callback = true;
};

// Gives "1" to n as text, and an empty list for n below 1. It serves for row labels and also for
// the heads of the profile table, whose columns are numbered.
std::vector<std::string> numbered(std::int32_t n) {
  std::vector<std::string> labels;
  for (std::int32_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
  return labels;
}

}  // namespace

// The cases share one notebook, and each takes its callbacks out of the queue before the next
// begins, so a report left behind by one table would show up as a fault of the following one.
TEST(NotebookTables, HoldTheirTaskTablesWithHeadsSizesAndCallbacks) {
  Notebook n;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const ListsPageWidgets& l = lists_page_widgets;
  const std::vector<std::string> section_list_heads = {"Lastschritt", "Wert"};
  // There are 50 widths, one for each profile column. The heads of the same case run to
  // max_profiles, so the case holds only while that limit is 50; changing the limit needs a change
  // to this list too.
  const std::vector<std::int32_t> profile_widths = {
      56, 56, 56, 53, 54, 53, 54, 52, 52, 50, 54, 52, 52, 52, 51, 51, 51, 50, 49, 50, 52, 50, 53, 51, 52,
      51, 52, 52, 51, 53, 53, 53, 52, 51, 53, 53, 51, 52, 52, 53, 50, 52, 53, 52, 54, 52, 53, 52, 54, 53};
  // Five fixed rows come before the layers, which is why the case below expects 5 + max_layers
  // rows. Layer k stands in row 5 + k, so layer 1 is in row 6.
  std::vector<std::string> level_labels = {"x", "y", "GOK", "GW1", "GW2"};
  for (const std::string& k : numbered(max_layers)) level_labels.push_back(k);
  // The columns leave some of the table's width over. For the points, 25 for the row titles and 56
  // + 56 + 157 + 154 + 70 for the columns make 518 of the 540 the widget has; for the sections it
  // is 426 of 450.
  const TableCase cases[] = {
      {"points", e.point_table, WidgetKind::value_array,
       {"x (m)", "y (m)", "Ergebnisse", "Graphik", "Lastschr."}, {56, 56, 157, 154, 70}, max_points,
       25, {}, "Daten zu den Berechnungspunkten"},
      {"isolines", e.isoline_table, WidgetKind::value_array,
       {"rechteck. Lastflächen", "kreisf. Lastflächen", "Lastschr.", "Setzungen", "Anzahl"},
       {171, 173, 61, 79, 54}, max_isolines, 25, {}, "Daten zu den Isolinien für Rechtecke"},
      {"sections parallel to x, by y", e.section_x_table, WidgetKind::value_array,
       {"y (m)", "Lastschritt", "Wert"}, {87, 91, 223}, max_sections, 25, {}, ""},
      {"sections parallel to y, by x", e.section_y_table, WidgetKind::value_array,
       {"x (m)", "Lastschritt", "Wert"}, {88, 91, 223}, max_sections, 25, {}, ""},
      {"layer names", l.layer_names_table, WidgetKind::text_array, {"Bezeichnung"}, {111},
       max_layers, 25, {}, "Bezeichnung für Bodenschicht", false},
      {"layer values", l.layer_values_table, WidgetKind::value_array,
       {"Gam", "Gamb", "Es, E Bel.", "Es, E Ent,Wieder", "ny"}, {66, 69, 97, 101, 47}, max_layers,
       25, {}, "Kennwerte für Bodenschichten"},
      {"profile levels", l.profile_levels_table, WidgetKind::value_array, numbered(max_profiles),
       profile_widths, 5 + max_layers, 40, level_labels, "x- und y-Koordinaten der Polygone"},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const gui::Widget* w = gui::find_widget(c.table);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, c.kind);
    EXPECT_EQ(w->tooltip, c.tooltip);
    const gui::Table& t = w->table;
    // The count comes from the widths, so a case whose heads and widths differ in number fails at
    // the comparison of the heads.
    const auto columns = static_cast<std::int32_t>(c.widths.size());
    // Both sizes are assertions because the calls further down address the last column and the
    // last row by them.
    ASSERT_EQ(t.columns, columns);
    ASSERT_EQ(t.rows, c.rows);
    EXPECT_EQ(t.title_column_width, c.heading_width);
    EXPECT_EQ(t.title_row_height, 25);
    // The title and size lists have an entry 0 in front of the first column or row, which is
    // skipped here. Entry k then belongs to column or row k.
    EXPECT_EQ(std::vector<std::string>(t.column_titles.begin() + 1, t.column_titles.end()), c.heads);
    const std::vector<std::string> labels = c.row_labels.empty() ? numbered(c.rows) : c.row_labels;
    EXPECT_EQ(std::vector<std::string>(t.row_titles.begin() + 1, t.row_titles.end()), labels);
    EXPECT_EQ(std::vector<std::int32_t>(t.column_widths.begin() + 1, t.column_widths.end()), c.widths);
    // The round brackets matter: they make c.rows copies of 22, whereas braces would make a list
    // of the two numbers.
    EXPECT_EQ(std::vector<std::int32_t>(t.row_heights.begin() + 1, t.row_heights.end()),
              std::vector<std::int32_t>(static_cast<std::size_t>(c.rows), 22));
    // Sizing the cells changes none of their other attributes.
    CellAttribs fresh;
    // The cell asked for is the one in the last column and last row, so a builder that stops short
    // of the end of the table is noticed as well.
    GMENQCELLATTRIBS(c.table, columns, c.rows, fresh);
    EXPECT_EQ(fresh.decimals, gui::default_cell_decimals);
    EXPECT_EQ(fresh.edit_mode, 0);
    // The last row is there to be typed into: no reader addresses a row
    // the widget lacks.
    EXPECT_EQ(w->activate_id, c.table);
    // The cell is selected before it is typed into, which fixes the order of the two reports
    // expected below: select first, then the one for the typed value.
    ASSERT_TRUE(gui::select_cell(c.table, columns, c.rows));
    ASSERT_TRUE(gui::type_cell(c.table, columns, c.rows, "7"));
    EXPECT_EQ(take_queue(), (std::vector<std::int32_t>{
                                c.table + select_id_offset,
                                c.change_callback ? c.table + change_id_offset : c.table}));
    ActionStateRecord st;
    GMENQACTIONSTATE(st);
    // A callback number tells only which table was changed. Row and column have to come from the
    // action state, and are checked separately so that swapped values show.
    EXPECT_EQ(st.row, c.rows);
    EXPECT_EQ(st.column, columns);
    EXPECT_FALSE(gui::type_cell(c.table, columns, c.rows + 1, "7"));
  }
}

// What is shown and what is stored differ here: 1.23456 appears as 1.235, while the cell still
// holds 1.23456. Code that needs the exact coordinate has to read the value, not the text.
TEST(NotebookTables, CoordinatesLeftToTheKitShowThreeDecimalsAndKeepTheTypedNumber) {
  Notebook n;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const struct {
    const char* name;
    std::int32_t table, column;
  } coordinates[] = {
      {"point x", e.point_table, 1},
      {"point y", e.point_table, 2},
      {"section parallel to x", e.section_x_table, 1},
      {"section parallel to y", e.section_y_table, 1},
  };
  for (const auto& c : coordinates) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(gui::type_cell(c.table, c.column, 3, "1.23456"));
    EXPECT_EQ(gui::cell_text(c.table, c.column, 3), "1.235");
    const gui::Table& t = gui::find_widget(c.table)->table;
    // The cells lie in one flat list; cell_index turns column and row, in that order, into the
    // place in it.
    const gui::Cell& cell = t.cells[t.cell_index(c.column, 3)];
    EXPECT_TRUE(cell.numeric);
    // The exact comparison is meant. A value read back from the rounded text would be 1.235 and
    // fail, while a tolerance might let it through.
    EXPECT_EQ(cell.value, 1.23456);
  }
  // A text table keeps a number as the text typed.
  ASSERT_TRUE(gui::type_cell(lists_page_widgets.layer_names_table, 1, 2, "1.23456"));
  EXPECT_EQ(gui::cell_text(lists_page_widgets.layer_names_table, 1, 2), "1.23456");
}
