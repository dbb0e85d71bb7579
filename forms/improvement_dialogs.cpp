/*
 * Builds the two soil-improvement dialogs from shared steps, so that the rectangular and the
 * circular one stay alike. Each public builder runs begin_dialog, adds its own labels, then calls
 * add_column_entries, creates its widening entries and ends with finish_dialog. The order matters,
 * because later steps place widgets on panels that earlier ones created. Common handles are
 * written through the base ImprovementDialogHead; the later steps are templates, since the two
 * records declare their remaining fields separately. Measurements and texts that differ come from
 * a DialogLook.
 */
#include "forms/improvement_dialogs.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/improvement_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_tables.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// Every label, caption, entry, toggle and button of the dialogs.
constexpr int32_t line_height = 25;
// Levels, unit weights and widenings.
constexpr int32_t short_field = 8;

// Where the rectangular and the circular dialog differ, apart from the
// widenings.
struct DialogLook {
  std::string_view title;
  // Has to hold both rows of groups: the lower group ends at x 670 and y 430, so the circular
  // dialog with 673 by 433 has only 3 to spare each way.
  int32_t width, height;
  int32_t frame_kind;
  int32_t fill_caption_width;
  std::string_view fill_toggle_tooltip;
  std::string_view buoyant_weight_tooltip;
  // The fill's Poisson ratio lies in 0 to 1 (equal limits: none).
  double poisson_upper_limit;
  // The fill group ends at 5 + 315 = 320, so this has to be larger. With a group width of 340 the
  // right edge falls at 665 or 670.
  int32_t column_group_x;
  int32_t column_caption_width;
  // In the order of the combo's entry numbers 1 to 3; both dialogs have to keep the same order for
  // a number to mean the same kind.
  std::array<std::string_view, 3> column_kinds;
  int32_t table_x;
  // One width for each of the seven heads set in finish_dialog. In the rectangular dialog they add
  // up to 384, which with the 120 of the heading column makes 504 of the table's 530.
  std::vector<int32_t> column_widths;
  int32_t button_x, button_width;
};

// The values are matched to the fields by position alone, so two neighbouring numbers, such as 325
// and 190, could be swapped without a compile error. The vector member is filled during static
// initialisation, so the builders must not be called from another file's static initialiser.
const DialogLook rect_look = {
    "Bodenverbesserung rechteckige Lastfläche", 675, 438, frame_fixed, 120,
    "Auswahl, ob eine Schüttung für die Lastfläche vorhanden ist",
    "Wichte der Schüttung  unter Auftrieb", 1.0, 325, 190,
    {"Es verbessert", "plastische Säule", "elastische Säule"}, 70,
    {45, 77, 75, 48, 47, 48, 44}, 350, 250,
};

const DialogLook circ_look = {
    "Bodenverbesserung kreisförmige Lastfläche", 673, 433, frame_resizable, 100,
    "Auswahl, ob Schüttung für Lastfläche angegeben wird",
    "Wichte der Schüttung unter Auftrieb", 0.0, 330, 240,
    {"Es verbessert", "plastische Säulen", "elastische Säulen"}, 60,
    {45, 74, 75, 46, 51, 48, 44}, 345, 245,
};

int32_t label(int32_t panel, int32_t x, int32_t y, int32_t width, std::string_view text) {
  return create_dialog_label(panel, x, y, width, line_height, text);
}

// Puts the captions of all three groups at the same spot of their panel; only the width varies.
int32_t heading(int32_t panel, int32_t width, std::string_view text) {
  return create_dialog_label(panel, 10, 3, width, line_height, text, CaptionKind::heading);
}

// A value entry that starts at 0; equal limits mean none.
int32_t value_entry(int32_t panel, int32_t x, int32_t y, int32_t width, int32_t field_length,
                    int32_t decimals, std::string_view tooltip, double lower = 0.0,
                    double upper = 0.0) {
  // The tooltip is converted here, so callers pass it as written in the source. Leaving out both
  // limits gives 0.0 and 0.0, an entry without a range.
  const int32_t entry = GMCREATEVALUEENTRY_REAL(panel, x, y, width, line_height, 0.0, field_length,
                                                decimals, lower, upper, cp1252(tooltip));
  report_activate_and_select(entry);
  return entry;
}

int32_t toggle(int32_t panel, int32_t x, int32_t y, int32_t width, std::string_view text,
               std::string_view tooltip) {
  const int32_t t = GMCREATETOGGLEBUTTON(panel, x, y, width, line_height, cp1252(text), 0,
                                         cp1252(tooltip));
  report_activate_and_select(t);
  return t;
}

// Takes the common base, so either record can be passed. The frame must exist already, as
// improvement_panel is the parent of the group.
void build_fill_group(ImprovementDialogHead& w, const DialogLook& look) {
  w.fill_group_panel = GMCREATEPANEL(w.improvement_panel, 5, 5, 315, 165, panel_group);
  const int32_t p = w.fill_group_panel;
  w.fill_caption = heading(p, look.fill_caption_width, "Schüttung ");
  w.fill_toggle = toggle(p, 170, 5, 100, "vorhanden", look.fill_toggle_tooltip);
  w.fill_top_label = label(p, 10, 30, 120, "Schüttung von z (m) ");
  // The levels are left without limits, so a level below zero can be entered too.
  w.fill_top_entry = value_entry(p, 130, 30, 60, short_field, 2, "Kote der Schüttung oben");
  w.fill_bottom_label = label(p, 200, 30, 50, "bis z(m) ");
  w.fill_bottom_entry = value_entry(p, 250, 30, 60, short_field, 2, "Kote der Schüttung unten");
  w.fill_unit_weight_label = label(p, 10, 55, 120, "Wichte gam (kN/m3) ");
  w.fill_unit_weight_entry = value_entry(p, 130, 55, 60, short_field, 2, "Wichte der Schüttung");
  w.fill_buoyant_weight_label = label(p, 200, 55, 50, "gam_b ");
  w.fill_buoyant_weight_entry =
      value_entry(p, 250, 55, 60, short_field, 2, look.buoyant_weight_tooltip);
  w.fill_modulus_load_label = label(p, 10, 80, 150, "Modul Erstbel. (kN/m2) ");
  // The moduli need more room than short_field: 12 characters with one decimal leave ten places
  // before the point, where 8 would leave six.
  w.fill_modulus_load_entry =
      value_entry(p, 230, 80, 80, 12, 1, "E-Modul der Schüttung bei Belastung");
  w.fill_modulus_unload_label = label(p, 10, 105, 150, "Ent-, Wiederbel. (kN/m2) ");
  w.fill_modulus_unload_entry =
      value_entry(p, 230, 105, 80, 12, 1, "E-Modul der Schüttung bei Ent- und Wiederbelastung");
  w.fill_poisson_label = label(p, 10, 130, 150, "Querdehnungszahl ");
  // The range follows from the look: 0.0 to 1.0 limits the rectangular dialog's entry, while 0.0
  // to 0.0 leaves the circular one's without a range.
  w.fill_poisson_entry = value_entry(p, 250, 130, 60, short_field, 2,
                                     "Querdehnungszahl der Schüttung", 0.0, look.poisson_upper_limit);
}

// The column group up to the labels in which the dialogs part.
void begin_column_group(ImprovementDialogHead& w, const DialogLook& look) {
  // Same top and height as the fill group, so the two frames line up side by side.
  w.column_group_panel = GMCREATEPANEL(w.improvement_panel, look.column_group_x, 5, 340, 165, panel_group);
  const int32_t p = w.column_group_panel;
  w.column_caption = heading(p, look.column_caption_width, "Säulen und Säulenbereich ");
  w.column_count_label = label(p, 10, 30, 110, "Anzahl der Säulen ");
  // Shares its row with the label "von z(m)" that each builder adds at x 60, so the row reads as
  // one phrase; "bis z(m)" follows one row below.
  w.column_levels_label = label(p, 10, 80, 50, "Säulen ");
}

// The column count, kind and levels, after the labels.
template <class Dialog>
void add_column_entries(Dialog& w, const DialogLook& look) {
  // Valid only after begin_column_group has created the panel.
  const int32_t p = w.column_group_panel;
  w.column_count_entry = value_entry(p, 130, 30, 50, 5, 0, "Anzahl der Säulen", 0.0, 100000.0);
  w.column_kind_combo = GMCREATECOMBOBOX(p, 50, 57, 130, 100);
  // Appending in array order makes "Es verbessert" entry 1, which is the one chosen at the start.
  for (std::string_view kind : look.column_kinds)
    GMSETLISTENTRY(w.column_kind_combo, list_append, 0, cp1252(kind));
  GMSETLISTENTRY(w.column_kind_combo, list_choose, 1);
  report_activate_and_select(w.column_kind_combo);
  w.column_top_entry = value_entry(p, 120, 80, 60, short_field, 2, "Kote des Säulenkopfes");
  w.column_bottom_entry = value_entry(p, 120, 105, 60, short_field, 2, "Kote des Säulenfußes");
}

// The column group after the widenings, and the column value group.
template <class Dialog>
void finish_dialog(Dialog& w, const DialogLook& look) {
  // Adds to the same column panel, in the row at 130, directly below the last widening row, which
  // ends at 105 + 25.
  const int32_t p = w.column_group_panel;
  w.edge_share_label = label(p, 170, 130, 110, "Anteil Randsäulen ");
  // Stands at x 280 like the widening entries above it, so they form one column.
  w.edge_share_entry =
      value_entry(p, 280, 130, 50, short_field, 3, "Anteil der ungestützten Fläche von Randsäulen");
  w.overburden_toggle = toggle(p, 10, 130, 150, "Überlagerungsdruck",
                               "Auswahl, ob der Überlagerungsdruck (Tiefenbeiwert) verwendet wird");

  // Lies below the two upper groups, which end at 5 + 165 = 170.
  w.column_values_group_panel = GMCREATEPANEL(w.improvement_panel, 10, 180, 660, 250, panel_group);
  const int32_t v = w.column_values_group_panel;
  w.column_values_caption = heading(v, 300, "Säulenkennwerte in den Bodenschichten ");
  // Row r is layer row r - 1: the fill, then layers 1 to 20.
  w.column_value_table = create_page_table(
      v, {look.table_x, 40, 530, 200, 120, "d|Es, E Bel.|Es, E Entl.|ny|G|Gb|phi",
          look.column_widths, 21, "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20",
          "Säulenkennwerte in den Bodenschichten"});
  // Sits on the caption's line: the caption ends at 310 and the button begins at 350 or 345, above
  // the table at y 40.
  w.same_values_button = create_page_button(
      v, look.button_x, 10, look.button_width, line_height, "alle Schichten gleiche Werte", 0,
      "Es können allen Schichten gleiche Kennwerte zugeordnet werden", 0, true);
}

// The frame has to come first, since it sets improvement_panel, the parent of both groups.
void begin_dialog(ImprovementDialogHead& w, const DialogLook& look) {
  create_dialog_frame(w.improvement_dialog, w.improvement_panel, 83, 167, look.width, look.height,
                      look.frame_kind, look.title, "qila");
  build_fill_group(w, look);
  begin_column_group(w, look);
}

// Fixes the column and the format of the widenings, so only the row and the tooltip are passed. No
// limits are given.
int32_t widening_entry(int32_t panel, int32_t y, std::string_view tooltip) {
  return value_entry(panel, 280, y, 50, short_field, 2, tooltip);
}

}  // namespace

void build_rect_improvement_dialog() {
  RectImprovementDialogWidgets& w = rect_improvement_dialog_widgets;
  // From here on column_group_panel is set; reading it earlier would give no valid parent.
  begin_dialog(w, rect_look);
  const int32_t p = w.column_group_panel;
  // The widgets are created in the order of the record's fields, so a new one belongs at the same
  // place in both.
  w.column_bottom_label = label(p, 60, 105, 60, "bis z(m) ");
  w.column_kind_label = label(p, 10, 55, 40, "Art ");
  // The four sides stand at rows 30, 55, 80 and 105, and the widening entries below use the same
  // rows. The corners run round the area, so side 4-1 closes it.
  w.side_12_label = label(p, 200, 30, 80, "Seite 1-2 (m) ");
  w.side_23_label = label(p, 200, 55, 80, "Seite 2-3 (m) ");
  w.side_34_label = label(p, 200, 80, 80, "Seite 3-4 (m) ");
  w.side_41_label = label(p, 200, 105, 80, "Seite 4-1 (m) ");
  w.column_top_label = label(p, 60, 80, 60, "von z(m) ");
  w.widening_label = label(p, 200, 5, 100, "Verbreiterung ");
  add_column_entries(w, rect_look);
  w.widening_12_entry =
      widening_entry(p, 30, "Verbreiterung des Fundamentes an der Seite Punkt 1 - Punkt 2");
  w.widening_23_entry =
      widening_entry(p, 55, "Verbreiterung des Fundamentes an der Seite Punkt 2 - Punkt 3");
  w.widening_34_entry =
      widening_entry(p, 80, "Verbreiterung des Fundamentes an der Seite Punkt 3 - Punkt 4");
  w.widening_41_entry =
      widening_entry(p, 105, "Verbreiterung des Fundamentes an der Seite Punkt 4 - Punkt 1");
  finish_dialog(w, rect_look);
}

void build_circ_improvement_dialog() {
  CircImprovementDialogWidgets& w = circ_improvement_dialog_widgets;
  begin_dialog(w, circ_look);
  const int32_t p = w.column_group_panel;
  w.column_top_label = label(p, 60, 80, 60, "von z(m) ");
  w.column_bottom_label = label(p, 60, 105, 60, "bis z(m) ");
  w.column_kind_label = label(p, 10, 55, 40, "Art ");
  // Shares row 55 with the single widening entry, while "Verbreiterung" stands above it as a
  // title. A circle needs one value where the rectangle needs four.
  w.radius_label = label(p, 200, 55, 80, "Radius (m) ");
  w.widening_label = label(p, 200, 30, 120, "Verbreiterung ");
  add_column_entries(w, circ_look);
  w.widening_entry = widening_entry(p, 55, "Verbreiterung des Fundamentes  um den Wert dr");
  finish_dialog(w, circ_look);
}
