/*
 * Creates the layer, profile and load-step pages of the input notebook and the side panel of
 * recently used tasks. build_input_pages makes the layer and profile tab boxes before their pages,
 * then runs a page builder for each slot up to the task's limits, so the pages exist whether or
 * not a task uses them. Handles are stored in global records under the page number, counted from
 * 1. The notebook pages, the load-step tab box, the main window's panel and the window of recent
 * tasks are only read here and must have been created before.
 */
#include "forms/input_pages.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fortran_format.h"
#include "common/text_utils.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/page_tables.h"
#include "shell/pages/page_widgets.h"
#include "task/task_data/limits.h"
#include "task/task_data/recent_task_list.h"

namespace {

using std::int32_t;

// The labels and captions of the layer and profile pages and of the side
// panel hold up to 255 characters, the captions of the step pages up to 150.
int32_t page_label(int32_t panel, int32_t x, int32_t y, int32_t width, int32_t height, std::string_view text,
                   CaptionKind kind = CaptionKind::plain) {
  return create_caption(panel, x, y, width, height, text, kind, 255);
}

int32_t step_caption(int32_t panel, int32_t x, int32_t y, int32_t width, int32_t height, std::string_view text,
                     CaptionKind kind) {
  return create_caption(panel, x, y, width, height, text, kind, 150);
}

// The pages are titled by their number in two columns until the filling
// gives them the item's name.
std::string page_number_title(int32_t number) { return format_integer(number, 2); }

// Texts typed on the pages are kept up to 255 characters.
constexpr int32_t page_text_length = 255;
// Every value entry of the pages takes 8 characters.
constexpr int32_t page_value_length = 8;
constexpr int32_t entry_height = 25;

int32_t create_page_text_entry(int32_t panel, int32_t x, int32_t y, int32_t width,
                               std::string_view tooltip) {
  // The entry starts with a single blank, not with an empty text, so code that tests for an unused
  // field has to allow for the blank.
  const int32_t entry = GMCREATETEXTENTRY(panel, x, y, width, entry_height, " ", page_text_length,
                                          text_editable, cp1252(tooltip));
  report_activate_and_select(entry);
  return entry;
}

// Starts at 0 and takes values from 0 up to upper.
int32_t create_page_value_entry(int32_t panel, int32_t x, int32_t y, int32_t width,
                                int32_t decimals, double upper, std::string_view tooltip) {
  // The lower limit is fixed at 0.0, so values below zero lie outside the range. Callers have to
  // pass an upper limit above 0, because equal limits would mean no range.
  const int32_t entry = GMCREATEVALUEENTRY_REAL(panel, x, y, width, entry_height, 0.0,
                                                page_value_length, decimals, 0.0, upper,
                                                cp1252(tooltip));
  report_activate_and_select(entry);
  return entry;
}

// Supplies the two closing arguments that the buttons of these pages have in common.
int32_t create_button(int32_t panel, int32_t x, int32_t y, int32_t width, int32_t height,
                      std::string_view label, char access_letter, std::string_view tooltip) {
  return create_page_button(panel, x, y, width, height, label, access_letter, tooltip, 0, true);
}

// One branch of a compression curve: a point a row, stress and strain.
int32_t create_curve_table(int32_t panel, int32_t y, std::string_view tooltip) {
  // Both branches use the same column and size, so the caller gives only the row. The heading
  // column and the two value columns take 25 + 70 + 70 = 165 of the width of 190. There is a row
  // for each point a curve may have.
  return create_page_table(panel, {.x = 270, .y = y, .width = 190, .height = 110,
                                   .heading_column_width = 25, .heads = "Sigma|Epsilon",
                                   .column_widths = {70, 70}, .rows = max_curve_points,
                                   .tooltip = tooltip});
}

// Larger than any plain number of page_value_length digits, at most 99999999, so for a modulus the
// length of the field is the tighter bound.
constexpr double modulus_limit = 1.0e9;

// Fills element i of each array in the record, with i from 1 to max_layers. The widgets for all
// three kinds of stiffness are created side by side; hiding those that do not suit the chosen kind
// is not done here.
void build_layer_page(int32_t i) {
  LayerPageWidgets& w = layer_page_widgets;
  w.layer_page_panel[i] = create_tab_page(w.layer_tab_box, page_number_title(i), "Daten zur Schicht");
  // Parent of everything else on the page. The left part holds the name, weights and moduli, the
  // part from x 270 on the two curves with their buttons.
  const int32_t p = GMCREATEPANEL(w.layer_page_panel[i], 10, 10, 610, 310, panel_group);
  w.layer_group_panel[i] = p;
  w.layer_caption[i] = page_label(p, 10, 3, 210, 20, "Schichtkennwerte ", CaptionKind::heading);
  w.load_curve_table[i] = create_curve_table(p, 40, "Sigma-Epsilon-Kurve für Belastung");
  w.load_curve_insert_button[i] = create_button(p, 470, 40, 130, 25, "Pkt. davor einf.", 'e',
                                                "Neuen Punkt vor aktuellem Punkt einfügen");
  w.load_curve_delete_button[i] =
      create_button(p, 470, 70, 130, 25, "Punkt löschen", 'l', "aktuellen Punkt löschen");
  w.layer_name_label[i] = page_label(p, 20, 25, 220, 25, "Schichtbezeichnung ");
  w.layer_name_entry[i] = create_page_text_entry(p, 40, 50, 210, "Schichtbezeichnung für Bodenschicht");
  w.unit_weight_label[i] = page_label(p, 20, 75, 110, 25, "Wichte (kN/m3) ");
  w.unit_weight_entry[i] = create_page_value_entry(p, 170, 75, 80, 3, 1000.0, "Wichte des Bodens");
  w.buoyant_weight_label[i] = page_label(p, 20, 100, 140, 25, "unter Auftrieb (kN/m3) ");
  // Set separately because page_label takes no tooltip.
  GMSETWIDGETTOOLTIP(w.buoyant_weight_label[i], cp1252("Wichte des Bodens unter Auftrieb"));
  w.buoyant_weight_entry[i] = create_page_value_entry(p, 170, 100, 80, 3, 1000.0, "Wichte des Bodens");
  w.stiffness_label[i] = page_label(p, 20, 125, 80, 25, "Steifigkeit ");
  const int32_t combo =
      GMCREATECOMBOBOX(p, 110, 125, 140, 100, cp1252("E-Modul oder Sigma-Epsilon Kurve"));
  w.stiffness_kind_combo[i] = combo;
  // The order gives the entry numbers: 1 a stiffness modulus, 2 the compression curves, 3 an
  // elastic modulus with ny. Code that reads the choice depends on it.
  for (std::string_view kind : {"Steifemodul", "Kompressionskurven", "Elast.modul + ny"})
    GMSETLISTENTRY(combo, list_append, 0, cp1252(kind));
  GMSETLISTENTRY(combo, list_choose, 1);
  report_activate_and_select(combo);
  // The text begins with "Es" to suit entry 1, chosen above. It is 230 wide and leaves no room
  // beside it, so the entry stands one row lower, at 175.
  w.modulus_load_label[i] = page_label(p, 20, 150, 230, 25, "Es Erstbelastung (kN/m2) ");
  w.modulus_load_entry[i] =
      create_page_value_entry(p, 150, 175, 100, 1, modulus_limit, "E-Modul für Erstbelastung");
  w.modulus_unload_label[i] =
      page_label(p, 20, 200, 250, 25, "Es Ent- und Wiederbelast. (kN/m2) ");
  w.modulus_unload_entry[i] = create_page_value_entry(p, 150, 225, 100, 1, modulus_limit,
                                                      "E-Modul für Ent- und Wiederbelastung");
  w.poisson_label[i] = page_label(p, 20, 250, 150, 25, "Querdehnungszahl ");
  w.poisson_entry[i] = create_page_value_entry(p, 170, 250, 80, 3, modulus_limit, "Querdehnungszahl");
  w.load_curve_caption[i] = page_label(p, 270, 10, 330, 25, "Kompressionskurve Belastung ",
                                           CaptionKind::heading_colour);
  // The first curve table ends at 40 + 110 = 150, so the second curve begins at 160 with its
  // caption and repeats the layout of the first, 150 lower.
  w.unload_curve_caption[i] = page_label(
      p, 270, 160, 330, 25, "Kompressionskurve Ent- u. Wiederbelastung ", CaptionKind::heading_colour);
  w.unload_curve_table[i] =
      create_curve_table(p, 190, "Sigma-Epsilon-Kurve für Ent- und Wiederbelastung");
  w.unload_curve_insert_button[i] = create_button(p, 470, 190, 130, 25, "Pkt. davor einf.", 'e',
                                                  "Neuen Punkt vor aktuellem Punkt einfügen");
  w.unload_curve_delete_button[i] =
      create_button(p, 470, 220, 130, 25, "Punkt löschen", 'l', "aktuellen Punkt löschen");
  // Lower than the other buttons, 21 instead of 25, to fit between the last entry, which ends at
  // 275, and the bottom of the group at 310.
  w.insert_layer_button[i] = create_button(p, 10, 276, 110, 21, "Schicht einf.", 'e',
                                           "Bodenschicht vor aktueller Schicht einfügen");
  w.delete_layer_button[i] =
      create_button(p, 130, 276, 120, 21, "Schicht löschen", 'l', "aktuelle Schicht löschen");
}

// Ground level, groundwater before and after, then the bottom of every
// layer slot.
constexpr std::string_view level_row_titles =
    "GOK|GW vor|GW  nach|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20";
// Has to match the number of titles above, 3 + 20 = 23. A larger max_layers would need more names
// in level_row_titles.
constexpr int32_t level_rows = 3 + max_layers;

// Fills element i of the profile record, with i from 1 to max_profiles. Two groups stand side by
// side, the position at x 10 to 310 and the levels at 320 to 620.
void build_profile_page(int32_t i) {
  ProfilePageWidgets& w = profile_page_widgets;
  const int32_t page = create_tab_page(w.profile_tab_box, page_number_title(i), "Daten zu den Profilen");
  w.profile_page_panel[i] = page;
  const int32_t p = GMCREATEPANEL(page, 10, 10, 300, 170, panel_group);
  w.position_group_panel[i] = p;
  w.position_caption[i] =
      page_label(p, 20, 3, 270, 25, "Profilbezeichnung und Koordinaten ", CaptionKind::heading);
  w.profile_name_label[i] = page_label(p, 20, 50, 120, 25, "Bezeichnung ");
  w.profile_name_entry[i] = create_page_text_entry(p, 150, 50, 140, "Bezeichnung für Profil");
  w.profile_x_label[i] = page_label(p, 20, 100, 170, 25, "Profilkoordinaten x (m) ");
  w.profile_x_entry[i] =
      create_page_value_entry(p, 190, 100, 100, 3, 1000.0, "x-Koordinate des Profiles im Grundriss");
  // "y (m) " stands under the "x (m) " of the line above.
  w.profile_y_label[i] = page_label(p, 20, 130, 160, 25, std::string(34, ' ') + "y (m) ");
  w.profile_y_entry[i] =
      create_page_value_entry(p, 190, 130, 100, 3, 1000.0, "y-Koordinate des Profiles im Grundriss");
  // Taller than the position group, because the level table needs a row for the ground level, two
  // for the groundwater and one for each layer.
  const int32_t l = GMCREATEPANEL(page, 320, 10, 300, 310, panel_group);
  w.levels_group_panel[i] = l;
  w.levels_caption[i] = page_label(l, 20, 3, 250, 25, "Koten im Profil ", CaptionKind::heading);
  w.copy_previous_levels_button[i] =
      create_button(l, 10, 30, 280, 25, "vorige Koten übernehmen", 'K',
                    "Koten des voran gegangenen Profils übernehmen");
  // The heading column is wide and there is one value column: 140 + 116 = 256 of the table's 280.
  w.level_table[i] = create_page_table(
      l, {.x = 10, .y = 70, .width = 280, .height = 230, .heading_column_width = 140,
          .heads = "Koten (m)", .column_widths = {116}, .rows = level_rows,
          .row_titles = level_row_titles,
          .tooltip = "Koten im Profil für GOK, GW und Schichtunterkanten"});
  // A child of the page itself, not of a group, since it concerns the whole profile. Its y of 240
  // therefore counts from the page and lies below the position group, which ends at 180.
  w.delete_profile_button[i] =
      create_button(page, 80, 240, 150, 25, "Profil löschen", 'l', "Profil löschen");
}

// A group of a load-step page: a framed panel with its caption and one
// table of a row per load area.
struct StepGroup {
  // Position and size of the frame on the page; the positions further down count from the frame's
  // own corner.
  int32_t x, y, width, height;
  std::string_view caption;
  int32_t caption_width;
  // The table has no y of its own, because build_step_group puts it at 30, right below a caption
  // that ends at 28.
  int32_t table_x, table_width, table_height;
  // Heads separated by '|', one for each entry of column_widths; the two have to be changed
  // together.
  std::string_view heads;
  std::vector<int32_t> column_widths;
  // The number of area slots, max_rect_input or max_circles, not the number of areas a task has.
  int32_t rows;
};

// The three references are bound to array elements of the step record, so the handles land there
// directly and nothing is returned.
void build_step_group(int32_t page, const StepGroup& g, int32_t& panel, int32_t& caption,
                      int32_t& table) {
  // Written first, because the caption and the table below take it as their parent.
  panel = GMCREATEPANEL(page, g.x, g.y, g.width, g.height, panel_group);
  caption = step_caption(panel, 10, 3, g.caption_width, 25, g.caption, CaptionKind::heading);
  table = create_page_table(panel, {.x = g.table_x, .y = 30, .width = g.table_width,
                                    .height = g.table_height, .heading_column_width = 25,
                                    .heads = g.heads, .column_widths = g.column_widths,
                                    .rows = g.rows});
}

// Fills element s of the step record with five groups: the loads in the first three, the unloading
// in the last two. Above, they span x 10 to 340 and 350 to 620; below, 10 to 240, 250 to 430 and
// 440 to 620.
void build_load_step_page(int32_t s) {
  LoadStepPageWidgets& w = load_step_page_widgets;
  // The tab box belongs to another record and is not created here, so it must exist before the
  // first step page.
  const int32_t page = create_tab_page(load_steps_page_widgets.load_step_tabs, page_number_title(s),
                                       "Daten zum Lastschritt definieren");
  w.step_page_panel[s] = page;
  // Vertical and horizontal load, then the two corners between which they are entered. The columns
  // take 25 + 80 + 80 + 50 + 50 = 285 of the table's 310.
  build_step_group(page,
                   {10, 10, 330, 160, "konstante Belastung rechteck. Lastfl. ", 310, 10, 310, 120,
                    "v (kN/m2)|h (kN/m2)|von P|bis P", {80, 80, 50, 50}, max_rect_input},
                   w.rect_load_group_panel[s], w.rect_load_caption[s], w.rect_load_table[s]);
  // Has a vertical load and the corner pair but no horizontal load, hence one column fewer than
  // the constant load.
  build_step_group(page,
                   {350, 10, 270, 160, "Dreieckslast rechteck. Lastfl. ", 250, 20, 230, 120,
                    "v (kN/m2)|von P|bis P", {80, 50, 50}, max_rect_input},
                   w.rect_tri_load_group_panel[s], w.rect_tri_load_caption[s],
                   w.rect_tri_load_table[s]);
  // A circle has no corners, so the vertical load is the only column.
  build_step_group(page,
                   {10, 180, 230, 160, "Belastung kreisf. Lastflächen ", 210, 60, 150, 120,
                    "v (kN/m2)", {100}, max_circles},
                   w.circ_load_group_panel[s], w.circ_load_caption[s], w.circ_load_table[s]);
  // Uses the row limit of the two rectangular load tables, so each rectangular area slot has a row
  // in all three.
  build_step_group(page,
                   {250, 180, 180, 140, "Entlast.rechteck.Lastfl. ", 160, 35, 100, 100, "Entlast.",
                    {50}, max_rect_input},
                   w.rect_unload_group_panel[s], w.rect_unload_caption[s], w.rect_unload_table[s]);
  // The counterpart for circular areas, with as many rows as their load table.
  build_step_group(page,
                   {440, 180, 180, 140, "Entlast.kreisf.Lastfl. ", 160, 35, 100, 100, "Entlast.",
                    {50}, max_circles},
                   w.circ_unload_group_panel[s], w.circ_unload_caption[s], w.circ_unload_table[s]);
}

// Builds the side panel and also enters the controls of the separate window of recent tasks in
// recent_task_list, so that window has to be built first; otherwise its unset handles would be
// stored.
void build_recent_tasks_panel() {
  RecentTasksPanelWidgets& w = recent_tasks_panel_widgets;
  // Placed on the main window's panel and not in the notebook, so it does not depend on the page
  // shown.
  w.recent_panel = GMCREATEPANEL(main_window_widgets.master_panel, 670, 20, 210, 290, panel_group);
  GMSETWIDGETSTATUS(w.recent_panel, status_hidden);
  w.full_path_toggle =
      GMCREATETOGGLEBUTTON(w.recent_panel, 20, 30, 180, 25, cp1252("ganzen Pfad anzeigen"), 0,
                           cp1252("Auswahl, ob der ganze Pfad zur Eingabedatei angezeigt wird"));
  // The toggle reports under its own handle, which is how a handler recognises it.
  GMDEFINECALLBACK(w.full_path_toggle, w.full_path_toggle);
  // The list fills the side panel's tree and toggle first, then those of
  // the window of recently used tasks.
  const RecentTasksDialogWidgets& window = recent_tasks_dialog_widgets;
  // Index 1 is the side panel and index 2 the window. The trees below use the same numbers, so
  // toggle k always goes with tree k.
  recent_task_list.recent_task_toggles[1] = w.full_path_toggle;
  recent_task_list.recent_task_toggles[2] = window.full_path_toggle;
  w.recent_caption = page_label(w.recent_panel, 20, 3, 150, 25, "Zuletzt verwendet ", CaptionKind::heading);
  // The caption and the tree are given a hidden status of their own, in addition to the panel's.
  GMSETWIDGETSTATUS(w.recent_caption, status_hidden);
  w.recent_tree = GMCREATETREEVIEWBOX(w.recent_panel, 10, 60, 190, 260);
  GMSETWIDGETSTATUS(w.recent_tree, status_hidden);
  recent_task_list.recent_task_trees[1] = w.recent_tree;
  recent_task_list.recent_task_trees[2] = window.task_tree;
  // Nothing has been added to either tree yet, so the shared count starts at 0.
  recent_task_list.recent_tree_item_count = 0;
  // Lets the window's own events arrive under its handle.
  GMDEFINECALLBACK(window.dialog, window.dialog);
}

}  // namespace

void build_input_pages() {
  LayerPageWidgets& layers = layer_page_widgets;
  // Has to precede the loop, since build_layer_page reads the tab box from the record.
  layers.layer_tab_box = create_sub_notebook(input_notebook_widgets.layers_page);
  // Pages count from 1, so page i belongs to layer i and element 0 of the arrays stays unset.
  for (int32_t i = 1; i <= max_layers; ++i) build_layer_page(i);
  profile_page_widgets.profile_tab_box = create_sub_notebook(input_notebook_widgets.profiles_page);
  for (int32_t i = 1; i <= max_profiles; ++i) build_profile_page(i);
  // No tab box is created for the steps, because the one in load_steps_page_widgets is used.
  for (int32_t s = 1; s <= max_load_steps; ++s) build_load_step_page(s);
  build_recent_tasks_panel();
}
