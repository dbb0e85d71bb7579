/*
 * Creates the window that holds the user's commands for opening and printing RTF files, and stores
 * every handle in rtf_call_dialog_widgets. The frame has to come first, because the other widgets
 * are all created on its panel. The four command widgets are greyed at the end, once their handles
 * exist.
 */
#include "forms/rtf_call_dialog.h"

#include <cstdint>
#include <string_view>

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// One of the user's two commands, a full line of the dialog.
int32_t create_command_entry(int32_t panel, int32_t y) {
  const int32_t entry = GMCREATETEXTENTRY(panel, 10, y, 940, 25, " ", 512, text_editable);
  report_activate_and_select(entry);
  return entry;
}

}  // namespace

void build_rtf_call_dialog() {
  RtfCallDialogWidgets& w = rtf_call_dialog_widgets;
  create_dialog_frame(w.dialog, w.panel, 127, 234, 957, 170, frame_fixed, "Rtf-Datei Aufruf", "word");
  // Copied only after create_dialog_frame, which fills in the panel's handle.
  const int32_t p = w.panel;
  w.default_call_toggle = GMCREATETOGGLEBUTTON(
      p, 10, 10, 440, 25, "Standard-Aufruf mit installiertem Programm (wie z.B. Word)", 1);
  GMDEFINECALLBACK(w.default_call_toggle, w.default_call_toggle);
  w.save_button = create_page_button(p, 460, 10, 100, 25, "speichern", 'e', "Einstellungen abspeichern");
  w.close_button =
      create_page_button(p, 580, 10, 100, 25, "beenden", 'e', "Fenster schließen (ohne speichern)");
  // Each entry stands 30 below its label, 40 to 70 and 100 to 130. The last one ends at 130 + 25 =
  // 155, inside the frame's height of 170.
  w.open_command_label = create_dialog_label(p, 10, 40, 290, 25, "Befehl zum Öffnen der Rtf-Datei ");
  w.open_command_entry = create_command_entry(p, 70);
  w.print_command_label = create_dialog_label(p, 10, 100, 290, 25, "Befehl zum Drucken der Rtf-Datei ");
  w.print_command_entry = create_command_entry(p, 130);
  // The commands count only once the default call is switched off.
  for (int32_t widget : {w.open_command_label, w.open_command_entry, w.print_command_label,
                         w.print_command_entry})
    GMSETWIDGETSTATUS(widget, status_greyed);
}
