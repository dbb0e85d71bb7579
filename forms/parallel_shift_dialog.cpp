/*
 * Creates the widgets of the shift dialog and stores their handles in
 * parallel_shift_dialog_widgets; it neither reads the values nor shifts anything. The frame comes
 * first because it supplies the panel on which the group panel and buttons sit, and the group
 * panel in turn carries the labels and entries.
 */
#include "forms/parallel_shift_dialog.h"

#include <cstdint>
#include <string_view>

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/parallel_shift_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// A shift in metres, 0 at the start.
int32_t shift_entry(int32_t panel, int32_t y, std::string_view tooltip) {
  // The range allows shifts of up to 10000 m either way. The x position 90 is where the labels
  // end, as they start at 40 and are 50 wide; y must match the label's row.
  const int32_t entry = GMCREATEVALUEENTRY_REAL(panel, 90, y, 100, 25, 0.0, 8, 3, -10000.0,
                                                10000.0, cp1252(tooltip));
  report_activate_and_select(entry);
  return entry;
}

}  // namespace

void build_parallel_shift_dialog() {
  ParallelShiftDialogWidgets& w = parallel_shift_dialog_widgets;
  create_dialog_frame(w.shift_dialog, w.shift_panel, 98, 153, 280, 200, frame_fixed,
                      "Paralellverschiebung", "para");
  w.shift_group_panel = GMCREATEPANEL(w.shift_panel, 10, 10, 260, 140, panel_group);
  const int32_t g = w.shift_group_panel;
  w.x0_label = create_dialog_label(g, 40, 30, 50, 25, "x0 (m) ");
  w.x0_entry = shift_entry(g, 30, "x-Wert für Parallelverschiebung");
  w.y0_label = create_dialog_label(g, 40, 60, 50, 25, "y0 (m) ");
  w.y0_entry = shift_entry(g, 60, "y-Wert für Parallelverschiebung");
  w.shift_caption =
      create_dialog_label(g, 20, 3, 220, 25, "Werte für Paralellverschiebung ", CaptionKind::heading);
  w.z0_label = create_dialog_label(g, 40, 90, 50, 25, "z0 (m) ");
  w.z0_entry = shift_entry(g, 90, "z-Wert für Parallelverschiebung");
  // The dialog's handler takes a press through the select callback alone.
  w.shift_ok_button = create_page_button(w.shift_panel, 190, 160, 75, 25, "OK", 71, {});
  w.shift_cancel_button = create_page_button(w.shift_panel, 10, 160, 100, 25, "abbrechen", 107, {});
}
