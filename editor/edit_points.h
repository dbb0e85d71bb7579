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

// Pictures 3 and 10 draw depths downward: a point's y is minus its depth,
// and the editor's entry 2 shows the depth.
bool picture_shows_depths();

// What a position of the list stands for, decoded by the list's order.
// Point j of the compression curves of the layer selected: its stress and
// strain and the table row that shows them; all 0 for no such point.
struct CurvePoint {
  float* sigma = nullptr;
  float* strain = nullptr;
  std::int32_t table = 0;
  std::int32_t row = 0;
};
CurvePoint curve_point(std::int32_t j);
// Point j of the levels of the profile selected: the depth and its row of
// the level table (1 ground level, 2 and 3 the groundwater, k + 3 the
// bottom of layer k); all 0 for no such point.
struct ProfileLevel {
  float* depth = nullptr;
  std::int32_t table = 0;
  std::int32_t row = 0;
};
ProfileLevel profile_level_point(std::int32_t j);

// Sets the editor's side panel to the page of picture_id; draws nothing.
void setup_edit_panel();
// Fills the edit points for picture_id (the selected item's where a picture
// shows one); with none found while view_mode is 0 a box says that the
// editor cannot be called there.
void collect_edit_points();
