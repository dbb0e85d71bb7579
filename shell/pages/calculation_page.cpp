/*
 * Fills the notebook's calculation page with the start button, pause toggle, point counters,
 * graphics frame and progress bar. The notebook page must exist beforehand, since its handle is
 * the parent of the panel, which in turn carries all the other widgets. The handles go into a
 * shared record, through which the main window's relayout later reaches the panel, frame and bar.
 */
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "shell/pages/page_widgets.h"

namespace {

// A counter: shows whole numbers the calculation writes, never typed into.
std::int32_t create_counter(std::int32_t panel, std::int32_t x) {
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(panel, x, 30, 50, 25, 1.0, 8, 0, 0.0, 0.0);
  GMSETENTRYMODE(entry, text_display_only);
  return entry;
}

}  // namespace

void build_calculation_page_contents() {
  CalculationPageWidgets& c = calculation_page_widgets;
  c.calculation_panel =
      GMCREATEPANEL(input_notebook_widgets.calculation_page, 10, 10, 630, 350, panel_plain);
  // The height is only a starting value: layout kind 6 replaces it with the notebook height minus
  // the frame's y minus 60, for example 390 - 60 - 60 = 270.
  c.calc_graphics_frame =
      GMCREATEGRAPHICSFRAME(c.calculation_panel, 10, 60, 590, 280, 0.0f, 100.0f, 0.0f, 750.0f);
  GMSETWIDGETTOOLTIP(c.calc_graphics_frame, "Graphik der Berechnung");
  // The picture only shows the run; a pointer in it means nothing.
  GMDEFINECALLBACK(c.calc_graphics_frame, 0);
  c.start_button = GMCREATEPUSHBUTTON(c.calculation_panel, 470, 10, 150, 25, "Start Berechnung", 'B',
                                      "Berechnung starten oder fortsetzen");
  GMDEFINECALLBACK(c.start_button, c.start_button);
  c.calculation_heading =
      create_caption(c.calculation_panel, 20, 3, 170, 20, "Berechnung ", CaptionKind::heading);
  c.pause_toggle = GMCREATETOGGLEBUTTON(c.calculation_panel, 230, 5, 200, 25,
                                        "nach Graphiken unterbrechen", 0,
                                        "Berechnung nach dem Aufbau einer Graphik unterbrechen");
  GMDEFINECALLBACK(c.pause_toggle, c.pause_toggle);
  // Starts 10 pixels right of the frame, which ends at 600, with the same top and height; the
  // relayout copies the frame's height to keep them level.
  c.progress_bar = GMCREATEPROGRESSBAR(c.calculation_panel, 610, 60, 10, 280);
  GMSETPROGRESSVALUE(c.progress_bar, 0);
  c.point_caption = create_caption(c.calculation_panel, 230, 30, 50, 25, "Punkt ");
  // Caption and counter alternate without overlap: this counter covers 290 to 340, "von " 340 to
  // 390, and the total starts at 390.
  c.point_number_entry = create_counter(c.calculation_panel, 290);
  c.point_total_caption = create_caption(c.calculation_panel, 340, 30, 50, 25, "von ");
  c.point_total_entry = create_counter(c.calculation_panel, 390);
}
