/*
 * Draws two pictures for the selected item: the loading and unloading curves of a soil layer, and
 * a soil profile shown both among its neighbours and on its own. Each sets picture_id, selects the
 * frame, gathers the limits of its data and sets the world window before it draws, because the
 * drawing calls map world coordinates through that window. The curves are read from the task by
 * reference, and nothing is kept between calls. A selection outside the task leaves the title
 * alone in the frame.
 */
#include "pictures/input/curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_framing.h"
#include "pictures/drawing/plan_helpers.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/section_ground.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/graphics_frames.h"
#include "pictures/input/curves_texts.h"
#include "task/input_check_run.h"
#include "task/task_data/task_model.h"

namespace {

ProgramState& ps = program_state;
WorldMapping& wm = world_mapping;
const TaskModel& task = task_model;

constexpr std::int32_t selected_colour = 12;
constexpr std::int32_t groundwater_colour = 9;
constexpr std::int32_t solid = 1;

// One branch of a layer's compression curve: stress x, strain y.
struct CurveBranch {
  // Already clamped to the table size; the points stand at indices 1 to points.
  std::int32_t points;
  // The tables are referenced, not copied, so a branch is only valid while the task's tables are.
  const Table<float, curve_slots>& sigma;
  const Table<float, curve_slots>& strain;
  // A single point is no curve: it is neither framed nor drawn.
  bool drawn() const { return points >= 2; }
};

CurveBranch load_branch(std::int32_t layer) {
  // The clamp keeps the loops over the points inside the tables. A stored count of -3 becomes 0,
  // and the branch is then neither framed nor drawn.
  return {std::clamp(task.layer_load_curve_points[layer], 0, max_curve_points), task.layer_load_sigma[layer],
          task.layer_load_strain[layer]};
}

CurveBranch unload_branch(std::int32_t layer) {
  return {std::clamp(task.layer_unload_curve_points[layer], 0, max_curve_points), task.layer_unload_sigma[layer],
          task.layer_unload_strain[layer]};
}

void draw_branch(const CurveBranch& b, std::int32_t colour) {
  if (!b.drawn()) return;
  // The pen starts at the first point, so that no line is drawn from wherever it stood before.
  set_current_point(b.sigma[1], b.strain[1]);
  for (std::int32_t i = 2; i <= b.points; ++i) draw_line_world(b.sigma[i], b.strain[i], colour);
}

void draw_segment(float xa, float ya, float xb, float yb, std::int32_t colour) {
  set_current_point(xa, ya);
  draw_line_world(xb, yb, colour);
}

// The quadrilateral x1..x2 by y_top..y_bottom, filled solid.
void draw_band(float x1, float x2, float y_top, float y_bottom, std::int32_t outline, std::int32_t fill) {
  // The corners run around the outline, down the x1 side and up the x2 side. Taken crosswise they
  // would give a bow tie instead of a band.
  const float xs[] = {x1, x1, x2, x2};
  const float ys[] = {y_top, y_bottom, y_bottom, y_top};
  for (std::int32_t i = 1; i <= 4; ++i) {
    // The polygon buffer in world_mapping is shared and counts from 1, the local arrays from 0.
    // Each band overwrites the last, so it must be drawn before the next is filled in.
    wm.poly_x[i] = xs[i - 1];
    wm.poly_y[i] = ys[i - 1];
  }
  draw_polygon_world(4, outline, fill, solid);
}

}  // namespace

void draw_compression_curves() {
  ps.picture_id = 1;
  setup_edit_panel();
  const std::int32_t layer = ps.selected_item;
  select_graphics_frame(5, 0);
  // Layer 0 is accepted here, whereas profiles are numbered from 1.
  if (layer < 0 || layer > table_count(task.layer_count, max_layers)) {
    draw_picture_title(5103);
    return;
  }
  // A layer given by a modulus has no curve to show.
  if (task.layer_stiffness_kind[layer] != 2) return;

  const CurveBranch branches[] = {load_branch(layer), unload_branch(layer)};
  // The limits start crossed, so the first point taken replaces them. If neither branch can be
  // drawn they stay crossed, and the test after the loop ends the picture before a window is set.
  float xmin = 1e11f, xmax = -1e11f, ymin = 1e11f, ymax = -1e11f;
  for (const CurveBranch& b : branches) {
    if (!b.drawn()) continue;
    for (std::int32_t i = 1; i <= b.points; ++i) {
      xmin = std::min(xmin, b.sigma[i]);
      xmax = std::max(xmax, b.sigma[i]);
      ymin = std::min(ymin, b.strain[i]);
      ymax = std::max(ymax, b.strain[i]);
    }
  }
  if (xmin > xmax || ymin > ymax) return;
  // The maxima without margins are kept for the axis lines and the strain caption, which follow
  // the data and not the window.
  const float data_xmax = xmax;
  const float data_ymax = ymax;

  // Both lower limits are moved before the upper ones, so the margins come from the span of the
  // data. Stresses 0 to 100 give -10 to 110, strains 0 to 0.3 give -0.05 to 0.36.
  xmin = xmin - (xmax - xmin) / 10.0f;
  ymin = ymin - (ymax - ymin) / 6.0f;
  xmax = 1.1f * xmax;
  ymax = 1.2f * ymax;
  widen_lower_limits(xmin, xmax, ymin, ymax, 3.0f, 6.0f);
  set_world_window_b(xmin, xmax, ymin, ymax);
  const float ddx = (wm.world_xmax - wm.world_xmin) / 40.0f;
  float ddy = (wm.world_ymax - wm.world_ymin) / 60.0f;

  draw_axis_with_labels(2, xmin, xmax, ymin, ymax, ddx, ddy, ps.colour_title);
  // Strains are labelled as they are, never as elevations.
  std::int32_t& z_mode = task_model.z_mode;
  const std::int32_t kept_z_mode = z_mode;
  z_mode = 1;
  draw_axis_with_labels(3, xmin, xmax, ymin, ymax, ddx, ddy, ps.colour_title);
  // The task's own setting returns as soon as the strain axis is drawn, since other plans and
  // elevations label by it.
  z_mode = kept_z_mode;

  draw_picture_title(5103);
  // The stress caption under the strain origin's line, right of the y axis
  // and clear of the scales' labels; the strain caption beside the top of
  // the y axis, under the title.
  draw_caption(386, ddx, -3.0f * ddy, ps.colour_title);
  draw_caption(405, ddx, data_ymax - 2.0f * ddy, ps.colour_title);

  draw_segment(0.0f, 0.0f, data_xmax, 0.0f, ps.colour_title);
  draw_segment(0.0f, 0.0f, 0.0f, data_ymax, ps.colour_title);
  for (const CurveBranch& b : branches) draw_branch(b, ps.colour_mesh);
}

void draw_profile_elevation() {
  ps.picture_id = 3;
  setup_edit_panel();
  const std::int32_t selected = ps.selected_item;
  const std::int32_t layers = table_count(task.layer_count, max_layers);
  const std::int32_t profiles = table_count(task.profile_count, max_profiles);
  set_layer_colour_values();
  select_graphics_frame(5, 0);
  if (selected < 1 || selected > profiles) {
    draw_picture_title(5100);
    return;
  }

  // Isometric view of the site, 30 degrees to either side.
  const float a = 0.523598f;
  const float ca = std::cos(a);
  const float sa = std::sin(a);
  // Both plan axes lean to the right, x downward and y upward: the point (10, 0) lands at about
  // (8.66, -5) and (0, 10) at (8.66, 5).
  const auto u_of = [&](std::int32_t p) { return task.profile_x[p] * ca + task.profile_y[p] * ca; };
  const auto v_of = [&](std::int32_t p) { return -task.profile_x[p] * sa + task.profile_y[p] * sa; };
  float umin = 1e11f, umax = -1e11f, vmin = 1e11f, vmax = -1e11f;
  float zmax = -1e11f;
  // A profile off every plan neither takes the window nor stands in it.
  const auto on_plan = [](std::int32_t p) { return on_any_plan(task.profile_x[p], task.profile_y[p]); };
  for (std::int32_t p = 1; p <= profiles; ++p) {
    if (!on_plan(p)) continue;
    umin = std::min(umin, u_of(p));
    umax = std::max(umax, u_of(p));
    vmin = std::min(vmin, v_of(p));
    vmax = std::max(vmax, v_of(p));
    // Levels are depths to the layer boundaries, so the one at index layers is the underside of
    // the lowest layer.
    zmax = std::max(zmax, task.profile_level[p][layers]);
  }
  // The limits are still crossed when no profile lies on a plan.
  if (umin > umax) {
    draw_picture_title(5100);
    return;
  }
  widen_empty_box(umin, umax, vmin, vmax);
  // Room below the positions for the columns hanging from them.
  vmin = vmin - (umax - umin) / 2.0f;
  // The same length as the room just added below, so the deepest column fits in it even under the
  // lowest position.
  const float h = (umax - umin) / 2.0f;

  frame_box_as_plan(umin, umax, vmin, vmax);
  set_world_window(umin, umax, vmin, vmax);
  draw_picture_title(5100);

  // One scale serves all columns, which keeps their depths comparable. With h 50 and a deepest
  // level of 20, s is 2.5 and a boundary at depth 8 hangs 20 below its position. Without a
  // positive depth s is 0, which avoids the division and leaves the columns flat.
  const float s = zmax > 0.0f ? h / zmax : 0.0f;
  for (std::int32_t p = 1; p <= profiles; ++p) {
    if (!on_plan(p)) continue;
    // Four pixels wide whatever the scale.
    const std::int32_t d = static_cast<std::int32_t>(std::lround(screen_map_x(u_of(p))));
    const float x1 = device_to_world_x(d - 2);
    const float x2 = device_to_world_x(d + 2);
    const std::int32_t outline = p == selected ? selected_colour : ps.colour_title;
    const float v = v_of(p);
    float top = v;
    for (std::int32_t k = 1; k <= layers; ++k) {
      // Each boundary is measured from v and not from the band above, so the bands meet exactly
      // and no rounding adds up.
      const float bottom = v - task.profile_level[p][k] * s;
      // Layer k has the fill colour 20 + k here and in the elevation below, so that the two can be
      // compared.
      draw_band(x1, x2, top, bottom, outline, 20 + k);
      top = bottom;
    }
  }

  // The selected profile at true depth, y = -depth.
  const auto& level = task.profile_level[selected];
  // Sizes are fractions of the window set above: for a window from 0 to 100, x0 is 12.5, w is 10
  // and dx is 2.
  const float x0 = wm.world_xmin + (wm.world_xmax - wm.world_xmin) / 8.0f;
  const float w = (wm.world_xmax - wm.world_xmin) / 10.0f;
  const float dx = (wm.world_xmax - wm.world_xmin) / 50.0f;
  float dy = (wm.world_ymax - wm.world_ymin) / 160.0f;
  draw_segment(wm.world_xmin + dx, 0.0f, x0 + w, 0.0f, ps.colour_axes);
  draw_segment(wm.world_xmin + 2.0f * dx, 0.0f, wm.world_xmin + 2.0f * dx, wm.world_ymin / 2.0f, ps.colour_axes);
  float axis_xmin = wm.world_xmin, axis_xmax = wm.world_xmax, axis_ymin = wm.world_ymin, axis_ymax = 1.0f;
  draw_axis_with_labels(3, axis_xmin, axis_xmax, axis_ymin, axis_ymax, dx, dy, ps.colour_axes);
  draw_caption(385, wm.world_xmin + dx / 2.0f, wm.world_ymin + dy, ps.colour_axes);

  draw_segment(x0, -level[0], x0 + w, -level[0], ps.colour_title);
  for (std::int32_t k = 1; k <= layers; ++k) {
    // Layer k lies between boundaries k - 1 and k, so boundary 0 is the top of the profile.
    draw_band(x0, x0 + w, -level[k - 1], -level[k], ps.colour_title, 20 + k);
    draw_typed_text(x0 + w + dx / 4.0f, -level[k], task.layer_name[k].view(), ps.colour_axes, 1);
  }
  const float before = task.profile_gw_before[selected];
  const float after = task.profile_gw_after[selected];
  for (const float gw : {before, after}) {
    set_current_point(x0, -gw);
    draw_line_to(x0 + w, -gw, 1, groundwater_colour);
  }
  // Equal levels put both lines in the same place, and there is no change to point out.
  if (before != after) {
    // An arrow from the level before to the level after.
    const float xa = x0 - w / 4.0f;
    const float t = w / 16.0f;
    draw_segment(xa, -before, xa, -after, groundwater_colour);
    draw_line_world(xa - t, -after + t, groundwater_colour);
    draw_line_world(xa + t, -after + t, groundwater_colour);
    draw_line_world(xa, -after, groundwater_colour);
  }
}
