// Page Ausgabe: what the report holds, as the user meets it.
#include <gtest/gtest.h>

#include "shell/pages/output_page_widgets.h"
#include "tests/shell/notebook_pages_fixture.h"

using namespace notebook_pages;

namespace {

// Tooltip shared by the six toggles "groß", one for each graphic that can be drawn in large
// format.
const char* const large = "Entscheidung, ob die Graphik im Großformat gezeichnet wird";
// Tooltip shared by the six scale entries beside those toggles.
const char* const scale = "Maßstab für Graphik im Großformat";

// Builds the expected page from the handles in output_page_widgets. They are read at the moment of
// the call, so a Notebook has to be built first; a table made earlier would hold handles from
// before the page existed.
std::vector<Expected> output_widgets() {
  const OutputPageWidgets& o = output_page_widgets;
  // Parent of all rows but the first: the panel itself hangs on the notebook's page.
  const std::int32_t p = o.output_panel;
  using K = WidgetKind;
  const Look on = Look::toggle_on, off = Look::toggle_off, cap = Look::caption;
  // The rows follow the slots of the record, which is not the order on the screen: for the point
  // curves the scale entry comes before its caption, for the other graphics after it. A new widget
  // therefore belongs at the place of its slot. The trailing blanks of the captions are trimmed
  // before the comparison, and the empty text of a value entry is not compared. Coordinates count
  // within the parent: a scale entry at x 560 with width 60 ends at 620, inside the panel's width
  // of 630. Rows without a look, such as the buttons, have neither toggle state nor text mode
  // checked.
  return {
      {"output_panel", o.output_panel, K::panel, input_notebook_widgets.output_page, 20, 10, 630, 340},
      {"output_heading", o.output_heading, K::text_entry, p, 20, 3, 200, 20, "Umfang der Ausgabe ", "",
       Look::heading},
      {"input_numeric_caption", o.input_numeric_caption, K::text_entry, p, 20, 20, 200, 25,
       "Eingabedaten numerisch ", "", cap},
      {"input_graphic_caption", o.input_graphic_caption, K::text_entry, p, 260, 90, 180, 20,
       "Eingabedaten graphisch ", "", cap},
      {"results_numeric_caption", o.results_numeric_caption, K::text_entry, p, 20, 200, 200, 25,
       "Ergebnisse numerisch ", "", cap},
      {"results_graphic_caption", o.results_graphic_caption, K::text_entry, p, 260, 200, 250, 25,
       "Ergebnisse graphisch ", "", cap},
      {"layer_values_toggle", o.layer_values_toggle, K::toggle, p, 30, 40, 170, 25, "Schichtkennwerte",
       "Entscheidung, ob Daten zu den Schichtkennwerten im Ausdruck aufscheinen", on},
      {"profiles_toggle", o.profiles_toggle, K::toggle, p, 30, 60, 190, 25, "Profile",
       "Entscheidung, ob Daten zu den Profilen im Ausdruck aufscheinen", on},
      {"mesh_toggle", o.mesh_toggle, K::toggle, p, 30, 80, 200, 25, "Dreiecksnetz",
       "Entscheidung, ob Daten zum Dreiecksnetz im Ausdruck aufscheinen", off},
      {"load_areas_toggle", o.load_areas_toggle, K::toggle, p, 30, 100, 210, 25, "Lastflächen",
       "Entscheidung, ob Daten zu den Lastflächen im Ausdruck aufscheinen", on},
      {"improvement_toggle", o.improvement_toggle, K::toggle, p, 30, 120, 220, 25,
       "Bodenverbesserungen", "", off},
      {"load_steps_toggle", o.load_steps_toggle, K::toggle, p, 30, 140, 220, 25, "Lastschritte",
       "Entscheidung, ob Daten zu den Lastschritten im Ausdruck aufscheinen", on},
      {"evaluation_toggle", o.evaluation_toggle, K::toggle, p, 30, 160, 210, 25,
       "Angaben für Auswertungen",
       "Entscheidung, ob Daten zu den Angaben für Auswertungen im Ausdruck aufscheinen", on},
      {"method_toggle", o.method_toggle, K::toggle, p, 30, 180, 200, 25, "Rechenverfahren",
       "Entscheidung, ob Daten zu den zusätzlichen Schnittkräften im Ausdruck aufscheinen", on},
      {"moduli_toggle", o.moduli_toggle, K::toggle, p, 30, 220, 220, 25, "Es-Moduli, Bodenverbesserung",
       "Entscheidung, ob aus E und ny ermittelte Steifemoduli und Daten zur Bodenverbesserung im "
       "Ausdruck aufscheinen",
       on},
      {"grid_settlements_toggle", o.grid_settlements_toggle, K::toggle, p, 30, 240, 210, 25,
       "Setzungen Rasterpunkte", "", off, 'S'},
      {"characteristic_settlements_toggle", o.characteristic_settlements_toggle, K::toggle, p, 30, 260,
       220, 25, "Setzungen kennz. Punkte",
       "Setzungen in den kennzeichnenden Punkten in die Ausgabe aufnehmen", on},
      {"calc_point_settlements_toggle", o.calc_point_settlements_toggle, K::toggle, p, 30, 280, 220, 25,
       "Setzungen zus. Ber.Punkte",
       "Setzungen in den zusätzlichen Berechnungspunkten in die Ausgabe aufnehmen", on},
      {"mean_settlements_toggle", o.mean_settlements_toggle, K::toggle, p, 30, 300, 220, 25,
       "Mittlere Setzungen, Kantungen", "", on},
      {"colour_toggle", o.colour_toggle, K::toggle, p, 470, 10, 150, 25, "Farbige Graphiken",
       "Graphiken in Farbe oder nur chwarz/Weiss ausgeben", on},
      {"input_summary_caption", o.input_summary_caption, K::text_entry, p, 260, 35, 210, 25,
       "Zusammenfassung der Angaben ", "", cap},
      {"input_summary_toggle", o.input_summary_toggle, K::toggle, p, 470, 35, 30, 25, "",
       "Eine Zusammenfassung der Angaben wird in die Ausgabe übernommen", off},
      {"results_summary_caption", o.results_summary_caption, K::text_entry, p, 260, 60, 200, 25,
       "Zusammenfassung der Ergebnisse ", "", cap},
      {"results_summary_toggle", o.results_summary_toggle, K::toggle, p, 470, 60, 30, 25, "",
       "Eine Zusammenfassung der Ergebnisse wird in die Ausgabe übernommen", off},
      {"mesh_graphic_toggle", o.mesh_graphic_toggle, K::toggle, p, 270, 110, 190, 25,
       "Profile und Dreiecke",
       "Entscheidung, ob Daten zu den Profilen und Dreiecken der Energielinien graphisch im "
       "Ausdruck aufscheinen",
       off},
      {"mesh_graphic_large_toggle", o.mesh_graphic_large_toggle, K::toggle, p, 470, 110, 60, 25, "groß",
       large, off},
      {"mesh_graphic_scale_caption", o.mesh_graphic_scale_caption, K::text_entry, p, 530, 110, 30, 25,
       "M 1: ", "", cap},
      {"mesh_graphic_scale_entry", o.mesh_graphic_scale_entry, K::value_entry, p, 560, 110, 60, 25, "",
       scale},
      {"areas_graphic_toggle", o.areas_graphic_toggle, K::toggle, p, 270, 140, 200, 25,
       "Profile und Lastflächen",
       "Entscheidung, ob Daten zu den Profilen und Lastflächen als Graphik im Ausdruck aufscheinen",
       on},
      {"areas_graphic_large_toggle", o.areas_graphic_large_toggle, K::toggle, p, 470, 140, 60, 25,
       "groß", large, off},
      {"areas_graphic_scale_caption", o.areas_graphic_scale_caption, K::text_entry, p, 530, 140, 30, 25,
       "M 1: ", "", cap},
      {"areas_graphic_scale_entry", o.areas_graphic_scale_entry, K::value_entry, p, 560, 140, 60, 25,
       "", scale},
      {"evaluation_graphic_toggle", o.evaluation_graphic_toggle, K::toggle, p, 270, 170, 200, 25,
       "Profile und Auswertungen",
       "Entscheidung, ob Daten zur den Profilen und Auswertungen als Graphik im Ausdruck aufscheinen",
       on},
      {"evaluation_graphic_large_toggle", o.evaluation_graphic_large_toggle, K::toggle, p, 470, 170,
       60, 25, "groß", large, off},
      {"evaluation_graphic_scale_caption", o.evaluation_graphic_scale_caption, K::text_entry, p, 530,
       170, 30, 25, "M 1: ", "", cap},
      {"evaluation_graphic_scale_entry", o.evaluation_graphic_scale_entry, K::value_entry, p, 560, 170,
       60, 25, "", scale},
      {"point_curves_graphic_toggle", o.point_curves_graphic_toggle, K::toggle, p, 270, 230, 200, 25,
       "Verlauf zus. Ber.punkte",
       "Entscheidung, ob der Verlauf in zus. Berechnungspunkten im Ausdruck aufscheinen", off},
      {"point_curves_graphic_large_toggle", o.point_curves_graphic_large_toggle, K::toggle, p, 470,
       230, 60, 25, "groß", large, off},
      {"point_curves_graphic_scale_entry", o.point_curves_graphic_scale_entry, K::value_entry, p, 560,
       230, 60, 25, "", scale},
      {"point_curves_graphic_scale_caption", o.point_curves_graphic_scale_caption, K::text_entry, p,
       530, 230, 30, 25, "M 1: ", "", cap},
      {"isolines_graphic_toggle", o.isolines_graphic_toggle, K::toggle, p, 270, 260, 200, 25,
       "Isolinien für Lastflächen",
       "Entscheidung, ob Isolinien für Lastflächen im Ausdruck aufscheinen", off},
      {"isolines_graphic_large_toggle", o.isolines_graphic_large_toggle, K::toggle, p, 470, 260, 60,
       25, "groß", large, off},
      {"isolines_graphic_scale_caption", o.isolines_graphic_scale_caption, K::text_entry, p, 530, 260,
       30, 25, "M 1: ", "", cap},
      {"isolines_graphic_scale_entry", o.isolines_graphic_scale_entry, K::value_entry, p, 560, 260, 60,
       25, "", scale},
      {"sections_graphic_toggle", o.sections_graphic_toggle, K::toggle, p, 270, 290, 200, 25,
       "Vertikalschnitte", "Entscheidung, ob Vertikalschnitte im Ausdruck aufscheinen", off},
      {"sections_graphic_large_toggle", o.sections_graphic_large_toggle, K::toggle, p, 470, 290, 60,
       25, "groß", large, off},
      {"sections_graphic_scale_caption", o.sections_graphic_scale_caption, K::text_entry, p, 530, 290,
       30, 25, "M 1: ", "", cap},
      {"sections_graphic_scale_entry", o.sections_graphic_scale_entry, K::value_entry, p, 560, 290, 60,
       25, "", scale},
      {"short_print_button", o.short_print_button, K::push_button, p, 510, 37, 110, 20, "Kurzausdruck",
       "Kurzausdruck der Angaben und Ergebnisse"},
      {"long_print_button", o.long_print_button, K::push_button, p, 510, 62, 110, 20, "Langausdruck",
       "Langausdruck der Angaben und Ergebnisse"},
  };
}

}  // namespace

TEST(OutputPage, FiftySlotsInOrderWithTheirInitialStates) {
  // Building the window fills the records that the next line reads, so it has to come first.
  Notebook n;
  const std::vector<Expected> widgets = output_widgets();
  // Guards the table itself: a row lost here stops the test with a plain count, before the
  // comparison with the record.
  ASSERT_EQ(widgets.size(), 50u);
  // A handle that is not found ends this helper at that row but not the test; the record is still
  // compared below.
  expect_widgets(widgets);
  // Compares the record as raw memory: 50 slots of 4 bytes make 200, so a field added to the
  // record without a row in the table fails on the size. With true, the handles must also rise
  // from row to row, which ties the order of creation to the order of the slots.
  expect_record(output_page_widgets, widgets, true);
}

// Takes each scale entry through its limits, a refused value, a rounded one and the focus, all on
// one window; the entries do not disturb each other because the queue is emptied at the end of
// each round.
TEST(OutputPage, ScalesAreWholeNumbersUpToAHundredMillion) {
  Notebook n;
  const OutputPageWidgets& o = output_page_widgets;
  for (std::int32_t entry :
       {o.mesh_graphic_scale_entry, o.areas_graphic_scale_entry, o.evaluation_graphic_scale_entry,
        o.point_curves_graphic_scale_entry, o.isolines_graphic_scale_entry,
        o.sections_graphic_scale_entry}) {
    // The entries have no names here, so a failure is traced by the handle.
    SCOPED_TRACE(entry);
    const gui::Widget* w = gui::find_widget(entry);
    EXPECT_EQ(w->decimals, 0);
    EXPECT_EQ(w->field_length, 8);
    EXPECT_EQ(w->lower_limit, 0.0);
    EXPECT_EQ(w->upper_limit, 1e8);
    // The table leaves the text of value entries unchecked, so the initial 0 is checked here.
    EXPECT_EQ(gui::shown_text(entry), "0");
    // Just below the lower limit of 0: the value is refused, not pulled up to the limit.
    EXPECT_FALSE(gui::type_value(entry, "-1"));
    // With no decimals the fraction is still accepted as input and rounded, not cut off: 250.6
    // becomes 251, where cutting would give 250.
    ASSERT_TRUE(gui::type_value(entry, "250.6"));
    EXPECT_EQ(gui::shown_text(entry), "251");
    // The focus comes after the typing, and the expected queue below depends on that order.
    ASSERT_TRUE(gui::focus(entry));
    // The queue is read once for the whole round, so the refused -1, the accepted 250.6 and the
    // focus together may leave just these two identifiers. Handles lie below select_id_offset, so
    // the shifted identifier cannot be mistaken for the handle of another widget on the page.
    EXPECT_EQ(take_queue(), (std::vector<std::int32_t>{entry, entry + select_id_offset}));
  }
}

// Tells apart three patterns: most toggles queue their own handle, the two summary toggles queue
// the shifted identifier and then their handle, and the print buttons queue the shifted one alone.
TEST(OutputPage, ToggleClicksAndButtonPressesReachTheirIdentifiers) {
  // A window of its own for this test: the toggles start from their initial states, on which the
  // last check relies.
  Notebook n;
  const OutputPageWidgets& o = output_page_widgets;
  const struct {
    const char* name;
    std::int32_t widget;
    // Compared as a sequence: the same identifiers in another order fail.
    std::vector<std::int32_t> queued;
  } cases[] = {
      {"plain toggle", o.mesh_toggle, {o.mesh_toggle}},
      {"large-format toggle", o.isolines_graphic_large_toggle, {o.isolines_graphic_large_toggle}},
      {"summary toggle", o.input_summary_toggle,
       {o.input_summary_toggle + select_id_offset, o.input_summary_toggle}},
      {"summary toggle", o.results_summary_toggle,
       {o.results_summary_toggle + select_id_offset, o.results_summary_toggle}},
      {"short print", o.short_print_button, {o.short_print_button + select_id_offset}},
      {"long print", o.long_print_button, {o.long_print_button + select_id_offset}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A click that finds no target stops the test, as the queue would then say nothing about the
    // widget.
    ASSERT_TRUE(gui::click(c.widget));
    // Taking the queue also empties it, so the next case starts with none of these identifiers.
    EXPECT_EQ(take_queue(), c.queued);
  }
  // Starts at 0 so that the 1 expected below has to come from the enquiry.
  std::int32_t state = 0;
  GMENQTOGGLESWITCH(o.mesh_toggle, state);
  // The mesh toggle is off at first and is clicked once, in the first case. A further case
  // clicking it would turn it back to 0 and fail here.
  EXPECT_EQ(state, 1);
}
