/*
 * Builds two fixed-size dialogs: one offers smaller or larger text, the other picks a font face
 * and size beside a sample. Each builder writes the handles into its own global record and creates
 * the frame first, since the frame's panel is the parent of what follows. The helpers settle which
 * events a widget reports, and build_font_dialog then changes that for the face list, so its
 * override has to follow the creation.
 */
#include "forms/font_dialogs.h"

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/font_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// The caller appends the entries of such a combo itself, unlike one of the kind combo_font_faces.
constexpr int32_t plain_combo = 0;

// A list-only combo box that reports only the focus; its handlers read the
// chosen entry when a button is pressed.
int32_t create_choice_combo(int32_t parent, int32_t x, int32_t y, int32_t width,
                            int32_t list_height, std::string_view tooltip, int32_t combo_kind) {
  // The callback id 0 below silences the choice itself. The focus is reported as the handle plus
  // select_id_offset, so a receiver can tell both the widget and the kind of event from one
  // number.
  const int32_t combo = GMCREATECOMBOBOX(parent, x, y, width, list_height, cp1252(tooltip),
                                         combo_kind, combo_list_only);
  GMDEFINECALLBACK(combo, 0);
  GMDEFINESELECTCALLBACK(combo, combo + select_id_offset);
  return combo;
}

int32_t create_size_icon(int32_t parent, int32_t x, std::string_view image,
                         std::string_view tooltip) {
  // Reports like the choice combo: nothing under the icon's own handle, so a handler has to wait
  // for icon + select_id_offset.
  const int32_t icon =
      GMCREATEICON(parent, x, 40, 30, 30, image, cp1252(tooltip), named_image_kind, icon_button);
  GMDEFINECALLBACK(icon, 0);
  GMDEFINESELECTCALLBACK(icon, icon + select_id_offset);
  return icon;
}

// The texts both dialogs share, kept once so that their buttons read alike.
constexpr std::string_view cancel_text = "abbrechen";
constexpr std::string_view cancel_tooltip = "Auswahl verwerfen";
constexpr std::string_view ok_tooltip = "Auswahl übernehmen";

}  // namespace

void build_font_size_dialog() {
  FontSizeDialogWidgets& w = font_size_dialog_widgets;
  create_dialog_frame(w.font_size_dialog, w.font_size_panel, 126, 190, 250, 120, frame_fixed, "Schriftgröße",
                    "MSML1037");
  w.font_size_label =
      create_dialog_label(w.font_size_panel, 10, 10, 230, 25, "Schriftgröße für Texte der Masken ");
  w.font_size_combo = create_choice_combo(w.font_size_panel, 80, 40, 100, 100,
                                          "Schriftgröße verkleinern oder vergrößern", plain_combo);
  // "kleiner" is plain ASCII and needs no conversion, whereas "größer" has to go through cp1252.
  // Their order makes them entries 1 and 2.
  GMSETLISTENTRY(w.font_size_combo, list_append, 0, "kleiner");
  GMSETLISTENTRY(w.font_size_combo, list_append, 0, cp1252("größer"));
  GMSETLISTENTRY(w.font_size_combo, list_choose, 1);
  w.font_size_cancel_button =
      create_page_button(w.font_size_panel, 10, 80, 100, 25, cancel_text, 0, cancel_tooltip);
  w.font_size_ok_button =
      create_page_button(w.font_size_panel, 160, 80, 75, 25, "OK", 0, ok_tooltip);
}

void build_font_dialog() {
  FontDialogWidgets& w = font_dialog_widgets;
  create_dialog_frame(w.font_dialog, w.font_panel, 100, 149, 290, 290, frame_fixed, "Font-Auswahl", "font");
  // The two groups are stacked in a height of 290: this one spans 10 to 180, the sample group 190
  // to 280, which leaves a margin of 10 at the bottom.
  w.font_group_panel = GMCREATEPANEL(w.font_panel, 10, 10, 270, 170, panel_group);
  const int32_t group = w.font_group_panel;
  // No entries are appended here, because the kind combo_font_faces brings its own list.
  w.font_face_combo =
      create_choice_combo(group, 10, 80, 250, 200, "Auswahl der Schriftart", combo_font_faces);
  // Choosing a face shows the sample in it at once.
  GMDEFINECALLBACK(w.font_face_combo, w.font_face_combo);
  w.font_cancel_button = create_page_button(group, 10, 120, 110, 25, cancel_text, 0, cancel_tooltip);
  w.font_ok_button = create_page_button(group, 180, 120, 75, 25, "OK", 0, ok_tooltip);
  w.font_larger_icon = create_size_icon(group, 180, "fntp", "Schriftgröße erhöhen");
  w.font_smaller_icon = create_size_icon(group, 220, "fntm", "Schriftgröße verkleinern");
  w.font_caption = create_dialog_label(group, 20, 3, 220, 25, "Auswahl eines Fonts ", CaptionKind::heading);
  w.sample_group_panel = GMCREATEPANEL(w.font_panel, 10, 190, 270, 90, panel_group);
  // Positions count from the corner of the group, which is why both captions can stand at y 3.
  const int32_t sample = w.sample_group_panel;
  w.sample_label = create_dialog_label(sample, 20, 40, 130, 25, "Beispieltext ");
  // The font routines write the size here; typing into it reports nothing.
  w.sample_size_entry = GMCREATEVALUEENTRY_REAL(sample, 180, 40, 70, 25, 0.0, 8, 3, 0.0, 1000.0);
  GMDEFINECALLBACK(w.sample_size_entry, 0);
  w.sample_caption = create_dialog_label(sample, 20, 3, 220, 25, "Gewählter Font ", CaptionKind::heading);
}
