/*
 * Builds the page that sets what the report holds. The page is described by data: output_widgets
 * has one row per widget with its kind, place, texts and the record field for its handle.
 * build_output_page_contents creates the panel, then walks the table, lets create_output_widget
 * make each widget and stores the returned handle through the row's member pointer. To add a
 * widget, add a field to OutputPageWidgets and a row here; a field without a row keeps the handle
 * 0.
 */
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "shell/pages/page_widgets.h"

namespace {

// The kind decides which kit call is made and which callbacks are defined. Headings and captions
// get none here, a toggle gets the plain callback, and toggle_with_focus and scale_entry get a
// selection callback as well.
enum class Kind { heading, caption, toggle, toggle_with_focus, scale_entry, button };

// One row of the page description. Not every kind reads every field: captions ignore on and
// tooltip, and scale entries ignore label and on. The rows are filled by position, so reordering
// these fields would shift the values of the whole table.
struct OutputWidget {
  // Names the field, not a handle, so the table can be constant while the handles are only known
  // at run time.
  std::int32_t OutputPageWidgets::*slot;
  Kind kind;
  // Relative to the output panel, which is the parent of every widget in the table.
  std::int32_t x, y, width, height;
  const char* label;
  // For example, the row of mesh_toggle has 0 and starts switched off, while that of
  // profiles_toggle has 1 and starts switched on.
  std::int32_t on;  // toggles: created switched on
  const char* tooltip;
};

// Shared by the "groß" toggles of all six report graphics; a change of wording here reaches each
// of them.
constexpr const char* large_tooltip = "Entscheidung, ob die Graphik im Großformat gezeichnet wird";
constexpr const char* scale_tooltip = "Maßstab für Graphik im Großformat";
// The entries stand behind the caption "M 1: ", so the number typed is the denominator: this limit
// means a scale of 1:100000000.
constexpr double largest_scale = 100000000.0;

using W = OutputPageWidgets;
// In creation order, which is the order of the record.
const OutputWidget output_widgets[] = {
    {&W::output_heading, Kind::heading, 20, 3, 200, 20, "Umfang der Ausgabe ", 0, ""},
    {&W::input_numeric_caption, Kind::caption, 20, 20, 200, 25, "Eingabedaten numerisch ", 0, ""},
    {&W::input_graphic_caption, Kind::caption, 260, 90, 180, 20, "Eingabedaten graphisch ", 0, ""},
    {&W::results_numeric_caption, Kind::caption, 20, 200, 200, 25, "Ergebnisse numerisch ", 0, ""},
    {&W::results_graphic_caption, Kind::caption, 260, 200, 250, 25, "Ergebnisse graphisch ", 0, ""},
    {&W::layer_values_toggle, Kind::toggle, 30, 40, 170, 25, "Schichtkennwerte", 1,
     "Entscheidung, ob Daten zu den Schichtkennwerten im Ausdruck aufscheinen"},
    {&W::profiles_toggle, Kind::toggle, 30, 60, 190, 25, "Profile", 1,
     "Entscheidung, ob Daten zu den Profilen im Ausdruck aufscheinen"},
    {&W::mesh_toggle, Kind::toggle, 30, 80, 200, 25, "Dreiecksnetz", 0,
     "Entscheidung, ob Daten zum Dreiecksnetz im Ausdruck aufscheinen"},
    {&W::load_areas_toggle, Kind::toggle, 30, 100, 210, 25, "Lastflächen", 1,
     "Entscheidung, ob Daten zu den Lastflächen im Ausdruck aufscheinen"},
    {&W::improvement_toggle, Kind::toggle, 30, 120, 220, 25, "Bodenverbesserungen", 0, ""},
    {&W::load_steps_toggle, Kind::toggle, 30, 140, 220, 25, "Lastschritte", 1,
     "Entscheidung, ob Daten zu den Lastschritten im Ausdruck aufscheinen"},
    {&W::evaluation_toggle, Kind::toggle, 30, 160, 210, 25, "Angaben für Auswertungen", 1,
     "Entscheidung, ob Daten zu den Angaben für Auswertungen im Ausdruck aufscheinen"},
    {&W::method_toggle, Kind::toggle, 30, 180, 200, 25, "Rechenverfahren", 1,
     "Entscheidung, ob Daten zu den zusätzlichen Schnittkräften im Ausdruck aufscheinen"},
    {&W::moduli_toggle, Kind::toggle, 30, 220, 220, 25, "Es-Moduli, Bodenverbesserung", 1,
     "Entscheidung, ob aus E und ny ermittelte Steifemoduli und Daten zur Bodenverbesserung im "
     "Ausdruck aufscheinen"},
    {&W::grid_settlements_toggle, Kind::toggle, 30, 240, 210, 25, "Setzungen Rasterpunkte", 0, ""},
    {&W::characteristic_settlements_toggle, Kind::toggle, 30, 260, 220, 25,
     "Setzungen kennz. Punkte", 1,
     "Setzungen in den kennzeichnenden Punkten in die Ausgabe aufnehmen"},
    {&W::calc_point_settlements_toggle, Kind::toggle, 30, 280, 220, 25, "Setzungen zus. Ber.Punkte",
     1, "Setzungen in den zusätzlichen Berechnungspunkten in die Ausgabe aufnehmen"},
    {&W::mean_settlements_toggle, Kind::toggle, 30, 300, 220, 25, "Mittlere Setzungen, Kantungen", 1,
     ""},
    {&W::colour_toggle, Kind::toggle, 470, 10, 150, 25, "Farbige Graphiken", 1,
     "Graphiken in Farbe oder nur chwarz/Weiss ausgeben"},
    {&W::input_summary_caption, Kind::caption, 260, 35, 210, 25, "Zusammenfassung der Angaben ", 0,
     ""},
    {&W::input_summary_toggle, Kind::toggle_with_focus, 470, 35, 30, 25, "", 0,
     "Eine Zusammenfassung der Angaben wird in die Ausgabe übernommen"},
    {&W::results_summary_caption, Kind::caption, 260, 60, 200, 25,
     "Zusammenfassung der Ergebnisse ", 0, ""},
    {&W::results_summary_toggle, Kind::toggle_with_focus, 470, 60, 30, 25, "", 0,
     "Eine Zusammenfassung der Ergebnisse wird in die Ausgabe übernommen"},
    {&W::mesh_graphic_toggle, Kind::toggle, 270, 110, 190, 25, "Profile und Dreiecke", 0,
     "Entscheidung, ob Daten zu den Profilen und Dreiecken der Energielinien graphisch im Ausdruck "
     "aufscheinen"},
    {&W::mesh_graphic_large_toggle, Kind::toggle, 470, 110, 60, 25, "groß", 0, large_tooltip},
    {&W::mesh_graphic_scale_caption, Kind::caption, 530, 110, 30, 25, "M 1: ", 0, ""},
    {&W::mesh_graphic_scale_entry, Kind::scale_entry, 560, 110, 60, 25, "", 0, scale_tooltip},
    {&W::areas_graphic_toggle, Kind::toggle, 270, 140, 200, 25, "Profile und Lastflächen", 1,
     "Entscheidung, ob Daten zu den Profilen und Lastflächen als Graphik im Ausdruck aufscheinen"},
    {&W::areas_graphic_large_toggle, Kind::toggle, 470, 140, 60, 25, "groß", 0, large_tooltip},
    {&W::areas_graphic_scale_caption, Kind::caption, 530, 140, 30, 25, "M 1: ", 0, ""},
    {&W::areas_graphic_scale_entry, Kind::scale_entry, 560, 140, 60, 25, "", 0, scale_tooltip},
    {&W::evaluation_graphic_toggle, Kind::toggle, 270, 170, 200, 25, "Profile und Auswertungen", 1,
     "Entscheidung, ob Daten zur den Profilen und Auswertungen als Graphik im Ausdruck aufscheinen"},
    {&W::evaluation_graphic_large_toggle, Kind::toggle, 470, 170, 60, 25, "groß", 0, large_tooltip},
    {&W::evaluation_graphic_scale_caption, Kind::caption, 530, 170, 30, 25, "M 1: ", 0, ""},
    {&W::evaluation_graphic_scale_entry, Kind::scale_entry, 560, 170, 60, 25, "", 0, scale_tooltip},
    {&W::point_curves_graphic_toggle, Kind::toggle, 270, 230, 200, 25, "Verlauf zus. Ber.punkte", 0,
     "Entscheidung, ob der Verlauf in zus. Berechnungspunkten im Ausdruck aufscheinen"},
    {&W::point_curves_graphic_large_toggle, Kind::toggle, 470, 230, 60, 25, "groß", 0,
     large_tooltip},
    {&W::point_curves_graphic_scale_entry, Kind::scale_entry, 560, 230, 60, 25, "", 0,
     scale_tooltip},
    {&W::point_curves_graphic_scale_caption, Kind::caption, 530, 230, 30, 25, "M 1: ", 0, ""},
    {&W::isolines_graphic_toggle, Kind::toggle, 270, 260, 200, 25, "Isolinien für Lastflächen", 0,
     "Entscheidung, ob Isolinien für Lastflächen im Ausdruck aufscheinen"},
    {&W::isolines_graphic_large_toggle, Kind::toggle, 470, 260, 60, 25, "groß", 0, large_tooltip},
    {&W::isolines_graphic_scale_caption, Kind::caption, 530, 260, 30, 25, "M 1: ", 0, ""},
    {&W::isolines_graphic_scale_entry, Kind::scale_entry, 560, 260, 60, 25, "", 0, scale_tooltip},
    {&W::sections_graphic_toggle, Kind::toggle, 270, 290, 200, 25, "Vertikalschnitte", 0,
     "Entscheidung, ob Vertikalschnitte im Ausdruck aufscheinen"},
    {&W::sections_graphic_large_toggle, Kind::toggle, 470, 290, 60, 25, "groß", 0, large_tooltip},
    {&W::sections_graphic_scale_caption, Kind::caption, 530, 290, 30, 25, "M 1: ", 0, ""},
    {&W::sections_graphic_scale_entry, Kind::scale_entry, 560, 290, 60, 25, "", 0, scale_tooltip},
    {&W::short_print_button, Kind::button, 510, 37, 110, 20, "Kurzausdruck", 0,
     "Kurzausdruck der Angaben und Ergebnisse"},
    {&W::long_print_button, Kind::button, 510, 62, 110, 20, "Langausdruck", 0,
     "Langausdruck der Angaben und Ergebnisse"},
};

// Creates the widget for one row and returns its handle without storing it; the caller does that.
// Label and tooltip are converted with cp1252 only where the kit is called directly, while
// create_caption and create_page_button receive them unconverted.
std::int32_t create_output_widget(std::int32_t panel, const OutputWidget& w) {
  switch (w.kind) {
    case Kind::heading:
      return create_caption(panel, w.x, w.y, w.width, w.height, w.label, CaptionKind::heading);
    case Kind::caption:
      return create_caption(panel, w.x, w.y, w.width, w.height, w.label);
    case Kind::toggle:
    // Both toggle kinds share this branch, so they differ in nothing but the extra selection
    // callback below.
    case Kind::toggle_with_focus: {
      const std::int32_t toggle = GMCREATETOGGLEBUTTON(panel, w.x, w.y, w.width, w.height,
                                                       cp1252(w.label), w.on, cp1252(w.tooltip));
      // The handle serves as its own callback identifier, so an event can be matched against the
      // handles in the record.
      GMDEFINECALLBACK(toggle, toggle);
      // Applies to the two summary toggles. Their selection events arrive under handle plus
      // select_id_offset and so stay distinct from the switching of the toggle.
      if (w.kind == Kind::toggle_with_focus)
        GMDEFINESELECTCALLBACK(toggle, toggle + select_id_offset);
      return toggle;
    }
    // The label is not used: the text beside the entry is a caption with a row of its own. The
    // entry starts without a scale taken from the task.
    case Kind::scale_entry: {
      const std::int32_t entry = GMCREATEVALUEENTRY_REAL(panel, w.x, w.y, w.width, w.height, 0.0, 8,
                                                         0, 0.0, largest_scale, cp1252(w.tooltip));
      GMDEFINECALLBACK(entry, entry);
      GMDEFINESELECTCALLBACK(entry, entry + select_id_offset);
      return entry;
    }
    // The 0 takes the place where the buttons of other pages pass their access letter.
    case Kind::button:
      return create_page_button(panel, w.x, w.y, w.width, w.height, w.label, 0, w.tooltip);
  }
  // Every enumerator returns above, so this is reached only by a value outside the enum; it gives
  // the function a result on that path too.
  return 0;
}

}  // namespace

void build_output_page_contents() {
  OutputPageWidgets& o = output_page_widgets;
  // Must precede the loop, which passes this handle as the parent for every row.
  o.output_panel = GMCREATEPANEL(input_notebook_widgets.output_page, 20, 10, 630, 340, panel_plain);
  // Each new handle is written to the field its row names. Two rows naming the same field would
  // leave only the later handle, and the earlier widget could no longer be reached through the
  // record.
  for (const OutputWidget& w : output_widgets) o.*w.slot = create_output_widget(o.output_panel, w);
  // Operated from the keyboard by its underlined letter.
  GMSETACCESSLETTER(o.grid_settlements_toggle, 'S');
}
