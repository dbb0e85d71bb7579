#include "shell/main_window/main_window_layout.h"

#include <algorithm>
#include <cstdlib>

#include "common/fixed_text.h"
#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "forms/results_window.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"
#include "pictures/current_picture.h"
#include "pictures/library_pictures.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/window_geometry.h"
#include "task/recent_tasks.h"
#include "task/task_data/limits.h"

namespace {

using std::int32_t;

struct Box {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

Box box_of(int32_t handle) {
  Box b;
  GMENQWIDGETPROP(std::abs(handle), b.x, b.y, b.width, b.height);
  return b;
}

// A negated handle is only read. No size goes below one pixel, so that no
// picture is ever fitted into a frame without room.
void set_box(int32_t handle, const Box& b) {
  if (handle <= 0) return;
  GMSETWIDGETPROP(handle, b.x, b.y, std::max(b.width, 1), std::max(b.height, 1));
}

// The quantities every kind derives from the window's size.
struct Room {
  int32_t width, height;
  int32_t help;          // room of the help text
  int32_t notebook;      // height of the input notebook
  int32_t tab_box;       // height of a tab box inside a page
  int32_t half;          // height of each side picture panel
  int32_t picture_width; // width of the side picture panels
};

Room room_of(int32_t window) {
  const Box w = box_of(window);
  Room r{};
  r.width = w.width;
  r.height = w.height;
  r.help = std::min(w.height - 780 <= 0 ? 300 : w.height - 480, 400);
  r.notebook = w.height - 453 > r.help ? 390 + (w.height - 453 - r.help) : 390;
  r.tab_box = w.height - 493 > r.help ? 390 + (w.height - 493 - r.help) : 345;
  r.half = (w.height - 83) / 2;
  r.picture_width = w.width < 1300 ? w.width - 684 : w.width < 1800 ? w.width - 904 : w.width - 1154;
  return r;
}

void write_registry_text(std::string_view name, std::string_view text) {
  int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, name, 1, text, status);
}

// A window shrunk below 850 pixels gets its stored normal geometry back;
// the state read before decides what is stored.
void keep_window_geometry(int32_t window) {
  WidgetInfo info;
  GMENQWIDGETINFO(window, info);
  bool restored = false;
  if (info.width < 850) {
    // Without a usable stored geometry the window stays as it is, and its
    // narrow size is not stored either.
    if (int32_t stored[4]; read_stored_window_geometry(stored) && stored[2] >= 640 && stored[3] >= 480) {
      GMSETWIDGETPROP(window, stored[0], stored[1], stored[2], stored[3]);
      GMDRAWWIDGET(window);
    }
    write_registry_text("wintype", "0");
    restored = true;
  }
  if (info.state == info_state_maximised) write_registry_text("wintype", "1");
  if (info.state == info_state_normal) {
    write_registry_text("wintype", "0");
    if (!restored) {
      FixedText<256> text;
      write_formatted(text, 1, 256, "(4I10)", {info.x, info.y, info.width, info.height});
      write_registry_text("winsize", text.view());
    }
  }
}

void place_picture_frame(int32_t frame, const Room& r) {
  set_box(frame, {10, 30, r.picture_width - 20, r.half - 40});
  if (frame > 0) GMCLEARGRAPHICSFRAME(frame);
}

void layout_side_pictures(const Room& r, int32_t geometry_panel, int32_t geometry_frame, int32_t help_panel,
                          int32_t help_frame, int32_t editor_window) {
  Box b = box_of(geometry_panel);
  b.width = r.picture_width;
  b.height = r.half;
  set_box(geometry_panel, b);
  place_picture_frame(geometry_frame, r);
  if (editor_window > 0) {
    // The editor keeps the pictures' proportions, but is never flatter than 0.6.
    const float ratio =
        std::max(static_cast<float>(r.half - 40) / static_cast<float>(std::max(r.picture_width - 20, 1)), 0.6f);
    const int32_t height = std::min(static_cast<int32_t>(static_cast<float>(program_state.screen_width - 680) * ratio),
                                    program_state.screen_height - 100);
    // Never so narrow that "abbrechen" (at width - 210) covers the icons,
    // which end at 510: on screens below 1420 pixels.
    constexpr int32_t editor_min_width = 730;
    set_box(editor_window, {680, 70, std::max(program_state.screen_width - 690, editor_min_width), height});
  }
  b = box_of(help_panel);
  b.y = 30 + r.half;
  b.width = r.picture_width;
  b.height = r.half;
  set_box(help_panel, b);
  place_picture_frame(help_frame, r);
  redraw_library_picture();
}

void layout_help_text(const Room& r, int32_t panel, int32_t entry) {
  Box p = box_of(panel);
  p.y = 400;
  p.height = r.height - 453;
  if (r.height - 453 > r.help) {
    p.height = r.help;
    p.y = r.height - r.help - 53;
  }
  set_box(panel, p);
  if (panel > 0) GMDRAWWIDGET(panel);
  p = box_of(panel);
  // The text starts below the panel's heading and keeps its room at the foot.
  set_box(entry, {10, 30, p.width - 20, p.height - 40});
  if (entry > 0) GMDRAWWIDGET(entry);
}

void place_below(int32_t button, const Box& table) {
  if (button == 0) return;
  Box b = box_of(button);
  b.y = table.y + table.height + 10;
  set_box(button, b);
}

// The notebook's height, and a page panel filling the notebook.
void layout_notebook_page(const Room& r, int32_t notebook, int32_t panel, int32_t panel_margin) {
  Box n = box_of(notebook);
  n.height = r.notebook;
  set_box(notebook, n);
  n = box_of(notebook);
  set_box(panel, {10, 10, n.width - 20, r.notebook - panel_margin});
}

void set_height(int32_t widget, int32_t height) {
  Box b = box_of(widget);
  b.height = height;
  set_box(widget, b);
}

void set_y(int32_t widget, int32_t y) {
  Box b = box_of(widget);
  b.y = y;
  set_box(widget, b);
}

// A tab box inside a page and its page panel.
void layout_tab_box(const Room& r, int32_t tab_box, int32_t panel) {
  set_height(tab_box, r.tab_box);
  Box p = box_of(panel);
  p.y = 10;
  p.height = r.tab_box - 45;
  set_box(panel, p);
}

int32_t layer_page_middle(const Room& r) { return (r.tab_box - 45) / 2 + 5; }

void layout_recent_panel(const Room& r, int32_t panel, int32_t caption, int32_t tree) {
  if (panel == 0) return;  // not built
  if (r.width < 1300) {
    for (int32_t w : {panel, caption, tree})
      if (w > 0) GMSETWIDGETSTATUS(w, status_hidden);
    return;
  }
  Box p = box_of(panel);
  p.x = 680 + r.picture_width;
  p.height = 2 * r.half + 10;
  p.width = r.width - 670 - r.picture_width - 20;
  set_box(panel, p);
  Box t = box_of(tree);
  t.height = 2 * r.half - 60;
  t.width = r.width - 670 - r.picture_width - 40;
  set_box(tree, t);
  for (int32_t w : {panel, caption, tree})
    if (w > 0) GMSETWIDGETSTATUS(w, status_active);
  fill_recent_task_trees(1);
}

// redraw: false within the relayout of the main window, after which the
// event loop draws the current picture anyway; a second drawing of picture
// 11 would append its summary line twice.
void layout_editor_window(int32_t window, int32_t panel, int32_t frame, int32_t cancel, int32_t ok,
                          bool redraw = true) {
  if (window == 0) return;  // not built
  const Box w = box_of(window);
  Box moved = w;
  moved.x = program_state.main_window_width - w.width;
  moved.y = 50;
  set_box(window, moved);
  set_box(panel, {box_of(panel).x, box_of(panel).y, w.width - 200, w.height - 50});
  set_box(frame, {10, 30, w.width - 220, w.height - 90});
  Box b = box_of(cancel);
  b.x = w.width - 210;
  set_box(cancel, b);
  b = box_of(ok);
  b.x = w.width - 90;
  set_box(ok, b);
  if (redraw) redraw_current_picture();
}

void layout(int32_t kind, int32_t window, int32_t w1, int32_t w2, int32_t w3, int32_t w4, int32_t w5,
            int32_t w6) {
  // A window shrunk too narrow may get its stored size back first; the
  // notebook then fits the size the window ends up with.
  if (kind == 3) keep_window_geometry(std::abs(window));
  const Room r = room_of(window);
  switch (kind) {
    case 1: layout_side_pictures(r, w1, w2, w3, w4, w5); break;
    case 2: layout_help_text(r, w1, w2); break;
    case 3: {
      layout_notebook_page(r, w1, w2, 50);
      Box t = box_of(w3);
      t.height = r.notebook - t.y - 100;
      set_box(w3, t);
      t = box_of(w3);
      place_below(w4, t);
      place_below(w5, t);
      break;
    }
    case 4: {
      layout_tab_box(r, w1, w2);
      Box t = box_of(w3);
      t.height = r.tab_box - t.y - 90 + (w4 == 0 && w5 == 0 ? 30 : 0);
      set_box(w3, t);
      t = box_of(w3);
      place_below(w4, t);
      place_below(w5, t);
      break;
    }
    case 5:
    case 6: {
      layout_notebook_page(r, w1, w2, 45);
      set_height(w3, r.notebook - box_of(w3).y - 60);
      if (kind == 6 && w4 > 0) {
        set_height(w4, box_of(w3).height);
        GMDRAWWIDGET(w4);
      }
      break;
    }
    case 7: lay_out_results_window(window, w1, w2); break;
    case 8: layout_editor_window(window, w1, w2, w3, w4); break;
    case 13: {
      layout_tab_box(r, w1, w2);
      const int32_t m = layer_page_middle(r);
      set_y(w3, m);
      set_box(w4, {box_of(w4).x, 30 + m, box_of(w4).width, m - 50});
      set_y(w5, 30 + m);
      set_y(w6, 60 + m);
      break;
    }
    case 14: set_height(w3, layer_page_middle(r) - 50); break;
    case 15: {
      set_height(w1, r.tab_box);
      const int32_t s = (r.tab_box - 50) / 2;
      set_box(w2, {box_of(w2).x, 10, box_of(w2).width, s});
      set_height(w3, s - 40);
      set_box(w4, {box_of(w4).x, 20 + s, box_of(w4).width, s});
      set_height(w5, s - 40);
      break;
    }
    case 21: layout_recent_panel(r, w1, w2, w3); break;
    case 22: set_box(w1, {box_of(w1).x, box_of(w1).y, r.width - 40, r.height - 60}); break;
    default: break;
  }
}

}  // namespace

void layout_main_window(int32_t& kind, int32_t& window, int32_t& w1, int32_t& w2, int32_t& w3, int32_t& w4,
                        int32_t& w5, int32_t& w6) {
  layout(kind, window, w1, w2, w3, w4, w5, w6);
}

// The frame panel, not the panel under the whole window: the selectors,
// entries and icons keep their places, and the buttons stay on the panel.
void layout_graphic_edit_window(bool redraw) {
  const GraphicEditDialogWidgets& g = graphic_edit_dialog_widgets;
  layout_editor_window(g.edit_window, g.edit_frame_panel, g.edit_frame, g.edit_cancel_button, g.edit_ok_button,
                       redraw);
}

void relayout_main_window() {
  // Both notebook parts keep the window geometry in the registry; the file
  // is written once for the whole relayout.
  const kit::RegistryBatch registry_batch;
  const MainWindowWidgets& w = main_window_widgets;
  const InputNotebookWidgets& n = input_notebook_widgets;
  const TextsPageWidgets& x = texts_page_widgets;
  const MeshPageWidgets& m = mesh_page_widgets;
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  const LoadStepsPageWidgets& s = load_steps_page_widgets;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const ListsPageWidgets& l = lists_page_widgets;
  const CalculationPageWidgets& c = calculation_page_widgets;
  const int32_t master = w.master_window;
  // The notebook first: the pages inside it take their room from it.
  layout(3, master, n.input_notebook, x.texts_panel, x.description_array, x.insert_line_button,
         x.delete_line_button, 0);
  // Every page of a tab box lies on it alike: the first call sizes the tab
  // box, the others only read it.
  const LayerPageWidgets& ly = layer_page_widgets;
  for (int32_t i = 1; i <= max_layers; ++i) {
    const int32_t tabs = i == 1 ? ly.layer_tab_box : -ly.layer_tab_box;
    layout(13, master, tabs, ly.layer_group_panel[i], ly.unload_curve_caption[i], ly.unload_curve_table[i],
           ly.unload_curve_insert_button[i], ly.unload_curve_delete_button[i]);
    layout(14, master, -ly.layer_tab_box, ly.layer_group_panel[i], ly.load_curve_table[i], 0, 0, 0);
  }
  const ProfilePageWidgets& pr = profile_page_widgets;
  layout(4, master, pr.profile_tab_box, pr.levels_group_panel[1], pr.level_table[1], 0, 0, 0);
  for (int32_t i = 1; i <= max_profiles; ++i)
    layout(4, master, -pr.profile_tab_box, pr.levels_group_panel[i], pr.level_table[i], 0, 0, 0);
  layout(3, master, -n.mesh_page, m.mesh_panel, m.triangle_table, m.insert_triangle_button,
         m.delete_triangle_button, 0);
  layout(4, master, a.load_area_tabs, a.rect_areas_panel, a.rect_area_table, a.insert_rect_area_button,
         a.delete_rect_area_button, 0);
  layout(4, master, -a.load_area_tabs, a.circ_areas_panel, a.circ_area_table, a.insert_circ_area_button,
         a.delete_circ_area_button, 0);
  layout(4, master, s.load_step_tabs, s.step_kinds_panel, s.load_step_table, s.insert_load_step_button,
         s.delete_load_step_button, 0);
  // Each step page in two halves: the loads of the rectangles above, the
  // circles' loads and the unloading below.
  const LoadStepPageWidgets& sp = load_step_page_widgets;
  for (int32_t i = 1; i <= max_load_steps; ++i) {
    layout(15, master, -s.load_step_tabs, sp.rect_load_group_panel[i], sp.rect_load_table[i],
           sp.rect_unload_group_panel[i], sp.rect_unload_table[i], 0);
    layout(15, master, -s.load_step_tabs, sp.rect_tri_load_group_panel[i], sp.rect_tri_load_table[i],
           sp.circ_load_group_panel[i], sp.circ_load_table[i], 0);
    layout(15, master, -s.load_step_tabs, sp.rect_load_group_panel[i], sp.circ_load_table[i],
           sp.circ_unload_group_panel[i], sp.circ_unload_table[i], 0);
  }
  // The point buttons stand above the table, so the table takes their room.
  layout(4, master, e.evaluation_tabs, e.points_panel, e.point_table, 0, 0, 0);
  layout(4, master, -e.evaluation_tabs, e.isolines_panel, e.isoline_table, e.insert_isoline_button,
         e.delete_isoline_button, 0);
  layout(15, master, -e.evaluation_tabs, e.sections_x_panel, e.section_x_table, e.sections_y_panel,
         e.section_y_table, 0);
  // The editor window is placed by the side pictures' proportions first,
  // then its contents follow the size it got.
  layout(1, master, w.geometry_panel, w.geometry_frame, w.graphic_help_panel, w.graphic_help_frame,
         graphic_edit_dialog_widgets.edit_window, 0);
  layout_graphic_edit_window(false);
  const RecentTasksPanelWidgets& r = recent_tasks_panel_widgets;
  layout(21, master, r.recent_panel, r.recent_caption, r.recent_tree, 0, 0, 0);
  layout(2, master, w.help_panel, w.help_text_entry, 0, 0, 0, 0);
  layout(5, master, -n.lists_page, l.lists_panel, l.profile_levels_table, 0, 0, 0);
  layout(6, master, -n.calculation_page, c.calculation_panel, c.calc_graphics_frame, c.progress_bar, 0, 0);
}
