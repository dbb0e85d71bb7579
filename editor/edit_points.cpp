#include "editor/edit_points.h"

#include <cmath>

#include "common/program_state/program_state.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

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
  const TaskModel& t = task_model;
  const AreaImprovement im = area_improvement(a);
  if (im.improved != 2) return;
  float xm = 0.0f;
  float s = 0.0f;
  if (a > 0) {
    const float dx = t.rect_corner_x[3][a] - t.rect_corner_x[1][a];
    const float dy = t.rect_corner_y[3][a] - t.rect_corner_y[1][a];
    xm = (t.rect_corner_x[1][a] + t.rect_corner_x[3][a]) / 2.0f;
    s = std::sqrt(dx * dx + dy * dy) / 4.0f;
  } else {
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

}  // namespace

void setup_edit_panel() {}

void collect_edit_points() {
  const TaskModel& t = task_model;
  const ProgramState& ps = program_state;
  const WorldMapping& wm = world_mapping;
  EditPoints& e = edit_points;
  e.edit_point_count = 0;
  const int32_t item = ps.selected_item;
  switch (ps.picture_id) {
    case 1:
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
        const float x0 = wm.world_xmin + (wm.world_xmax - wm.world_xmin) / 8.0f;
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
      for (int32_t i = 1; i <= t.section_x_count; ++i) add_point((wm.world_xmin + wm.world_xmax) / 2.0f, t.section_x_coord[i]);
      for (int32_t j = 1; j <= t.section_y_count; ++j) add_point(t.section_y_coord[j], (wm.world_ymin + wm.world_ymax) / 2.0f);
      break;
    case 10:
      if ((item > 0 && item <= max_rect_input) || (item < 0 && -item <= max_circles)) add_improvement_levels(item);
      break;
    default:
      break;
  }
}
