// The pages Schichten to Schritte of the input notebook as a user meets them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/main_window/main_window.h"
#include "task/task_data/limits.h"

namespace gui = kit::gui;

// Every slot of the records is listed in the tables below.
static_assert(sizeof(MeshPageWidgets) == 6 * sizeof(std::int32_t));
// Fifteen handles of four bytes make 60 bytes. A slot added to the record stops the build here, as
// a reminder to add its row to the table in the first test; the check sees the size alone and
// cannot tell whether the row was added.
static_assert(sizeof(LoadAreasPageWidgets) == 15 * sizeof(std::int32_t));
// Seven slots, matched by the seven load step rows of the first test.
static_assert(sizeof(LoadStepsPageWidgets) == 7 * sizeof(std::int32_t));

namespace {

// The whole main window, as the start-up builds it.
struct Notebook {
  // The order is fixed: the kit is initialised, the widgets are created, and the finished window
  // is managed last. There is no destructor, so each test begins by initialising the kit again
  // instead of relying on the test before to tidy up.
  Notebook() {
    GMINITIALIZEMENU();
    build_main_window();
    GMMANAGE();
  }
};

// References, not copies. They are bound before any test has built a window, so a copy would keep
// the handles from that time, while a reference reads those the record holds now.
const MeshPageWidgets& mesh = mesh_page_widgets;
const LoadAreasPageWidgets& areas = load_areas_page_widgets;
const LoadStepsPageWidgets& steps = load_steps_page_widgets;

// Throws for an unknown handle, which GoogleTest reports as a failure of the running test, with
// the handle in the message. That spares each caller a null check; the tests that want to go on
// with a check of their own call find_widget directly.
const gui::Widget& widget(std::int32_t handle) {
  const gui::Widget* w = gui::find_widget(handle);
  if (!w) throw std::runtime_error("no widget " + std::to_string(handle));
  return *w;
}

// The callbacks that wait, and an empty queue for the next case.
std::vector<std::int32_t> take_callbacks() {
  // The list is copied before the queue is flushed, since the flush discards what is waiting.
  // Callers can therefore compare the complete queue and start the next step with an empty one.
  std::vector<std::int32_t> ids = gui::pending_callbacks();
  GMFLUSHCALLBACKQUEUE();
  return ids;
}

}  // namespace

// One table covers the three pages, so the set of handles can show a slot that shares its widget
// with a slot of another page.
TEST(GroundAndLoadPages, EverySlotIsADistinctLiveWidgetOfItsKindAndPlace) {
  Notebook notebook;
  const InputNotebookWidgets& n = input_notebook_widgets;
  using K = WidgetKind;
  // Places count from the parent. On the mesh page the delete button ends at 480 + 130 = 610,
  // level with the right edge of the table above it (340 + 270), and the insert button ends at
  // 470, which leaves a gap of 10 between the two.
  const struct {
    const char* slot;
    std::int32_t handle;
    K kind;
    std::int32_t parent;
    std::int32_t x, y, width, height;
  } cases[] = {
      {"mesh_panel", mesh.mesh_panel, K::panel, n.mesh_page, 10, 10, 630, 350},
      {"mesh_caption", mesh.mesh_caption, K::text_entry, mesh.mesh_panel, 20, 3, 270, 25},
      {"generate_mesh_button", mesh.generate_mesh_button, K::push_button, mesh.mesh_panel, 70, 60, 210, 25},
      {"triangle_table", mesh.triangle_table, K::value_array, mesh.mesh_panel, 340, 20, 270, 280},
      {"insert_triangle_button", mesh.insert_triangle_button, K::push_button, mesh.mesh_panel, 340, 310, 130, 25},
      {"delete_triangle_button", mesh.delete_triangle_button, K::push_button, mesh.mesh_panel, 480, 310, 130, 25},

      {"load_area_tabs", areas.load_area_tabs, K::tab_box, n.load_areas_page, 10, 10, 630, 350},
      {"rect_areas_page", areas.rect_areas_page, K::panel, areas.load_area_tabs, 0, 0, 630, 350},
      {"rect_areas_panel", areas.rect_areas_panel, K::panel, areas.rect_areas_page, 10, 10, 610, 310},
      {"rect_areas_caption", areas.rect_areas_caption, K::text_entry, areas.rect_areas_panel, 10, 3, 210, 25},
      {"rect_area_table", areas.rect_area_table, K::value_array, areas.rect_areas_panel, 20, 40, 560, 220},
      {"insert_rect_area_button", areas.insert_rect_area_button, K::push_button, areas.rect_areas_panel, 230, 270, 180, 25},
      {"delete_rect_area_button", areas.delete_rect_area_button, K::push_button, areas.rect_areas_panel, 440, 270, 160, 25},
      {"rect_improvement_button", areas.rect_improvement_button, K::push_button, areas.rect_areas_panel, 260, 10, 320, 25},
      {"circ_areas_page", areas.circ_areas_page, K::panel, areas.load_area_tabs, 0, 0, 630, 350},
      {"circ_areas_panel", areas.circ_areas_panel, K::panel, areas.circ_areas_page, 10, 10, 610, 310},
      {"circ_areas_caption", areas.circ_areas_caption, K::text_entry, areas.circ_areas_panel, 10, 3, 210, 25},
      {"circ_area_table", areas.circ_area_table, K::value_array, areas.circ_areas_panel, 80, 40, 460, 220},
      {"insert_circ_area_button", areas.insert_circ_area_button, K::push_button, areas.circ_areas_panel, 180, 270, 180, 25},
      {"delete_circ_area_button", areas.delete_circ_area_button, K::push_button, areas.circ_areas_panel, 380, 270, 180, 25},
      {"circ_improvement_button", areas.circ_improvement_button, K::push_button, areas.circ_areas_panel, 220, 10, 320, 25},

      {"load_step_tabs", steps.load_step_tabs, K::tab_box, n.load_steps_page, 10, 10, 630, 350},
      {"step_kinds_page", steps.step_kinds_page, K::panel, steps.load_step_tabs, 0, 0, 630, 350},
      {"step_kinds_panel", steps.step_kinds_panel, K::panel, steps.step_kinds_page, 10, 10, 610, 310},
      {"step_kinds_caption", steps.step_kinds_caption, K::text_entry, steps.step_kinds_panel, 10, 3, 290, 20},
      {"load_step_table", steps.load_step_table, K::value_array, steps.step_kinds_panel, 130, 30, 410, 230},
      {"insert_load_step_button", steps.insert_load_step_button, K::push_button, steps.step_kinds_panel, 130, 270, 180, 25},
      {"delete_load_step_button", steps.delete_load_step_button, K::push_button, steps.step_kinds_panel, 360, 270, 180, 25},
  };
  std::set<std::int32_t> handles;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    // A handle of 0 or below means that the slot was not filled, and the remaining checks of the
    // loop would say nothing useful about it.
    ASSERT_GT(c.handle, 0);
    // Keeps callback numbers unambiguous: with every handle below the offset, a handle plus the
    // offset is always above it and cannot be mistaken for the bare handle of another widget.
    EXPECT_LT(c.handle, select_id_offset);
    // insert gives false in second when the handle is already in the set, that is, when an earlier
    // row named the same widget.
    EXPECT_TRUE(handles.insert(c.handle).second) << "shares its handle";
    const gui::Widget* w = gui::find_widget(c.handle);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, c.kind);
    EXPECT_EQ(w->parent, c.parent);
    // The four numbers are compared as one list, so a failure prints the whole rectangle and not
    // just the number that differs.
    EXPECT_EQ(std::vector<std::int32_t>({w->x, w->y, w->width, w->height}),
              std::vector<std::int32_t>({c.x, c.y, c.width, c.height}));
    EXPECT_EQ(w->status, status_active);
    EXPECT_TRUE(gui::is_reachable(c.handle));
  }
  // The forms build the layer and profile pages into these two later.
  EXPECT_TRUE(widget(n.layers_page).children.empty());
  EXPECT_TRUE(widget(n.profiles_page).children.empty());
}

// A caption is a text entry like one the user can fill in, and only its text mode makes it a
// heading. So the test also tries to type into it, instead of trusting the mode alone.
TEST(GroundAndLoadPages, CaptionsAreDisplayOnlyHeadings) {
  Notebook notebook;
  const struct {
    std::int32_t caption;
    const char* text;  // the kit keeps no trailing blank
  } cases[] = {
      {mesh.mesh_caption, "Dreiecksnetz aufgrund der Profile"},
      {areas.rect_areas_caption, "rechteckige Lastflächen"},
      {areas.circ_areas_caption, "kreisförmige Lastflächen"},
      {steps.step_kinds_caption, "Art des Lastschrittes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const gui::Widget& w = widget(c.caption);
    EXPECT_EQ(w.text, c.text);
    EXPECT_EQ(w.text_mode, text_display_only);
    EXPECT_EQ(w.text_colour, 21);
    EXPECT_EQ(w.font.emphasised, 1);
    EXPECT_GT(w.font.size, 0);
    // The typing must be refused, and the next line checks that the refused attempt leaves no
    // callback behind for a handler to act on.
    EXPECT_FALSE(gui::type_text(c.caption, "x"));
    EXPECT_TRUE(take_callbacks().empty());
  }
}

// The same label may stand on two buttons, such as "Lastfläche einfügen" on both load area pages,
// and the same access letter on several. Only the handle tells them apart, so the handle is what
// the report has to carry.
TEST(GroundAndLoadPages, ButtonsReportTheirClickWithTheirHandle) {
  Notebook notebook;
  // Shared by the buttons for rectangular and circular areas, which have the same wording, no
  // access letter and button type 1, unlike the other buttons in the table.
  const char* improvement = "Bodenverbesserung für Lastflächen";
  const char* improvement_tip = "Bodenverbesserung für aktuelle Lastfläche angeben oder modifizieren";
  const struct {
    std::int32_t button;
    const char* label;
    char access_letter;  // 0 none
    const char* tooltip;
    std::int32_t button_type;
  } cases[] = {
      {mesh.generate_mesh_button, "Dreiecksnetz generieren", 'g', "Dreiecksnetz automatisch generieren", 0},
      {mesh.insert_triangle_button, "Dreieck einfügen", 'e', "Dreieck vor aktuellem Dreieck einfügen", 0},
      {mesh.delete_triangle_button, "Dreieck löschen", 'l', "aktuelles Dreieck löschen", 0},
      {areas.insert_rect_area_button, "Lastfläche einfügen", 'e', "Lastfläche vor aktueller Lastfläche einfügen", 0},
      {areas.delete_rect_area_button, "Lastfläche löschen", 'l', "aktuelle Lastfläche löschen", 0},
      {areas.rect_improvement_button, improvement, 0, improvement_tip, 1},
      {areas.insert_circ_area_button, "Lastfläche einfügen", 'e', "kreisf. Lastfläche vor aktueller Lastfläche einfügen", 0},
      {areas.delete_circ_area_button, "Lastfläche löschen", 'l', "aktuelle Lastfläche löschen", 0},
      {areas.circ_improvement_button, improvement, 0, improvement_tip, 1},
      {steps.insert_load_step_button, "Lastschritt einfügen", 'e', "Lastschritt vor aktuellem Lastschritt einfügen", 0},
      {steps.delete_load_step_button, "Lastschritt löschen", 'l', "aktuellen Lastschritt löschen", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const gui::Widget& w = widget(c.button);
    EXPECT_EQ(w.text, c.label);
    EXPECT_EQ(w.access_letter, c.access_letter);
    EXPECT_EQ(w.tooltip, c.tooltip);
    EXPECT_EQ(w.button_type, c.button_type);
    ASSERT_TRUE(gui::click(c.button));
    // One press, one report: only the button that inserts a load step also
    // reports its activate callback.
    const bool with_activate = c.button == steps.insert_load_step_button;
    EXPECT_EQ(take_callbacks(), with_activate ? (std::vector<std::int32_t>{c.button + select_id_offset, c.button})
                                              : std::vector<std::int32_t>{c.button + select_id_offset});
  }
}

// As on the evaluation page, a chosen sub-page arrives as an action of the tab box with the page
// as its value. No callback is queued for it, which the check at the end of the inner loop
// confirms.
TEST(GroundAndLoadPages, SubNotebooksShowTheirPagesInOrderAndReportAChoice) {
  Notebook notebook;
  const struct {
    std::int32_t tabs;
    // Pages, titles and tooltips are matched by position, and the pages stand in the order in
    // which the tab box holds them.
    std::vector<std::int32_t> pages;
    std::vector<std::string> titles, tooltips;
  } cases[] = {
      {areas.load_area_tabs,
       {areas.rect_areas_page, areas.circ_areas_page},
       {"rechteckige Lastflächen", "kreisförmige Lastflächen"},
       {"Daten zu den rechteckigen Lastflächen", "Daten zu den kreisförmigen Lastflächen"}},
      {steps.load_step_tabs, {steps.step_kinds_page}, {"Art"}, {"Daten zur Art des Lastschrittes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titles.front());
    EXPECT_EQ(widget(c.tabs).children, c.pages);
    // The first page is the one shown before anything has been chosen.
    EXPECT_EQ(widget(c.tabs).chosen_page, c.pages.front());
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      EXPECT_EQ(widget(c.pages[i]).text, c.titles[i]);
      EXPECT_EQ(widget(c.pages[i]).tooltip, c.tooltips[i]);
    }
    // Goes to the last page and back to the first. With the single page of the load steps both are
    // the same page, which is already shown, so this also checks that choosing the current page
    // again is still reported.
    for (std::int32_t page : {c.pages.back(), c.pages.front()}) {
      ASSERT_TRUE(gui::choose_page(page));
      std::int32_t current = 0;
      EXPECT_EQ(GMACTION(current), c.tabs);
      ActionStateRecord state;
      GMENQACTIONSTATE(state);
      EXPECT_EQ(state.widget, c.tabs);
      EXPECT_EQ(state.value, page);
      EXPECT_EQ(widget(c.tabs).chosen_page, page);
      EXPECT_TRUE(take_callbacks().empty());
    }
  }
  // The page Schritte itself reports the focus entering it.
  const std::int32_t page = input_notebook_widgets.load_steps_page;
  // The focus goes to the page of the outer notebook, not to the tab box inside it, and the
  // callback carries that page's handle.
  ASSERT_TRUE(gui::focus(page));
  EXPECT_EQ(take_callbacks(), std::vector<std::int32_t>{page + select_id_offset});
}

// Every cell is compared with one from a table that no page builder has touched, so a builder that
// changes an attribute in a single cell is found, wherever the cell lies.
TEST(GroundAndLoadPages, TablesHoldEveryRowOfTheirTaskTable) {
  Notebook notebook;
  // What no builder may change: the attributes of a fresh cell.
  CellAttribs fresh;
  // A table of one cell, made only for this comparison. It is created inside the mesh panel and
  // stays there, so this test must not compare the children of that panel.
  GMENQCELLATTRIBS(GMCREATEVALUEARRAY(mesh.mesh_panel, 0, 0, 10, 10, 1, 1, 0, 0, "x", "*"), 1, 1,
                   fresh);
  // Width and height are cleared here and again in each cell below, because the builders do set
  // these two. Whatever else differs counts as a fault.
  fresh.width = fresh.height = 0;
  // The columns stay within the widget. For the rectangles the 30 of the row titles and the nine
  // widths make 535 of 560; for the load steps it is 30 + 355 = 385 of 410. A wider column needs
  // this sum checked again.
  const struct {
    const char* name;
    std::int32_t table;
    std::int32_t rows;
    std::int32_t heading_width;
    std::vector<std::string> heads;
    std::vector<std::int32_t> widths;
    const char* tooltip;
  } cases[] = {
      {"triangles", mesh.triangle_table, max_triangles, 50, {"P-Nr. 1", "P-Nr. 2", "P-Nr. 3"},
       {64, 66, 62}, "Daten zum Dreiecksnetz"},
      {"rectangles", areas.rect_area_table, max_rect_input, 30,
       {"x1 (m)", "y1 (m)", "x2 (m)", "y2 (m)", "x4 (m)", "y4 (m)", "Kote (m)", "1-2", "1-4"},
       {62, 61, 62, 62, 64, 61, 64, 36, 33}, "Definition der rechteckigen Lastflächen"},
      {"circles", areas.circ_area_table, max_circles, 30,
       {"xm (m)", "ym (m)", "Radius (m)", "Kote (m)", "du", "dr"}, {75, 80, 79, 77, 49, 46},
       "kreisförmige Lastflächen definieren"},
      {"steps", steps.load_step_table, max_load_steps, 30, {"Art"}, {355},
       "Definition der einzelnen Mittelpunkte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const gui::Widget& w = widget(c.table);
    const gui::Table& t = w.table;
    const auto columns = static_cast<std::int32_t>(c.heads.size());
    EXPECT_EQ(t.columns, columns);
    // An assertion, because the loop below indexes the heights and titles of the rows up to this
    // number.
    ASSERT_EQ(t.rows, c.rows);
    EXPECT_EQ(t.title_column_width, c.heading_width);
    EXPECT_EQ(t.title_row_height, 25);
    EXPECT_EQ(std::vector<std::string>(t.column_titles.begin() + 1, t.column_titles.end()), c.heads);
    EXPECT_EQ(std::vector<std::int32_t>(t.column_widths.begin() + 1, t.column_widths.end()),
              c.widths);
    EXPECT_EQ(w.tooltip, c.tooltip);
    for (std::int32_t row = 1; row <= c.rows; ++row) {
      // Index 0 belongs to the title row, so row k is found at index k without subtracting one.
      EXPECT_EQ(t.row_heights[static_cast<std::size_t>(row)], 22) << "row " << row;
      EXPECT_EQ(t.row_titles[static_cast<std::size_t>(row)], std::to_string(row));
      for (std::int32_t column = 1; column <= columns; ++column) {
        // A copy of the cell's attributes, so clearing the size does not alter the table under
        // test.
        CellAttribs a = gui::cell_attribs(c.table, column, row);
        a.width = a.height = 0;
        EXPECT_EQ(a, fresh) << "cell " << column << ", " << row;
      }
    }
    // Activate is the handle; the focus in a cell and a typed value report
    // the select and the change callback. The last row takes a value, and
    // there is none below it.
    EXPECT_EQ(w.activate_id, c.table);
    // The queue is taken after each step, which ties the select callback to the focus and the
    // change callback to the typed value. For tables with more than one column, the value goes
    // into another cell than the one selected, and still only the change is reported.
    ASSERT_TRUE(gui::select_cell(c.table, 1, c.rows));
    EXPECT_EQ(take_callbacks(), std::vector<std::int32_t>{c.table + select_id_offset});
    ASSERT_TRUE(gui::type_cell(c.table, columns, c.rows, "3"));
    EXPECT_EQ(take_callbacks(), std::vector<std::int32_t>{c.table + change_id_offset});
    EXPECT_EQ(gui::cell_value(c.table, columns, c.rows), 3.0);
    // The row after the last must be refused. For the triangles that is row max_triangles + 1, for
    // which the task table has no place.
    EXPECT_FALSE(gui::type_cell(c.table, 1, c.rows + 1, "3"));
  }
}
