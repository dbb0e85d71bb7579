// The 10 load-step pages behind page "Art" of page "Schritte", and the
// hidden recent-task panel beside the notebook.
#include <gtest/gtest.h>

#include <set>

#include "forms/load_step_page_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "task/task_data/recent_task_list.h"
#include "tests/forms/input_pages_fixture.h"

using namespace input_pages;

namespace {

using std::int32_t;
using K = WidgetKind;
using Pages = LoadStepPageWidgets::Pages;

// Checks page 1 against literal positions: the page panel and five groups of panel, caption and
// table, 16 rows in all. The groups stand 10 apart and end 10 before the edge: 10 + 330 = 340, the
// next begins at 350, and 350 + 270 = 620 of 630.
TEST(LoadStepPages, FirstPageShowsItsFiveGroupsWhereTheyBelong) {
  InputPages n;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  const int32_t page = w.step_page_panel[1];
  // The parent of the step pages comes from the record of another page, so both records must be
  // filled before this list is built.
  const int32_t tabs = load_steps_page_widgets.load_step_tabs;
  const std::vector<Expected> widgets = {
      {"step_page_panel", page, K::panel, tabs, 0, 0, 630, 350, " 1", "Daten zum Lastschritt definieren"},
      {"rect_load_group_panel", w.rect_load_group_panel[1], K::panel, page, 10, 10, 330, 160},
      {"rect_load_caption", w.rect_load_caption[1], K::text_entry, w.rect_load_group_panel[1], 10, 3, 310, 25,
       "konstante Belastung rechteck. Lastfl.", "", Look::heading},
      {"rect_load_table", w.rect_load_table[1], K::value_array, w.rect_load_group_panel[1], 10, 30, 310, 120},
      {"rect_tri_load_group_panel", w.rect_tri_load_group_panel[1], K::panel, page, 350, 10, 270, 160},
      {"rect_tri_load_caption", w.rect_tri_load_caption[1], K::text_entry, w.rect_tri_load_group_panel[1], 10,
       3, 250, 25, "Dreieckslast rechteck. Lastfl.", "", Look::heading},
      {"rect_tri_load_table", w.rect_tri_load_table[1], K::value_array, w.rect_tri_load_group_panel[1], 20, 30,
       230, 120},
      {"circ_load_group_panel", w.circ_load_group_panel[1], K::panel, page, 10, 180, 230, 160},
      {"circ_load_caption", w.circ_load_caption[1], K::text_entry, w.circ_load_group_panel[1], 10, 3, 210, 25,
       "Belastung kreisf. Lastflächen", "", Look::heading},
      {"circ_load_table", w.circ_load_table[1], K::value_array, w.circ_load_group_panel[1], 60, 30, 150, 120},
      {"rect_unload_group_panel", w.rect_unload_group_panel[1], K::panel, page, 250, 180, 180, 140},
      {"rect_unload_caption", w.rect_unload_caption[1], K::text_entry, w.rect_unload_group_panel[1], 10, 3, 160,
       25, "Entlast.rechteck.Lastfl.", "", Look::heading},
      {"rect_unload_table", w.rect_unload_table[1], K::value_array, w.rect_unload_group_panel[1], 35, 30, 100,
       100},
      {"circ_unload_group_panel", w.circ_unload_group_panel[1], K::panel, page, 440, 180, 180, 140},
      {"circ_unload_caption", w.circ_unload_caption[1], K::text_entry, w.circ_unload_group_panel[1], 10, 3, 160,
       25, "Entlast.kreisf.Lastfl.", "", Look::heading},
      {"circ_unload_table", w.circ_unload_table[1], K::value_array, w.circ_unload_group_panel[1], 35, 30, 100,
       100},
  };
  expect_widgets(widgets);
  // The same rows serve as the expected order of creation, so they may not be sorted by position
  // or kind.
  expect_created_in_order(widgets);
  // Picks out the five group panels. The step page is a panel as well, but its parent is the tab
  // box, so the second condition leaves it out.
  for (const Expected& e : widgets)
    if (e.kind == K::panel && e.parent == page) {
      EXPECT_EQ(gui::find_widget(e.handle)->panel_kind, panel_group);
    }
  // The captions of the step pages hold up to 150 characters.
  for (const int32_t caption : {w.rect_load_caption[1], w.rect_tri_load_caption[1], w.circ_load_caption[1],
                                w.rect_unload_caption[1], w.circ_unload_caption[1]})
    EXPECT_EQ(gui::find_widget(caption)->max_chars, 150);
}

// Pairs each array of the record with its kind, in the order of the list in the test above.
// Addresses are kept and not handles, so the caller can choose the step by its index.
std::vector<PageField<Pages>> step_fields() {
  const LoadStepPageWidgets& w = load_step_page_widgets;
  return {{"step_page_panel", &w.step_page_panel, K::panel},
          {"rect_load_group_panel", &w.rect_load_group_panel, K::panel},
          {"rect_load_caption", &w.rect_load_caption, K::text_entry},
          {"rect_load_table", &w.rect_load_table, K::value_array},
          {"rect_tri_load_group_panel", &w.rect_tri_load_group_panel, K::panel},
          {"rect_tri_load_caption", &w.rect_tri_load_caption, K::text_entry},
          {"rect_tri_load_table", &w.rect_tri_load_table, K::value_array},
          {"circ_load_group_panel", &w.circ_load_group_panel, K::panel},
          {"circ_load_caption", &w.circ_load_caption, K::text_entry},
          {"circ_load_table", &w.circ_load_table, K::value_array},
          {"rect_unload_group_panel", &w.rect_unload_group_panel, K::panel},
          {"rect_unload_caption", &w.rect_unload_caption, K::text_entry},
          {"rect_unload_table", &w.rect_unload_table, K::value_array},
          {"circ_unload_group_panel", &w.circ_unload_group_panel, K::panel},
          {"circ_unload_caption", &w.circ_unload_caption, K::text_entry},
          {"circ_unload_table", &w.circ_unload_table, K::value_array}};
}

// Steps 2 to 10 must match step 1, whose positions the first test pins. The page "Art" shares the
// tab box with them but is not compared.
TEST(LoadStepPages, AllTenPagesFollowPageArtAndAreTheFirstAgain) {
  InputPages n;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  // "Art" takes place 0, so step s has its title at index s. On the layer pages, which have no
  // such page in front, the title of page i stands at i - 1.
  std::vector<std::string> titles{"Art"};
  for (int32_t s = 1; s <= max_load_steps; ++s) titles.push_back(two_digit_title(s));
  EXPECT_EQ(tab_titles(load_steps_page_widgets.load_step_tabs), titles);
  // A literal check on the end of the list: it fails if the number of steps or the form of the
  // titles changes, even when the pages follow the same change.
  EXPECT_EQ(titles.back(), "10");
  const std::vector<std::string> first = describe_page(w.step_page_panel[1]);
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    SCOPED_TRACE(s);
    expect_live_fields(step_fields(), static_cast<std::size_t>(s));
    EXPECT_EQ(describe_page(w.step_page_panel[s]), first);
  }
}

// Goes through five tables on ten pages. Besides the shape of each table it checks that their 50 *
// 3 = 150 identifiers are all different, so that a number from the queue names one table and one
// kind of event.
TEST(LoadStepPages, EveryTableHasFiftyNumberedRowsAndItsOwnThreeIdentifiers) {
  InputPages n;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  // Titles and widths run in parallel, one item for each data column. The number of widths also
  // serves as the number of the last column, 4 for rect_load_table and 1 for circ_load_table.
  const struct {
    const char* name;
    const Pages& tables;
    std::vector<std::string> titles;
    std::vector<int32_t> widths;
    bool typed;  // the unloading cells are chosen through their toggles
  } cases[] = {
      {"rect_load_table", w.rect_load_table, {"v (kN/m2)", "h (kN/m2)", "von P", "bis P"}, {80, 80, 50, 50}, true},
      {"rect_tri_load_table", w.rect_tri_load_table, {"v (kN/m2)", "von P", "bis P"}, {80, 50, 50}, true},
      {"circ_load_table", w.circ_load_table, {"v (kN/m2)"}, {100}, true},
      {"rect_unload_table", w.rect_unload_table, {"Entlast."}, {50}, false},
      {"circ_unload_table", w.circ_unload_table, {"Entlast."}, {50}, false},
  };
  std::vector<std::string> rows{""};
  for (int32_t r = 1; r <= 50; ++r) rows.push_back(std::to_string(r));
  // Declared outside both loops so that it collects over all steps. Created inside, it would miss
  // a table of one step sharing a number with a table of another.
  std::set<int32_t> identifiers;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name + std::string(" ") + std::to_string(s));
      const int32_t table = c.tables[static_cast<std::size_t>(s)];
      const gui::Table& t = gui::find_widget(table)->table;
      // The title column has an empty title of its own, put in front here because the cases list
      // the data columns alone. rect_load_table thus ends up with five titles for four columns.
      std::vector<std::string> titles{""};
      titles.insert(titles.end(), c.titles.begin(), c.titles.end());
      EXPECT_EQ(t.column_titles, titles);
      EXPECT_EQ(t.row_titles, rows);
      EXPECT_EQ(t.title_column_width, 25);
      EXPECT_EQ(t.title_row_height, 25);
      EXPECT_TRUE(gui::find_widget(table)->tooltip.empty());
      for (std::size_t col = 0; col < c.widths.size(); ++col)
        EXPECT_EQ(gui::cell_attribs(table, static_cast<int32_t>(col) + 1, 1).width, c.widths[col]);
      // The rows need 25 + 50 * 22 = 1125 in height against the 100 or 120 of the tables, so the
      // later areas are outside the part first seen.
      for (int32_t r = 1; r <= 50; ++r) EXPECT_EQ(gui::cell_attribs(table, 1, r).height, 22);
      // The last area's row takes a load in an empty cell; there is no 51st.
      const int32_t last = static_cast<int32_t>(c.widths.size());
      // Row 50 is tried in the last column. The same text must be taken by the three load tables
      // and refused by the two unloading tables.
      EXPECT_EQ(gui::type_cell(table, last, 50, "25"), c.typed);
      EXPECT_FALSE(gui::type_cell(table, last, 51, "25"));
      // Moving into a cell works in the unloading tables too, although they refuse typing.
      ASSERT_TRUE(gui::select_cell(table, last, 50));
      std::vector<int32_t> raised{table + select_id_offset};
      // The change goes in front because typing came before the move. For an unloading table the
      // refused text must leave nothing, so the select stands alone.
      if (c.typed) raised.insert(raised.begin(), table + change_id_offset);
      EXPECT_EQ(take_queue(), raised);
      // Neither action above raises this third identifier, so it is read from the widget. It is
      // the bare handle, which is why the handle itself goes into the set with the two offset
      // numbers.
      EXPECT_EQ(gui::find_widget(table)->activate_id, table);
      for (int32_t id : {table, table + select_id_offset, table + change_id_offset})
        EXPECT_TRUE(identifiers.insert(id).second);
    }
  }
}

// Checks the panel beside the notebook: its place, that nothing in it can be reached yet, the
// order of creation, and that its tree and toggle are entered in the shared list of recent tasks.
TEST(RecentTasksPanel, StandsHiddenBesideTheNotebookWithItsTreeRegistered) {
  // The last check expects 0. Starting from 7 shows that the count is really reset, where a count
  // that happened to be 0 would prove nothing. The line must come before the pages are built.
  recent_task_list.recent_tree_item_count = 7;  // as if entries were made before
  InputPages n;
  const RecentTasksPanelWidgets& w = recent_tasks_panel_widgets;
  const int32_t panel = w.recent_panel;
  // These rows are not in the order of creation, since the toggle stands last here but is made
  // second. The order is therefore checked further down by comparing handles.
  const std::vector<Expected> widgets = {
      {"recent_panel", panel, K::panel, main_window_widgets.master_panel, 670, 20, 210, 290},
      {"recent_caption", w.recent_caption, K::text_entry, panel, 20, 3, 150, 25, "Zuletzt verwendet"},
      {"recent_tree", w.recent_tree, K::tree_view, panel, 10, 60, 190, 260},
      {"full_path_toggle", w.full_path_toggle, K::toggle, panel, 20, 30, 180, 25, "ganzen Pfad anzeigen",
       "Auswahl, ob der ganze Pfad zur Eingabedatei angezeigt wird"},
  };
  for (const Expected& e : widgets) {
    SCOPED_TRACE(e.slot);
    const gui::Widget* x = gui::find_widget(e.handle);
    // Ends the test when a widget is missing, because the lines below read through the pointer.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->kind, e.kind);
    EXPECT_EQ(x->parent, e.parent);
    EXPECT_EQ((std::vector<int32_t>{x->x, x->y, x->width, x->height}),
              (std::vector<int32_t>{e.x, e.y, e.width, e.height}));
    EXPECT_EQ(x->text, e.text);
    EXPECT_EQ(x->tooltip, e.tooltip);
    // Nothing of the panel can be reached before the layout shows it.
    EXPECT_FALSE(gui::is_reachable(e.handle));
  }
  expect_record(w, widgets, false);
  // Panel, toggle, caption, tree: the toggle is registered before the caption exists.
  EXPECT_LT(w.recent_panel, w.full_path_toggle);
  // Handles grow as widgets are created, so a smaller handle means an earlier widget.
  EXPECT_LT(w.full_path_toggle, w.recent_caption);
  EXPECT_LT(w.recent_caption, w.recent_tree);
  for (int32_t h : {panel, w.recent_caption, w.recent_tree})
    EXPECT_EQ(gui::find_widget(h)->status, status_hidden);
  // The toggle is active in its own right. It is still out of reach, as the loop above requires,
  // because the panel that holds it is hidden.
  EXPECT_EQ(gui::find_widget(w.full_path_toggle)->status, status_active);
  const gui::Widget& caption = *gui::find_widget(w.recent_caption);
  EXPECT_EQ(caption.text_mode, text_display_only);
  EXPECT_EQ(caption.text_colour, 21);
  EXPECT_EQ(caption.font.emphasised, 1);
  const gui::Widget& toggle = *gui::find_widget(w.full_path_toggle);
  EXPECT_EQ(toggle.toggle_state, 0);
  EXPECT_EQ(toggle.activate_id, w.full_path_toggle);
  EXPECT_EQ(panel_group, gui::find_widget(panel)->panel_kind);
  EXPECT_TRUE(gui::find_widget(w.recent_tree)->children.empty());
  // The filling of the trees reaches the side panel's tree and toggle first.
  EXPECT_EQ(recent_task_list.recent_task_trees[1], w.recent_tree);
  // Tree and toggle stand at the same index, and that index is what ties them together. Slot 1
  // must hold the pair of this panel.
  EXPECT_EQ(recent_task_list.recent_task_toggles[1], w.full_path_toggle);
  EXPECT_EQ(recent_task_list.recent_tree_item_count, 0);
}

}  // namespace
