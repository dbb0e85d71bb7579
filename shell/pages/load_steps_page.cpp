/*
 * Builds the load steps page: a sub-notebook whose first tab, "Art", holds the table of step kinds
 * with an insert and a delete button. The handles are stored in load_steps_page_widgets, from the
 * sub-notebook down to the panel's widgets, since each level is the parent of the next. Only "Art"
 * is created here, and the table's cells are left without their choice lists.
 */
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "shell/pages/page_tables.h"
#include "shell/pages/page_widgets.h"
#include "task/task_data/limits.h"

void build_load_steps_page_contents() {
  const std::int32_t page = input_notebook_widgets.load_steps_page;
  // Registered on the notebook page itself, not on the sub-notebook, with the page handle plus
  // select_id_offset as identifier.
  GMDEFINESELECTCALLBACK(page, page + select_id_offset);

  LoadStepsPageWidgets& w = load_steps_page_widgets;
  w.load_step_tabs = create_sub_notebook(page);
  w.step_kinds_page = create_tab_page(w.load_step_tabs, "Art", "Daten zur Art des Lastschrittes");
  w.step_kinds_panel =
      create_content_panel(w.step_kinds_page, sub_page_panel_width, sub_page_panel_height);
  w.step_kinds_caption =
      create_caption(w.step_kinds_panel, 10, 3, 290, 20, "Art des Lastschrittes ", CaptionKind::heading);
  // The kinds are chosen from lists that the forms put into the cells.
  w.load_step_table = create_page_table(w.step_kinds_panel,
                                        {.x = 130, .y = 30, .width = 410, .height = 230,
                                         .heading_column_width = 30, .heads = "Art", .column_widths = {355},
                                         .rows = max_load_steps,
                                         .tooltip = "Definition der einzelnen Mittelpunkte"});
  // The 0 stands in the place of the button type and has to be written out to reach the last
  // argument, which the delete button below leaves at its default. Both buttons together span 130
  // to 540, the same as the table.
  w.insert_load_step_button =
      create_page_button(w.step_kinds_panel, 130, 270, 180, 25, "Lastschritt einfügen", 'e',
                         "Lastschritt vor aktuellem Lastschritt einfügen", 0, true);
  w.delete_load_step_button =
      create_page_button(w.step_kinds_panel, 360, 270, 180, 25, "Lastschritt löschen", 'l',
                         "aktuellen Lastschritt löschen");
}
