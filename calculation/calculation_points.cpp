/*
 * Lays out the calculation points of a run and writes them one record at a time: grids over the
 * load areas, four characteristic points per area, the additional points, then the sections. Grid
 * and characteristic points take their area from the loop that writes them, while additional and
 * section points are located by their coordinates. The point counts build up in the shared setup
 * as the records go out. The header of the surface file is written between the two groups, because
 * it carries the final count of the first. An error shows a numbered message and ends the
 * generation at that step.
 */
#include "calculation/calculation_points.h"

#include <cmath>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/mean_settlement.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"

namespace {

CalcPointSetup& setup = calc_point_setup;


// k and kc use the signed area number: i for a rectangle, -i for a circle, 0 for none. Nothing is
// returned, so the loops run on regardless and the write state is looked at once, at the end of
// the generation.
void write_point(float x, float y, std::int32_t k, std::int32_t kc, std::int32_t kind) {
  write_point_record(PointRecord{x, y, k, kc, kind});
}

std::int32_t sign_of(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

// The inside test of a parallelogram given by its four corners: the point
// lies between the normals through corners 1 and 2 of side 1-2 and between
// the parallels to that side through corners 1 and 4 (boundaries count).
bool inside_parallelogram(float x, float y, const float* cx, const float* cy) {
  // atan keeps the slope of side 1-2 but loses its direction. That does no harm: a half turn flips
  // both signs of a compared pair, so whether they differ stays the same.
  const float theta = std::atan((cy[2] - cy[1]) / (cx[2] - cx[1]));
  const float ct = std::cos(theta);
  const float st = std::sin(theta);
  std::int32_t su[5] = {};
  std::int32_t sv[5] = {};
  for (std::int32_t m = 1; m <= 4; ++m) {
    const float dx = cx[m] - x;
    const float dy = cy[m] - y;
    // The corner offsets are turned into the axes of side 1-2, and the point lies between two
    // corners when their signs differ. For corners (0,0), (4,0), (4,2), (0,2) the point (1,1)
    // gives su -1 and 1, sv -1 and 1, so it is inside; (5,1) gives su -1 twice and is outside. A
    // point on a boundary gives 0 against 1 or -1, which also differs.
    su[m] = sign_of(dx * ct + dy * st);
    sv[m] = sign_of(-dx * st + dy * ct);
  }
  return su[1] != su[2] && sv[1] != sv[4];
}

void rect_corners(std::int32_t i, float* cx, float* cy) {
  for (std::int32_t m = 1; m <= 4; ++m) {
    cx[m] = task_model.rect_corner_x[m][i];
    cy[m] = task_model.rect_corner_y[m][i];
  }
}

void column_field_corners(std::int32_t i, float* cx, float* cy) {
  for (std::int32_t m = 1; m <= 4; ++m) {
    cx[m] = calc_work.column_field_x[m][i];
    cy[m] = calc_work.column_field_y[m][i];
  }
}

// Grid P1 + l*v + j*u with u = (P2 - P1)/n, v = (P4 - P1)/m, j outer.
void write_rect_grid(std::int32_t i, std::int32_t n, std::int32_t m, std::int32_t kc, std::int32_t kind) {
  // Corners are numbered 1 to 4, so slot 0 stays unused. Both divisions must be above 0 here. With
  // n = 2 and m = 3 the loops write 3 x 4 = 12 points, the first four along side 1-4.
  float cx[5], cy[5];
  rect_corners(i, cx, cy);
  const float ux = (cx[2] - cx[1]) / static_cast<float>(n);
  const float uy = (cy[2] - cy[1]) / static_cast<float>(n);
  const float vx = (cx[4] - cx[1]) / static_cast<float>(m);
  const float vy = (cy[4] - cy[1]) / static_cast<float>(m);
  for (std::int32_t j = 0; j <= n; ++j)
    for (std::int32_t l = 0; l <= m; ++l) {
      const float fl = static_cast<float>(l);
      const float fj = static_cast<float>(j);
      write_point(cx[1] + fl * vx + fj * ux, cy[1] + fl * vy + fj * uy, i, kc, kind);
      ++setup.n_surface_points;
    }
}

// Centre first, then ring by ring; the angle starts at 0 on every ring.
void write_circle_grid(std::int32_t i, std::int32_t rings, std::int32_t rays, std::int32_t kc,
                       std::int32_t kind) {
  const float xc = task_model.circ_center_x[i];
  const float yc = task_model.circ_center_y[i];
  write_point(xc, yc, -i, kc, kind);
  ++setup.n_surface_points;
  const float spacing = task_model.circ_radius[i] / static_cast<float>(rings);
  const float angle_step = 6.283186f / static_cast<float>(rays);
  for (std::int32_t j = 1; j <= rings; ++j) {
    // The angle is summed up within a ring and restarted for the next, so rounding does not carry
    // from ring to ring. Radius 6 with 2 rings and 4 rays gives the centre plus four points each
    // at 3 and 6, nine in all.
    float phi = 0.0f;
    const float r = static_cast<float>(j) * spacing;
    for (std::int32_t l = 1; l <= rays; ++l) {
      write_point(xc + r * std::cos(phi), yc + r * std::sin(phi), -i, kc, kind);
      ++setup.n_surface_points;
      phi += angle_step;
    }
  }
}

// Divisions of a rectangle's isoline grid: doubled once along a side longer
// than 10 per division, then the shorter side follows the aspect ratio.
void adjust_isoline_divisions(std::int32_t i) {
  float cx[5], cy[5];
  rect_corners(i, cx, cy);
  const float l12 = std::sqrt((cx[2] - cx[1]) * (cx[2] - cx[1]) + (cy[2] - cy[1]) * (cy[2] - cy[1]));
  const float l14 = std::sqrt((cx[4] - cx[1]) * (cx[4] - cx[1]) + (cy[4] - cy[1]) * (cy[4] - cy[1]));
  // References into the setup: the adjusted divisions stay there after the call, and the caller
  // reads them from there for the grid.
  std::int32_t& n12 = setup.isoline_grid_rect_n12[i];
  std::int32_t& n14 = setup.isoline_grid_rect_n14[i];
  if (l12 / static_cast<float>(n12) > 10.0f) n12 *= 2;
  if (l14 / static_cast<float>(n14) > 10.0f) n14 *= 2;
  // Sides of 60 and 20 with 4 divisions each: 60 / 4 = 15 doubles n12 to 8, 20 / 4 = 5 leaves n14.
  // The ratio 3 then gives n14 = 8 / 3, cut to 2 and raised to the minimum of 4. On equal sides
  // the else branch sets n12 to n14.
  const float r = l12 / l14;
  if (r > 1.0f) {
    n14 = static_cast<std::int32_t>(static_cast<float>(n12) / r);
    if (n14 <= 3) n14 = 4;
  } else {
    n12 = static_cast<std::int32_t>(static_cast<float>(n14) * r);
    if (n12 <= 3) n12 = 4;
  }
}

// Areas without extent would divide by zero in their grids and tilts.
bool areas_have_extent() {
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) {
    float size = 0.0f;
    std::int32_t area = i;
    compute_load_area_size(area, size);
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(size > 0.0f)) {
      show_error_message_value(5962, i);
      return false;
    }
  }
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i)
    if (!(task_model.circ_radius[i] > 0.0f)) {
      show_error_message_value(5963, i);
      return false;
    }
  return true;
}

// One section: mode 1 parallel to x on the line y = c, mode 2 parallel to y
// on x = c. Returns false when the positions overflow the list.
bool write_section_points(std::int32_t mode, std::int32_t s) {
  const bool along_x = mode == 1;
  const float c = along_x ? task_model.section_x_coord[s] : task_model.section_y_coord[s];
  std::int32_t& count = along_x ? setup.section_x_points[s] : setup.section_y_points[s];
  // Reset before anything can return, so a section that yields no points leaves a count of 0.
  count = 0;
  const auto along = [&](std::int32_t p) { return along_x ? task_model.profile_x[p] : task_model.profile_y[p]; };
  const auto across = [&](std::int32_t p) { return along_x ? task_model.profile_y[p] : task_model.profile_x[p]; };

  // extent of the mesh along the line
  float low = 1e11f;
  // The limits start crossed over, so the first crossing replaces both, and without a crossing
  // high stays below low.
  float high = -1e11f;
  for (std::int32_t t = 1; t <= task_model.triangle_count; ++t) {
    const std::int32_t p1 = task_model.triangle_profile_1[t];
    const std::int32_t p2 = task_model.triangle_profile_2[t];
    const std::int32_t p3 = task_model.triangle_profile_3[t];
    const std::int32_t edges[3][2] = {{p1, p2}, {p2, p3}, {p1, p3}};
    for (const auto& e : edges) {
      const float w1 = across(e[0]);
      const float w2 = across(e[1]);
      // An edge counts when its ends lie on either side of the line or touch it. Edges running
      // along the line (w1 == w2) have no single crossing to interpolate and are left out.
      if (((w1 <= c && c <= w2) || (w2 <= c && c <= w1)) && w1 != w2) {
        const float pos = interpolate_linear(along(e[0]), along(e[1]), w1, w2, c);
        if (pos < low) low = pos;
        if (pos > high) high = pos;
      }
    }
  }
  // The line misses the mesh or touches it in a single position: the section stays empty, which is
  // not an error.
  if (!(high > low)) return true;
  // Both ends move inward by a thousandth of the length, so that they do not sit on the mesh
  // boundary: 0 to 50 becomes 0.05 to 49.95.
  const float pull = (high - low) / 1000.0f;
  low += pull;
  high -= pull;

  float positions[max_section_positions + 1];
  std::int32_t n = 0;
  bool overflow = false;
  const auto append = [&](float pos) {
    // Slots 1 to max_section_positions are used. A full list only sets the flag, which is
    // evaluated after all positions have been offered.
    if (n == max_section_positions) {
      overflow = true;
      return;
    }
    positions[++n] = pos;
  };
  const auto append_pair = [&](float crossing) {
    // An edge is bracketed instead of hit, giving a position on each side of it: a crossing at 10
    // yields 9.98 and 10.02.
    if (crossing - 0.02f >= low) append(crossing - 0.02f);
    if (crossing + 0.02f >= low) append(crossing + 0.02f);
  };
  const auto add_crossings = [&](std::int32_t area, bool improved) {
    CrossingPair a, b, cc, d;
    intersect_section_with_area(area, mode, s, a, b, cc, d);
    const CrossingPair& edge = along_x ? a : b;
    const CrossingPair& field = along_x ? cc : d;
    // -1 marks an empty slot, so the edge pair is used only when both slots are filled. The column
    // field slots are tested one by one, since a crossing that coincides with the area's edge has
    // been blanked.
    if (edge[1] >= 0.0f && edge[2] >= 0.0f) {
      append_pair(edge[1]);
      append_pair(edge[2]);
    }
    if (improved)
      for (std::int32_t slot = 1; slot <= 2; ++slot)
        if (field[slot] >= 0.0f && field[slot] != edge[1] && field[slot] != edge[2])
          append_pair(field[slot]);
  };
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) add_crossings(i, rect_improved_in_run(i));
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) add_crossings(-i, circ_improved_in_run(i));

  // The spacing check below compares with the crossing positions alone, so their number is fixed
  // before regular positions join the list.
  const std::int32_t crossings = n;
  // 39 steps give 40 regular positions from low to high, both ends included.
  const float step = (high - low) / 39.0f;
  float pos = low - step;
  for (std::int32_t r = 1; r <= 40; ++r) {
    pos += step;
    bool near = false;
    // A regular position close to a bracketing one is dropped: next to 10.02, a position at 10.04
    // is only 0.02 away and goes, while the bracketing position stays.
    for (std::int32_t q = 1; q <= crossings && !near; ++q) near = std::fabs(pos - positions[q]) < 0.05f;
    if (!near) append(pos);
  }
  if (overflow) {
    show_error_message_value(5960, s);
    return false;
  }

  // neighbours swapped until a pass swaps nothing (safe on any value)
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::int32_t q = 1; q < n; ++q)
      if (positions[q] > positions[q + 1]) {
        std::swap(positions[q], positions[q + 1]);
        swapped = true;
      }
  }

  for (std::int32_t q = 1; q <= n; ++q) {
    std::int32_t k = 0, kc = 0;
    // The locator compares with the level it is handed and changes it, so k, kc and level must
    // start afresh for every point.
    float level = -1e11f;
    const float x = along_x ? positions[q] : c;
    const float y = along_x ? c : positions[q];
    locate_point_in_load_area(x, y, k, kc, level);
    write_point(x, y, k, kc, along_x ? point_section_x : point_section_y);
    ++count;
    ++setup.n_section_points;
  }
  return true;
}

// Crossings of the line (mode 1: y = c, mode 2: x = c) with the edges of
// the quadrilateral, walked 1-2, 2-3, 3-4, 4-1.
void cross_quadrilateral(std::int32_t mode, float c, const float* cx, const float* cy, CrossingPair& out) {
  const float* along = mode == 1 ? cx : cy;
  const float* across = mode == 1 ? cy : cx;
  std::int32_t slot = 1;
  for (std::int32_t e = 1; e <= 4; ++e) {
    const std::int32_t f = e == 4 ? 1 : e + 1;
    const float a1 = along[e], a2 = along[f];
    const float w1 = across[e], w2 = across[f];
    // An edge lying on the line has no single crossing. Its two ends become the pair and the walk
    // stops, so that the neighbouring edges cannot overwrite them.
    if (w1 == c && w2 == c) {
      out[1] = a1;
      out[2] = a2;
      return;
    }
    bool stored = true;
    if (w1 == c)
      out[slot] = a1;
    else if (w2 == c)
      out[slot] = a2;
    else if ((w1 < c && c < w2) || (w2 < c && c < w1))
      out[slot] = interpolate_linear(a1, a2, w1, w2, c);
    else
      stored = false;
    if (stored) slot = 2;
  }
}

void cross_circle(std::int32_t mode, float c, float xc, float yc, float r, CrossingPair& out) {
  const float centre_across = mode == 1 ? yc : xc;
  const float centre_along = mode == 1 ? xc : yc;
  // A line that only touches the circle counts as no crossing, and the root below is taken of a
  // positive value. Centre (10, 5), radius 5 and the line y = 8 give h = sqrt(25 - 9) = 4, so the
  // crossings are x = 6 and 14.
  if (centre_across - r < c && c < centre_across + r) {
    const float h = std::sqrt(r * r - (centre_across - c) * (centre_across - c));
    out[1] = centre_along - h;
    out[2] = centre_along + h;
  }
}

}  // namespace

void intersect_section_with_area(std::int32_t area, std::int32_t mode, std::int32_t section,
                                 CrossingPair& a, CrossingPair& b, CrossingPair& c, CrossingPair& d) {
  // All four pairs are cleared first, so the two that belong to the other mode, and the field pair
  // of an unimproved area, read as no crossing.
  a.fill(-1.0f);
  b.fill(-1.0f);
  c.fill(-1.0f);
  d.fill(-1.0f);
  if (area == 0) return;
  const float line = mode == 1 ? task_model.section_x_coord[section] : task_model.section_y_coord[section];
  CrossingPair& edge = mode == 1 ? a : b;
  CrossingPair& field = mode == 1 ? c : d;
  if (area > 0) {
    float cx[5], cy[5];
    rect_corners(area, cx, cy);
    cross_quadrilateral(mode, line, cx, cy, edge);
    if (rect_improved_in_run(area)) {
      column_field_corners(area, cx, cy);
      cross_quadrilateral(mode, line, cx, cy, field);
    }
  } else {
    const std::int32_t i = -area;
    cross_circle(mode, line, task_model.circ_center_x[i], task_model.circ_center_y[i], task_model.circ_radius[i], edge);
    if (circ_improved_in_run(i))
      cross_circle(mode, line, task_model.circ_center_x[i], task_model.circ_center_y[i], calc_work.column_field_radius[i], field);
  }
  // Where the column field ends at the edge of the area, one crossing would appear twice; the
  // field's is blanked and the edge's kept. Slots are compared pairwise, 1 with 1 and 2 with 2.
  for (std::int32_t slot = 1; slot <= 2; ++slot)
    if (std::fabs(edge[slot] - field[slot]) < 0.0001f) field[slot] = -1.0f;
}

void locate_point_in_load_area(float x, float y, std::int32_t& k, std::int32_t& kc, float& level) {
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) {
    float cx[5], cy[5];
    rect_corners(i, cx, cy);
    // Levels grow downward, so >= lets the deeper area win and, on a tie, the later one. The
    // caller's start of -1e11 lets the first area that contains the point win.
    if (inside_parallelogram(x, y, cx, cy) && task_model.rect_level[i] >= level) {
      k = i;
      level = task_model.rect_level[i];
    }
    if (rect_improved_in_run(i)) {
      if (k > 0) {
        kc = k;
      } else {
        column_field_corners(i, cx, cy);
        if (inside_parallelogram(x, y, cx, cy)) kc = i;
      }
    }
  }
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) {
    const float dx = x - task_model.circ_center_x[i];
    const float dy = y - task_model.circ_center_y[i];
    const float dist = std::sqrt(dx * dx + dy * dy);
    // level still holds the result of the rectangles, so a circle has to be at least as deep to
    // take over. A rectangle and a circle both at level 2 give the circle.
    if (dist <= task_model.circ_radius[i] && task_model.circ_level[i] >= level) {
      k = -i;
      level = task_model.circ_level[i];
    }
    if (task_model.circ_improved[i] == 2 && dist <= calc_work.column_field_radius[i]) kc = -i;
  }
}

void generate_calculation_points() {
  setup.n_surface_points = 0;
  setup.n_section_points = 0;
  for (std::int32_t s = 1; s <= max_sections; ++s) {
    setup.section_x_points[s] = 0;
    setup.section_y_points[s] = 0;
  }
  if (!open_points_file_for_writing() || !calc_work_files.surface.open(surface_work_file_path)) {
    show_error_message(5965);
    return;
  }
  // The flags cover the whole table and not just the areas in use, so nothing remains from an
  // earlier run.
  for (std::int32_t i = 1; i <= max_rect_input; ++i) setup.isoline_grid_rect[i] = 0;
  for (std::int32_t i = 1; i <= max_circles; ++i) setup.isoline_grid_circ[i] = 0;
  for (std::int32_t s = 1; s <= task_model.isoline_count; ++s) {
    if (task_model.rect_area_count > 0)
      for (std::int32_t j = 1; j <= task_model.isoline_rect_count[s]; ++j) {
        const std::int32_t a = task_model.isoline_rect_areas[j][s];
        // The bounds keep a stray area number from indexing outside the table. An area named by
        // several isoline sets still gets one grid, because the flag is only set to 1.
        if (a >= 1 && a <= max_rect_input) setup.isoline_grid_rect[a] = 1;
      }
    if (task_model.circ_area_count > 0)
      for (std::int32_t j = 1; j <= task_model.isoline_circ_count[s]; ++j) {
        const std::int32_t a = task_model.isoline_circ_areas[j][s];
        if (a >= 1 && a <= max_circles) setup.isoline_grid_circ[a] = 1;
      }
  }
  // Must come before the grids and the isoline divisions, which divide by lengths of the areas.
  if (!areas_have_extent()) return;

  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) {
    const std::int32_t n = task_model.rect_divisions_12[i];
    const std::int32_t m = task_model.rect_divisions_14[i];
    if (rect_has_result_grid(i)) {
      // Reached when at least one division count is not 0, so a single 0 is an error, while two
      // zeros just mean no result grid.
      if (n <= 0 || m <= 0) {
        show_error_message_value(5961, i);
        return;
      }
      write_rect_grid(i, n, m, 0, point_rect_grid);
    }
    // Independent of the result grid: an area can get both. Improved areas take part here and pass
    // their own number as column field.
    if (setup.isoline_grid_rect[i] == 1 && task_model.load_area_stiffness == 1) {
      adjust_isoline_divisions(i);
      write_rect_grid(i, setup.isoline_grid_rect_n12[i], setup.isoline_grid_rect_n14[i],
                      rect_improved_in_run(i) ? i : 0, point_rect_isoline);
    }
  }
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) {
    const std::int32_t rings = task_model.circ_divisions_radial[i];
    const std::int32_t rays = task_model.circ_divisions_around[i];
    if (circ_has_result_grid(i)) {
      if (rings <= 0 || rays <= 0) {
        show_error_message_value(5964, i);
        return;
      }
      write_circle_grid(i, rings, rays, 0, point_circ_grid);
    }
    if (setup.isoline_grid_circ[i] == 1 && task_model.load_area_stiffness == 1)
      write_circle_grid(i, setup.isoline_grid_circ_rings[i], setup.isoline_grid_circ_rays[i],
                        circ_improved_in_run(i) ? -i : 0, point_circ_isoline);
  }
  // Taken before the characteristic points are added, so the header can state the grid points
  // apart from the full surface count.
  const std::int32_t grid_points = setup.n_surface_points;

  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) {
    float cx[5], cy[5];
    rect_corners(i, cx, cy);
    const float ux = cx[2] - cx[1], uy = cy[2] - cy[1];
    const float vx = cx[4] - cx[1], vy = cy[4] - cy[1];
    // The points lie at 13 % and 87 % of both sides, in the order (u, v) = low-low, low-high,
    // high-low, high-high. On a 10 x 4 rectangle that is 1.3 and 8.7 along side 1-2, 0.52 and 3.48
    // along side 1-4.
    const float fu[5] = {0.0f, 0.13f, 0.13f, 0.87f, 0.87f};
    const float fv[5] = {0.0f, 0.13f, 0.87f, 0.13f, 0.87f};
    const std::int32_t kc = rect_improved_in_run(i) ? i : 0;
    for (std::int32_t p = 1; p <= 4; ++p) {
      write_point(cx[1] + fu[p] * ux + fv[p] * vx, cy[1] + fu[p] * uy + fv[p] * vy, i, kc,
                  point_rect_characteristic);
      ++setup.n_surface_points;
    }
  }
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) {
    // two single-precision factors one bit apart, the larger for x
    const float a = 0.845f * task_model.circ_radius[i] * 0.7071068f;
    const float b = 0.845f * task_model.circ_radius[i] * 0.70710678f;
    const float xc = task_model.circ_center_x[i], yc = task_model.circ_center_y[i];
    // The four points lie on the diagonals at 0.845 of the radius, about 5.975 from the centre in
    // x and y for a radius of 10. They run round the circle from the corner with both offsets
    // negative.
    const float px[5] = {0.0f, xc - a, xc + a, xc + a, xc - a};
    const float py[5] = {0.0f, yc - b, yc - b, yc + b, yc + b};
    const std::int32_t kc = circ_improved_in_run(i) ? -i : 0;
    for (std::int32_t p = 1; p <= 4; ++p) {
      write_point(px[p], py[p], -i, kc, point_circ_characteristic);
      ++setup.n_surface_points;
    }
  }

  // Written here because n_surface_points is final now: the additional and section points that
  // follow are not counted in it.
  calc_work_files.surface.write_record(task_model.rect_area_count, task_model.circ_area_count, setup.n_surface_points,
                                       task_model.point_count, task_model.layer_count, grid_points);

  for (std::int32_t p = 1; p <= task_model.point_count; ++p) {
    std::int32_t k = 0, kc = 0;
    float level = -1e11f;
    locate_point_in_load_area(task_model.point_x[p], task_model.point_y[p], k, kc, level);
    write_point(task_model.point_x[p], task_model.point_y[p], k, kc, point_additional);
  }
  for (std::int32_t s = 1; s <= task_model.section_x_count; ++s)
    if (!write_section_points(1, s)) return;
  for (std::int32_t s = 1; s <= task_model.section_y_count; ++s)
    if (!write_section_points(2, s)) return;

  close_points_file();
  // The one place where write errors of the run are reported, after the points file has been
  // closed. The surface file stays open.
  if (calc_work_files.write_failed || !calc_work_files.surface.ok()) show_error_message(5965);
}
