/*
 * Turns excavation steps into negative area loads. For each unloaded area the layer boundaries and
 * water levels are averaged over four plan points, the boundaries are cut at the area level, and
 * the weight of the layers above it becomes the load. One water level index, chosen from the whole
 * sequence of steps, serves all of them.
 */
#include "calculation/excavation.h"

#include "calculation/groundwater.h"
#include "common/program_state/program_state.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"

// A single pass in step order: kinds 4, 5, 4 give 2 at the third step, while 4, 5 give 1 because
// the change comes after the excavation.
std::int32_t excavation_water_level_index() {
  const TaskModel& m = task_model;
  bool water_changed = false;
  for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
    const std::int32_t kind = m.load_step_kind[s];
    if (kind == 3) return 2;
    if (kind == 4 && water_changed) return 2;
    if (kind == 5 || kind == 6) water_changed = true;
  }
  return 1;
}

float excavated_soil_weight(std::span<float> boundary, float h, float g) {
  const TaskModel& m = task_model;
  const std::int32_t layers = m.layer_count;
  // Every boundary below the area level ends at it.
  for (std::int32_t l = 0; l < layers; ++l) {
    // The cut carries on downwards: boundaries 0, 2, 5, 9 with h = 3 become 0, 2, 3, 3, so deeper
    // layers have no thickness. If h lies below the last boundary nothing is cut and all layers
    // count.
    if (boundary[l] <= h && h <= boundary[l + 1]) boundary[l + 1] = h;
  }
  float w = 0.0f;
  for (std::int32_t l = 1; l <= layers; ++l) {
    const float top = boundary[l - 1];
    const float bottom = boundary[l];
    // Reached in the first layer when h lies above the ground surface; the weight is then 0.
    if (bottom > h) break;
    const float thickness = bottom - top;
    // Soil above the water counts with its unit weight, below it with the buoyant one. A layer
    // from 2 to 5 with g = 3 and weights 19 and 10 gives 1 * 19 + 2 * 10 = 39.
    if (bottom <= g)
      w += thickness * m.layer_unit_weight[l];
    else if (g <= top)
      w += thickness * m.layer_buoyant_weight[l];
    else
      w += (g - top) * m.layer_unit_weight[l] + (bottom - g) * m.layer_buoyant_weight[l];
  }
  return w;
}

namespace {

// Layer boundaries and water levels averaged over the four plan points,
// each from the planes of its triangle (no raising of a boundary to the one
// above). False when a point lies in no triangle (message listed).
bool average_ground_at(const float (&x)[4], const float (&y)[4], Table<float, layer_rows>& boundary,
                       GroundwaterPair& gw) {
  const std::int32_t layers = task_model.layer_count;
  // The sums start from zero, which also drops the cut boundaries the previous area left in the
  // caller's table.
  boundary.fill(0.0f);
  gw.fill(0.0f);
  Table<float, layer_rows> a{}, b{}, c{};
  for (std::int32_t p = 0; p < 4; ++p) {
    std::int32_t t = 0;
    find_mesh_triangle(x[p], y[p], t);
    if (t < 1 || program_state.error_state == 1) return false;
    const auto rows = static_cast<std::size_t>(layers) + 1;
    compute_triangle_plane_coeffs(t, std::span<float>(a).first(rows), std::span<float>(b).first(rows),
                                  std::span<float>(c).first(rows));
    for (std::int32_t l = 0; l <= layers; ++l) boundary[l] += a[l] + b[l] * x[p] + c[l] * y[p];
    GroundwaterPair ga{}, gb{}, gc{};
    compute_groundwater_plane_coeffs(t, ga, gb, gc);
    for (std::int32_t r = 1; r <= 2; ++r) gw[r] += ga[r] + gb[r] * x[p] + gc[r] * y[p];
  }
  for (std::int32_t l = 0; l <= layers; ++l) boundary[l] = boundary[l] * 0.25f;
  for (std::int32_t r = 1; r <= 2; ++r) gw[r] = gw[r] * 0.25f;
  return true;
}

}  // namespace

void compute_excavation_unloading() {
  TaskModel& m = task_model;
  const std::int32_t water = excavation_water_level_index();
  Table<float, layer_rows> boundary{};
  GroundwaterPair gw{};
  for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
    if (m.load_step_kind[s] != 3 && m.load_step_kind[s] != 4) continue;
    for (std::int32_t i = 1; i <= m.rect_area_count; ++i) {
      // A flag of 0 (never set) counts as not unloaded.
      if (m.rect_unload_flag[i][s] != 1) {
        // Overwrites whatever load the step held for this area.
        m.rect_load_v[i][s] = 0.0f;
        continue;
      }
      const float x[4] = {m.rect_corner_x[1][i], m.rect_corner_x[2][i], m.rect_corner_x[3][i],
                          m.rect_corner_x[4][i]};
      const float y[4] = {m.rect_corner_y[1][i], m.rect_corner_y[2][i], m.rect_corner_y[3][i],
                          m.rect_corner_y[4][i]};
      // Ends the whole computation; areas and steps not yet reached keep their previous loads.
      if (!average_ground_at(x, y, boundary, gw)) return;
      // Subtracting from 0 gives a plain 0 instead of -0 when nothing is excavated.
      m.rect_load_v[i][s] = 0.0f - excavated_soil_weight(boundary, m.rect_level[i], gw[water]);
    }
    for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
      if (m.circ_unload_flag[i][s] != 1) {
        m.circ_load_v[i][s] = 0.0f;
        continue;
      }
      const float xc = m.circ_center_x[i], yc = m.circ_center_y[i], r = m.circ_radius[i];
      // Four points on the rim, a quarter turn apart; the centre itself is not sampled.
      const float x[4] = {xc + r, xc, xc - r, xc};
      const float y[4] = {yc, yc + r, yc, yc - r};
      if (!average_ground_at(x, y, boundary, gw)) return;
      m.circ_load_v[i][s] = 0.0f - excavated_soil_weight(boundary, m.circ_level[i], gw[water]);
    }
  }
}
