#pragma once
// The graphic editor's edit points of the current picture and its side
// panel.
#include <cstdint>

#include "task/task_data/limits.h"

struct EditPoints {
  std::int32_t edit_point_count = 0;     // 0 to 1000
  std::int32_t selected_edit_point = 0;  // 0 none
  Table<float, 1001> edit_point_x{};     // 1..1000, world coordinates of the current picture
  Table<float, 1001> edit_point_y{};
};
inline EditPoints edit_points;

// Sets the editor's side panel to the page of picture_id; draws nothing.
void setup_edit_panel();
// Fills the edit points for picture_id (the selected item's where a picture
// shows one); with none found while view_mode is 0 a box says that the
// editor cannot be called there.
void collect_edit_points();
