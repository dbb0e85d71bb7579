/*
 * Runs the builders of the start-up in a fixed order, in two stages that the caller invokes
 * separately. The first makes the prompts, windows and dialogs and defines the colours between
 * them; the second makes the input pages, then the choice lists, then the cell states.
 */
#include "shell/start_up_windows.h"

#include <cstdint>

#include "editor/graphic_edit_dialog.h"
#include "forms/about_box.h"
#include "forms/cell_choice_lists.h"
#include "forms/es_e_converter.h"
#include "forms/export_dialog.h"
#include "forms/font_dialogs.h"
#include "forms/footer_window.h"
#include "forms/grid_step_dialog.h"
#include "forms/improvement_dialogs.h"
#include "forms/input_pages.h"
#include "forms/parallel_shift_dialog.h"
#include "forms/recent_tasks_window.h"
#include "forms/results_window.h"
#include "forms/rtf_call_dialog.h"
#include "forms/table_cell_states.h"
#include "forms/task_prompts.h"
#include "kit/graphics/graphics.h"
#include "shell/gui_colours.h"
#include "shell/new_version_dialog.h"

// The components run from 0 to 1: 0.627451 is 160 of 255, with no red or green.
void define_colour_146() { GDEFINERGB(146, 0.0f, 0.0f, 0.627451f); }

void build_start_up_windows() {
  build_new_task_prompt();
  build_modify_task_prompt();
  build_results_window();
  build_graphics_window();
  build_parallel_shift_dialog();
  build_font_size_dialog();
  build_about_box();
  build_font_dialog();
  build_grid_step_dialog();
  build_footer_window();
  build_rect_improvement_dialog();
  build_circ_improvement_dialog();
  build_es_e_converter();
  build_export_dialog();
  build_recent_tasks_window();
  define_colour_146();
  build_new_version_dialog();
  create_graphic_edit_dialog();
  define_colours();
  build_rtf_call_dialog();
}

void build_start_up_pages() {
  build_input_pages();
  // The choice widgets exist before the first fill of the widgets: a read
  // before it would otherwise find every step combo empty.
  build_cell_choice_lists();
  // Comes last because the tables must exist before their cells can be given states.
  std::int32_t formats = 0;
  refresh_table_cell_states(formats);
}
