/*
 * Builds a fixed-size dialog with one number entry for the grid step and stores its handles in
 * grid_step_dialog_widgets. Frame, group and contents are created from the outside in, since each
 * needs the handle of its parent.
 */
#include "forms/grid_step_dialog.h"

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/grid_step_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

void build_grid_step_dialog() {
  GridStepDialogWidgets& w = grid_step_dialog_widgets;
  create_dialog_frame(w.grid_step_dialog, w.grid_step_panel, 144, 206, 310, 150, frame_fixed, "Rastergenauigkeit",
                    "rast");
  w.grid_step_group_panel = GMCREATEPANEL(w.grid_step_panel, 10, 10, 290, 130, panel_group);
  const std::int32_t group = w.grid_step_group_panel;
  w.grid_step_caption =
      create_dialog_label(group, 10, 3, 260, 25, "Rastergenauigkeit vorgeben ", CaptionKind::heading);
  w.grid_step_label = create_dialog_label(group, 50, 50, 110, 25, "Schrittweite (m) ");
  // Starts at its lower limit, 0.001, the finest step that three decimals can express; the range
  // thus leaves out a step of zero.
  w.grid_step_entry = GMCREATEVALUEENTRY_REAL(
      group, 170, 50, 100, 25, 0.001, 8, 3, 0.001, 1000.0,
      cp1252("Geben Sie die Schrittweite für das Raster größer als 0.001 (m) ein."));
  // Confirming the entry takes its value as the step; "OK" only closes.
  GMDEFINECALLBACK(w.grid_step_entry, w.grid_step_entry);
  w.grid_step_ok_button =
      create_page_button(group, 170, 90, 100, 25, "OK", 0, "Rastergenauigkeit übernehmen");
}
