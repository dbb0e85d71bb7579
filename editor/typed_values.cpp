/*
 * Carries numbers between the entries of the graphic editing dialog and the task data, in both
 * directions, for the selected edit point. A typed coordinate goes into the edit point list and is
 * handed to apply_point_edit; a typed length, radius, depth, stress or strain is written straight
 * to the model value and its table cell. In the other direction show_selected_edit_point fills the
 * entries from the current data. What an entry means depends on program_state.picture_id, and the
 * edit point's number serves as the index of the item behind it.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_readers.h"
#include "editor/edit_points.h"
#include "editor/editor_steps.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor_state.h"
#include "editor/point_edit.h"
#include "input/transfer/recorded_writes.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "numerics/ground_model.h"
#include "pictures/current_picture.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// The selected edit point, 0 when none is selected or the list has got
// shorter since.
int32_t selected_point() {
  const EditPoints& e = edit_points;
  return e.selected_edit_point <= e.edit_point_count ? e.selected_edit_point : 0;
}

// Entries 1 and 2 hold the coordinates of the point, 3 and 4 the further quantities of the
// picture, such as side lengths or stress and strain.
int32_t value_entry(int32_t k) { return graphic_edit_dialog_widgets.edit_value_entry[k]; }
void show_in_entry(int32_t k, float value) { GMSETVALUESETTING_REAL(value_entry(k), static_cast<double>(value)); }

float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// The side from corner 1 to corner c (2 or 4) of rectangle a takes the
// length typed into entry k: corner c moves along the side, and corner 3
// with it along the side of the other corner o. A side of length 0 has no
// direction to scale along.
void scale_rect_side(int32_t a, int32_t c, int32_t o, int32_t k, int32_t column) {
  TaskModel& t = task_model;
  auto& x = t.rect_corner_x;
  auto& y = t.rect_corner_y;
  const float length = distance(x[1][a], y[1][a], x[c][a], y[c][a]);
  if (length == 0.0f) {
    // The typed number is read just to decide on the message: the entry goes back to 0 either way,
    // and typing 0 for a side that is already 0 stays silent.
    double typed = 0.0;
    GMENQVALUESETTING(value_entry(k), typed);
    show_in_entry(k, 0.0f);
    if (typed != 0.0)
      GMDISPLAYERRORBOX("Eingabefehler",
                        cp1252("Die Seite 1-" + std::to_string(c) +
                               " der Lastfläche hat die Länge 0 und kann daher keine andere Länge erhalten."));
    return;
  }
  float typed = length;
  read_value_field_tracked(value_entry(k), typed, 1);
  // A side of length 4 with 6 typed gives f = 1.5: with corner 1 at x = 2 and corner c at x = 6, c
  // moves to 2 + 1.5 * 4 = 8. The division relies on the return above for length 0.
  const float f = typed / length;
  x[c][a] = x[1][a] + f * (x[c][a] - x[1][a]);
  y[c][a] = y[1][a] + f * (y[c][a] - y[1][a]);
  // Corner 3 is scaled from corner o by the same factor, so a rectangle keeps its opposite sides
  // equal and corner 1 stays fixed.
  x[3][a] = x[o][a] + f * (x[3][a] - x[o][a]);
  y[3][a] = y[o][a] + f * (y[3][a] - y[o][a]);
  const int32_t table = load_areas_page_widgets.rect_area_table;
  write_cell_recorded(table, column, a, x[c][a]);
  write_cell_recorded(table, column + 1, a, y[c][a]);
  GMDRAWWIDGET(table);
}

// Here m counts among the circles alone; the caller has already taken off the rectangles.
void type_radius(int32_t m) {
  TaskModel& t = task_model;
  read_value_field_tracked(value_entry(3), t.circ_radius[m], 1);
  const int32_t table = load_areas_page_widgets.circ_area_table;
  write_cell_recorded(table, 3, m, t.circ_radius[m]);
  GMDRAWWIDGET(table);
}

void type_profile_level(int32_t j) {
  const ProfileLevel level = profile_level_point(j);
  if (level.depth == nullptr) return;
  // The entry shows the depth; the table the level in its convention.
  read_value_field_tracked(value_entry(3), *level.depth, 1);
  write_cell_recorded(level.table, 1, level.row, convert_z_to_display(*level.depth));
  GMDRAWWIDGET(level.table);
}

// Entry 3 (k 3) or 4 (k 4) of a curve point: its stress or its strain.
void type_curve_value(int32_t j, int32_t k) {
  const CurvePoint point = curve_point(j);
  if (point.sigma == nullptr) return;
  // Entry 3 maps to column 1 (stress) and entry 4 to column 2 (strain), the same columns
  // show_selected_edit_point fills.
  const int32_t column = k - 2;
  copy_value_to_cell(value_entry(k), column == 1 ? *point.sigma : *point.strain, point.table, point.row, column);
}

void redraw() {
  redraw_current_picture();
  GFLUSHGRAPHICS();
}

// The subpage is also recorded as the current input page, so that the program state agrees with
// the page brought to the front.
void bring_areas_page(int32_t subpage) {
  GMSETWIDGETSTATUS(input_notebook_widgets.load_areas_page, status_chosen);
  GMSETWIDGETSTATUS(subpage, status_chosen);
  program_state.current_input_page = subpage;
}

}  // namespace

// Changes one coordinate of the selected point and leaves the other as it was; the transfer beyond
// the edit point list is left to apply_point_edit, which therefore has to run after the
// assignment.
void take_typed_coordinate(std::int32_t entry_number) {
  EditPoints& e = edit_points;
  const int32_t j = selected_point();
  if (j < 1) return;
  double value = 0.0;
  GMENQVALUESETTING(value_entry(entry_number), value);
  const auto v = static_cast<float>(value);
  if (entry_number == 1) e.edit_point_x[j] = v;
  // The entry shows the level; the point lies at minus it.
  if (entry_number == 2) e.edit_point_y[j] = picture_shows_depths() ? -v : v;
  int32_t mode = point_typed;
  apply_point_edit(mode);
}

void take_typed_values(std::int32_t event) {
  const GraphicEditDialogWidgets& w = graphic_edit_dialog_widgets;
  const TaskModel& t = task_model;
  const int32_t id = program_state.picture_id;
  // A handle of 0 stands for no entry; without this test an event of 0 would match it.
  const bool entry_3 = w.edit_value_entry[3] != 0 && event == w.edit_value_entry[3];
  const bool entry_4 = w.edit_value_entry[4] != 0 && event == w.edit_value_entry[4];
  if (!entry_3 && !entry_4) return;
  const int32_t j = selected_point();
  if (j >= 1) {
    if (id == 1) type_curve_value(j, entry_3 ? 3 : 4);
    if (id == 3 && entry_3) type_profile_level(j);
    if (id == 5 && j <= t.rect_area_count) {
      // Side 1-2 belongs to entry 3 and table columns 3 and 4, side 1-4 to entry 4 and columns 5
      // and 6.
      if (entry_3) scale_rect_side(j, 2, 4, 3, 3);
      if (entry_4) scale_rect_side(j, 4, 2, 4, 5);
    }
    // Picture 5 numbers its edit points through the rectangles first, then the circles: with 3
    // rectangles, point 5 is circle 2.
    if (id == 5 && entry_3 && j > t.rect_area_count && j <= t.rect_area_count + t.circ_area_count)
      type_radius(j - t.rect_area_count);
  }
  // The redraw does not depend on a selected point: in pictures 1 and 5 it follows either entry
  // even when no value was taken.
  if (id == 1 || id == 5 || (id == 3 && entry_3)) redraw();
}

// Each case checks that the point still has an item behind it before reading the model; otherwise
// the entries keep what they show. The flag matters in picture 5 alone, where it decides whether
// the input page of the area is brought forward.
void show_selected_edit_point(bool area_page_to_front) {
  TaskModel& t = task_model;
  ProgramState& ps = program_state;
  const EditPoints& e = edit_points;
  const int32_t j = selected_point();
  if (j < 1) return;
  switch (ps.picture_id) {
    case 1:
      if (const CurvePoint point = curve_point(j); point.sigma != nullptr) {
        GMSETCELLSETTING(point.table, 1, point.row, static_cast<double>(*point.sigma));
        GMSETCELLSETTING(point.table, 2, point.row, static_cast<double>(*point.strain));
        GMDRAWWIDGET(point.table);
        show_in_entry(3, *point.sigma);
        show_in_entry(4, *point.strain);
      }
      break;
    case 2:
      if (j <= t.profile_count) {
        show_in_entry(1, t.profile_x[j]);
        show_in_entry(2, t.profile_y[j]);
      }
      break;
    case 3:
      if (const ProfileLevel level = profile_level_point(j); level.depth != nullptr) {
        show_in_entry(3, *level.depth);
        // The entry takes the depth itself, while the cell takes the converted level, matching
        // what type_profile_level writes.
        GMSETCELLSETTING(level.table, 1, level.row, static_cast<double>(convert_z_to_display(*level.depth)));
        GMDRAWWIDGET(level.table);
      }
      break;
    case 5: {
      const LoadAreasPageWidgets& la = load_areas_page_widgets;
      if (j <= t.rect_area_count) {
        const auto& x = t.rect_corner_x;
        const auto& y = t.rect_corner_y;
        show_in_entry(1, x[1][j]);
        show_in_entry(2, y[1][j]);
        GMDRAWWIDGET(la.rect_area_table);
        show_in_entry(3, distance(x[1][j], y[1][j], x[2][j], y[2][j]));
        show_in_entry(4, distance(x[1][j], y[1][j], x[4][j], y[4][j]));
        // The sign of selected_item tells the kinds apart: a rectangle is stored as its positive
        // number, a circle as the negative of its own number.
        ps.selected_item = j;
        if (area_page_to_front) bring_areas_page(la.rect_areas_page);
      } else if (const int32_t m = j - t.rect_area_count; m <= t.circ_area_count) {
        show_in_entry(1, t.circ_center_x[m]);
        show_in_entry(2, t.circ_center_y[m]);
        show_in_entry(3, t.circ_radius[m]);
        GMDRAWWIDGET(la.circ_area_table);
        ps.selected_item = -m;
        if (area_page_to_front) bring_areas_page(la.circ_areas_page);
      }
      break;
    }
    case 10:
      // Read from the edit point itself, with its sign turned, since the entry shows the level.
      show_in_entry(2, -e.edit_point_y[j]);
      break;
    case 6:
      if (j <= t.point_count) {
        show_in_entry(1, t.point_x[j]);
        show_in_entry(2, t.point_y[j]);
        GMDRAWWIDGET(evaluation_page_widgets.point_table);
      }
      break;
    case 7:
      if (j <= t.section_x_count) {
        // A section line has a single coordinate, so one entry is filled: entry 2 for the x
        // sections, entry 1 for the y sections. The y sections follow the x sections in the
        // numbering: with 4 x sections, point 6 is y section 2.
        show_in_entry(2, t.section_x_coord[j]);
        GMDRAWWIDGET(evaluation_page_widgets.section_x_table);
      } else if (j - t.section_x_count <= t.section_y_count) {
        show_in_entry(1, t.section_y_coord[j - t.section_x_count]);
        GMDRAWWIDGET(evaluation_page_widgets.section_y_table);
      }
      break;
    default:
      break;
  }
}
