/*
 * Draws the ground in a vertical plane at a given plan y, with a legend of layer values in the
 * upper right. The data box is fitted to the frame's shape, raised where the ground would reach
 * into the legend, and made the world window. The legend is then laid out in fortieths of that
 * window. The ground is sampled before the bands and boundary lines are drawn, and the layer names
 * come last.
 */
#include "pictures/report/report_section.h"

#include <string>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_framing.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/section_ground.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

namespace {

WorldMapping& wm = world_mapping;

void draw_legend_value(float x, float y, const std::string& text) {
  draw_text(0, 0, x, y, 2, text, program_state.colour_axes, 0, 1);
}

// The legend's rows from layer row first (0 the fill) to the last layer:
// the characteristic values beside a box of the layer's colour.
void draw_layer_legend(std::int32_t first, float dx, float dy, bool grey) {
  const TaskModel& task = task_model;
  // Column 22 of the window's 40; the boxes lie to its left, from column 19 to 21.
  const float xl = wm.world_xmin + 22.0f * dx;
  draw_text_by_number(0, 0, xl, wm.world_ymax - 2.0f * dy, 2, 5236, program_state.colour_axes, 0, 1);
  // One row below the heading. With first 0 and three layers the rows lie 3, 4, 5 and 6 steps
  // under the top.
  float y = wm.world_ymax - 3.0f * dy;
  for (std::int32_t k = first; k <= task.layer_count; ++k, y -= dy) {
    draw_legend_value(xl, y, format_fixed(task.layer_unit_weight[k], 6, 2));
    draw_legend_value(xl + 2.5f * dx, y, format_fixed(task.layer_buoyant_weight[k], 6, 2));
    draw_legend_value(xl + 5.5f * dx, y, format_fixed(task.layer_modulus_load[k], 9, 1));
    draw_legend_value(xl + 11.0f * dx, y, format_fixed(task.layer_modulus_unload[k], 9, 1));
    // A ratio of zero or less leaves its column blank.
    if (task.layer_poisson[k] > 0.0f) draw_legend_value(xl + 16.0f * dx, y, format_fixed(task.layer_poisson[k], 4, 2));
    // Each box is one step high and stands on its row's y, so the boxes of neighbouring rows
    // touch.
    const float xs[] = {xl - 3.0f * dx, xl - dx, xl - dx, xl - 3.0f * dx};
    const float ys[] = {y, y, y + dy, y + dy};
    for (std::int32_t i = 1; i <= 4; ++i) {
      // The shared polygon arrays are filled from index 1, the local corners from 0.
      wm.poly_x[i] = xs[i - 1];
      wm.poly_y[i] = ys[i - 1];
    }
    // The fill's box is hatched, a layer's solid.
    draw_polygon_world(4, 0, (grey ? 60 : 20) + k, k == 0 ? 2 : 1);
    note_picture_room(world_box_on_device(xs[0], ys[0], xs[1], ys[2]));
  }
}

}  // namespace

void draw_report_vertical_section(const std::int32_t& fill_flag, const float& /*x*/, const float& y) {
  const KeptPictureRoom room;
  const PictureState& ps = program_state;
  const std::int32_t layers = task_model.layer_count;
  set_layer_colour_values();

  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  const SectionDataBox box = find_section_height_box(xmin, xmax, ymin, ymax);

  float wx = 0.0f;
  float wy = 0.0f;
  fit_box_to_frame_shape(xmax - xmin, ymax - ymin, wx, wy);
  // With xmin 0 and wx 100 the window runs from -10 to 110.
  xmin -= wx / 10.0f;
  xmax = xmin + 1.2f * wx;
  ymin -= wy / 40.0f;
  ymax = ymin + 1.2f * wy;
  const float dx40 = (xmax - xmin) / 40.0f;
  const float dy40 = (ymax - ymin) / 40.0f;
  // Room above the ground for the legend's rows.
  const float legend_height = static_cast<float>(layers + 2) * dy40;
  // The window grows only if the ground reaches both the legend's height and its columns. With
  // limits 0 and 40 and three layers, ground above 35 raises the top to 45.
  if (box.zmax > ymax - legend_height && box.xmax > xmin + 22.0f * dx40) ymax += legend_height;
  set_world_window(xmin, xmax, ymin, ymax);
  // Computed anew from the mapping, since the top may have been raised after dy40 was taken.
  const float dx = (wm.world_xmax - wm.world_xmin) / 40.0f;
  const float dy = (wm.world_ymax - wm.world_ymin) / 40.0f;

  draw_text_by_number(10, 20, 0.0f, 0.0f, 1, 5235, program_state.colour_title, 2, 1);

  sample_section_ground(y, box.xmin, box.xmax);
  // The legend gets the same flag: its row 2 takes colour 62 in grey and 22 otherwise.
  const bool grey = ps.colour_mode != 1 && ps.report_picture == 0;
  if (grey)
    draw_section_layer_bands(60, 0);
  else
    draw_section_layer_bands(20, band_own_colour);
  draw_section_boundary_lines();
  draw_section_load_areas(0, y, -box.zmin);
  // The legend before the names, so that they find its room taken.
  draw_layer_legend(fill_flag == 1 ? 0 : 1, dx, dy, grey);
  draw_section_layer_names();
}
