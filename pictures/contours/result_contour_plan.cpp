#include "pictures/contours/result_contour_plan.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calculation_points.h"
#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "common/fortran_format.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "common/text_records.h"
#include "input/transfer/input_transfer.h"
#include "kit/graphics/graphics.h"
#include "numerics/ground_model.h"
#include "pictures/contours/contour_bands.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_framing.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/graphics_frames.h"
#include "pictures/result_pictures.h"
#include "task/task_data/task_model.h"

namespace {

WorldMapping& wm = world_mapping;
ProgramState& ps = program_state;
TaskModel& task = task_model;

constexpr float two_pi = 2.0f * 3.1415925f;
constexpr std::int32_t isoline_step_without_values_message = 5272;
constexpr float no_box = 1e11f;

// Isoline grid of one area: x, y (m) and v (cm) by point number, 1 to
// `points`; `read` marks the points whose value the file gave for the
// setting's load step, and only those are ever looked at: a triangle with
// a node unread is not drawn.
constexpr std::int32_t grid_capacity = 1600;
struct AreaGrid {
  Table<float, grid_capacity + 1> x;
  Table<float, grid_capacity + 1> y;
  Table<float, grid_capacity + 1> v;
  Table<bool, grid_capacity + 1> read;
  std::int64_t points = 0;

  // The points held, at most the capacity.
  std::size_t held() const { return static_cast<std::size_t>(points < grid_capacity ? points : grid_capacity); }
};

// What the two twins do differently.
using Bands = ContourBands;

struct Twin {
  bool screen;
  std::int32_t setting;
};

// Rectangles +a first, then circles -k, in area order.
template <typename Visit>
void for_each_area(Visit visit) {
  for (std::int32_t a = 1; a <= task.rect_area_count; ++a) visit(a);
  for (std::int32_t k = 1; k <= task.circ_area_count; ++k) visit(-k);
}

// Every entry of the setting's list counts, whatever its own count says.
bool area_in_setting(std::int32_t area, std::int32_t s) {
  for (std::size_t j = 1; j < rect_input_slots; ++j)
    if (area > 0 && task.isoline_rect_areas[j][s] == area) return true;
  for (std::size_t j = 1; j < circ_slots; ++j)
    if (area < 0 && task.isoline_circ_areas[j][s] == -area) return true;
  return false;
}

bool has_isoline_grid(std::int32_t area) {
  return area > 0 ? calc_point_setup.isoline_grid_rect[area] != 0 : calc_point_setup.isoline_grid_circ[-area] != 0;
}

std::int64_t isoline_grid_points(std::int32_t area) {
  const CalcPointSetup& g = calc_point_setup;
  if (area > 0)
    return (static_cast<std::int64_t>(g.isoline_grid_rect_n12[area]) + 1) * (g.isoline_grid_rect_n14[area] + 1);
  return 1 + static_cast<std::int64_t>(g.isoline_grid_circ_rings[-area]) * g.isoline_grid_circ_rays[-area];
}

// Position of isoline grid point p, as the point generation lays it out.
void isoline_grid_position(std::int32_t area, std::int64_t p, float& x, float& y) {
  const CalcPointSetup& g = calc_point_setup;
  if (area > 0) {
    const std::int32_t n12 = g.isoline_grid_rect_n12[area];
    const std::int32_t n14 = g.isoline_grid_rect_n14[area];
    const float r = static_cast<float>((p - 1) / (n14 + 1));
    const float c = static_cast<float>((p - 1) % (n14 + 1));
    const auto& cx = task.rect_corner_x;
    const auto& cy = task.rect_corner_y;
    x = cx[1][area] + c * ((cx[4][area] - cx[1][area]) / static_cast<float>(n14)) +
        r * ((cx[2][area] - cx[1][area]) / static_cast<float>(n12));
    y = cy[1][area] + c * ((cy[4][area] - cy[1][area]) / static_cast<float>(n14)) +
        r * ((cy[2][area] - cy[1][area]) / static_cast<float>(n12));
    return;
  }
  const std::int32_t k = -area;
  x = task.circ_center_x[k];
  y = task.circ_center_y[k];
  if (p == 1) return;
  const std::int32_t rays = g.isoline_grid_circ_rays[k];
  const float ring = static_cast<float>((p - 2) / rays + 1);
  const float ray = static_cast<float>((p - 2) % rays);
  const float radius = ring * task.circ_radius[k] / static_cast<float>(g.isoline_grid_circ_rings[k]);
  const float angle = ray * (two_pi / static_cast<float>(rays));
  x = x + radius * std::cos(angle);
  y = y + radius * std::sin(angle);
}

// One point of an isoline grid in one load step: generated and interpolated
// for rigid areas (the file holds no isoline grids then), else the next
// record of the file. Throws RecordError.
void read_grid_point(RecordReader& in, std::int32_t area, std::int64_t p, std::int32_t step, float& x, float& y,
                     float& s_step, float& s_total) {
  if (task.load_area_stiffness == 2) {
    isoline_grid_position(area, p, x, y);
    interpolate_at_characteristic_points(area, step, x, y, s_step, s_total);
    return;
  }
  in.read_record(x, y, s_step, s_total);
}

// The records of one area: past its regular grid, then its isoline grid,
// keeping the values of the setting's load step in g.
void read_area_grid(RecordReader& in, std::int32_t area, std::int32_t s, AreaGrid& g) {
  const std::int32_t steps = task.load_step_count;
  const std::int64_t regular = area > 0 ? rect_result_grid_points(area) : circ_result_grid_points(-area);
  for (std::int64_t r = 0; r < regular * steps; ++r) in.skip_record();
  g.points = has_isoline_grid(area) ? isoline_grid_points(area) : 0;
  for (std::size_t p = 1; p <= g.held(); ++p) g.read[p] = false;
  for (std::int64_t p = 1; p <= g.points; ++p)
    for (std::int32_t step = 1; step <= steps; ++step) {
      float x = 0.0f, y = 0.0f, s_step = 0.0f, s_total = 0.0f;
      read_grid_point(in, area, p, step, x, y, s_step, s_total);
      if (step != task.isoline_load_step[s] || p > grid_capacity) continue;
      const auto i = static_cast<std::size_t>(p);
      g.x[i] = x;
      g.y[i] = y;
      g.v[i] = 100.0f * (task.isoline_settlement_kind[s] == 1 ? s_step : s_total);
      // A value that is no number (a damaged file) is left out as unread.
      g.read[i] = std::isfinite(g.v[i]);
    }
}

// One reading of the results work file from its start, visit(area, grid)
// after each area. A file that is missing, short or damaged ends the
// reading with message 5965 and false.
template <typename Visit>
bool read_results_pass(std::int32_t s, Visit visit) {
  std::int32_t section = 0;
  if (!open_results_at_section(section)) {
    show_error_message(5965);
    return false;
  }
  AreaGrid grid;
  try {
    for_each_area([&](std::int32_t area) {
      read_area_grid(calc_work_files.results_reader, area, s, grid);
      visit(area, grid);
    });
  } catch (const RecordError&) {
    show_error_message(5965);
    return false;
  }
  return true;
}

// Box of the setting's areas; false without an area. A box of no width or
// height is widened by 1 on each side, so that no window divides by zero.
bool setting_box(std::int32_t s, float& xmin, float& xmax, float& ymin, float& ymax) {
  xmin = ymin = no_box;
  xmax = ymax = -no_box;
  auto enter = [&](float x, float y) {
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
  };
  for_each_area([&](std::int32_t area) {
    if (!area_in_setting(area, s)) return;
    if (area > 0) {
      for (std::int32_t c = 1; c <= 4; ++c) enter(task.rect_corner_x[c][area], task.rect_corner_y[c][area]);
      return;
    }
    const std::int32_t k = -area;
    enter(task.circ_center_x[k] - task.circ_radius[k], task.circ_center_y[k] - task.circ_radius[k]);
    enter(task.circ_center_x[k] + task.circ_radius[k], task.circ_center_y[k] + task.circ_radius[k]);
  });
  if (xmin == no_box && ymin == no_box) return false;
  auto widen = [](float& low, float& high) {
    if (high != low) return;
    low -= 1.0f;
    high += 1.0f;
  };
  widen(xmin, xmax);
  widen(ymin, ymax);
  return true;
}

// Screen: the box in the frame's shape, with room on the left for the
// legend and below for the axis.
void set_screen_window(float xmin, float xmax, float ymin, float ymax) {
  float wx = 0.0f, wy = 0.0f;
  fit_box_to_frame_shape(xmax - xmin, ymax - ymin, wx, wy);
  xmin = xmax - wx - wx / 10.0f;
  xmax = xmax + wx / 10.0f;
  ymin = ymin - wy / 40.0f;
  ymax = ymin + wy + wy / 20.0f;
  ymin = ymin - (ymax - ymin) / 4.0f;
  xmin = xmin - (xmax - xmin) / 4.0f;
  set_world_window(xmin, xmax, ymin, ymax);
}

void set_report_window(float xmin, float xmax, float ymin, float ymax) {
  if ((xmax - xmin) / (ymax - ymin) > 2.0f) ymin = ymin - (ymax - ymin) / 2.0f;
  if ((xmax - xmin) / (ymax - ymin) > 1.1f) xmin = xmin - (xmax - xmin) / 8.0f;
  ymin = ymin - (ymax - ymin) / 5.0f;
  fit_plot_window(xmin, xmax, ymin, ymax);
}

void draw_titles_and_axis(const Twin& t) {
  draw_text_by_number(10, 20, 0.0f, 0.0f, 1, t.screen ? 275 : 5095, ps.colour_title, 2, 1);
  float xmin = wm.world_xmin, xmax = wm.world_xmax, ymin = wm.world_ymin, ymax = wm.world_ymax;
  const float dx = (xmax - xmin) / 50.0f;
  float dy = (ymax - ymin) / 40.0f;
  // The caption before the axis, which leaves out the ticks that would cross it.
  const std::string caption = picture_caption(t.screen ? 385 : 7, t.screen ? 0 : 8);
  const float cx = wm.world_xmin + (t.screen ? dx / 2.0f : dx);
  draw_text(0, 0, cx, wm.world_ymin + axis_dy(dy), 2, caption, ps.colour_axes, 1, 1);
  draw_axis_with_labels(2, xmin, xmax, ymin, ymax, dx, dy, ps.colour_axes);
  draw_text_by_number(10, t.screen ? 35 : 45, 0.0f, 0.0f, 1, 5105, ps.colour_title, 1, 1);
}

std::string second_title_text() {
  TextRecord record;
  std::int32_t length = 0;
  read_text_record(5105, record, length);
  return std::string(record.view());
}

// Step, levels and count of the bands over vmin..vmax; the setting keeps
// the count of bands it can draw, and its row on page "Auswertung" shows
// it, so that reading the page back finds no change. The steps tried run
// from 10000 down to 0.001.
Bands choose_bands(std::int32_t s, float vmin, float vmax) {
  const Bands b = place_band_levels(vmin, vmax, choose_band_step(vmin, vmax, 10000.0f, task.isoline_line_count[s]));
  if (b.placed) {
    task.isoline_line_count[s] = b.n;
    show_isoline_line_count(s);
  }
  return b;
}

// The triangles of an area's isoline grid, each as grid node numbers
// tri[1..3] with tri[4] = tri[1].
template <typename Visit>
void for_each_grid_triangle(std::int32_t area, Visit visit) {
  std::int32_t tri[5] = {};
  auto triangle = [&](std::int64_t a, std::int64_t b, std::int64_t c) {
    tri[1] = static_cast<std::int32_t>(a);
    tri[2] = static_cast<std::int32_t>(b);
    tri[3] = static_cast<std::int32_t>(c);
    tri[4] = tri[1];
    visit(tri);
  };
  const CalcPointSetup& g = calc_point_setup;
  if (area > 0) {
    const std::int64_t n12 = g.isoline_grid_rect_n12[area];
    const std::int64_t n14 = g.isoline_grid_rect_n14[area];
    auto node = [&](std::int64_t r, std::int64_t c) { return r * (n14 + 1) + c + 1; };
    for (std::int64_t r = 0; r < n12; ++r)
      for (std::int64_t c = 0; c < n14; ++c) {
        triangle(node(r, c), node(r, c + 1), node(r + 1, c));
        triangle(node(r, c + 1), node(r + 1, c), node(r + 1, c + 1));
      }
    return;
  }
  const std::int64_t rings = g.isoline_grid_circ_rings[-area];
  const std::int64_t rays = g.isoline_grid_circ_rays[-area];
  auto node = [&](std::int64_t l, std::int64_t m) { return (l - 1) * rays + m % rays + 2; };
  for (std::int64_t m = 0; m < rays; ++m) triangle(1, node(1, m), node(1, m + 1));
  for (std::int64_t l = 2; l <= rings; ++l)
    for (std::int64_t m = 0; m < rays; ++m) {
      triangle(node(l - 1, m), node(l - 1, m + 1), node(l, m));
      triangle(node(l - 1, m + 1), node(l, m), node(l, m + 1));
    }
}

// An area's grid cut into bands and drawn, band by band.
void draw_area_bands(std::int32_t area, const AreaGrid& g, const Bands& b) {
  if (g.points > grid_capacity) return;
  contour_polygon_store.poly_count = 0;
  for_each_grid_triangle(area, [&](const std::int32_t* tri) {
    for (std::size_t c = 1; c <= 3; ++c)
      if (!g.read[static_cast<std::size_t>(tri[c])]) return;
    clip_triangle_contour_bands(b.n, g.x.data(), g.y.data(), g.v.data(), tri, b.vmin, b.vmax, b.step);
  });
  draw_plan_contour_bands(b.n);
}

void draw_outlines(std::int32_t s) {
  const std::int32_t colour = ps.colour_load_areas;
  for_each_area([&](std::int32_t area) {
    if (!area_in_setting(area, s)) return;
    if (area < 0) {
      const std::int32_t k = -area;
      draw_circle(task.circ_center_x[k], task.circ_center_y[k], task.circ_radius[k], colour, 0, 0);
      return;
    }
    set_current_point(task.rect_corner_x[1][area], task.rect_corner_y[1][area]);
    for (const std::int32_t c : {2, 3, 4, 1})
      draw_line_world(task.rect_corner_x[c][area], task.rect_corner_y[c][area], colour);
  });
}

// One box per band (every fifth beyond 25 bands) with the band's lower
// bound (band 1's, which also shows band 0, "unter" its upper); the screen places them in world units and marks a legend cut short
// by the window, the report places them on the raster and stops after the
// box that leaves the picture.
void draw_legend(const Twin& t, const Bands& b) {
  const bool fifths = b.n > 25;
  const std::int32_t increment = fifths ? 5 : 1;
  if (!t.screen) {
    draw_raster_band_legend(b, increment, 0, LegendBound::lower);
    return;
  }
  const float legend_step = static_cast<float>(increment) * b.step;
  const float ex = (wm.world_xmax - wm.world_xmin) / 80.0f;
  const float ey = (wm.world_ymax - wm.world_ymin) / 20.0f;
  const float x0 = wm.world_xmin + 2.0f * ex;
  float y = wm.world_ymax - 2.0f * ey;
  float u = b.vmin - b.step / 2.0f;
  std::int32_t i = 0;
  while (advance_band_level(u, legend_step)) {
    i += increment;
    if (u > b.vmax) return;
    y = y - ey;
    const float x1 = x0 + 3.0f * ex, y1 = y - 2.0f / 3.0f * ey;
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {y, y, y1, y1};
    for (std::size_t c = 0; c < 4; ++c) {
      wm.poly_x[c + 1] = xs[c];
      wm.poly_y[c + 1] = ys[c];
    }
    set_level_colour(b.n, i);
    draw_polygon_world(4, 0, 60 + i, 1);
    if (y < wm.world_ymin) {
      draw_text_by_number(0, 0, x0 + 2.0f * ex, wm.world_ymin + ey / 2.0f, 2, 378, ps.colour_title, 1, 1);
      return;
    }
    draw_text(0, 0, x0 + 3.0f * ex, y - 2.0f / 3.0f * ey, 2, band_legend_label(b, i, u, LegendBound::lower), ps.colour_title, 1, 1);
  }
}

// Screen: a range q of less than 0.001 per wanted band (a q that is not a
// number counts as wide enough).
bool range_too_narrow(std::int32_t s, float vmin, float vmax) {
  const std::int32_t wanted = task.isoline_line_count[s];
  if (wanted == 0) return vmax - vmin < 0.0f;
  return (vmax - vmin) / static_cast<float>(wanted) <= 0.001f;
}

// Everything after the frame: window, texts, both passes, outlines and
// legend.
void draw_contour_plan(const Twin& t) {
  const KeptPictureRoom room;
  const std::int32_t s = t.setting;
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  if (!setting_box(s, xmin, xmax, ymin, ymax)) {
    if (!t.screen) show_error_message(5003);
    return;
  }
  if (t.screen)
    set_screen_window(xmin, xmax, ymin, ymax);
  else
    set_report_window(xmin, xmax, ymin, ymax);

  // A load step the calculation has no values of gives no bands. A warning,
  // as for a range too narrow: the screen picture is drawn before the
  // report, which an error would stop.
  const std::int32_t step = task.isoline_load_step[s];
  const bool step_known = step >= 1 && step <= task.load_step_count;
  if (!step_known) {
    draw_titles_and_axis(t);
    show_error_message_value(isoline_step_without_values_message, s);
    if (!t.screen) {
      ps.error_state = 1;
      return;
    }
  }
  // The grids of the setting's areas, read once for the range and the
  // bands.
  std::vector<std::pair<std::int32_t, AreaGrid>> grids;
  float vmin = no_box, vmax = -no_box;
  bool read = step_known && read_results_pass(s, [&](std::int32_t area, const AreaGrid& g) {
    if (!area_in_setting(area, s)) return;
    for (std::size_t p = 1; p <= g.held(); ++p) {
      if (!g.read[p]) continue;
      const float v = g.v[p];
      if (v < vmin) vmin = v;
      if (v > vmax) vmax = v;
    }
    grids.emplace_back(area, g);
  });

  Bands b;
  bool banded = read;
  const bool narrow = read && t.screen && range_too_narrow(s, vmin, vmax);
  if (narrow) banded = false;
  if (read && !t.screen && vmin == no_box) banded = false;
  if (banded) b = choose_bands(s, vmin, vmax);
  // The report's drawing between its legend, titles and axis labels, before
  // they are drawn: the legend's labels follow the bands.
  if (banded && !t.screen && b.placed && b.step > 0.001f)
    keep_drawing_clear_of_texts({xmin, xmax, ymin, ymax, 0.0f, false},
                                {second_title_text(), picture_caption(7, 8), 1.0f / 50.0f}, b, LegendBound::lower);
  if (step_known) draw_titles_and_axis(t);

  if (narrow) show_error_message(5002);
  if (read && !t.screen && vmin == no_box) {
    show_error_message(5002);
    ps.error_state = 1;
    return;
  }
  if (banded && !b.placed) {
    show_error_message(too_many_bands_message);
    banded = false;
    if (!t.screen) {
      ps.error_state = 1;
      return;
    }
  }
  if (banded && !t.screen && b.step <= 0.001f) {
    show_error_message(5002);
    ps.error_state = 1;
    return;
  }
  if (banded)
    for (const auto& [area, g] : grids) draw_area_bands(area, g, b);
  if (t.screen) calc_work_files.results_reader.close();

  draw_outlines(s);
  if (banded && b.step > 0.001f) draw_legend(t, b);
}

}  // namespace

void draw_result_contour_plan() {
  ps.picture_id = 9;
  if (task.isoline_count != 0) {
    select_graphics_frame(6, 0);
    draw_contour_plan(Twin{true, task.isoline_count});
  }
  GFLUSHGRAPHICS();
}

void draw_report_result_contours(const std::int32_t& setting) { draw_contour_plan(Twin{false, setting}); }

namespace {

// Bilinear between the characteristic points (a0, a1) at w = 0 and lw, and
// likewise (b0, b1), then between the two at u = 0 and lu.
float across_points(const Table2<float, char_point_slots, step_slots>& t, std::int32_t step, std::int32_t a0,
                    std::int32_t a1, std::int32_t b0, std::int32_t b1, float u, float lu, float w, float lw) {
  const float a = interpolate_linear(t[a0][step], t[a1][step], 0.0f, lw, w);
  const float b = interpolate_linear(t[b0][step], t[b1][step], 0.0f, lw, w);
  return interpolate_linear(a, b, 0.0f, lu, u);
}

}  // namespace

void interpolate_at_characteristic_points(const std::int32_t& area, const std::int32_t& step, const float& x,
                                          const float& y, float& s_step, float& s_total) {
  const CalcWork& cw = calc_work;
  if (area > 0) {
    const std::int32_t a = area;
    const float p1x = task.rect_corner_x[1][a], p1y = task.rect_corner_y[1][a];
    const float e12x = task.rect_corner_x[2][a] - p1x, e12y = task.rect_corner_y[2][a] - p1y;
    const float e14x = task.rect_corner_x[4][a] - p1x, e14y = task.rect_corner_y[4][a] - p1y;
    const float c1x = p1x + 0.13f * e12x + 0.13f * e14x, c1y = p1y + 0.13f * e12y + 0.13f * e14y;
    const float c2x = p1x + 0.13f * e12x + 0.87f * e14x, c2y = p1y + 0.13f * e12y + 0.87f * e14y;
    const float c3x = p1x + 0.87f * e12x + 0.13f * e14x, c3y = p1y + 0.87f * e12y + 0.13f * e14y;
    const float ux = c3x - c1x, uy = c3y - c1y;
    const float wx = c2x - c1x, wy = c2y - c1y;
    const float lu = std::sqrt(ux * ux + uy * uy);
    const float lw = std::sqrt(wx * wx + wy * wy);
    const float px = x - c1x, py = y - c1y;
    // An area of no extent has no direction to measure along.
    const float u = lu > 0.0f ? (px * ux + py * uy) / lu : 0.0f;
    const float off_line = lu > 0.0f ? (ux * py - uy * px) / lu : 0.0f;
    // Point 2 lies on the positive side, whichever way the corners run.
    const float w = ux * wy - uy * wx < 0.0f ? -off_line : off_line;
    s_step = across_points(cw.char_step_settlement_rect[a], step, 1, 2, 3, 4, u, lu, w, lw);
    s_total = across_points(cw.char_total_settlement_rect[a], step, 1, 2, 3, 4, u, lu, w, lw);
  } else if (area < 0) {
    const std::int32_t k = -area;
    const float r = task.circ_radius[k];
    const float dx = 0.845f * r * 0.7071068f;
    const float dy = 0.845f * r * 0.70710677f;
    const float x_1 = task.circ_center_x[k] - dx, y_1 = task.circ_center_y[k] - dy;
    const float x_2 = task.circ_center_x[k] + dx, y_2 = task.circ_center_y[k] - dy;
    const float side = std::sqrt((x_2 - x_1) * (x_2 - x_1) + (y_2 - y_1) * (y_2 - y_1));
    const float u = x - x_1, w = y - y_1;
    s_step = across_points(cw.char_step_settlement_circ[k], step, 1, 4, 2, 3, u, side, w, side);
    s_total = across_points(cw.char_total_settlement_circ[k], step, 1, 4, 2, 3, u, side, w, side);
  }
}
