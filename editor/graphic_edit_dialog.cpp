/*
 * Builds the window of the graphic editor once and leaves its handles in the shared
 * graphic_edit_dialog_widgets, by which the event handler recognizes the widget that an event code
 * names. Small helpers create the labels, selectors and icons with their callbacks, whose ids are
 * the widget's handle plus a fixed offset. The window and its panel come first, as the other
 * widgets are created inside that panel or the frame panel on it.
 */
#include "editor/graphic_edit_dialog.h"

#include <cstdint>
#include <string_view>

#include "common/text_utils.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "forms/dialog_frames.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// Labels and selectors share a column from x 10 to 180, which ends left of the frame panel at 190.
int32_t create_label(int32_t panel, int32_t y, std::string_view text) {
  return GMCREATETEXTENTRY(panel, 10, y, 170, 25, cp1252(text), 255, text_display_only);
}

// A combo box that reports a choice by its activate and its select callback.
int32_t create_selector(int32_t panel, int32_t y, std::string_view tooltip) {
  const int32_t combo = GMCREATECOMBOBOX(panel, 10, y, 170, 200, cp1252(tooltip), 0, combo_list_only);
  GMDEFINESELECTCALLBACK(combo, combo + select_id_offset);
  return combo;
}

// An icon that reports a click by its select callback alone.
int32_t create_edit_icon(int32_t panel, int32_t x, int32_t width, std::string_view image,
                         std::string_view tooltip) {
  const int32_t icon =
      GMCREATEICON(panel, x, 10, width, 30, image, cp1252(tooltip), named_image_kind, icon_button);
  GMDEFINECALLBACK(icon, 0);
  GMDEFINESELECTCALLBACK(icon, icon + select_id_offset);
  return icon;
}

}  // namespace

void create_graphic_edit_dialog() {
  GraphicEditDialogWidgets& w = graphic_edit_dialog_widgets;
  create_dialog_frame(w.edit_window, w.edit_panel, 25, 127, 990, 682, frame_resizable, "Graphik bearbeiten",
                      "grab");
  const int32_t p = w.edit_panel;
  w.edit_page_label = create_label(p, 50, "Karteiblatt ");
  w.edit_page_combo = create_selector(p, 80, "Auswahl der Graphik zu Karteiblatt");
  // switch_edit_page decodes the choice by its position in this list, so a new or moved entry
  // needs the same change in its table there.
  for (std::string_view page : {"Schichten", "Profile", "Flächen", "Auswertung", "Listen"})
    GMSETLISTENTRY(w.edit_page_combo, list_append, 0, cp1252(page));
  w.edit_subpage_label = create_label(p, 110, "untergeordnetes Karteiblatt ");
  // Stays without entries here; what a position means depends on the picture, e.g. with picture 2
  // or 3 entry 4 is profile 3 and entry 1 the profiles page itself.
  w.edit_subpage_combo = create_selector(p, 140, "Auswahl der Graphik zu untergeordnetem Karteiblatt");
  constexpr std::string_view label_texts[] = {"Text 1 ", "Text 2 ", "Text 3 ", "Text 4 "};
  constexpr std::string_view entry_help[] = {"Help Val1", "Help Val2", "Help Val3", "Help Val4"};
  for (int32_t k = 1; k <= 4; ++k) {
    // Each label and entry pair takes 60: for k = 3 the label is at 290 and its entry at 320.
    const int32_t y = 170 + (k - 1) * 60;
    w.edit_value_label[k] = create_label(p, y, label_texts[k - 1]);
    // The coordinates lie within the kit's limits 0 to 1000; values and
    // lengths have none.
    const double upper = k <= 2 ? 1000.0 : 0.0;
    w.edit_value_entry[k] = GMCREATEVALUEENTRY_REAL(p, 20, y + 30, 100, 25, 0.0, 8, 2, 0.0, upper, entry_help[k - 1]);
  }
  w.edit_undo_icon = create_edit_icon(p, 190, 30, "undo", "Letzte Veränderung der Punktkoordinaten rückgängig");
  // Inactive until handle_graphic_edit_event finds that an event added to the undo buffer.
  GMSETWIDGETSTATUS(w.edit_undo_icon, 0);
  // The handler sets the status of the insert and delete icons anew at each event, 0 for picture
  // 3.
  w.edit_insert_icon = create_edit_icon(p, 230, 30, "pktp", "Punkt einfügen");
  w.edit_delete_icon = create_edit_icon(p, 270, 30, "pktm", "Punkt löschen");
  w.edit_zoom_in_icon = create_edit_icon(p, 310, 30, "lupp", "Graphik vergrößern");
  w.edit_zoom_out_icon = create_edit_icon(p, 350, 30, "lupm", "Graphik verkleinern");
  w.edit_fit_icon = create_edit_icon(p, 390, 30, "org0", "Graphik an Fenster anpassen");
  w.edit_points_icon = create_edit_icon(p, 430, 40, "bepu", "Bearbeitungspunkte anzeigen");
  // Starts at 480 instead of 470 because the icon before it is 40 wide, which keeps the gap of 10.
  w.edit_grid_icon = create_edit_icon(p, 480, 30, "rast", "Bearbeitungspunkte an Raster anpassen");
  w.edit_cancel_button = create_page_button(p, 800, 10, 90, 25, "abbrechen", 0, "Änderungen verwerfen");
  w.edit_ok_button = create_page_button(p, 900, 10, 75, 25, "OK", 0, "Änderungen übernehmen");
  w.edit_frame_panel = GMCREATEPANEL(p, 190, 50, 790, 620, panel_group);
  w.edit_frame_caption = create_caption(w.edit_frame_panel, 20, 3, 220, 25, "Aktuelle Geometrie ", CaptionKind::heading);
  w.edit_frame = GMCREATEGRAPHICSFRAME(w.edit_frame_panel, 10, 30, 770, 580, 0.0f, 1000.0f, 0.0f, 750.0f);
  // Pressed, moved and released: select, move and activate.
  GMDEFINESELECTCALLBACK(w.edit_frame, w.edit_frame + select_id_offset);
  // Closing the editor sets this callback to 0 and take_edit_snapshot defines it again, so both
  // places must use the same id.
  GMDEFINEMOVECALLBACK(w.edit_frame, w.edit_frame + hover_id_offset);
  GMCLEARGRAPHICSFRAME(w.edit_frame);
}
