// Pages Listen and Rechnen as the user meets them.
#include <gtest/gtest.h>

#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "tests/shell/notebook_pages_fixture.h"

using namespace notebook_pages;

TEST(ListsPage, EverySlotIsItsWidgetInTheListsPanel) {
  // The notebook has to stand before the next lines run, because p copies the panel's handle at
  // once, while l only refers to the record.
  Notebook n;
  const ListsPageWidgets& l = lists_page_widgets;
  const std::int32_t p = l.lists_panel;
  using K = WidgetKind;
  // Places count from the parent's corner, so a child has to fit the size of its panel: the values
  // table ends at 190 + 430 = 620 of the panel's 630 pixels.
  const std::vector<Expected> widgets = {
      {"lists_panel", l.lists_panel, K::panel, input_notebook_widgets.lists_page, 10, 10, 630, 350},
      {"layer_names_caption", l.layer_names_caption, K::text_entry, p, 20, 35, 160, 25,
       "Schichtbezeichnung ", "", Look::caption},
      {"layer_names_table", l.layer_names_table, K::text_array, p, 20, 60, 160, 130, "",
       "Bezeichnung für Bodenschicht"},
      {"layer_values_caption", l.layer_values_caption, K::text_entry, p, 190, 35, 180, 20,
       "Schichtkennwerte ", "", Look::caption},
      {"layer_values_table", l.layer_values_table, K::value_array, p, 190, 60, 430, 130, "",
       "Kennwerte für Bodenschichten"},
      {"profile_levels_caption", l.profile_levels_caption, K::text_entry, p, 20, 200, 330, 25,
       "Koten in den Profilen ", "", Look::caption},
      {"profile_levels_table", l.profile_levels_table, K::value_array, p, 20, 230, 600, 110, "",
       "x- und y-Koordinaten der Polygone"},
      {"insert_layer_button", l.insert_layer_button, K::push_button, p, 320, 10, 140, 25,
       "Schicht einfügen", "Bodenschicht vor aktueller Schicht einfügen", Look::any, 'e'},
      {"delete_layer_button", l.delete_layer_button, K::push_button, p, 470, 10, 140, 25,
       "Schicht löschen", "aktuelle Bodenschicht löschen", Look::any, 'l'},
      {"lists_heading", l.lists_heading, K::text_entry, p, 20, 3, 280, 25,
       "Übersicht Schichten und Profile ", "", Look::heading},
      {"delete_profile_button", l.delete_profile_button, K::push_button, p, 460, 200, 150, 25,
       "Profil löschen", "aktuelles Profil löschen", Look::any, 'n'},
  };
  expect_widgets(widgets);
  expect_record(l, widgets, true);
  // A click has to leave exactly one entry, the button's handle shifted by select_id_offset: a
  // button with handle 57 reports 57 + select_id_offset. The start button of the calculation page
  // reports its bare handle instead.
  for (std::int32_t button : {l.insert_layer_button, l.delete_layer_button, l.delete_profile_button}) {
    ASSERT_TRUE(gui::click(button));
    EXPECT_EQ(take_queue(), std::vector<std::int32_t>{button + select_id_offset});
  }
}

TEST(CalculationPage, EverySlotIsItsWidgetWithItsStartingValues) {
  Notebook n;
  const CalculationPageWidgets& c = calculation_page_widgets;
  const std::int32_t p = c.calculation_panel;
  using K = WidgetKind;
  const std::vector<Expected> widgets = {
      {"calculation_panel", c.calculation_panel, K::panel, input_notebook_widgets.calculation_page,
       10, 10, 630, 350},
      {"calc_graphics_frame", c.calc_graphics_frame, K::graphics_frame, p, 10, 60, 590, 280, "",
       "Graphik der Berechnung"},
      {"start_button", c.start_button, K::push_button, p, 470, 10, 150, 25, "Start Berechnung",
       "Berechnung starten oder fortsetzen", Look::any, 'B'},
      {"calculation_heading", c.calculation_heading, K::text_entry, p, 20, 3, 170, 20, "Berechnung ",
       "", Look::heading},
      {"pause_toggle", c.pause_toggle, K::toggle, p, 230, 5, 200, 25, "nach Graphiken unterbrechen",
       "Berechnung nach dem Aufbau einer Graphik unterbrechen", Look::toggle_off},
      {"progress_bar", c.progress_bar, K::progress_bar, p, 610, 60, 10, 280},
      {"point_caption", c.point_caption, K::text_entry, p, 230, 30, 50, 25, "Punkt ", "", Look::caption},
      {"point_number_entry", c.point_number_entry, K::value_entry, p, 290, 30, 50, 25},
      {"point_total_caption", c.point_total_caption, K::text_entry, p, 340, 30, 50, 25, "von ", "",
       Look::caption},
      {"point_total_entry", c.point_total_entry, K::value_entry, p, 390, 30, 50, 25},
  };
  expect_widgets(widgets);
  expect_record(c, widgets, true);

  // The frame carries drawing coordinates of its own, 0 to 100 in x and 0 to 750 in y, which have
  // nothing to do with its 590 by 280 pixels.
  const gui::Widget* frame = gui::find_widget(c.calc_graphics_frame);
  EXPECT_EQ((std::vector<float>{frame->bounds_xmin, frame->bounds_xmax, frame->bounds_ymin,
                                frame->bounds_ymax}),
            (std::vector<float>{0.0f, 100.0f, 0.0f, 750.0f}));
  EXPECT_EQ(gui::find_widget(c.progress_bar)->progress, 0);
  // Both counters start at 1, so before any calculation the page reads "Punkt 1 von 1".
  for (std::int32_t counter : {c.point_number_entry, c.point_total_entry}) {
    SCOPED_TRACE(counter);
    const gui::Widget* w = gui::find_widget(counter);
    EXPECT_EQ(w->field_length, 8);
    EXPECT_EQ(gui::shown_text(counter), "1");
    EXPECT_FALSE(gui::type_value(counter, "5")) << "display-only";
    // Typing is refused, but the program can still set the value; the text shows 250 without
    // padding although the field holds 8 characters.
    GMSETVALUESETTING_INTEGER(counter, 250);
    EXPECT_EQ(gui::shown_text(counter), "250");
  }
}

// The queue is taken after each step, so each comparison sees only what that step reported and a
// surplus entry fails the test.
TEST(CalculationPage, OnlyTheStartButtonAndThePauseToggleReport) {
  Notebook n;
  const CalculationPageWidgets& c = calculation_page_widgets;
  ASSERT_TRUE(gui::click(c.start_button));
  EXPECT_EQ(take_queue(), std::vector<std::int32_t>{c.start_button});
  ASSERT_TRUE(gui::click(c.pause_toggle));
  EXPECT_EQ(take_queue(), std::vector<std::int32_t>{c.pause_toggle});
  // Starting from 0 makes sure that the 1 comes from the enquiry; the toggle is built switched
  // off, so one click turns it on.
  std::int32_t on = 0;
  GMENQTOGGLESWITCH(c.pause_toggle, on);
  EXPECT_EQ(on, 1);
  // A complete press and release inside the frame, so that neither half of a click may put
  // anything into the queue.
  ASSERT_TRUE(gui::pointer_press(c.calc_graphics_frame, 5.0f, 5.0f));
  ASSERT_TRUE(gui::pointer_release(c.calc_graphics_frame, 5.0f, 5.0f));
  EXPECT_TRUE(take_queue().empty());
}

namespace {

// Reads a widget record as a plain row of handles. This holds only while the record consists of
// nothing but std::int32_t fields; a field of another type would show up as false handles.
template <class Record>
void collect_slots(const Record& record, std::vector<std::int32_t>& handles) {
  // The size gives the number of slots: the lists record with its 11 handles takes 44 bytes, and
  // 44 / 4 = 11.
  std::vector<std::int32_t> slots(sizeof(Record) / sizeof(std::int32_t));
  std::memcpy(slots.data(), &record, sizeof(Record));
  // Appending lets the calls for several records gather their handles in one vector.
  handles.insert(handles.end(), slots.begin(), slots.end());
}

}  // namespace

TEST(NotebookPages, NoTwoSlotsOfThePagesShareAWidget) {
  Notebook n;
  std::vector<std::int32_t> handles;
  collect_slots(evaluation_page_widgets, handles);
  collect_slots(output_page_widgets, handles);
  collect_slots(lists_page_widgets, handles);
  collect_slots(calculation_page_widgets, handles);
  // The sum is 97. A field added to or taken from one of the four records changes it, so the
  // counts here have to follow the records.
  EXPECT_EQ(handles.size(), 26u + 50u + 11u + 10u);
  // The set drops repeats, so it is smaller as soon as two slots hold the same handle, within one
  // page or across two.
  EXPECT_EQ(std::set<std::int32_t>(handles.begin(), handles.end()).size(), handles.size());
  for (std::int32_t h : handles) {
    EXPECT_NE(gui::find_widget(h), nullptr) << h;
    EXPECT_GT(h, 1) << "the master window is 1";
    // Handles below the offset keep the two kinds of report apart: a handle plus select_id_offset
    // can never equal the bare handle of another slot.
    EXPECT_LT(h, select_id_offset);
  }
}
