#include "pictures/report/section_contours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "common/fortran_format.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "common/text_utils.h"
#include "numerics/ground_model.h"
#include "pictures/contours/contour_bands.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/section_helpers.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

namespace {

WorldMapping& wm = world_mapping;
const ProgramState& ps = program_state;
const TaskModel& task = task_model;

constexpr float no_value = 1e11f;

// The section's points as far as the grids hold them.
std::int32_t section_point_count(std::int32_t kind, std::int32_t section) {
  const CalcPointSetup& g = calc_point_setup;
  const std::int32_t n = kind == 1 ? g.section_x_points[section] : g.section_y_points[section];
  return std::clamp(n, 0, section_grid_points);
}

// visit(i, j) for the rows of every point's column: rows 1 and 2, then
// down to the first level 0.
template <typename Visit>
void for_each_grid_node(std::int32_t np, const SectionGrid& z, Visit visit) {
  for (std::int32_t i = 1; i <= np; ++i)
    for (std::int32_t j = 1; j <= section_grid_rows; ++j) {
      if (j > 2 && z[i][j] == 0.0f) break;
      visit(i, j);
    }
}

void draw_first_title(std::int32_t kind, std::int32_t section) {
  TextRecord record;
  std::int32_t length = 0;
  read_text_record(5104, record, length);
  std::string title(TextRecord::size, ' ');
  std::copy_n(record.data(), 16, title.begin());
  title.replace(16, 7, cp1252(kind == 1 ? "für y =" : "für x ="));
  const float c = kind == 1 ? task.section_x_coord[section] : task.section_y_coord[section];
  std::string number = format_fixed(c, 6, 2);
  // A coordinate that F6.2 cannot hold is written whole, after a blank.
  if (number.find('*') != std::string::npos) {
    number = format_fixed(c, 15, 2);
    number.replace(0, number.find_first_not_of(' '), " ");
  }
  title.replace(23, number.size(), number);
  title[23 + number.size()] = '\0';
  draw_text(10, 20, 0.0f, 0.0f, 1, title, ps.colour_title, 2, 1);
}

// Band step aiming at 15 bands, doubled until there are at most 20. A range
// too wide for the most bands is doubled down as well; one whose levels no
// finite step can place stays unplaced.
ContourBands section_bands(float vmin, float vmax) {
  float step = choose_band_step(vmin, vmax, 100000.0f, 15.0);
  ContourBands b = place_band_levels(vmin, vmax, step);
  while ((!b.placed || b.n > 20) && std::isfinite(2.0f * step)) {
    step = 2.0f * step;
    b = place_band_levels(vmin, vmax, step);
  }
  return b;
}

// The cells between neighbouring points as triangles, top down; where one
// column ends first, the rest of the longer one is joined to its last row.
void clip_grid_triangles(std::int32_t np, const SectionAbscissas& xs, const SectionGrid& z, const SectionGrid& v,
                         float height, const ContourBands& b) {
  float x[4] = {}, y[4] = {}, w[4] = {};
  auto corner = [&](std::int32_t k, std::int32_t p, std::int32_t q) {
    x[k] = xs[p];
    y[k] = height - z[p][q];
    w[k] = v[p][q];
  };
  auto triangle = [&](std::int32_t p1, std::int32_t q1, std::int32_t p2, std::int32_t q2, std::int32_t p3,
                      std::int32_t q3) {
    corner(1, p1, q1);
    corner(2, p2, q2);
    corner(3, p3, q3);
    // A value that is no number (a damaged file) has no place in a band.
    if (!std::isfinite(w[1]) || !std::isfinite(w[2]) || !std::isfinite(w[3])) return;
    clip_section_triangle_bands(x, y, w, b.vmin, b.vmax, b.step);
  };
  for (std::int32_t i = 1; i < np; ++i) {
    std::int32_t last = 0;       // last row of point i once it has ended
    std::int32_t last_next = 0;  // of point i + 1
    for (std::int32_t j = 1; j < section_grid_rows; ++j) {
      const auto& a = z[i];
      const auto& c = z[i + 1];
      if (a[j] == 0.0f && c[j] == 0.0f && j > 2) break;
      if (a[j + 1] == 0.0f && a[j] != 0.0f) last = j;
      if (c[j + 1] == 0.0f && c[j] != 0.0f) last_next = j;
      if (a[j + 1] > 0.0f && c[j + 1] > 0.0f) {
        triangle(i, j, i, j + 1, i + 1, j);
        triangle(i, j + 1, i + 1, j, i + 1, j + 1);
      } else if (a[j + 1] == 0.0f && c[j + 1] != 0.0f) {
        if (last > 0) triangle(i, last, i + 1, j, i + 1, j + 1);
      } else if (c[j + 1] == 0.0f && a[j + 1] != 0.0f) {
        if (last_next > 0) triangle(i, j, i, j + 1, i + 1, last_next);
      }
    }
  }
}

// The loads above the cut areas and, with soil improvement, the improved
// zones, over the ground line of the points' top rows.
void draw_cut_areas(std::int32_t kind, std::int32_t section, std::int32_t np, const SectionAbscissas& xs,
                    const SectionGrid& z, float height) {
  SectionAbscissas ground{};
  for (std::int32_t i = 1; i <= np; ++i) ground[i] = height - z[i][1];
  draw_section_load_blocks(kind, section, 1, task.rect_corner_x, task.rect_corner_y, task.circ_radius, np, xs.data(),
                           ground.data(), height, ps.colour_title, ps.colour_load_areas);
  if (task.soil_improvement != 2) return;
  const CalcWork& cw = calc_work;
  draw_section_load_blocks(kind, section, 2, cw.column_field_x, cw.column_field_y, cw.column_field_radius, np,
                           xs.data(), ground.data(), height, ps.colour_title, 0);
}

// The levels of the layer boundaries at the section's points; a point
// beyond the mesh is reported and has none.
struct PointLevels {
  Table2<float, section_point_slots, layer_rows> level{};
  Table<bool, section_point_slots> inside{};
};

void find_point_levels(std::int32_t kind, std::int32_t section, std::int32_t np, const SectionAbscissas& xs,
                       PointLevels& p) {
  const std::int32_t layers = std::clamp(task.layer_count, 0, max_layers);
  std::array<float, layer_rows> zl{}, a{}, b{}, c{};
  const float coord = kind == 1 ? task.section_x_coord[section] : task.section_y_coord[section];
  for (std::int32_t i = 1; i <= np; ++i) {
    const float px = kind == 1 ? xs[i] : coord;
    const float py = kind == 1 ? coord : xs[i];
    std::int32_t t = 0;
    find_mesh_triangle(px, py, t);
    p.inside[i] = t != 0;
    if (!p.inside[i]) continue;
    interpolate_layer_levels(zl, px, py, t, a, b, c);
    for (std::int32_t l = 0; l <= layers; ++l) p.level[i][l] = zl[l];
  }
}

// Each layer boundary through the points that lie in the mesh.
void draw_layer_boundaries(std::int32_t np, const SectionAbscissas& xs, const PointLevels& p, float height) {
  const std::int32_t layers = std::clamp(task.layer_count, 0, max_layers);
  for (std::int32_t l = 1; l <= layers; ++l) {
    bool first = true;
    for (std::int32_t i = 1; i <= np; ++i) {
      if (!p.inside[i]) continue;
      const float h = height - p.level[i][l];
      if (first)
        set_current_point(xs[i], h);
      else
        draw_line_world(xs[i], h, ps.colour_title);
      first = false;
    }
  }
}

// Each layer's name inside the layer where it is thickest or, where the name
// has no room there, where it is next thickest; a name without room
// anywhere is left out rather than drawn over another or over a boundary.
void draw_layer_names(std::int32_t np, const SectionAbscissas& xs, const PointLevels& p, float height) {
  const std::int32_t layers = std::clamp(task.layer_count, 0, max_layers);
  std::vector<LayerAt> layer;
  for (std::int32_t l = 1; l <= layers; ++l) {
    layer.clear();
    for (std::int32_t i = 1; i <= np; ++i)
      if (p.inside[i]) layer.push_back({xs[i], height - p.level[i][l - 1], height - p.level[i][l]});
    draw_name_inside_layer(layer, task.layer_name[l].view(), ps.colour_title);
  }
}

std::string second_title_text(std::int32_t value_kind) {
  TextRecord record;
  std::int32_t length = 0;
  read_text_record(value_kind == 1 || value_kind == 2 ? 5106 : 5105, record, length);
  return std::string(record.view());
}

}  // namespace

void draw_report_section_contours(const std::int32_t& kind, const std::int32_t& section, const SectionAbscissas& xs,
                                  const SectionGrid& z, const SectionGrid& v) {
  const KeptPictureRoom room;
  const std::int32_t np = section_point_count(kind, section);
  if (np < 1) {
    draw_first_title(kind, section);
    return;
  }
  float xmin = xs[1];
  float xmax = xs[np];
  float zmin = no_value, zmax = -no_value;
  for_each_grid_node(np, z, [&](std::int32_t i, std::int32_t j) {
    zmin = std::min(zmin, z[i][j]);
    zmax = std::max(zmax, z[i][j]);
  });
  const float height = zmax;

  // The window is fitted to the heights the grid is drawn at, 0 at the
  // deepest level, so that a section starting below the surface stays in it.
  float ymin = 0.0f;
  const float ymax = height - zmin;
  if ((xmax - xmin) / (ymax - ymin) > 2.0f) ymin = ymin - (ymax - ymin) * 0.25f;
  if ((xmax - xmin) / (ymax - ymin) > 1.1f) xmin = xmin - (xmax - xmin) * 0.125f;
  ymin = ymin - (ymax - ymin) / 20.0f;
  float fit_ymax = ymax;
  fit_plot_window(xmin, xmax, ymin, fit_ymax);

  const std::int32_t value_kind = kind == 1 ? task.section_x_value_kind[section] : task.section_y_value_kind[section];
  float vmin = no_value, vmax = -no_value;
  for_each_grid_node(np, z, [&](std::int32_t i, std::int32_t j) {
    vmin = std::min(vmin, v[i][j]);
    vmax = std::max(vmax, v[i][j]);
  });
  // Changes of the settlement: a deep heave larger than every settlement
  // would squeeze the settlements into a few bands.
  if (value_kind == 5 && vmin < 0.0f && -vmin > std::abs(vmax)) vmin = -vmax;
  const ContourBands b = section_bands(vmin, vmax);
  keep_drawing_clear_of_texts({xs[1], xs[np], 0.0f, ymax, height, section_cuts_load_areas(kind, section)},
                              {second_title_text(value_kind), picture_caption(385, 431), 1.0f / 100.0f}, b,
                              LegendBound::upper);

  draw_first_title(kind, section);
  float wx0 = wm.world_xmin, wx1 = wm.world_xmax, wy0 = wm.world_ymin, wy1 = wm.world_ymax;
  const float dx = (wx1 - wx0) / 50.0f;
  float dy = (wy1 - wy0) / 40.0f;
  // The caption before the axis, which leaves out the ticks that would cross it.
  draw_text(0, 0, wm.world_xmin + dx / 2.0f, wm.world_ymin + axis_dy(dy), 2, picture_caption(385, 431), ps.colour_axes,
            1, 1);
  draw_axis_with_labels(2, wx0, wx1, wy0, wy1, dx, dy, ps.colour_axes);
  draw_text_by_number(10, 45, 0.0f, 0.0f, 1, value_kind == 1 || value_kind == 2 ? 5106 : 5105, ps.colour_title, 1, 1);

  contour_polygon_store.poly_count = 0;
  if (b.placed) {
    clip_grid_triangles(np, xs, z, v, height, b);
    draw_section_contour_bands(b.n);
  } else {
    show_error_message(too_many_bands_message);
  }
  draw_cut_areas(kind, section, np, xs, z, height);
  PointLevels levels;
  find_point_levels(kind, section, np, xs, levels);
  draw_layer_boundaries(np, xs, levels, height);
  // The legend before the names, so that they find its room taken.
  if (b.placed) draw_raster_band_legend(b, 1, 5107, LegendBound::upper);
  draw_layer_names(np, xs, levels, height);
}
