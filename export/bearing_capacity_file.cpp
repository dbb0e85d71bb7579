#include "export/bearing_capacity_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "export/export_file_head.h"
#include "export/neighbour_loads.h"
#include "export/plan_point.h"
#include "export/section_soil_profile.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

// The value of pi the sibling program's files are written with.
inline constexpr float export_pi = 3.1415925f;

// Direction code of a rectangle's corner pair: 1 for 1→2 and 4→3, 2 for
// 2→3 and 1→4, 3 for 2→1 and 3→4, 4 for 4→1 and 3→2; 0 for a pair that
// names no direction along a side.
std::int32_t corner_pair_direction(std::int32_t from, std::int32_t to) {
  static constexpr std::array<std::array<std::int32_t, 5>, 5> code{{
      {0, 0, 0, 0, 0},
      {0, 0, 1, 0, 2},
      {0, 3, 0, 2, 0},
      {0, 0, 4, 0, 3},
      {0, 4, 0, 1, 0},
  }};
  if (from < 1 || from > 4 || to < 1 || to > 4) return 0;
  return code[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
}

// Side code of a corner pair in either order: 1 for corners 1 and 2, 2 for
// 2 and 3, 3 for 3 and 4, 4 for 4 and 1; 0 for a pair that is no side.
std::int32_t corner_pair_side(std::int32_t c1, std::int32_t c2) {
  if (corner_pair_direction(c1, c2) == 0) return 0;
  // Of two adjacent corners the lower one names the side, except for 4 and 1.
  const std::int32_t low = std::min(c1, c2);
  return low == 1 && std::max(c1, c2) == 4 ? 4 : low;
}


float rect_corner_distance(std::int32_t a, std::int32_t c1, std::int32_t c2) {
  const TaskModel& t = task_model;
  return plan_distance({t.rect_corner_x[c1][a], t.rect_corner_y[c1][a]},
                       {t.rect_corner_x[c2][a], t.rect_corner_y[c2][a]});
}

// Where the foundation lies in the section and what it carries.
struct Foundation {
  float length = 0.0f;  // across the failure direction (rectangles only)
  float x_front = 0.0f;
  float x_back = 0.0f;
  float height = 0.0f;  // of the foundation base above the section base
  float x_resultant = 0.0f;
  float horizontal = 0.0f;
  float vertical = 0.0f;
};

// Rectangle a exported from corner `from` to `to`: its position in the
// section and the resultant of every load step's vertical, triangular and
// horizontal loads.
Foundation rect_foundation(std::int32_t a, const SectionSoilProfile& sp) {
  const TaskModel& t = task_model;
  const std::int32_t from = t.export_from_corner;
  const std::int32_t to = t.export_to_corner;
  const std::int32_t direction = corner_pair_direction(from, to);
  const float cx = (t.rect_corner_x[1][a] + t.rect_corner_x[3][a]) / 2.0f;
  const float cy = (t.rect_corner_y[1][a] + t.rect_corner_y[3][a]) / 2.0f;
  const float d = rect_corner_distance(a, from, to);
  const float centre = plan_distance({sp.section_origin_x, sp.section_origin_y}, {cx, cy});

  Foundation f;
  f.length = direction % 2 == 1 ? rect_corner_distance(a, 2, 3) : rect_corner_distance(a, 1, 2);
  f.x_front = centre - d / 2.0f - sp.section_x_shift;
  f.x_back = centre + d / 2.0f - sp.section_x_shift;
  f.height = sp.section_base_depth - t.rect_level[a];

  float q_front = 0.0f;
  float q_back = 0.0f;
  float h = 0.0f;
  for (std::int32_t s = 1; s <= t.load_step_count; ++s) {
    q_front += t.rect_load_v[a][s];
    q_back += t.rect_load_v[a][s];
    const float tri = t.rect_tri_load_v[a][s];
    const std::int32_t side = corner_pair_side(t.rect_tri_from_corner[a][s], t.rect_tri_to_corner[a][s]);
    if (tri != 0.0f && side != 0) {
      if (side % 2 == direction % 2) {  // a side along the failure direction
        q_front += tri / 2.0f;
        q_back += tri / 2.0f;
      } else if (side == direction % 4 + 1) {  // the side the failure points to
        q_front += tri;
      } else {
        q_back += tri;
      }
    }
    const float hl = t.rect_load_h[a][s];
    const std::int32_t load_direction =
        corner_pair_direction(t.rect_load_from_corner[a][s], t.rect_load_to_corner[a][s]);
    if (hl != 0.0f && load_direction != 0) {
      if (load_direction == direction)
        h += hl;
      else if (load_direction % 2 == direction % 2)
        h -= hl;
    }
  }
  // Without a vertical load the trapezoid has no centroid: the middle.
  const float q_sum = q_front + q_back;
  // The centroid in the sibling program's own order of operations.
  f.x_resultant = q_sum != 0.0f ? f.x_front + d / 3.0f * (q_front + 2.0f * q_back) / q_sum
                                : (f.x_front + f.x_back) / 2.0f;
  f.horizontal = h * d * f.length;
  f.vertical = q_sum / 2.0f * d * f.length;
  return f;
}

Foundation circle_foundation(std::int32_t a, const SectionSoilProfile& sp) {
  const TaskModel& t = task_model;
  const float r = t.circ_radius[a];
  const float centre =
      plan_distance({sp.section_origin_x, sp.section_origin_y}, {t.circ_center_x[a], t.circ_center_y[a]});
  Foundation f;
  f.x_front = centre - r - sp.section_x_shift;
  f.x_back = centre + r - sp.section_x_shift;
  f.height = sp.section_base_depth - t.circ_level[a];
  f.x_resultant = (f.x_front + f.x_back) / 2.0f;
  float q = 0.0f;
  for (std::int32_t s = 1; s <= t.load_step_count; ++s)
    if (t.circ_load_v[a][s] > 0.0f) q += t.circ_load_v[a][s];
  f.vertical = r * r * export_pi * q;
  return f;
}

void write_point_list(RecordWriter& out, std::int32_t count, const SectionLineValues& x, const SectionLineValues& y) {
  out.write_record(count);
  for (std::int32_t i = 1; i <= count; ++i) out.write_record(x[i], y[i]);
}

// The fixed switches of the calculation: 100 integers, a circle's shape
// told apart by element 4.
void write_switches(RecordWriter& out, bool rectangle) {
  std::array<std::int32_t, 101> switches{};
  switches[1] = 1;
  switches[3] = 2;
  switches[4] = rectangle ? 2 : 3;
  switches[5] = 1;
  switches[6] = 7;
  switches[11] = 1;
  switches[20] = 3;
  for (std::size_t i = 1; i <= 100; ++i) out.put(switches[i]);
  out.end_record();
}

void write_flags(RecordWriter& out) {
  for (std::int32_t i = 1; i <= 20; ++i) out.put(i <= 13 ? 1 : (i == 14 || i == 16 || i == 18) ? 2 : 0);
  out.end_record();
}

}  // namespace

void export_bearing_capacity_task() {
  const TaskModel& t = task_model;
  const bool rectangle = t.export_rect_area >= 1;
  const std::int32_t a = rectangle ? t.export_rect_area : t.export_circ_area;
  const AreaImprovement area = area_improvement(rectangle ? a : -a);

  RecordWriter out;
  open_export_file(out);
  write_export_file_head(out, ExportFileKind::bearing_capacity);

  SectionSoilProfile sp;
  SectionSoilProfileBuilder& build = rectangle ? build_section_soil_profile_rect : build_section_soil_profile_circle;
  build(sp.boundary_point_count, sp.boundary_x, sp.boundary_height, sp.groundwater_point_count, sp.groundwater_x,
        sp.groundwater_height, sp.section_origin_x, sp.section_origin_y, sp.section_back_x, sp.section_back_y,
        sp.section_base_depth, sp.section_x_shift, sp.widening_front, sp.widening_back);
  // The builder has named what is missing; the writer is dropped unclosed,
  // so that an old file stays as it was.
  if (sp.boundary_point_count[0] == 0) {
    program_state.error_state = 1;
    return;
  }
  NeighbourLoadList nl;
  find_neighbour_loads_on_section(sp.boundary_point_count, sp.boundary_x, sp.boundary_height,
                                  sp.groundwater_point_count, sp.groundwater_x, sp.groundwater_height,
                                  sp.section_origin_x, sp.section_origin_y, sp.section_back_x, sp.section_back_y,
                                  sp.section_base_depth, sp.section_x_shift, nl.neighbour_count, nl.neighbour_x,
                                  nl.neighbour_load);

  // Section and soil: the surface, the groundwater, the boundaries below
  // the surface (a fill bottom first) and one soil row for each.
  const bool fill_row = t.soil_improvement == 2 && area.fill_present == 1;
  const std::int32_t rows = t.layer_count + (fill_row ? 1 : 0);
  write_point_list(out, sp.boundary_point_count[0], sp.boundary_x[0], sp.boundary_height[0]);
  write_point_list(out, sp.groundwater_point_count, sp.groundwater_x, sp.groundwater_height);
  out.write_record(rows);
  for (std::int32_t k = 1; k <= rows; ++k)
    write_point_list(out, sp.boundary_point_count[k], sp.boundary_x[k], sp.boundary_height[k]);
  if (fill_row) {
    out.write_record(FixedText<name_length>(cp1252("Schüttung")));
    out.write_record(area.fill_unit_weight, area.fill_buoyant_weight, 0.0f, 0.0f);
  }
  for (std::int32_t k = 1; k <= t.layer_count; ++k) {
    out.write_record(t.layer_name[k]);
    out.write_record(t.layer_unit_weight[k], t.layer_buoyant_weight[k], 0.0f, 0.0f);
  }
  out.write_record(nl.neighbour_count);
  for (std::int32_t n = 1; n <= nl.neighbour_count; ++n)
    out.write_record(nl.neighbour_x[1][n], nl.neighbour_x[2][n], nl.neighbour_load[1][n], nl.neighbour_load[2][n]);

  // Switches, the foundation and its loads.
  const Foundation f = rectangle ? rect_foundation(a, sp) : circle_foundation(a, sp);
  write_switches(out, rectangle);
  out.write_record(std::int32_t{1});
  out.write_record(1.35f, 1.0f, 1.0f, 1.0f);
  if (rectangle) out.write_record(f.length);
  out.write_record(f.x_front, f.height, f.x_back, f.height);
  out.write_record(f.x_resultant, f.horizontal, f.vertical);
  out.write_record(0.0f);
  write_flags(out);
  out.write_record(std::int32_t{0}, std::int32_t{0});
  out.write_record(1.35f, 1.5f, 1.4f);
  out.write_record(0.0f, 0.0f, 0.0f);
  out.write_record(1.0f);
  out.write_record(0.0f);
  out.write_record(std::int32_t{2});
  out.write_record(1.1f);
  for (std::int32_t k = 1; k <= rows; ++k) out.write_record(0.0f, 0.0f);

  // The columns, one row per soil row: the fill's row 0 first.
  if (area.column_count >= 1) {
    out.write_record(static_cast<float>(area.column_count));
    out.write_record(sp.section_base_depth - area.column_top, sp.section_base_depth - area.column_bottom);
    out.write_record(sp.widening_front, sp.widening_back);
    for (std::int32_t r = fill_row ? 0 : 1; r <= t.layer_count; ++r)
      out.write_record(area.col_d[r], area.col_unit_weight[r], area.col_buoyant_weight[r], 0.0f, area.col_friction[r]);
  }
  close_export_file(out);
}
