/*
 * Fills the triangle mesh page and provides the builders for the layers and profiles pages, which
 * create nothing here. build_mesh_page_contents makes a panel on the existing notebook page and
 * places a generate button on the left and the triangle table with its two edit buttons on the
 * right. The handles go into the global mesh_page_widgets record, and the panel has to come first
 * because it is the parent of the others.
 */
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "shell/pages/page_tables.h"
#include "shell/pages/page_widgets.h"
#include "task/task_data/limits.h"

// The layer and profile pages are built into these pages by the forms once
// the main window stands.
void build_layers_page_contents() {}
void build_profiles_page_contents() {}

void build_mesh_page_contents() {
  MeshPageWidgets& w = mesh_page_widgets;
  w.mesh_panel =
      create_content_panel(input_notebook_widgets.mesh_page, page_panel_width, page_panel_height);
  w.mesh_caption =
      create_caption(w.mesh_panel, 20, 3, 270, 25, "Dreiecksnetz aufgrund der Profile ", CaptionKind::heading);
  w.generate_mesh_button =
      create_page_button(w.mesh_panel, 70, 60, 210, 25, "Dreiecksnetz generieren", 'g',
                         "Dreiecksnetz automatisch generieren");
  // Three heads pair with three widths: 50 + 64 + 66 + 62 = 242 of the 270 wide table.
  w.triangle_table = create_page_table(w.mesh_panel, {.x = 340, .y = 20, .width = 270, .height = 280,
                                                     .heading_column_width = 50,
                                                     .heads = "P-Nr. 1|P-Nr. 2|P-Nr. 3",
                                                     .column_widths = {64, 66, 62},
                                                     .rows = max_triangles,
                                                     .tooltip = "Daten zum Dreiecksnetz"});
  // The two buttons line up with the table above: they start at its left edge 340 and end at 480 +
  // 130 = 610, which is 340 + 270. Moving or resizing the table means adjusting them too.
  w.insert_triangle_button = create_page_button(w.mesh_panel, 340, 310, 130, 25, "Dreieck einfügen",
                                                'e', "Dreieck vor aktuellem Dreieck einfügen");
  w.delete_triangle_button = create_page_button(w.mesh_panel, 480, 310, 130, 25, "Dreieck löschen",
                                                'l', "aktuelles Dreieck löschen");
}
