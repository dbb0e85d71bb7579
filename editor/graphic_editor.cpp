#include "editor/graphic_editor.h"

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "editor/editor_steps.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor_state.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "pictures/current_picture.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/zoom.h"

namespace {

using std::int32_t;

// What one event of the editor records is the editor's own, also when the
// event returns early; so are the counts left by its inserts and deletes,
// and the picture its panel shows.
struct EditorEntries {
  const std::int32_t after = undo_buffer.undo_serial_counter;
  const bool inserts_or_deletes;
  explicit EditorEntries(bool inserts_or_deletes) : inserts_or_deletes(inserts_or_deletes) {}
  EditorEntries(const EditorEntries&) = delete;
  EditorEntries& operator=(const EditorEntries&) = delete;
  ~EditorEntries() {
    note_editor_entries(after, undo_buffer.undo_serial_counter);
    if (inserts_or_deletes) note_editor_counts();
    note_edit_panel();
  }
};

// A handle of a widget that exists: before the editor's window is built its
// handles are 0, the code of the open event.
bool is_widget(int32_t code, int32_t handle) { return handle != 0 && code == handle; }

}  // namespace

void refresh_graphic_edit() {
  ProgramState& ps = program_state;
  collect_edit_points();
  ps.keep_zoomed_window = 1;
  ps.point_drag_active = 0;
  redraw_current_picture();
  draw_picked_point_markers();
  GMSETGUICURSOR(graphic_edit_dialog_widgets.edit_frame, 2, cursor_normal);
  GFLUSHGRAPHICS();
}

void close_graphic_edit_window() {
  ProgramState& ps = program_state;
  const GraphicEditDialogWidgets& w = graphic_edit_dialog_widgets;
  GMDEFINEMOVECALLBACK(w.edit_frame, 0);
  GMREMOVEWINDOW(w.edit_window);
  edit_snapshot.snap_held = false;
  ps.view_mode = 0;
  ps.keep_zoomed_window = 0;
  redraw_current_picture();
  GFLUSHGRAPHICS();
}

void reset_closed_editor_zoom() {
  ProgramState& ps = program_state;
  std::int32_t unzoomed = 0;
  set_zoom(unzoomed);
  ps.keep_zoomed_window = 0;
  ps.view_mode = 0;
}

// One call does the whole work of one event, as one undo group.
void handle_graphic_edit_event(int32_t& event) {
  ProgramState& ps = program_state;
  EditPoints& e = edit_points;
  GraphicEditorState& g = graphic_editor_state;
  const GraphicEditDialogWidgets& w = graphic_edit_dialog_widgets;
  const WorldMapping& wm = world_mapping;

  int32_t code = event;
  if (code == edit_event_open) e.selected_edit_point = 0;
  // The tolerances and the icons' state are those of the picture at the
  // start of the call, also when a page switch changes it.
  g.pick_tolerance_x = (wm.world_xmax - wm.world_xmin) / 400.0f;
  g.pick_tolerance_y = (wm.world_ymax - wm.world_ymin) / 300.0f;
  const int32_t undo_at_start = undo_buffer.undo_count;
  // Points are inserted and deleted by the icons and at a release.
  const EditorEntries own_entries(code == edit_event_release || is_widget(code, w.edit_insert_icon) ||
                                  is_widget(code, w.edit_delete_icon));
  begin_undo_group();
  const int32_t point_icons = ps.picture_id == 3 ? 0 : 1;
  GMSETWIDGETSTATUS(w.edit_insert_icon, point_icons);
  GMSETWIDGETSTATUS(w.edit_delete_icon, point_icons);

  for (;;) {
    if (code == edit_event_open) take_edit_snapshot();
    if (code == edit_event_drag) {
      // Every movement over the frame comes here: after the drag's display
      // (none when nothing is dragged) nothing else of the call is due.
      if (ps.view_mode == 1 && ps.point_drag_active == 1) drag_edit_point();
      end_undo_group();
      return;
    }
    if (ps.view_mode == 1 && code == edit_event_press) press_edit_point();
    if (ps.view_mode == 1 && code == edit_event_release) release_edit_point(code);
    if (is_widget(code, w.edit_undo_icon) && e.selected_edit_point > 0) take_undo_icon(code);
    for (int32_t k = 1; k <= 2; ++k) {
      if (is_widget(code, w.edit_value_entry[k])) {
        take_typed_coordinate(k);
        code = edit_event_refresh;
      }
    }
    if (code == edit_event_open || (code == edit_event_refresh && ps.view_mode == 1)) {
      refresh_graphic_edit();
      code = edit_event_refresh;
    }
    if (is_widget(code, w.edit_insert_icon) || is_widget(code, w.edit_delete_icon)) {
      if (!take_insert_delete_icon(code)) {
        end_undo_group();
        return;
      }
      if (code == edit_event_refresh && ps.view_mode == 1) refresh_graphic_edit();
    }
    if (is_widget(code, w.edit_cancel_button)) cancel_graphic_edit();
    if (is_widget(code, w.edit_ok_button)) confirm_graphic_edit();
    if (is_widget(code, w.edit_page_combo)) {
      switch_edit_page();
      code = edit_event_open;
      continue;
    }
    if (is_widget(code, w.edit_subpage_combo)) {
      switch_edit_subpage();
      code = edit_event_open;
      continue;
    }
    break;
  }

  take_typed_values(code);
  if (e.selected_edit_point > 0) {
    show_selected_edit_point();
    g.previous_edit_point = e.selected_edit_point;
  }
  // The icon follows the undo buffer: whatever this event recorded, a move,
  // an insert, a delete or a typed value, it can take back; a click that
  // changed nothing leaves it as it was.
  if (undo_buffer.undo_count > undo_at_start) {
    GMSETWIDGETSTATUS(w.edit_undo_icon, status_active);
    GMDRAWWIDGET(w.edit_undo_icon);
  }
  end_undo_group();
}
