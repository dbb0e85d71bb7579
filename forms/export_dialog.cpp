/*
 * Fills export_dialog_widgets with the handles of one fixed-size dialog, in which a target
 * program, the number of a load area and a direction of failure are entered. The frame comes first
 * because it yields the panel that the later widgets take as parent. Nothing is read back or
 * checked here, so code that uses the handles has to run after build_export_dialog.
 */
#include "forms/export_dialog.h"

#include <cstdint>
#include <string_view>

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/export_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// A number entry at the right of its label; the limits hold whatever the
// task's counts, which the export checks itself.
int32_t create_number_entry(int32_t panel, int32_t y, int32_t decimals, double lower,
                            double upper, std::string_view tooltip) {
  // The labels indented to x 40 are 220 wide and end at 260, exactly where the entry begins; a
  // wider label would run under it.
  const int32_t entry =
      GMCREATEVALUEENTRY_REAL(panel, 260, y, 50, 25, 0.0, 8, decimals, lower, upper, cp1252(tooltip));
  report_activate_and_select(entry);
  return entry;
}

// Shared by both corner entries, because a direction of failure takes the pair.
constexpr std::string_view corner_tooltip =
    "Grundbruch in Richtung einer Seite aufgrund der Punkte des Rechteckes";

}  // namespace

// A second call would overwrite the handles of the first dialog, which could then no longer be
// reached through the record.
void build_export_dialog() {
  ExportDialogWidgets& w = export_dialog_widgets;
  // Writes w.dialog and w.panel, so it has to stand before the first read of w.panel.
  create_dialog_frame(w.dialog, w.panel, 97, 154, 350, 330, frame_fixed, "Daten exportieren", "export");
  const int32_t p = w.panel;
  w.target_label = create_dialog_label(p, 20, 20, 170, 25, "Datenexport für Programm ");
  w.hint_label_1 = create_dialog_label(p, 20, 230, 290, 25, "Der Datenexport sollte nach einer Berechnung ");
  w.rect_area_label = create_dialog_label(p, 30, 50, 200, 25, "Nummer rechteckige Lastfläche ");
  w.circ_area_label = create_dialog_label(p, 30, 140, 200, 25, "Nummer kreisförmige Lastfläche ");
  w.hint_label_2 = create_dialog_label(p, 20, 250, 290, 25, "erfolgen ! ");
  w.from_corner_label = create_dialog_label(p, 40, 80, 220, 25, "Grundbruch von Punkt ");
  w.to_corner_label = create_dialog_label(p, 40, 110, 220, 25, "in Richtung nach Punkt ");
  w.direction_label = create_dialog_label(p, 40, 170, 220, 25, "Grundbruch in Richtung (°) ");

  w.target_combo = GMCREATECOMBOBOX(p, 190, 20, 125, 100,
                                    cp1252("Auswahl des Programms für Datenexport"), /*combo_kind=*/0,
                                    combo_list_only);
  // The order of appending gives the entry numbers, counted from 1; swapping these lines would
  // swap what a chosen number means.
  GMSETLISTENTRY(w.target_combo, list_append, 0, "Ostrelin");
  GMSETLISTENTRY(w.target_combo, list_append, 0, "Wendamar");
  GMSETLISTENTRY(w.target_combo, list_choose, 1);
  report_activate_and_select(w.target_combo);

  // The corners start at 0, below their range: no direction chosen yet.
  w.rect_area_entry = create_number_entry(p, 50, 0, 0.0, 50.0, "Nummer der rechteckigen Lastfläche");
  w.from_corner_entry = create_number_entry(p, 80, 0, 1.0, 4.0, corner_tooltip);
  w.to_corner_entry = create_number_entry(p, 110, 0, 1.0, 4.0, corner_tooltip);
  w.circ_area_entry = create_number_entry(p, 140, 0, 0.0, 50.0, "Nummer der kreisförmigen Lastfläche");
  // An angle may have a fraction, such as 22.5, so this entry has one decimal where the area and
  // corner numbers have none.
  w.direction_entry = create_number_entry(p, 170, 1, 0.0, 360.0,
                                          "Richtung des Grundbruchs der kreisförmigen Lastfläche (°)");

  // The button row starts at 280, just below the last hint, which ends at 250 + 25 = 275.
  w.cancel_button = create_page_button(p, 20, 280, 110, 25, "abbrechen", 0, {}, 0, true);
  w.ok_button = create_page_button(p, 210, 280, 110, 25, "OK", 0, {}, 0, true);
}
