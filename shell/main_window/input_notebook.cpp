/*
 * Creates the tab box and fills its pages from a table that pairs each handle slot with a label, a
 * tooltip and a builder function. The loop stores a page's handle in the shared widget struct and
 * then calls its builder, which finds its parent there instead of receiving it as an argument. The
 * text and method pages are built here, the others by functions declared elsewhere. Widgets
 * register their callbacks as they are created, so the notebook needs no second pass once the loop
 * is done.
 */
#include "shell/main_window/input_notebook.h"

#include <initializer_list>
#include <string_view>

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/gui_colours.h"
#include "shell/pages/page_widgets.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "task/task_data/limits.h"

namespace {

using std::int32_t;

// Reads its parent from input_notebook_widgets.texts_page, so that slot must be filled before the
// call; the loop in build_input_notebook sees to this.
void build_texts_page_contents() {
  TextsPageWidgets& w = texts_page_widgets;
  w.texts_panel = GMCREATEPANEL(input_notebook_widgets.texts_page, 10, 10, 630, 350, panel_plain);
  w.description_caption = create_caption(w.texts_panel, 10, 3, 210, 25, "Allgemeine Beschreibung ", CaptionKind::heading);
  w.project_caption = create_caption(w.texts_panel, 220, 10, 60, 25, "Projekt ");
  // The task keeps 80 characters of the title, but only 60 can be typed.
  w.project_title_entry = GMCREATETEXTENTRY(w.texts_panel, 280, 10, 270, 25, " ", 60, text_editable,
                                            "Bezeichnung des Projektes", plain_text_colour);
  report_activate_and_select(w.project_title_entry);
  w.description_array = GMCREATETEXTARRAY(w.texts_panel, 80, 40, 470, 250, 1, max_description_lines, 25, 25,
                                          "25 Zeilen beliebiger Text je 66 Zeichen", "*1");
  CellAttribs cells;
  // The attributes come from cell 1, 1 first, so that everything except width and height goes back
  // unchanged. They are written with 0, 0 instead of a single cell's position.
  GMENQCELLATTRIBS(w.description_array, 1, 1, cells);
  cells.width = 422;
  cells.height = 22;
  GMSETCELLATTRIBS(w.description_array, 0, 0, cells);
  report_activate_and_select(w.description_array);
  // Texts with umlauts need cp1252 before they reach the kit. The plain ASCII literals above go in
  // directly, because their bytes are the same in both encodings.
  w.insert_line_button = GMCREATEPUSHBUTTON(w.texts_panel, 80, 300, 180, 30, cp1252("Zeile davor einfügen"), 'e',
                                            cp1252("Eine Zeile vor der aktuellen Zeile einfügen"));
  // The widget's own handle serves as the identifier, which a dispatch entry matches with offset
  // 0.
  GMDEFINECALLBACK(w.insert_line_button, w.insert_line_button);
  w.delete_line_button = GMCREATEPUSHBUTTON(w.texts_panel, 370, 300, 180, 30, cp1252("aktuelle Zeile löschen"), 'l',
                                            cp1252("Die aktuelle Zeile löschen"));
  GMDEFINECALLBACK(w.delete_line_button, w.delete_line_button);
}

// A combo box of the method page: its entries in order, entry 1 chosen.
int32_t create_method_combo(int32_t x, int32_t y, int32_t width, std::string_view tooltip,
                            std::initializer_list<std::string_view> entries) {
  // The parent is taken from the shared struct, so method_panel must be created before the first
  // combo box.
  const int32_t combo = GMCREATECOMBOBOX(method_page_widgets.method_panel, x, y, width, 100, cp1252(tooltip));
  for (std::string_view e : entries) GMSETLISTENTRY(combo, list_append, 0, cp1252(e));
  // Entry numbers start at 1, and the entry must exist before it can be chosen, hence after the
  // loop. The improvement combo, filled with "ohne" and "mit", therefore starts on "ohne".
  GMSETLISTENTRY(combo, list_choose, 1);
  report_activate_and_select(combo);
  return combo;
}

// A value entry of the method page: 8 characters within its limits.
int32_t create_method_value(int32_t y, double value, int32_t decimals, double lower, double upper,
                            std::string_view tooltip) {
  // Position, width and length are fixed so that the value entries line up in one column; callers
  // vary only the row, the start value, the decimals and the limits. The stress ratio, for
  // example, starts at 1.2 with 3 decimals and is limited to 1.0 to 2.0.
  const int32_t entry = GMCREATEVALUEENTRY_REAL(method_page_widgets.method_panel, 250, y, 60, 25, value, 8, decimals,
                                                lower, upper, cp1252(tooltip));
  report_activate_and_select(entry);
  return entry;
}

// An empty paragraph in "MS Sans Serif" at 10 points.
constexpr std::string_view empty_improvement_text =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl{\\f0\\fnil MS Sans Serif;}}|"
    "{\\colortbl ;\\red0\\green0\\blue0;}|\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\\par|}| ";

void build_method_page_contents() {
  MethodPageWidgets& w = method_page_widgets;
  // Must be stored before anything else on the page, because create_method_combo and
  // create_method_value read the panel from the struct and would otherwise create their widgets
  // under parent 0.
  w.method_panel = GMCREATEPANEL(input_notebook_widgets.method_page, 10, 10, 320, 350, panel_plain);
  const int32_t p = w.method_panel;
  w.method_heading = create_caption(p, 10, 3, 210, 25, "Rechenverfahren ", CaptionKind::heading);
  w.code_caption = create_caption(p, 20, 30, 120, 25, "Vorschrift ");
  w.code_combo = create_method_combo(185, 30, 125, "", {"ÖNORM", "DIN"});
  w.method_caption = create_caption(p, 20, 60, 80, 25, "Verfahren ");
  w.method_combo =
      create_method_combo(100, 60, 210, "", {"Integration Stauchungen/Dehnungen", "Setzungsgleichungen"});
  w.improvement_caption = create_caption(p, 20, 100, 200, 25, "Bodenverbesserungen ");
  w.improvement_combo =
      create_method_combo(250, 100, 60, "Auswahl, ob eine Bodenverbesserung vorgenommen wird", {"ohne", "mit"});
  w.improvement_text_caption = create_caption(p, 30, 130, 100, 25, "Beschreibung ");
  // The entry starts with a complete RTF document, not with an empty string. RTF counts font sizes
  // in half-points, so the 20 in that text gives the 10 points.
  w.improvement_text_entry = GMCREATETEXTENTRY(p, 50, 155, 260, 45, empty_improvement_text, 32767, text_editable,
                                               "Beschreibung der Bodenverbesserung", plain_text_colour, 1);
  report_activate_and_select(w.improvement_text_entry);
  w.stress_ratio_caption = create_caption(p, 20, 210, 220, 25, "Grenzspannungsverhältnis ");
  w.stress_ratio_entry = create_method_value(210, 1.2, 3, 1.0, 2.0, "Grenzspannungsverhältnis");
  w.strip_width_caption = create_caption(p, 20, 240, 220, 25, "Streifenbreite (m) ");
  w.strip_width_entry =
      create_method_value(240, 0.5, 3, 0.001, 1000.0, "Streifenbreite (Berechnung nach Steinbrenner)");
  w.z_mode_caption = create_caption(p, 20, 270, 80, 25, "z-Koten ");
  w.z_mode_combo = create_method_combo(120, 270, 190, "Auswahl der Art der z-Koten",
                                       {"z-Koten nach unten positiv", "als z-Koten NN verwenden"});
  w.ground_elevation_caption = create_caption(p, 20, 300, 200, 25, "z-Kote NN für GOK ");
  // The start value equals the lower limit; 0 would lie outside the permitted range.
  w.ground_elevation_entry = create_method_value(300, 0.001, 2, 0.001, 8000.0, "z-Kote NN für größe Kote der GOK");
}

struct Page {
  // Address of the field that receives the page's handle. The table can therefore be set up while
  // all handles are still 0.
  int32_t* slot;
  const char* label;
  const char* tooltip;
  // Called with no arguments right after the slot is written; it must look up its page through the
  // widget struct.
  void (*build_contents)();
};

InputNotebookWidgets& n = input_notebook_widgets;

// The row order is the order in which the tabs are created. A new page needs a field in
// InputNotebookWidgets, a row here and a builder that reads that field.
const Page pages[] = {
    {&n.texts_page, "Texte", "Beschreibende Texte zur Aufgabe", build_texts_page_contents},
    {&n.method_page, "Verfahren", "", build_method_page_contents},
    {&n.layers_page, "Schichten", "Daten zur GOK und den Bodenschichten", build_layers_page_contents},
    {&n.profiles_page, "Profile", "Daten zu den Profilen", build_profiles_page_contents},
    {&n.mesh_page, "Netz", "Daten zum Dreiecksnetz aus Profilen", build_mesh_page_contents},
    {&n.load_areas_page, "Flächen", "Daten zu den Lastflächen", build_load_areas_page_contents},
    {&n.load_steps_page, "Schritte", "Daten zu den Lastschritten", build_load_steps_page_contents},
    {&n.evaluation_page, "Auswertung", "Daten zu Auswertungen", build_evaluation_page_contents},
    {&n.output_page, "Ausgabe", "Daten zur Steuerung des Umfangs der Eingabedaten und der Ergebnisse",
     build_output_page_contents},
    {&n.lists_page, "Listen", "Daten zu den Bodenschichten und zu den Energielinien", build_lists_page_contents},
    {&n.calculation_page, "Rechnen", "", build_calculation_page_contents},
};

}  // namespace

void build_input_notebook(int32_t master_panel) {
  n.input_notebook = GMCREATETABDIALOGUEBOX(master_panel, 10, 0, 650, 390);
  // Reported on every change of the page.
  GMDEFINECALLBACK(n.input_notebook, n.input_notebook);
  // Storing the handle and building the contents must stay in this order within each round:
  // build_texts_page_contents, for instance, uses texts_page as the parent of its panel.
  for (const Page& page : pages) {
    *page.slot = create_tab_page(n.input_notebook, page.label, page.tooltip);
    page.build_contents();
  }
}
