#include "input/pages/layer_profile_pages.h"

#include <span>

#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/page_frame.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/profiles.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/soil_layers.h"
#include "kit/gui/gui_kit.h"
#include "pictures/input/curves.h"
#include "pictures/overview_plan.h"
#include "pictures/profile_plan.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"

namespace {

using std::int32_t;
using Pages = LayerPageWidgets::Pages;

constexpr int32_t stiffness_moduli = 1;
constexpr int32_t stiffness_curves = 2;
constexpr int32_t stiffness_elastic = 3;

// A compression-curve branch of a layer page: its table, its point
// buttons, its point count and its reader.
struct CurveBranchPage {
  Pages LayerPageWidgets::*table;
  Pages LayerPageWidgets::*insert_button;
  Pages LayerPageWidgets::*delete_button;
  Table<int32_t, layer_rows> TaskIntegers::*points;
  Table2<float, layer_rows, curve_slots> TaskReals::*sigma;
  Table2<float, layer_rows, curve_slots> TaskReals::*strain;
  void (*read)(int32_t& layer);
  int32_t cell_states_mode;
  const char* help_key;
  int32_t picture;
};

constexpr CurveBranchPage curve_branch_pages[] = {
    {&LayerPageWidgets::load_curve_table, &LayerPageWidgets::load_curve_insert_button,
     &LayerPageWidgets::load_curve_delete_button, &TaskIntegers::layer_load_curve_points, &TaskReals::layer_load_sigma,
     &TaskReals::layer_load_strain, read_load_curve, 6,
     "[HELP Kompr1]", 22},
    {&LayerPageWidgets::unload_curve_table, &LayerPageWidgets::unload_curve_insert_button,
     &LayerPageWidgets::unload_curve_delete_button, &TaskIntegers::layer_unload_curve_points,
     &TaskReals::layer_unload_sigma, &TaskReals::layer_unload_strain, read_reload_curve, 7,
     "[HELP Kompr2]", 23},
};

void draw_layer_curves(int32_t layer) {
  program_state.selected_item = layer;
  draw_compression_curves();
  finish_page_picture(false);
}

// The moduli of a layer given by Es or by E; a layer given by curves has
// none to explain.
void show_modulus_help(int32_t kind, int32_t branch) {
  if (kind == stiffness_moduli) {
    show_input_help("[HELP EsMod]");
    show_input_picture(21, branch);
  } else if (kind == stiffness_elastic) {
    show_input_help("[HELP EMod]");
    show_input_picture(39, branch);
  }
}

// Help, picture and drawing of a value widget or curve table of layer page
// i; false when the widget is none of them.
bool show_layer_field(int32_t widget, int32_t i) {
  const LayerPageWidgets& w = layer_page_widgets;
  const int32_t kind = task_model.layer_stiffness_kind[i];
  if (widget == w.layer_name_entry[i]) {
    show_input_help("[HELP Bez]");
    show_input_picture(18, 1);
  } else if (widget == w.unit_weight_entry[i] || widget == w.buoyant_weight_entry[i]) {
    show_input_help("[HELP Kennw]");
    show_input_picture(19, widget == w.unit_weight_entry[i] ? 1 : 2);
  } else if (widget == w.stiffness_kind_combo[i]) {
    show_input_help("[HELP JNKom]");
    show_input_picture(20, kind == stiffness_curves ? 2 : 1);
    if (kind == stiffness_curves) {
      draw_layer_curves(i);
    } else {
      int32_t unused = 0;
      draw_overview_plan(unused);
      finish_page_picture(false);
    }
  } else if (widget == w.modulus_load_entry[i]) {
    show_modulus_help(kind, 1);
  } else if (widget == w.modulus_unload_entry[i]) {
    show_modulus_help(kind, 2);
  } else if (widget == w.poisson_entry[i]) {
    show_input_help("[HELP EMod]");
    show_input_picture(39, 3);
  } else {
    for (const CurveBranchPage& b : curve_branch_pages) {
      if (widget != (w.*b.table)[i]) continue;
      take_table_action(widget);
      show_input_help(b.help_key);
      show_input_picture(b.picture, program_state.active_col);
      draw_layer_curves(i);
      program_state.current_layer_page = w.layer_page_panel[i];
      return true;
    }
    return false;
  }
  program_state.current_layer_page = w.layer_page_panel[i];
  return true;
}

// A point inserted before, or deleted at, the current row of a curve
// table of layer page i.
void act_on_curve_point(int32_t widget, int32_t i) {
  const LayerPageWidgets& w = layer_page_widgets;
  for (const CurveBranchPage& b : curve_branch_pages) {
    const bool insert = widget == (w.*b.insert_button)[i];
    if (!insert && widget != (w.*b.delete_button)[i]) continue;
    const int32_t table = (w.*b.table)[i];
    int32_t& points = (task_model.*b.points)[i];
    const std::span<const int32_t> no_toggles;
    if (insert)
      insert_grid_row(table, max_curve_points, points, 2, no_toggles, 0);
    else
      delete_grid_row(table, max_curve_points, points, 2, no_toggles, 0);
    int32_t layer = i;
    reread_without_undo([&] { b.read(layer); });
    int32_t mode = b.cell_states_mode;
    refresh_table_cell_states(mode);
    draw_layer_curves(i);
  }
}

// A curve cell shows a point of a straight-line curve, or nothing beyond
// its points (a 0 there ends the curve as an empty cell does: the row
// moves of the layer buttons leave zeros); written only where it differs.
void show_curve_cell(int32_t table, int32_t column, int32_t n, int32_t points, float value, bool recorded) {
  const NumberCell shown = read_number_cell(table, column, n);
  if (n > points) {
    if (!shown.filled || shown.value == 0.0f) return;
    recorded ? clear_cell_recorded(table, column, n) : clear_grid_cell(table, column, n);
  } else if (!shown.filled || shown.value != value) {
    recorded ? write_cell_recorded(table, column, n, value)
             : GMSETCELLSETTING(table, column, n, static_cast<double>(value));
  }
}

// What the straight-line curves of a layer slot are made of.
struct CurveSource {
  int32_t kind;
  float modulus_load;
  float modulus_unload;
  float poisson;
  bool operator==(const CurveSource&) const = default;
};

CurveSource curve_source(int32_t i) {
  const TaskModel& t = task_model;
  return {t.layer_stiffness_kind[i], t.layer_modulus_load[i], t.layer_modulus_unload[i], t.layer_poisson[i]};
}

void act_on_layer_button(int32_t widget, int32_t i) {
  const LayerPageWidgets& w = layer_page_widgets;
  const bool insert = widget == w.insert_layer_button[i];
  if (!insert && widget != w.delete_layer_button[i]) return;
  change_layer_slots(insert, i);
}

// Profile p takes the groundwater levels, the ground level and the layer
// bottoms of profile p - 1, on its page and in its overview column; each
// write recorded.
void copy_previous_levels(int32_t p) {
  for (int32_t row = 1; row <= level_table_row(task_model.layer_count); ++row) {
    float& depth = profile_row_depth(p, row);
    depth = profile_row_depth(p - 1, row);
    show_profile_level_recorded(p, row, depth);
  }
}

void draw_profile_picture(int32_t p, void (*draw)()) {
  program_state.selected_item = p;
  draw();
  finish_page_picture(false);
}

}  // namespace

// A layer slot given by a modulus gets the straight-line curves it stands
// for, in the data and in its (hidden) curve tables: the next reading of
// the tables would otherwise take the old curve back. Every slot, also one
// beyond the layers, so that a slot that becomes a layer brings its curves
// along. Where this event changed what a layer's line is made of, the
// cells are recorded, so that an undo of the modulus restores them; else
// the line is what a save of the task writes anyway (a task from elsewhere
// may hold another), and its cells are only shown.
void establish_straight_line_curves(std::int32_t i, bool source_changed) {
  const TaskModel& t = task_model;
  establish_layer_curves(i);
  if (t.layer_stiffness_kind[i] != stiffness_moduli && t.layer_stiffness_kind[i] != stiffness_elastic) return;
  const bool recorded = i <= t.layer_count && source_changed;
  for (const CurveBranchPage& b : curve_branch_pages) {
    const int32_t table = (layer_page_widgets.*b.table)[i];
    const int32_t points = (t.*b.points)[i];
    for (int32_t n = 1; n <= max_curve_points; ++n) {
      show_curve_cell(table, 1, n, points, (t.*b.sigma)[i][n], recorded);
      show_curve_cell(table, 2, n, points, (t.*b.strain)[i][n], recorded);
    }
  }
}

void show_level_row_help(std::int32_t level_row) {
  if (level_row < 1) return;
  const bool elevations = task_model.z_mode == 2;
  if (level_row <= gw_after_row) {
    show_input_help("[HELP KotenPro]");
    // ground level 3, groundwater before 2, after 1
    show_input_picture(elevations ? 33 : 26, gw_after_row + 1 - level_row);
  } else {
    show_input_help("[HELP KotenPro1]");
    show_input_picture(elevations ? 28 : 27, elevations ? 2 : 1);
  }
}

void change_layer_slots(bool insert, std::int32_t n) {
  int32_t layer = n;
  if (insert)
    insert_soil_layer(layer);
  else
    delete_soil_layer(layer);
  reread_without_undo(read_soil_layers);
  int32_t level_tables = 2;
  refresh_table_cell_states(level_tables);
}

void handle_layer_pages(std::int32_t& widget, std::int32_t&) {
  program_state.active_widget = widget;
  Table<CurveSource, layer_rows> before{};
  for (int32_t i = 1; i <= max_layers; ++i) before[i] = curve_source(i);
  read_soil_layers();
  for (int32_t i = 1; i <= max_layers; ++i) {
    show_layer_field(widget, i);
    act_on_curve_point(widget, i);
    act_on_layer_button(widget, i);
    establish_straight_line_curves(i, curve_source(i) != before[i]);
  }
}

void handle_profile_pages(std::int32_t& widget, std::int32_t&) {
  ProgramState& ps = program_state;
  const ProfilePageWidgets& w = profile_page_widgets;
  ps.active_widget = widget;
  for (int32_t p = 1; p <= max_profiles; ++p)
    if (widget == w.level_table[p]) take_table_action(widget);
  int32_t names_and_positions = 0;
  read_profiles(names_and_positions);
  for (int32_t p = 1; p <= max_profiles; ++p) {
    const bool x_entry = widget == w.profile_x_entry[p];
    if (widget == w.profile_name_entry[p]) {
      ps.current_profile_page = w.profile_page_panel[p];
      show_input_help("[HELP BezPro]");
      show_input_picture(24, 1);
    } else if (x_entry || widget == w.profile_y_entry[p]) {
      ps.current_profile_page = w.profile_page_panel[p];
      show_input_help("[HELP KooPro]");
      show_input_picture(25, x_entry ? 1 : 2);
      draw_profile_picture(p, draw_profile_plan);
    } else if (widget == w.copy_previous_levels_button[p]) {
      ps.current_profile_page = w.profile_page_panel[p];
      show_input_help("[HELP Kennw]");
      show_input_picture(17, 1);
      begin_undo_group();
      if (p > 1) copy_previous_levels(p);
      GMDRAWWIDGET(w.level_table[p]);
    }
    // Its own group, which also ends the group of a copy.
    int32_t profile = p;
    int32_t own_group = 1;
    sync_profile_levels(profile, own_group);
    if (widget == w.level_table[p]) {
      ps.current_profile_page = w.profile_page_panel[p];
      show_level_row_help(ps.active_row);
      draw_profile_picture(p, draw_profile_elevation);
    } else if (widget == w.delete_profile_button[p] && task_model.profile_count > 0) {
      delete_profile(profile);
      reread_without_undo([] {
        int32_t with_levels = 1;
        read_profiles(with_levels);
      });
      int32_t triangle_table = 8;
      refresh_table_cell_states(triangle_table);
      draw_profile_picture(p, draw_profile_plan);
    }
  }
}
