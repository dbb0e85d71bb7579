/*
 * Turns the ground under a line parallel to x into samples and draws the section from them.
 * sample_section_ground fills the shared section_samples, and the bands, boundary lines, load
 * areas and layer names all read it, so sampling has to come before them. The box functions supply
 * the x range to sample and the window to draw in. Depths count downwards in the task data and are
 * negated into heights here.
 */
#include "pictures/drawing/section_ground.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calculation/groundwater.h"
#include "common/program_state/program_state.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_helpers.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/section_helpers.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

namespace {

const TaskModel& task = task_model;
SectionSamples& ss = section_samples;
WorldMapping& wm = world_mapping;

// Abscissas tried along the line: one step before the box, then its 21.
constexpr std::int32_t sample_steps = 22;

}  // namespace

void set_layer_colour_values() {
  const std::int32_t count = std::clamp(task.layer_count, 0, max_layers);
  // The largest modulus is taken over loading and unloading values alike, so a layer reaches 100
  // only if its unloading modulus is that maximum. With a maximum of 50, an unloading modulus of
  // 20 gives 20 / 0.5 = 40.
  float emax = 0.0f;
  for (std::int32_t k = 1; k <= count; ++k)
    emax = std::max({emax, task.layer_modulus_load[k], task.layer_modulus_unload[k]});
  std::array<float, max_layers> first{};
  std::array<float, max_layers> second{};
  for (std::int32_t k = 1; k <= count; ++k) {
    first[k - 1] = 30.0f;
    // Layers given by compression curves only have no modulus to scale by.
    second[k - 1] = emax > 0.0f ? task.layer_modulus_unload[k] / (emax / 100.0f) : 0.0f;
  }
  set_layer_colours(count, first.data(), second.data());
}

SectionDataBox find_section_data_box() {
  if (task.profile_count < 1) return {0.0f, 0.0f, 0.0f, 0.0f};
  // The limits start inverted so that the first accepted value replaces both ends.
  SectionDataBox box{1e11f, -1e11f, 1e11f, -1e11f};
  // A profile off every plan, or a level deeper than any plan reaches, does
  // not take the window.
  for (std::int32_t p = 1; p <= task.profile_count; ++p) {
    if (!on_any_plan(task.profile_x[p], task.profile_y[p])) continue;
    box.xmin = std::min(box.xmin, task.profile_x[p]);
    box.xmax = std::max(box.xmax, task.profile_x[p]);
    for (std::int32_t k = 0; k <= task.layer_count; ++k) {
      if (!plan_length(task.profile_level[p][k])) continue;
      box.zmin = std::min(box.zmin, task.profile_level[p][k]);
      box.zmax = std::max(box.zmax, task.profile_level[p][k]);
    }
  }
  // Limits still inverted mean that no profile or no level was accepted.
  if (box.xmin > box.xmax || box.zmin > box.zmax) return {0.0f, 0.0f, 0.0f, 0.0f};
  return box;
}

SectionDataBox find_section_height_box(float& xmin, float& xmax, float& ymin, float& ymax) {
  const SectionDataBox box = find_section_data_box();
  xmin = box.xmin;
  xmax = box.xmax;
  // Negation swaps the ends: depths 0 to 12 become heights -12 to 0. Only the output range is
  // widened afterwards; the returned box keeps its true size.
  ymin = -box.zmax;
  ymax = -box.zmin;
  widen_empty_box(xmin, xmax, ymin, ymax);
  return box;
}

void widen_empty_box(float& xmin, float& xmax, float& ymin, float& ymax) {
  // A point widens on all four sides, which is each range in turn.
  if (xmax == xmin) {
    xmin -= 1.0f;
    xmax += 1.0f;
  }
  if (ymax == ymin) {
    ymin -= 1.0f;
    ymax += 1.0f;
  }
}

void sample_section_ground(const float& yc, const float& xmin, const float& xmax) {
  std::array<float, layer_rows> z{};
  std::array<float, layer_rows> a{};
  std::array<float, layer_rows> b{};
  std::array<float, layer_rows> c{};
  GroundwaterPair gw{};
  GroundwaterPair ga{};
  GroundwaterPair gb{};
  GroundwaterPair gc{};
  const std::int32_t layers = std::clamp(task.layer_count, 0, max_layers);
  const float s = (xmax - xmin) / 20.0f;
  float x = xmin - s;
  ss.sample_count = 0;
  // For 0 to 100 the step is 5 and x runs from -5 to 100. The step sits in the loop header so that
  // a skipped abscissa still advances x.
  for (std::int32_t i = 1; i <= sample_steps; ++i, x += s) {
    std::int32_t t = 0;
    // The count is tested first because the sample tables end at slot 21, one fewer than the
    // abscissas tried. Misses leave no empty slot, so later drawing joins the samples on both
    // sides of a gap directly.
    if (ss.sample_count == max_section_samples || !locate_mesh_triangle(x, yc, t)) continue;
    const std::int32_t n = ++ss.sample_count;
    interpolate_layer_levels(z, x, yc, t, a, b, c);
    interpolate_groundwater_levels(gw, x, yc, t, ga, gb, gc);
    ss.sample_x[n] = x;
    for (std::int32_t k = 0; k <= layers; ++k) ss.sample_height[k][n] = -z[k];
    ss.sample_gw_before[n] = -gw[1];
    ss.sample_gw_after[n] = -gw[2];
  }
}

void draw_section_layer_bands(const std::int32_t& fill_base, const std::int32_t& outline_colour) {
  const std::int32_t n = ss.sample_count;
  for (std::int32_t k = 1; k <= task.layer_count; ++k) {
    for (std::int32_t i = 1; i <= n; ++i) {
      wm.poly_x[i] = ss.sample_x[i];
      wm.poly_y[i] = ss.sample_height[k - 1][i];
      // The lower boundary is stored backwards so that the polygon closes without crossing itself:
      // with 3 samples, points 1 to 3 run along the top and sample 3 returns as point 4.
      wm.poly_x[2 * n + 1 - i] = ss.sample_x[i];
      wm.poly_y[2 * n + 1 - i] = ss.sample_height[k][i];
    }
    const std::int32_t fill = fill_base + k;
    // band_own_colour is replaced here because draw_polygon_world takes a negative outline colour
    // as no outline.
    draw_polygon_world(2 * n, outline_colour == band_own_colour ? fill : outline_colour, fill, 1);
  }
}

void draw_section_boundary_lines() {
  const std::int32_t n = ss.sample_count;
  if (n < 1) return;
  for (std::int32_t k = 0; k <= task.layer_count; ++k) {
    // Each boundary needs its own start, otherwise its first line would run from the end of the
    // previous one.
    set_current_point(ss.sample_x[1], ss.sample_height[k][1]);
    for (std::int32_t i = 2; i <= n; ++i)
      draw_line_world(ss.sample_x[i], ss.sample_height[k][i], program_state.colour_title);
  }
}

void draw_section_load_areas(const std::int32_t& label_area, const float& yc, const float& z0) {
  for (std::int32_t i = 1; i <= task.rect_area_count; ++i) build_column_field_outline(i);
  for (std::int32_t i = 1; i <= task.circ_area_count; ++i) build_column_field_outline(-i);
  const std::int32_t kind = 1;
  const float xc = 0.0f;  // not read for a section parallel to x
  const float* x = ss.sample_x.data();
  const float* ground = ss.sample_height[0].data();
  // Pass 1 puts fill zones and columns down before the load areas, and pass 2 adds the edited
  // depth last, so that the blocks do not cover it.
  draw_section_improvement(kind, 1, label_area, yc, xc, z0, ss.sample_count, x, ground);
  cut_load_areas_with_section(kind, label_area, yc, xc, z0, ss.sample_count, x, ground);
  draw_section_improvement(kind, 2, label_area, yc, xc, z0, ss.sample_count, x, ground);
}

void draw_section_layer_names() {
  const std::int32_t n = ss.sample_count;
  std::vector<LayerAt> layer;
  for (std::int32_t k = 1; k <= task.layer_count; ++k) {
    layer.clear();
    for (std::int32_t i = 1; i <= n; ++i) layer.push_back({ss.sample_x[i], ss.sample_height[k - 1][i], ss.sample_height[k][i]});
    draw_name_inside_layer(layer, task.layer_name[k].view(), program_state.colour_title);
  }
}
