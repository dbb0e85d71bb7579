#include <algorithm>
#include <cmath>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "editor/edit_pointer.h"
#include "editor/edit_points.h"
#include "editor/editor_steps.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor_state.h"
#include "editor/point_edit.h"
#include "forms/profile_page_widgets.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/clock.h"
#include "pictures/current_picture.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// A press shorter than this (hundredths of a second) is a click.
constexpr int32_t click_limit = 35;

// The point selected before the press of the gesture running (the point
// picked when none was). The event of the press ends making the point it
// picked the previous one, so the release compares with this.
int32_t selected_before_press = 0;

void apply(int32_t mode) { apply_point_edit(mode); }

// On pictures 5 and 7 the table selection names an item of either list,
// the second (circles, sections parallel to y) by negative numbers.
// An insert takes an item past the first list as its last item; there is
// nothing to delete there.
int32_t point_of_two_lists(int32_t item, int32_t first_count, bool insert) {
  if (item < 0) return first_count - item;
  if (item > first_count) return insert ? first_count : 0;
  return item;
}

// The point the item selected in the input tables names: only where that
// item is one of the picture's points. Picture 1 selects a layer, 3 a
// profile and 10 an area: none names a point there.
int32_t point_of_selected_item(bool insert) {
  const TaskModel& t = task_model;
  const int32_t item = program_state.selected_item;
  switch (program_state.picture_id) {
    case 2:
    case 6: return std::max(item, 0);
    case 5: return point_of_two_lists(item, t.rect_area_count, insert);
    case 7: return point_of_two_lists(item, t.section_x_count, insert);
    default: return 0;
  }
}

// The profile of a point released on picture 2 comes to the front of the
// profile pages.
void show_profile_page(int32_t p) {
  if (p < 1 || p > edit_points.edit_point_count || p > max_profiles) return;
  const int32_t page = profile_page_widgets.profile_page_panel[p];
  GMSETWIDGETSTATUS(page, status_chosen);
  program_state.current_input_page = page;
}

// The click, or the drag that moves the point (or applies it as it stands
// while an insert or delete waits for its point).
void finish_gesture(const EditPosition& r) {
  const EditPoints& e = edit_points;
  GraphicEditorState& g = graphic_editor_state;
  const int32_t s = e.selected_edit_point;
  // A release that reads earlier than its press counts as a click.
  if (g.release_time - g.press_time < click_limit) {
    if (s >= 1 && s <= e.edit_point_count) show_edit_position({e.edit_point_x[s], e.edit_point_y[s]});
    return;
  }
  const float d = std::hypot(r.x - g.press_point_x, r.y - g.press_point_y);
  const float limit = 2.0f * std::hypot(g.pick_tolerance_x, g.pick_tolerance_y);
  // A point newly picked and released near its place is only selected.
  if (s != selected_before_press && d <= limit) return;
  if (g.pending_point_op == no_point_op) apply(point_move);
  if (g.pending_point_op == insert_requested || g.pending_point_op == delete_requested) apply(point_typed);
}

void pan_edit_view() {
  GraphicEditorState& g = graphic_editor_state;
  EditPoints& e = edit_points;
  WorldMapping& wm = world_mapping;
  g.press_timer_running = 0;
  const EditPosition w = pointer_world_position();
  const float dx = w.x - g.press_world_x;
  const float dy = w.y - g.press_world_y;
  wm.world_xmin -= dx;
  wm.world_xmax -= dx;
  wm.world_ymin -= dy;
  wm.world_ymax -= dy;
  program_state.keep_zoomed_window = 1;
  // The markers are drawn without a highlight; the selection stays as the
  // press left it.
  const int32_t kept = e.selected_edit_point;
  e.selected_edit_point = 0;
  redraw_current_picture();
  draw_picked_point_markers();
  GFLUSHGRAPHICS();
  e.selected_edit_point = kept;
}

}  // namespace

void press_edit_point() {
  GraphicEditorState& g = graphic_editor_state;
  EditPoints& e = edit_points;
  const WorldMapping& wm = world_mapping;
  if (g.pending_point_op == insert_armed || g.pending_point_op == delete_at_release) return;
  if (g.press_timer_running == 0) {
    g.press_time = kit::time_of_day_hundredths();
    g.press_timer_running = 1;
  }
  ActionStateRecord a;
  GMENQACTIONSTATE(a);
  // The points are compared where they are drawn.
  const float tx = screen_map_x(wm.world_xmin + g.pick_tolerance_x) - screen_map_x(wm.world_xmin);
  const float ty = screen_map_y(wm.world_ymin + g.pick_tolerance_y) - screen_map_y(wm.world_ymin);
  g.previous_edit_point = e.selected_edit_point;
  e.selected_edit_point = 0;
  // Of several points in reach the last one in the list is picked.
  for (int32_t i = 1; i <= e.edit_point_count; ++i) {
    if (std::abs(a.x - screen_map_x(e.edit_point_x[i])) >= tx) continue;
    if (std::abs(a.y - screen_map_y(e.edit_point_y[i])) >= ty) continue;
    e.selected_edit_point = i;
    if (g.pending_point_op == no_point_op) {
      program_state.point_drag_active = 1;
      GMSETGUICURSOR(graphic_edit_dialog_widgets.edit_frame, cursor_kind_frame, cursor_drag);
    }
    g.press_point_x = e.edit_point_x[i];
    g.press_point_y = e.edit_point_y[i];
    if (g.previous_edit_point == 0) g.previous_edit_point = i;
  }
  selected_before_press = g.previous_edit_point;
  const EditPosition w = pointer_world_position();
  g.press_world_x = w.x;
  g.press_world_y = w.y;
}

void drag_edit_point() { show_edit_position(snapped(pointer_world_position())); }

void release_edit_point(std::int32_t& event) {
  ProgramState& ps = program_state;
  GraphicEditorState& g = graphic_editor_state;
  if (ps.point_drag_active != 1 && g.pending_point_op == no_point_op) {
    pan_edit_view();
    return;
  }
  if (g.press_timer_running == 1) {
    g.release_time = kit::time_of_day_hundredths();
    g.press_timer_running = 0;
  }
  GMSETGUICURSOR(graphic_edit_dialog_widgets.edit_frame, cursor_kind_frame, cursor_normal);
  const EditPosition r = snapped(pointer_world_position());
  if (ps.picture_id == 2) show_profile_page(edit_points.selected_edit_point);
  finish_gesture(r);
  if (g.pending_point_op == insert_armed) {
    apply(point_insert);
    g.pending_point_op = no_point_op;
  }
  ps.point_drag_active = 0;
  if (g.pending_point_op == insert_requested) g.pending_point_op = insert_armed;
  if (g.pending_point_op == delete_requested) g.pending_point_op = delete_at_release;
  if (g.pending_point_op == delete_at_release) {
    apply(point_delete);
    g.pending_point_op = no_point_op;
  }
  // A click changes nothing: the recorded edits alone mark the input
  // modified, and the event frame lets the undo icon follow them.
  event = edit_event_refresh;
}

bool take_insert_delete_icon(std::int32_t& event) {
  const ProgramState& ps = program_state;
  GraphicEditorState& g = graphic_editor_state;
  EditPoints& e = edit_points;
  const bool insert = event == graphic_edit_dialog_widgets.edit_insert_icon;
  if (e.selected_edit_point == 0) e.selected_edit_point = point_of_selected_item(insert);
  if ((ps.picture_id == 1 || ps.picture_id == 2) && e.selected_edit_point < 1) {
    const char* text = ps.picture_id == 1 ? "Es muss zuerst ein Punkt markiert werden."
                                          : "Es muss zuerst ein Profil markiert werden.";
    GMDISPLAYMESSAGEBOX(cp1252("Profil einfügen oder löschen"), cp1252(text), icon_question, buttons_ok);
    g.pending_point_op = insert ? insert_requested : delete_requested;
    return false;
  }
  if (insert) {
    g.pending_point_op = insert_armed;
    return true;
  }
  apply(point_delete);
  g.pending_point_op = no_point_op;
  event = edit_event_refresh;
  return true;
}

void take_undo_icon(std::int32_t& event) {
  undo_last_change();
  if (undo_buffer.undo_count == 0) {
    const int32_t icon = graphic_edit_dialog_widgets.edit_undo_icon;
    GMSETWIDGETSTATUS(icon, status_greyed);
    GMDRAWWIDGET(icon);
  }
  event = edit_event_refresh;
}
