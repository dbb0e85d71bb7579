/*
 * Collects the editable positions of the current picture into edit_points, leads a position back
 * to the task value behind it, and fills the editor's side panel to match. The picture number
 * decides the case, and the selected item is read as a layer, a profile or a load area
 * accordingly, a circle being negative. The order in which collect_edit_points adds points is
 * their numbering from 1. curve_point, profile_level_point and the panel's choice of labels decode
 * that same numbering, so a change of order has to be made in all of them.
 */
#include "editor/edit_points.h"

#include <cmath>
#include <string_view>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/gui_kit.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// Slot 0 stays unused, so the highest usable index is one less than the array size. Points beyond
// it are dropped silently, and the numbers of those already added stay valid.
void add_point(float x, float y) {
  EditPoints& e = edit_points;
  const auto last = static_cast<int32_t>(e.edit_point_x.size()) - 1;
  if (e.edit_point_count >= last) return;
  ++e.edit_point_count;
  e.edit_point_x[e.edit_point_count] = x;
  e.edit_point_y[e.edit_point_count] = y;
}

// The levels of an improved area's fill and columns, drawn in its vertical
// section at its middle and a quarter of its width beside it.
void add_improvement_levels(int32_t a) {
  // Fill levels come before column levels and either pair may be absent, so the column top is
  // point 3 with a fill and point 1 without one.
  const TaskModel& t = task_model;
  const AreaImprovement im = area_improvement(a);
  if (im.improved != 2) return;
  float xm = 0.0f;
  float s = 0.0f;
  if (a > 0) {
    // Corners 1 and 3 are opposite, so their mean is the middle and s is a quarter of the
    // diagonal. Corners (0, 0) and (3, 4) give xm = 1.5 and s = 5 / 4 = 1.25, which puts the
    // column points at x = 2.75.
    const float dx = t.rect_corner_x[3][a] - t.rect_corner_x[1][a];
    const float dy = t.rect_corner_y[3][a] - t.rect_corner_y[1][a];
    xm = (t.rect_corner_x[1][a] + t.rect_corner_x[3][a]) / 2.0f;
    s = std::sqrt(dx * dx + dy * dy) / 4.0f;
  } else {
    // The item of a circle is negative, so -a is its index; half the radius is a quarter of the
    // diameter.
    xm = t.circ_center_x[-a];
    s = t.circ_radius[-a] / 2.0f;
  }
  if (im.fill_present == 1) {
    add_point(xm, -im.fill_top);
    add_point(xm, -im.fill_bottom);
  }
  if (im.column_count > 0) {
    add_point(xm + s, -im.column_top);
    add_point(xm + s, -im.column_bottom);
  }
}

// The side panel's sub-page list.
void add_subpage(std::string_view text) { GMSETLISTENTRY(graphic_edit_dialog_widgets.edit_subpage_combo, list_append, 0, text); }

// Label k gets its text; it and entry k are shown.
void show_value(int32_t k, std::string_view label) {
  // The label is converted here, whereas add_subpage passes its text on as given, so a text with
  // umlauts must be converted before that call.
  const GraphicEditDialogWidgets& w = graphic_edit_dialog_widgets;
  GMSETTEXTSETTING(w.edit_value_label[k], cp1252(label));
  GMSETWIDGETSTATUS(w.edit_value_label[k], status_active);
  GMSETWIDGETSTATUS(w.edit_value_entry[k], status_active);
}

void choose(int32_t combo, int32_t n) { GMSETLISTENTRY(combo, list_choose, n); }

// "Grundriss", then every profile by its name.
void list_profiles() {
  // The ground plan takes entry 1, so profile p stands at entry p + 1.
  const TaskModel& t = task_model;
  add_subpage("Grundriss");
  for (int32_t p = 1; p <= t.profile_count; ++p) add_subpage(t.profile_name[p].view());
}

// The rectangles, the circles, and the improvement when the task has it.
void list_load_areas() {
  const TaskModel& t = task_model;
  for (int32_t a = 1; a <= t.rect_area_count; ++a) add_subpage("Rechteck " + format_integer(a, 2) + " ");
  for (int32_t m = 1; m <= t.circ_area_count; ++m) add_subpage("Kreis    " + format_integer(m, 2) + " ");
  if (t.soil_improvement == 2) add_subpage("Bodenverbess.");
}

// A circle -m is listed after the rectangles; 0 chooses none.
int32_t load_area_entry(int32_t item) {
  if (item > 0) return item;
  // With 3 rectangles, circle 2 arrives as -2 and gives 3 + 2 = entry 5.
  if (item < 0) return task_model.rect_area_count - item;
  return 0;
}

}  // namespace

bool picture_shows_depths() { return program_state.picture_id == 3 || program_state.picture_id == 10; }

// The pointers lead into the task data itself, so writing through them changes the curve. With 4
// loading points, position 6 is unloading point 2, in row 2 of the unloading table. A position or
// layer out of range gives an empty result.
CurvePoint curve_point(std::int32_t j) {
  TaskModel& t = task_model;
  const LayerPageWidgets& w = layer_page_widgets;
  const int32_t L = program_state.selected_item;
  if (L < 1 || L > t.layer_count || j < 1) return {};
  const int32_t loading = t.layer_load_curve_points[L];
  if (j <= loading) return {&t.layer_load_sigma[L][j], &t.layer_load_strain[L][j], w.load_curve_table[L], j};
  const int32_t k = j - loading;
  if (k > t.layer_unload_curve_points[L] || k > max_curve_points) return {};
  return {&t.layer_unload_sigma[L][k], &t.layer_unload_strain[L][k], w.unload_curve_table[L], k};
}

// Positions run through the levels 0 to layer_count, then the groundwater before and after. The
// table has the groundwater in rows 2 and 3, which pushes the levels from 1 on down by two rows.
// With 3 layers, position 4 is level 3 in row 6, and positions 5 and 6 are the groundwater in rows
// 2 and 3.
ProfileLevel profile_level_point(std::int32_t j) {
  TaskModel& t = task_model;
  const int32_t p = program_state.selected_item;
  if (p < 1 || p > t.profile_count || j < 1) return {};
  const int32_t table = profile_page_widgets.level_table[p];
  if (j == 1) return {&t.profile_level[p][0], table, 1};
  if (j <= t.layer_count + 1) return {&t.profile_level[p][j - 1], table, j + 2};
  // Positions up to layer_count + 1 have returned already, so k starts at 2 here.
  const int32_t k = j - t.layer_count;
  if (k == 2) return {&t.profile_gw_before[p], table, 2};
  if (k == 3) return {&t.profile_gw_after[p], table, 3};
  return {};
}

// Entries are appended and labels only switched on below, so the list is emptied and all four
// value pairs are hidden first; otherwise those of the previous picture would remain.
void setup_edit_panel() {
  const TaskModel& t = task_model;
  ProgramState& ps = program_state;
  const GraphicEditDialogWidgets& w = graphic_edit_dialog_widgets;
  const int32_t j = edit_points.selected_edit_point;
  const int32_t areas = t.rect_area_count + t.circ_area_count;
  GMSETLISTENTRY(w.edit_subpage_combo, list_empty, 0);
  GMSETWIDGETSTATUS(w.edit_subpage_label, status_hidden);
  for (int32_t k = 1; k <= 4; ++k) {
    GMSETWIDGETSTATUS(w.edit_value_label[k], status_hidden);
    GMSETWIDGETSTATUS(w.edit_value_entry[k], status_hidden);
  }
  const int32_t id = ps.picture_id;
  const bool with_subpages = id == 1 || id == 2 || id == 3 || id == 5 || id == 10;
  if (with_subpages) GMSETWIDGETSTATUS(w.edit_subpage_label, status_active);
  switch (id) {
    case 1:
      choose(w.edit_page_combo, 1);
      show_value(3, "Sigma (kN/m2)");
      show_value(4, "Epsilon (%)");
      for (int32_t L = 1; L <= t.layer_count; ++L)
        add_subpage(t.layer_stiffness_kind[L] == 2 ? "Kompressionskurve" : "keine Kennwerte graphisch");
      choose(w.edit_subpage_combo, ps.selected_item);
      break;
    case 2:
    case 3:
      choose(w.edit_page_combo, 2);
      if (id == 2) {
        show_value(1, "Punkt x(m)");
        show_value(2, "Punkt y(m)");
      } else {
        show_value(3, "Kote z (m)");
      }
      list_profiles();
      // Item 0 chooses the ground plan, item p the entry of profile p.
      choose(w.edit_subpage_combo, ps.selected_item + 1);
      break;
    case 5:
    case 10:
      choose(w.edit_page_combo, 3);
      if (id == 5) {
        show_value(1, "Punkt x(m)");
        show_value(2, "Punkt y(m)");
        // With nothing selected j is 0 and counts as a rectangle, so the two side lengths are
        // shown even in a task without areas.
        if (j <= t.rect_area_count) {
          show_value(3, "Länge 1-2 (m)");
          show_value(4, "Länge 1-4 (m)");
        } else if (j <= areas) {
          show_value(3, "Radius (m)");
        }
      } else if (j <= areas) {
        show_value(2, "Kote (m)");
      }
      list_load_areas();
      choose(w.edit_subpage_combo, load_area_entry(ps.selected_item));
      break;
    case 6:
    case 7:
      choose(w.edit_page_combo, 4);
      if (id == 6) {
        show_value(1, "Punkt x(m)");
        show_value(2, "Punkt y(m)");
      } else if (j > t.section_x_count) {
        // Positions up to section_x_count are sections at a fixed y, the later ones at a fixed x.
        // Only the fixed coordinate gets an entry, and neither does while no point is selected.
        show_value(1, "Kote x(m)");
      } else if (j > 0) {
        show_value(2, "Kote y(m)");
      }
      add_subpage(cp1252("Zusätzliche Ber.punkte"));
      add_subpage("Vertikalschnitte");
      choose(w.edit_subpage_combo, id == 6 ? 1 : 2);
      // In the editor the selection there is the point's, not the tables'.
      // Beside the input pages the plans keep the row's point highlighted.
      if (ps.view_mode == 1) ps.selected_item = 0;
      break;
    default:
      break;
  }
}

void collect_edit_points() {
  const TaskModel& t = task_model;
  const ProgramState& ps = program_state;
  const WorldMapping& wm = world_mapping;
  EditPoints& e = edit_points;
  // The list is rebuilt from nothing on each call, so a picture without a case here ends up with
  // no points.
  e.edit_point_count = 0;
  const int32_t item = ps.selected_item;
  switch (ps.picture_id) {
    case 1:
      // The item is checked before it indexes the layer arrays; without a valid layer the list
      // stays empty.
      if (item >= 1 && item <= max_layers) {
        for (int32_t i = 1; i <= t.layer_load_curve_points[item]; ++i)
          add_point(t.layer_load_sigma[item][i], t.layer_load_strain[item][i]);
        for (int32_t i = 1; i <= t.layer_unload_curve_points[item]; ++i)
          add_point(t.layer_unload_sigma[item][i], t.layer_unload_strain[item][i]);
      }
      break;
    case 2:
      for (int32_t p = 1; p <= t.profile_count; ++p) add_point(t.profile_x[p], t.profile_y[p]);
      break;
    case 3:
      if (item >= 1 && item <= max_profiles) {
        // The groundwater points stand an eighth of the picture's width from its left edge, the
        // levels a little to the right so that equal depths do not coincide. A world from 0 to 80
        // gives x0 = 10 and levels at 10.5. The absolute value keeps the shift to the right when
        // x0 is negative.
        const float x0 = wm.world_xmin + (wm.world_xmax - wm.world_xmin) / 8.0f;
        // Levels are stored as depths, positive downward, and change sign to become world y.
        for (int32_t k = 0; k <= t.layer_count; ++k) add_point(x0 + std::abs(x0) / 20.0f, -t.profile_level[item][k]);
        add_point(x0, -t.profile_gw_before[item]);
        add_point(x0, -t.profile_gw_after[item]);
      }
      break;
    case 5:
      for (int32_t a = 1; a <= t.rect_area_count; ++a) add_point(t.rect_corner_x[1][a], t.rect_corner_y[1][a]);
      for (int32_t m = 1; m <= t.circ_area_count; ++m) add_point(t.circ_center_x[m], t.circ_center_y[m]);
      break;
    case 6:
      for (int32_t i = 1; i <= t.point_count; ++i) add_point(t.point_x[i], t.point_y[i]);
      break;
    case 7:
      // A section line has only one coordinate of its own, so its point sits at the middle of the
      // visible world in the other direction and moves with the mapping.
      for (int32_t i = 1; i <= t.section_x_count; ++i) add_point((wm.world_xmin + wm.world_xmax) / 2.0f, t.section_x_coord[i]);
      for (int32_t j = 1; j <= t.section_y_count; ++j) add_point(t.section_y_coord[j], (wm.world_ymin + wm.world_ymax) / 2.0f);
      break;
    case 10:
      // Rectangles and circles have separate limits, each tested on its own sign; item 0 names no
      // area and adds nothing.
      if ((item > 0 && item <= max_rect_input) || (item < 0 && -item <= max_circles)) add_improvement_levels(item);
      break;
    default:
      break;
  }
}
