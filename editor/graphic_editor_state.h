#pragma once
// The graphic editor's own cells, kept from one event to the next (the
// press and the release of one gesture are two calls).
#include <cstdint>
#include <utility>
#include <vector>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

// Event codes besides the handles of the editor's widgets.
inline constexpr std::int32_t edit_event_open = 0;
inline constexpr std::int32_t edit_event_press = -1;
inline constexpr std::int32_t edit_event_drag = -2;
inline constexpr std::int32_t edit_event_release = -3;
inline constexpr std::int32_t edit_event_refresh = -99;

// pending_point_op: the insert and delete protocol.
inline constexpr std::int32_t no_point_op = 0;
inline constexpr std::int32_t insert_requested = 1;  // no point was selected
inline constexpr std::int32_t insert_armed = 2;      // the next release inserts
inline constexpr std::int32_t delete_requested = -1;
inline constexpr std::int32_t delete_at_release = -2;

struct GraphicEditorState {
  FixedText<80> title_buffer;
  float press_world_x;
  float press_world_y;
  std::int32_t previous_edit_point;
  std::int32_t pending_point_op;
  std::int32_t press_timer_running;
  std::int32_t press_time;  // hundredths of a second since midnight
  std::int32_t release_time;
  float press_point_x;
  float press_point_y;
  // Of the call running: 1/400 and 1/300 of the world window at its start.
  float pick_tolerance_x;
  float pick_tolerance_y;
};
inline GraphicEditorState graphic_editor_state;

// The editable geometry as it stood at the last open event; "abbrechen"
// writes it back.
struct EditSnapshot {
  std::int32_t snap_load_count;
  std::int32_t snap_unload_count;
  Table2<float, layer_rows, curve_slots> snap_load_sigma;
  Table2<float, layer_rows, curve_slots> snap_load_strain;
  Table2<float, layer_rows, curve_slots> snap_unload_sigma;
  Table2<float, layer_rows, curve_slots> snap_unload_strain;
  Table2<float, profile_slots, layer_rows> snap_profile_level;  // levels 0..20
  Table<float, profile_slots> snap_gw_before;
  Table<float, profile_slots> snap_gw_after;
  Table<float, profile_slots> snap_profile_x;
  Table<float, profile_slots> snap_profile_y;
  Table2<float, corner_slots, rect_input_slots> snap_rect_corner_x;
  Table2<float, corner_slots, rect_input_slots> snap_rect_corner_y;
  Table<float, circ_slots> snap_circ_center_x;
  Table<float, circ_slots> snap_circ_center_y;
  Table<float, circ_slots> snap_circ_level;
  Table<float, circ_slots> snap_circ_radius;
  Table<float, point_slots> snap_point_x;
  Table<float, point_slots> snap_point_y;
  Table<float, section_slots> snap_section_x_coord;
  Table<float, section_slots> snap_section_y_coord;
  float snap_fill_top;
  float snap_fill_bottom;
  float snap_column_top;
  float snap_column_bottom;
  // Held from the open event to the closing of the editor; a snapshot no
  // longer held restores nothing.
  bool snap_held;
  // The counts when the snapshot was taken: an item is written back only
  // while its kind counts as many items as then, and its items were not
  // renumbered meanwhile.
  struct Counts {
    std::int32_t layers, profiles, rects, circles, points, sections_x, sections_y;
    bool operator==(const Counts&) const = default;
  } snap_counts;
  // The counts as seen after the last event, and the kinds (1) whose count
  // changed since the snapshot other than by the editor's own insert or
  // delete: rows inserted or deleted on the pages, or an undo of such
  // rows, may have given their items other numbers, also where the count
  // came back to what it was.
  Counts snap_seen_counts;
  Counts snap_renumbered;
  // The picture and the selection that the side panel was set up for.
  std::int32_t panel_picture;
  std::int32_t panel_item;
  // The serial of the last undo entry when the snapshot was taken, and the
  // serials (first, last) of the entries that the editor's own events have
  // recorded since: "abbrechen" takes those back and keeps the edits of the
  // input pages.
  std::int32_t snap_undo_serial;
  std::vector<std::pair<std::int32_t, std::int32_t>> snap_editor_serials;
};
inline EditSnapshot edit_snapshot;

// apply_point_edit's modes.
inline constexpr std::int32_t point_typed = 0;
inline constexpr std::int32_t point_move = 1;
inline constexpr std::int32_t point_insert = 2;
inline constexpr std::int32_t point_delete = -2;
