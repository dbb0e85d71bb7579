// The 50 profile pages of page "Profile" as the user meets them.
#include <gtest/gtest.h>

#include "forms/profile_page_widgets.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "tests/forms/input_pages_fixture.h"

using namespace input_pages;

namespace {

using std::int32_t;
using K = WidgetKind;
using Pages = ProfilePageWidgets::Pages;

// Checks page 1 in absolute terms: each row gives a widget's handle, kind, parent, position, size
// and texts. The other 49 pages are only compared with this one in the next test, so a change to
// the page layout needs new numbers here alone.
TEST(ProfilePages, FirstPageShowsEveryWidgetWhereItBelongs) {
  InputPages n;
  const ProfilePageWidgets& w = profile_page_widgets;
  // The handles are copied out of the global record here, so the fixture has to stand before these
  // lines. Pages count from 1, so index 1 is the first page.
  const int32_t page = w.profile_page_panel[1];
  const int32_t p = w.position_group_panel[1];
  const int32_t l = w.levels_group_panel[1];
  const std::vector<Expected> widgets = {
      {"profile_tab_box", w.profile_tab_box, K::tab_box, input_notebook_widgets.profiles_page, 10, 10, 630, 350},
      {"profile_page_panel", page, K::panel, w.profile_tab_box, 0, 0, 630, 350, " 1", "Daten zu den Profilen"},
      {"position_group_panel", p, K::panel, page, 10, 10, 300, 170},
      {"position_caption", w.position_caption[1], K::text_entry, p, 20, 3, 270, 25,
       "Profilbezeichnung und Koordinaten", "", Look::heading},
      {"profile_name_label", w.profile_name_label[1], K::text_entry, p, 20, 50, 120, 25, "Bezeichnung", "",
       Look::caption},
      {"profile_name_entry", w.profile_name_entry[1], K::text_entry, p, 150, 50, 140, 25, "",
       "Bezeichnung für Profil"},
      {"profile_x_label", w.profile_x_label[1], K::text_entry, p, 20, 100, 170, 25, "Profilkoordinaten x (m)", "",
       Look::caption},
      {"profile_x_entry", w.profile_x_entry[1], K::value_entry, p, 190, 100, 100, 25, "",
       "x-Koordinate des Profiles im Grundriss"},
      {"profile_y_label", w.profile_y_label[1], K::text_entry, p, 20, 130, 160, 25,
       std::string(34, ' ') + "y (m)", "", Look::caption},
      {"profile_y_entry", w.profile_y_entry[1], K::value_entry, p, 190, 130, 100, 25, "",
       "y-Koordinate des Profiles im Grundriss"},
      {"levels_group_panel", l, K::panel, page, 320, 10, 300, 310},
      {"levels_caption", w.levels_caption[1], K::text_entry, l, 20, 3, 250, 25, "Koten im Profil", "",
       Look::heading},
      {"copy_previous_levels_button", w.copy_previous_levels_button[1], K::push_button, l, 10, 30, 280, 25,
       "vorige Koten übernehmen", "Koten des voran gegangenen Profils übernehmen", Look::any, 'K'},
      {"level_table", w.level_table[1], K::value_array, l, 10, 70, 280, 230, "",
       "Koten im Profil für GOK, GW und Schichtunterkanten"},
      {"delete_profile_button", w.delete_profile_button[1], K::push_button, page, 80, 240, 150, 25,
       "Profil löschen", "Profil löschen", Look::any, 'l'},
  };
  // The same list goes into both checks, so the order of the rows matters as well as their
  // content. A new widget belongs at the place where it is created.
  expect_widgets(widgets);
  expect_created_in_order(widgets);
}

// Page 1 serves as the pattern: its description is taken once and compared with that of each page.
// Handles and tab numbers differ from page to page, so they are checked apart from it, through the
// field list and the tab titles.
TEST(ProfilePages, AllFiftyPagesAreTheFirstAgainUnderTheirOwnNumber) {
  InputPages n;
  const ProfilePageWidgets& w = profile_page_widgets;
  // The rows hold pointers to the per-page arrays, not handles, so one list serves all 50 pages
  // and the page number picks the element.
  const std::vector<PageField<Pages>> fields = {
      {"profile_page_panel", &w.profile_page_panel, K::panel},
      {"position_group_panel", &w.position_group_panel, K::panel},
      {"position_caption", &w.position_caption, K::text_entry},
      {"profile_name_label", &w.profile_name_label, K::text_entry},
      {"profile_name_entry", &w.profile_name_entry, K::text_entry},
      {"profile_x_label", &w.profile_x_label, K::text_entry},
      {"profile_x_entry", &w.profile_x_entry, K::value_entry},
      {"profile_y_label", &w.profile_y_label, K::text_entry},
      {"profile_y_entry", &w.profile_y_entry, K::value_entry},
      {"levels_group_panel", &w.levels_group_panel, K::panel},
      {"levels_caption", &w.levels_caption, K::text_entry},
      {"copy_previous_levels_button", &w.copy_previous_levels_button, K::push_button},
      {"level_table", &w.level_table, K::value_array},
      {"delete_profile_button", &w.delete_profile_button, K::push_button},
  };
  std::vector<std::string> titles;
  // Titles are padded to two places, as page 1 with " 1" shows in the test above.
  for (int32_t i = 1; i <= max_profiles; ++i) titles.push_back(two_digit_title(i));
  EXPECT_EQ(tab_titles(w.profile_tab_box), titles);
  const std::vector<std::string> first = describe_page(w.profile_page_panel[1]);
  // For i = 1 the description is compared with itself and must match. That round counts for its
  // check of the live fields.
  for (int32_t i = 1; i <= max_profiles; ++i) {
    SCOPED_TRACE(i);
    expect_live_fields(fields, static_cast<std::size_t>(i));
    EXPECT_EQ(describe_page(w.profile_page_panel[i]), first);
  }
  // Page 1 has no previous profile, yet its copy button stands as on every page.
  EXPECT_TRUE(gui::is_reachable(w.copy_previous_levels_button[1]));
}

// Layer k stands in row k + 3, below the rows for GOK and the two GW levels, so layer 20 lands in
// row 23. The 23 and 24 below are written out and must follow if max_layers changes.
TEST(ProfilePages, LevelTableHasARowForGroundWaterAndEveryLayerSlot) {
  InputPages n;
  const ProfilePageWidgets& w = profile_page_widgets;
  std::vector<std::string> rows{"", "GOK", "GW vor", "GW  nach"};
  for (int32_t k = 1; k <= max_layers; ++k) rows.push_back(std::to_string(k));
  // First, middle and last page stand for the rest.
  for (int32_t i : {1, 25, 50}) {
    SCOPED_TRACE(i);
    const int32_t table = w.level_table[i];
    const gui::Table& t = gui::find_widget(table)->table;
    EXPECT_EQ(t.columns, 1);
    // Title lists carry one more entry than the table has columns or rows, because index 0 belongs
    // to the title column or title row. One column therefore needs two titles.
    EXPECT_EQ(t.column_titles, (std::vector<std::string>{"", "Koten (m)"}));
    EXPECT_EQ(t.row_titles, rows);
    EXPECT_EQ(t.title_column_width, 140);
    EXPECT_EQ(t.title_row_height, 25);
    EXPECT_EQ(gui::cell_attribs(table, 1, 1).width, 116);
    for (int32_t r = 1; r <= 23; ++r) EXPECT_EQ(gui::cell_attribs(table, 1, r).height, 22);
    // The bottom of layer 20 in the last row, then no more rows.
    ASSERT_TRUE(gui::type_cell(table, 1, 23, "12.5"));
    EXPECT_EQ(gui::cell_value(table, 1, 23), 12.5);
    EXPECT_FALSE(gui::type_cell(table, 1, 24, "13"));
    ASSERT_TRUE(gui::select_cell(table, 1, 1));
    // The queue is read once for the whole sequence: the value taken in row 23, the refused one in
    // row 24 and the selection. The refused value leaves no entry, and the identifiers are offsets
    // from the table's own handle.
    EXPECT_EQ(take_queue(), (std::vector<int32_t>{table + change_id_offset, table + select_id_offset}));
  }
}

// A widget reports under its bare handle or under its handle plus select_id_offset, depending on
// the event. The order of the two matters where one action queues both.
TEST(ProfilePages, EntriesAndButtonsReportUnderTheirOwnIdentifiers) {
  InputPages n;
  const ProfilePageWidgets& w = profile_page_widgets;
  // Both ends of the range, 0 and 1000, are accepted, while 1000.01 and -0.5 fall outside.
  // 999.9995 passes with four decimals, and 123.45678 with five is refused.
  const struct {
    const char* typed;
    bool taken;
  } coordinates[] = {{"0", true}, {"1000", true}, {"999.9995", true}, {"1000.01", false},
                     {"-0.5", false}, {"123.45678", false}};
  for (int32_t i : {1, 9, 10, 50}) {
    SCOPED_TRACE(i);
    for (int32_t entry : {w.profile_x_entry[i], w.profile_y_entry[i]}) {
      for (const auto& c : coordinates) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(gui::type_value(entry, c.typed), c.taken);
        // A refused value must leave the queue empty, so a handler is not woken for input that was
        // not taken.
        EXPECT_EQ(take_queue(), c.taken ? std::vector<int32_t>{entry} : std::vector<int32_t>{});
      }
      EXPECT_EQ(gui::find_widget(entry)->decimals, 3);
      ASSERT_TRUE(gui::focus(entry));
      EXPECT_EQ(take_queue(), std::vector<int32_t>{entry + select_id_offset});
    }
    const int32_t name = w.profile_name_entry[i];
    ASSERT_TRUE(gui::type_text(name, "B 3"));
    ASSERT_TRUE(gui::focus(name));
    // Typing and focus are read together here, and the typed text comes first.
    EXPECT_EQ(take_queue(), (std::vector<int32_t>{name, name + select_id_offset}));
    for (int32_t button : {w.copy_previous_levels_button[i], w.delete_profile_button[i]}) {
      ASSERT_TRUE(gui::click(button));
      // A button click queues two entries, the select identifier before the button's own handle.
      // This is the reverse of the name entry above.
      EXPECT_EQ(take_queue(), (std::vector<int32_t>{button + select_id_offset, button}));
    }
    ASSERT_TRUE(gui::choose_page(w.profile_page_panel[i]));
    // Choosing a page reports the tab box, not the page, so the queue alone does not tell which
    // page was chosen.
    EXPECT_EQ(take_queue(), std::vector<int32_t>{w.profile_tab_box});
  }
}

}  // namespace
