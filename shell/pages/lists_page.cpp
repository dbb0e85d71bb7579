/*
 * Builds the overview page for layers and profiles: a table of layer names, one of layer
 * parameters and one of levels per profile, with the buttons that edit them. All widgets hang on
 * one panel, so it is created first, and their handles go into the global lists_page_widgets
 * record. The two layer tables share top edge, height and row count, so the rows of one layer
 * start out side by side.
 */
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "shell/pages/page_tables.h"
#include "shell/pages/page_widgets.h"
#include "task/task_data/limits.h"

namespace {

constexpr std::int32_t layer_heading_column_width = 25;
// Wide enough for the row labels "GOK", "GW1", "GW2".
constexpr std::int32_t profile_heading_column_width = 40;
// x, y, ground level, two groundwater levels, then one row per layer.
constexpr std::int32_t profile_level_rows = 5 + max_layers;

}  // namespace

void build_lists_page_contents() {
  ListsPageWidgets& l = lists_page_widgets;
  l.lists_panel = GMCREATEPANEL(input_notebook_widgets.lists_page, 10, 10, 630, 350, panel_plain);
  l.layer_names_caption = create_caption(l.lists_panel, 20, 35, 160, 25, "Schichtbezeichnung ");
  // The only table here that holds text and the only one created with its change callback switched
  // off; the two number tables leave both settings at their defaults.
  l.layer_names_table = create_page_table(
      l.lists_panel, {.x = 20, .y = 60, .width = 160, .height = 130,
                      .heading_column_width = layer_heading_column_width, .heads = "Bezeichnung",
                      .column_widths = {111}, .rows = max_layers,
                      .tooltip = "Bezeichnung für Bodenschicht", .text_table = true,
                      .change_callback = false});
  l.layer_values_caption = create_caption(l.lists_panel, 190, 35, 180, 20, "Schichtkennwerte ");
  // Five heads need five widths: 25 + 66 + 69 + 97 + 101 + 47 = 405 of 430.
  l.layer_values_table = create_page_table(
      l.lists_panel, {.x = 190, .y = 60, .width = 430, .height = 130,
                      .heading_column_width = layer_heading_column_width,
                      .heads = "Gam|Gamb|Es, E Bel.|Es, E Ent,Wieder|ny",
                      .column_widths = {66, 69, 97, 101, 47}, .rows = max_layers,
                      .tooltip = "Kennwerte für Bodenschichten"});
  l.profile_levels_caption =
      create_caption(l.lists_panel, 20, 200, 330, 25, "Koten in den Profilen ");
  // Here the columns are the profiles, so the list of 50 widths also sets how many profiles have a
  // column. They are far wider together than the table: the heading column and the first ten end
  // at 576, and the eleventh would reach 630, past the width of 600.
  l.profile_levels_table = create_page_table(
      l.lists_panel,
      {.x = 20, .y = 230, .width = 600, .height = 110,
       .heading_column_width = profile_heading_column_width, .heads = "*",
       .column_widths = {56, 56, 56, 53, 54, 53, 54, 52, 52, 50, 54, 52, 52, 52, 51, 51, 51,
                         50, 49, 50, 52, 50, 53, 51, 52, 51, 52, 52, 51, 53, 53, 53, 52, 51,
                         53, 53, 51, 52, 52, 53, 50, 52, 53, 52, 54, 52, 53, 52, 54, 53},
       .rows = profile_level_rows,
       .row_titles = "x|y|GOK|GW1|GW2|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|"
                     "23|24|25",
       .tooltip = "x- und y-Koordinaten der Polygone"});
  l.insert_layer_button = create_page_button(l.lists_panel, 320, 10, 140, 25, "Schicht einfügen",
                                             'e', "Bodenschicht vor aktueller Schicht einfügen");
  l.delete_layer_button = create_page_button(l.lists_panel, 470, 10, 140, 25, "Schicht löschen", 'l',
                                             "aktuelle Bodenschicht löschen");
  // Stands at the top of the panel although it is created late; the coordinates decide the place,
  // while the creation order follows the record.
  l.lists_heading = create_caption(l.lists_panel, 20, 3, 280, 25, "Übersicht Schichten und Profile ",
                                   CaptionKind::heading);
  // Uses 'n' as its letter because 'l' already belongs to the delete button for layers on the same
  // panel.
  l.delete_profile_button = create_page_button(l.lists_panel, 460, 200, 150, 25, "Profil löschen",
                                               'n', "aktuelles Profil löschen");
}
