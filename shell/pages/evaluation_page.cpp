/*
 * Builds the contents of the "Auswertung" page: a sub-notebook with one tab for additional
 * calculation points, one for isolines and one for vertical sections.
 * build_evaluation_page_contents creates the sub-notebook first, because each tab builder takes
 * its handle as the parent. Each handle is stored in the global evaluation_page_widgets record as
 * the widget is created. The tables here are created without row data; their row counts come from
 * the limits of the task data. The notebook page itself must already exist in
 * input_notebook_widgets.
 */
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "shell/pages/page_tables.h"
#include "shell/pages/page_widgets.h"
#include "task/task_data/limits.h"

namespace {

// Shared by all tables of this page. It counts towards a table's width along with the column
// widths, so widening it uses up the room left beside the last column.
constexpr std::int32_t heading_column_width = 25;

// Needs e.evaluation_tabs to be set already. The page is the parent of the panel and the panel the
// parent of the rest, so the handles must be obtained in this order.
void build_points_page(EvaluationPageWidgets& e) {
  e.points_page = create_tab_page(e.evaluation_tabs, "zusätzliche Berechnungspunkte");
  e.points_panel = GMCREATEPANEL(e.points_page, 10, 10, 610, 310, panel_plain);
  e.points_caption = create_caption(e.points_panel, 10, 3, 350, 25, "Zusätzliche Berechnungspunkte ",
                                    CaptionKind::heading);
  // The heads are split at "|" and pair by position with column_widths, so five heads need five
  // widths. Heading column and columns take 25 + 56 + 56 + 157 + 154 + 70 = 518 of the 540 wide
  // table.
  e.point_table = create_page_table(
      e.points_panel, {.x = 30, .y = 40, .width = 540, .height = 260,
                       .heading_column_width = heading_column_width,
                       .heads = "x (m)|y (m)|Ergebnisse|Graphik|Lastschr.",
                       .column_widths = {56, 56, 157, 154, 70}, .rows = max_points,
                       .tooltip = "Daten zu den Berechnungspunkten"});
  e.insert_point_button =
      create_page_button(e.points_panel, 340, 10, 110, 25, "Punkt einfügen", 'e',
                         "Berechnungspunkt vor aktuellem Berechnungspunkt einfügen");
  e.delete_point_button = create_page_button(e.points_panel, 460, 10, 110, 25, "Punkt löschen", 'l',
                                             "aktuellen Berechnungspunkt löschen");
}

void build_isolines_page(EvaluationPageWidgets& e) {
  e.isolines_page = create_tab_page(e.evaluation_tabs, "Isolinien");
  e.isolines_panel = GMCREATEPANEL(e.isolines_page, 10, 10, 610, 310, panel_plain);
  e.isolines_caption = create_caption(e.isolines_panel, 10, 3, 190, 25, "Isolinien für Lastflächen ",
                                      CaptionKind::heading);
  // Five heads and five widths again; 25 + 171 + 173 + 61 + 79 + 54 = 563 of 590. A new column has
  // to be added to both lists at the same position.
  e.isoline_table = create_page_table(
      e.isolines_panel,
      {.x = 10, .y = 30, .width = 590, .height = 230, .heading_column_width = heading_column_width,
       .heads = "rechteck. Lastflächen|kreisf. Lastflächen|Lastschr.|Setzungen|Anzahl",
       .column_widths = {171, 173, 61, 79, 54}, .rows = max_isolines,
       .tooltip = "Daten zu den Isolinien für Rechtecke"});
  e.insert_isoline_button = create_page_button(e.isolines_panel, 220, 270, 180, 25,
                                               "Auswertung einfügen", 'e', "Auswertung einfügen");
  e.delete_isoline_button = create_page_button(e.isolines_panel, 420, 270, 180, 25,
                                               "Auswertung löschen", 'l', "Auswertung löschen");
  e.stiffness_label = create_caption(e.isolines_panel, 210, 3, 170, 25, "Art der Lastflächen ");
  // This tooltip goes straight to the kit, so it is converted with cp1252 here; the texts given to
  // the create_ helpers are passed as they are.
  e.stiffness_combo =
      GMCREATECOMBOBOX(e.isolines_panel, 380, 5, 140, 100,
                       cp1252("Auswahl, ob die Lastflächen schlaff oder steif sind"));
  // The order of the appends fixes the entry numbers, 1 for "schlaff" and 2 for "steif", which the
  // record documents. Both words are plain ASCII and read the same in either encoding, so they
  // need no conversion.
  GMSETLISTENTRY(e.stiffness_combo, list_append, 0, "schlaff");
  GMSETLISTENTRY(e.stiffness_combo, list_append, 0, "steif");
  // Preselects "schlaff". This has to follow the appends, since the entry must exist, and it comes
  // before the combo's callbacks are defined.
  GMSETLISTENTRY(e.stiffness_combo, list_choose, 1);
  GMDEFINECALLBACK(e.stiffness_combo, e.stiffness_combo);
  GMDEFINESELECTCALLBACK(e.stiffness_combo, e.stiffness_combo + select_id_offset);
}

// One direction of the vertical sections: its panel, caption, table and
// buttons; a section parallel to x is given by its y coordinate.
struct SectionSlots {
  // The slots are pointers to members, not handles: they name a field of the record, and
  // e.*s.panel reaches it in the record being filled. One loop can thus serve both directions.
  std::int32_t EvaluationPageWidgets::*panel;
  std::int32_t EvaluationPageWidgets::*caption;
  std::int32_t EvaluationPageWidgets::*table;
  std::int32_t EvaluationPageWidgets::*insert_button;
  std::int32_t EvaluationPageWidgets::*delete_button;
  std::int32_t y;  // of the panel in the page
  const char* caption_text;
  const char* heads;
  // Width of the first column only; the other two widths are the same for both directions.
  std::int32_t coordinate_width;
};

using E = EvaluationPageWidgets;
// The panels are 150 high, so the first covers y 10 to 160 and the second starts at 170, leaving a
// gap of 10. Each heads text must keep three entries to match the three column widths set in
// build_sections_page.
const SectionSlots section_directions[] = {
    {&E::sections_x_panel, &E::sections_x_caption, &E::section_x_table, &E::insert_section_x_button,
     &E::delete_section_x_button, 10, "Vertikalschnitte parall. zur x-Achse ",
     "y (m)|Lastschritt|Wert", 87},
    {&E::sections_y_panel, &E::sections_y_caption, &E::section_y_table, &E::insert_section_y_button,
     &E::delete_section_y_button, 170, "Vertikalschnitte parall. zur y-Achse ",
     "x (m)|Lastschritt|Wert", 88},
};

void build_sections_page(EvaluationPageWidgets& e) {
  e.sections_page = create_tab_page(e.evaluation_tabs, "Vertikalschnitte");
  for (const SectionSlots& s : section_directions) {
    // The handle goes into the record and also into a local, which is the parent of the caption,
    // table and buttons below.
    const std::int32_t panel = e.*s.panel =
        GMCREATEPANEL(e.sections_page, 10, s.y, 610, 150, panel_plain);
    e.*s.caption = create_caption(panel, 10, 3, 280, 25, s.caption_text, CaptionKind::heading);
    e.*s.table = create_page_table(panel, {.x = 20, .y = 30, .width = 450, .height = 110,
                                           .heading_column_width = heading_column_width,
                                           .heads = s.heads,
                                           .column_widths = {s.coordinate_width, 91, 223},
                                           .rows = max_sections});
    e.*s.insert_button =
        create_page_button(panel, 480, 30, 120, 25, "Schnitt einfügen", 'e', "Schnitt einfügen");
    e.*s.delete_button =
        create_page_button(panel, 480, 70, 120, 25, "Schnitt löschen", 'l', "Schnitt löschen");
  }
}

}  // namespace

// Run once the input notebook has its pages. The order of the three builders is also the order in
// which the tabs are created.
void build_evaluation_page_contents() {
  EvaluationPageWidgets& e = evaluation_page_widgets;
  e.evaluation_tabs = create_sub_notebook(input_notebook_widgets.evaluation_page);
  // The selection callback is identified by the handle plus select_id_offset, which keeps it apart
  // from a callback identified by the bare handle.
  GMDEFINESELECTCALLBACK(e.evaluation_tabs, e.evaluation_tabs + select_id_offset);
  build_points_page(e);
  build_isolines_page(e);
  build_sections_page(e);
}
