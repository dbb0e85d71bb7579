// Plausibility check of load areas with their soil improvement, load steps,
// calculation points, method settings, isolines and vertical sections.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calculation_points.h"
#include "common/messages.h"
#include "forms/load_step_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "shell/main_window/method_page_widgets.h"
#include "task/input_check_run.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

// Returns the plain length, not its square, because callers compare it with sums of radii and
// widenings or multiply two sides.
float distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// Raises 5044 itself (and sets error_state) when the point lies in no
// mesh triangle.
void test_point_in_mesh(float x, float y) {
  // The triangle number is needed only as the place for the search's result and is dropped; what
  // counts here is the message the search raises.
  std::int32_t t = 0;
  find_mesh_triangle(x, y, t);
}

// Loop bounds for the area and step tables, taken through table_count with each table's limit. The
// stored counts themselves are judged separately, in check_load_area_counts and check_load_steps.
std::int32_t rect_count() { return table_count(task_model.rect_area_count, max_rect_slots); }
std::int32_t circ_count() { return table_count(task_model.circ_area_count, max_circles); }
std::int32_t step_count() { return table_count(task_model.load_step_count, max_load_steps); }

// The fill of an improved area, with its findings in the order tested.
struct FillValues {
  // judge_fill receives these as a brace list, so the order of the members is part of its
  // interface: all eight are floats, and two of them swapped would still compile.
  float level, top, bottom, unit_weight, buoyant_weight, modulus_load, modulus_unload, poisson;
};
// judge_fill returns its results by position, so a new finding must be added at the same place
// here and in its return list.
struct FillFindings {
  bool top_below_level, bottom_above_level, bottom_not_below_top, weight, modulus, poisson_missing,
      poisson_too_high, extreme;
};

// Heights are depths that grow downwards, so a proper fill has its top at or above the area's
// level and its bottom at or below it. With level 1.0, top 0.5 and bottom 2.0 pass; a bottom of
// 0.8 gives bottom_above_level. Equal top and bottom count as a finding, since the fill would have
// no thickness. Nothing is shown here: the callers choose the messages, which differ between
// rectangles and circles.
FillFindings judge_fill(const FillValues& f) {
  const bool method_2 = task_model.method == 2;
  return {f.top > f.level,
          f.bottom < f.level,
          f.bottom <= f.top,
          f.unit_weight <= 0.0f || f.buoyant_weight <= 0.0f,
          f.modulus_load <= 0.0f || f.modulus_unload <= 0.0f,
          method_2 && f.poisson <= 0.0f,
          // the constrained modulus of method 2 divides by 1 - 2 nu
          method_2 && f.poisson >= 0.5f,
          extreme_depth(f.top) || extreme_depth(f.bottom) || extreme_weight(f.unit_weight) ||
              extreme_weight(f.buoyant_weight) || extreme_modulus(f.modulus_load) ||
              extreme_modulus(f.modulus_unload) || !std::isfinite(f.poisson)};
}

// The columns of an improved area (top and bottom as depths).
struct ColumnValues {
  // Filled by position like FillValues: level, top and bottom must keep this order.
  float level, top, bottom;
  std::int32_t kind;
};
struct ColumnFindings {
  bool top_above_level, top_below_bottom, kind_unfit_for_method;
};

// The top may lie up to 5 mm above the area's level: at level 2.00 a top of 1.996 passes and one
// of 1.99 is a finding. Equal top and bottom pass here, unlike for a fill. In method 2 a column
// kind of 2 or less is a finding.
ColumnFindings judge_columns(const ColumnValues& c) {
  return {c.top < c.level - 0.005f, c.top > c.bottom, task_model.method == 2 && c.kind <= 2};
}

// Tests every table row that the columns of area a cross (a > 0 rectangle,
// a < 0 circle -a); row 0 is the fill, row k the layer k. True when a
// crossed row holds a value beyond the bounds of the calculation.
bool check_crossed_column_rows(std::int32_t a) {
  // The sign of a picks the table set, and n is the index into it. Callers with a circle must
  // therefore pass the negated number, as check_circ_columns does.
  TaskModel& m = task_model;
  const bool rect = a > 0;
  const std::int32_t n = rect ? a : -a;
  const std::int32_t layers = table_count(m.layer_count, max_layers);
  // Starts as all zeros, so a row that the marking leaves alone counts as not crossed.
  Table<std::int32_t, layer_rows> crossed{};
  // The span covers the fill's row as well as the layers: with 3 layers it has 4 entries, rows 0
  // to 3.
  mark_layers_crossed_by_columns(1, a, std::span<std::int32_t>(crossed).first(static_cast<std::size_t>(layers) + 1));
  const std::int32_t kind = rect ? m.rect_column_kind[n] : m.circ_column_kind[n];
  const float fill_poisson = rect ? m.rect_fill_poisson[n] : m.circ_fill_poisson[n];
  bool extreme = false;
  for (std::int32_t k = 0; k <= layers; ++k) {
    // Rows the columns do not reach may hold unfilled or leftover values, which must not raise
    // messages.
    if (crossed[k] != 1) continue;
    const float d = rect ? m.rect_col_d[n][k] : m.circ_col_d[n][k];
    const float modulus_load = rect ? m.rect_col_modulus_load[n][k] : m.circ_col_modulus_load[n][k];
    const float modulus_unload = rect ? m.rect_col_modulus_unload[n][k] : m.circ_col_modulus_unload[n][k];
    const float poisson = rect ? m.rect_col_poisson[n][k] : m.circ_col_poisson[n][k];
    const float unit_weight = rect ? m.rect_col_unit_weight[n][k] : m.circ_col_unit_weight[n][k];
    const float buoyant_weight = rect ? m.rect_col_buoyant_weight[n][k] : m.circ_col_buoyant_weight[n][k];

    // The messages of the column values carry the area's number, not the row's, so two faulty rows
    // of one area ask for the same message with the same number.
    if (d <= 0.0f) show_error_message_value(5205, n);
    if (modulus_load <= 0.0f || modulus_unload <= 0.0f) show_error_message_value(5207, n);
    if (m.method == 2 && poisson <= 0.0f) {
      if (rect)
        show_error_message_value(5216, n);
      else
        show_error_message_value(5217, n);
    }
    if (m.method == 2 && poisson >= 0.5f) show_error_message_value(5991, n);
    if (unit_weight <= 0.0f || buoyant_weight <= 0.0f) show_error_message_value(5209, n);
    // Written as a negated comparison so that a diameter that is not a number also counts as
    // extreme. The result is only collected here; the caller turns it into one message for the
    // whole area.
    extreme = extreme || !(d <= max_depth) || extreme_modulus(modulus_load) || extreme_modulus(modulus_unload) ||
              !std::isfinite(poisson) || extreme_weight(unit_weight) || extreme_weight(buoyant_weight);
    // The tests above hold for each column kind, those below only for kind 2.
    if (kind != 2) continue;
    // Plastic columns need the soil's Poisson ratio; rectangles also the friction.
    if (k == 0 && fill_poisson == 0.0f) show_error_message(5226);
    // The soil's own Poisson ratio comes from the fill in row 0 and from the layer in the others.
    // The number passed is now the layer's, as its value is the one missing.
    if (k > 0 && m.layer_poisson[k] == 0.0f) show_error_message_value(5227, k);
    if (!rect) continue;
    if (k == 0 && m.rect_col_friction[n][0] <= 0.0f) show_error_message(5236);
    if (k > 0 && m.rect_col_friction[n][k] <= 0.0f) show_error_message_value(5237, k);
  }
  return extreme;
}

// Shows a message for each finding except the extreme values. These go back to the caller, which
// joins them with those of the area and its columns, so that one message covers them all.
bool check_rect_fill(std::int32_t a) {
  const TaskModel& m = task_model;
  // The order must match the members of FillValues.
  const FillFindings f = judge_fill({m.rect_level[a], m.rect_fill_top[a], m.rect_fill_bottom[a],
                                     m.rect_fill_unit_weight[a], m.rect_fill_buoyant_weight[a],
                                     m.rect_fill_modulus_load[a], m.rect_fill_modulus_unload[a],
                                     m.rect_fill_poisson[a]});
  if (f.top_below_level) show_error_message_value(5188, a);
  if (f.bottom_above_level) show_error_message_value(5189, a);
  if (f.bottom_not_below_top) show_error_message_value(5190, a);
  if (f.weight) show_error_message_value(5201, a);
  if (f.modulus) show_error_message_value(5203, a);
  if (f.poisson_missing) show_error_message_value(5214, a);
  if (f.poisson_too_high) show_error_message_value(5991, a);
  return f.extreme;
}

// Same judgement and same return rule as check_rect_fill, but with the messages for circles; only
// 5991 is common to both.
bool check_circ_fill(std::int32_t a) {
  const TaskModel& m = task_model;
  const FillFindings f = judge_fill({m.circ_level[a], m.circ_fill_top[a], m.circ_fill_bottom[a],
                                     m.circ_fill_unit_weight[a], m.circ_fill_buoyant_weight[a],
                                     m.circ_fill_modulus_load[a], m.circ_fill_modulus_unload[a],
                                     m.circ_fill_poisson[a]});
  if (f.top_below_level) show_error_message_value(5191, a);
  if (f.bottom_above_level) show_error_message_value(5192, a);
  if (f.bottom_not_below_top) show_error_message_value(5193, a);
  if (f.weight) show_error_message_value(5202, a);
  if (f.modulus) show_error_message_value(5204, a);
  if (f.poisson_missing) show_error_message_value(5215, a);
  if (f.poisson_too_high) show_error_message_value(5991, a);
  return f.extreme;
}

// True when a row of the columns holds a value beyond the bounds of the
// calculation (see check_crossed_column_rows).
bool check_rect_columns(std::int32_t a) {
  // Tests the columns of rectangle a in themselves first, then the position of their field against
  // the mesh and the other column fields. The caller has already made sure that the area is
  // improved and has columns.
  const TaskModel& m = task_model;
  const ColumnFindings c =
      judge_columns({m.rect_level[a], m.rect_column_top[a], m.rect_column_bottom[a], m.rect_column_kind[a]});
  if (c.top_above_level) show_error_message_value(5194, a);
  if (c.top_below_bottom) show_error_message_value(5195, a);
  if (c.kind_unfit_for_method) show_error_message_value(5228, a);
  const bool extreme = check_crossed_column_rows(a);
  if (m.rect_widening_12[a] < 0.0f || m.rect_widening_23[a] < 0.0f || m.rect_widening_34[a] < 0.0f ||
      m.rect_widening_41[a] < 0.0f)
    show_error_message_value(5222, a);

  // The corners of the column fields, indexed by corner first and area second. check_input_data
  // rebuilds these outlines before it calls any area test; without that the tests below would
  // judge the fields of an earlier input.
  const auto& fx = calc_work.column_field_x;
  const auto& fy = calc_work.column_field_y;
  // These are the corners of the column field, not of the load area, whose own corners
  // check_rect_areas tests.
  for (std::int32_t c = 1; c <= rect_corner_count; ++c) test_point_in_mesh(fx[c][a], fy[c][a]);
  for (std::int32_t b = 1; b <= rect_count(); ++b) {
    // Only another improved rectangle with columns has a field to overlap with; the area itself
    // would trivially overlap.
    if (b == a || m.rect_improved[b] != 2 || m.rect_column_count[b] == 0) continue;
    // Reset for each pair, so that a hit from an earlier neighbour cannot carry over.
    std::int32_t overlap = 0;
    test_column_field_inner_points(a, b, overlap);
    if (overlap == 1) {
      show_error_message_value(5223, a);
      // One overlap is enough for the message about area a, however many neighbours it meets.
      break;
    }
  }
  for (std::int32_t c = 1; c <= rect_corner_count; ++c) {
    for (std::int32_t b = 1; b <= circ_count(); ++b) {
      if (m.circ_improved[b] != 2) continue;
      // A circular field reaches out to its radius plus its widening. With radius 3.0 and widening
      // 0.5, a corner 3.4 m from the centre lies inside it, while one at exactly 3.5 m only
      // touches it and passes.
      if (distance(fx[c][a], fy[c][a], m.circ_center_x[b], m.circ_center_y[b]) <
          m.circ_radius[b] + m.circ_widening[b])
        show_error_message_value(5223, a);
    }
  }
  return extreme;
}

// The circular counterpart of check_rect_columns. A circle's field needs no stored outline, as
// centre, radius and widening describe it fully.
bool check_circ_columns(std::int32_t a) {
  const TaskModel& m = task_model;
  const ColumnFindings c =
      judge_columns({m.circ_level[a], m.circ_column_top[a], m.circ_column_bottom[a], m.circ_column_kind[a]});
  if (c.top_above_level) show_error_message_value(5196, a);
  if (c.top_below_bottom) show_error_message_value(5197, a);
  if (c.kind_unfit_for_method) show_error_message_value(5229, a);
  // Negated, because check_crossed_column_rows takes a positive number as a rectangle.
  const bool extreme = check_crossed_column_rows(-a);
  if (m.circ_widening[a] < 0.0f) show_error_message_value(5224, a);
  for (std::int32_t b = 1; b <= circ_count(); ++b) {
    if (b == a || m.circ_improved[b] != 2) continue;
    // Two circular fields overlap when their centres are nearer than the sum of both reaches.
    // Radii 2 and 3 with widenings of 0.5 each give 6.0: centres 5.9 m apart are reported, centres
    // 6.0 m apart only touch and pass.
    if (distance(m.circ_center_x[a], m.circ_center_y[a], m.circ_center_x[b], m.circ_center_y[b]) <
        m.circ_radius[a] + m.circ_widening[a] + m.circ_radius[b] + m.circ_widening[b])
      show_error_message_value(5225, a);
  }
  return extreme;
}

// A corner of 0, meaning none chosen, is not a corner either.
bool is_corner(std::int32_t c) { return c >= 1 && c <= rect_corner_count; }

// Both ends belong to the range.
bool in_set(std::int32_t code, std::int32_t first, std::int32_t last) { return code >= first && code <= last; }

// The choices of load area a (a > 0 rectangle, a < 0 circle -a) hold codes
// that its table and its soil-improvement dialog can show. A yes/no choice
// of 0 was never set and counts as no; the column kind, where columns are
// in use, is one of the three kinds.
bool area_choices_valid(std::int32_t a) {
  // Works from the general choices to the special ones and stops as soon as the rest has no
  // effect, so that leftover codes of a switched-off option do not make the area invalid.
  const TaskModel& m = task_model;
  const bool rect = a > 0;
  const std::int32_t n = rect ? a : -a;
  // Only the steps in use are looked at; flags stored for later steps are ignored.
  for (std::int32_t s = 1; s <= step_count(); ++s)
    if (!in_set(rect ? m.rect_unload_flag[n][s] : m.circ_unload_flag[n][s], 0, 2)) return false;
  const std::int32_t improved = rect ? m.rect_improved[n] : m.circ_improved[n];
  if (!in_set(improved, 0, 2)) return false;
  // The remaining choices matter only when soil improvement is on for the task and for this area,
  // both coded as 2.
  if (m.soil_improvement != 2 || improved != 2) return true;
  if (!in_set(rect ? m.rect_fill_present[n] : m.circ_fill_present[n], 0, 2)) return false;
  if (!in_set(rect ? m.rect_overburden[n] : m.circ_overburden[n], 0, 2)) return false;
  // Without columns their kind is irrelevant: a count of 0 with kind 0 is valid, whereas a count
  // of 12 with kind 0 fails the test below.
  if ((rect ? m.rect_column_count[n] : m.circ_column_count[n]) <= 0) return true;
  return in_set(rect ? m.rect_column_kind[n] : m.circ_column_kind[n], 1, 3);
}

// True when a position, length or depth of load area a (a > 0 rectangle,
// a < 0 circle -a), or of its columns where they are in use, lies beyond
// the bounds of the calculation.
bool area_values_extreme(std::int32_t a) {
  // Covers placement only. The values of a fill and of the column rows are judged in judge_fill
  // and check_crossed_column_rows, and the caller joins the results.
  const TaskModel& m = task_model;
  const bool rect = a > 0;
  const std::int32_t n = rect ? a : -a;
  bool extreme = false;
  if (rect) {
    for (std::int32_t c = 1; c <= rect_corner_count; ++c)
      extreme = extreme || extreme_plan_value(m.rect_corner_x[c][n]) || extreme_plan_value(m.rect_corner_y[c][n]);
  } else {
    extreme = extreme_plan_value(m.circ_center_x[n]) || extreme_plan_value(m.circ_center_y[n]) ||
              extreme_plan_value(m.circ_radius[n]);
  }
  extreme = extreme || extreme_depth(rect ? m.rect_level[n] : m.circ_level[n]);
  // The same three conditions under which the callers test the columns, so that stored column
  // values not in use cannot make an area extreme.
  const bool columns = m.soil_improvement == 2 && (rect ? m.rect_improved[n] : m.circ_improved[n]) == 2 &&
                       (rect ? m.rect_column_count[n] : m.circ_column_count[n]) > 0;
  if (!columns) return extreme;
  extreme = extreme || extreme_depth(rect ? m.rect_column_top[n] : m.circ_column_top[n]) ||
            extreme_depth(rect ? m.rect_column_bottom[n] : m.circ_column_bottom[n]);
  // A circle has a single widening all round, a rectangle one for each side.
  if (!rect) return extreme || extreme_plan_value(m.circ_widening[n]);
  for (const float w : {m.rect_widening_12[n], m.rect_widening_23[n], m.rect_widening_34[n], m.rect_widening_41[n]})
    extreme = extreme || extreme_plan_value(w);
  return extreme;
}

}  // namespace

// The stored counts are compared directly here, because the loops elsewhere run only to the
// limited counts and would not notice an excess. Pages tested one by one skip this: a task still
// being entered may have no area yet.
void check_load_area_counts(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (!run.full()) return;
  if (m.rect_area_count == 0 && m.circ_area_count == 0) show_error_message(5015);
  if (m.rect_area_count > max_rect_input || m.circ_area_count > max_circles) show_error_message(5016);
}

// Two passes over the rectangles: the first compares placed areas with the extent of the profiles,
// the second tests each area in full, including those not placed yet.
void check_rect_areas(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (!run.admits(check_part_load_areas)) return;
  const std::int32_t areas = rect_count();
  for (std::int32_t a = 1; a <= areas; ++a) {
    // An area whose first corners both lie at x = 0 is taken as not placed yet.
    if (m.rect_corner_x[1][a] == 0.0f && m.rect_corner_x[2][a] == 0.0f) continue;
    // A coarse test against the rectangle spanned by the outermost profiles. A corner can lie
    // within it and still be in no triangle, which is what the mesh test of the second pass finds.
    for (std::int32_t c = 1; c <= rect_corner_count; ++c)
      if (run.profiles.outside(m.rect_corner_x[c][a], m.rect_corner_y[c][a])) show_error_message(5017);
  }

  const bool improvement = m.soil_improvement == 2;
  for (std::int32_t a = 1; a <= areas; ++a) {
    if (m.rect_level[a] < 0.0f) show_error_message(5018);
    // An improved area may go without divisions, but the upper limit below applies to it as well.
    if ((m.rect_divisions_12[a] <= 0 || m.rect_divisions_14[a] <= 0) && m.rect_improved[a] != 2)
      show_error_message(5019);
    if (m.rect_divisions_12[a] > max_grid_divisions || m.rect_divisions_14[a] > max_grid_divisions)
      show_error_message_value(5241, a);
    if (!area_choices_valid(a)) show_error_message_value(5249, a);
    for (std::int32_t c = 1; c <= rect_corner_count; ++c) test_point_in_mesh(m.rect_corner_x[c][a], m.rect_corner_y[c][a]);
    // Sides 1-2 and 1-4 meet in corner 1, and their product stands for the size of the area. Sides
    // of 0.02 m and 0.04 m give 0.0008 and are reported; two coinciding corners give 0.
    const float side_12 = distance(m.rect_corner_x[1][a], m.rect_corner_y[1][a], m.rect_corner_x[2][a], m.rect_corner_y[2][a]);
    const float side_14 = distance(m.rect_corner_x[1][a], m.rect_corner_y[1][a], m.rect_corner_x[4][a], m.rect_corner_y[4][a]);
    if (side_12 * side_14 < 0.001f) show_error_message_value(5059, a);
    bool extreme = area_values_extreme(a);
    if (improvement && m.rect_improved[a] == 2) {
      // The call stands before the "||" on purpose. With the operands swapped, an area already
      // found extreme would skip the whole fill check, and its other messages would be lost. The
      // same holds for the columns below.
      if (m.rect_fill_present[a] == 1) extreme = check_rect_fill(a) || extreme;
      if (m.rect_column_count[a] > 0) extreme = check_rect_columns(a) || extreme;
    }
    // One message for the area, whether its placement, its fill, its columns or several of them
    // are out of bounds.
    if (extreme) show_error_message_value(5288, a);
  }
}

// The circular counterpart of check_rect_areas, with the points on the rim taking the place of the
// corners.
void check_circ_areas(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (!run.admits(check_part_load_areas)) return;
  const bool improvement = m.soil_improvement == 2;
  const std::int32_t areas = circ_count();
  for (std::int32_t a = 1; a <= areas; ++a) {
    const std::int32_t radial = m.circ_divisions_radial[a];
    const std::int32_t around = m.circ_divisions_around[a];
    const float radius = m.circ_radius[a];
    if ((radial <= 0 || around <= 0) && m.circ_improved[a] != 2) show_error_message(5020);
    // Negative divisions are refused even for an improved area, which the test above excuses from
    // having any.
    if (m.circ_level[a] < 0.0f || radius <= 0.0f || radial < 0 || around < 0) show_error_message(5021);
    if (radial > max_grid_divisions || around > max_grid_divisions) show_error_message_value(5242, a);
    // The negative number selects the circle tables.
    if (!area_choices_valid(-a)) show_error_message_value(5250, a);
    // Beyond the bound the rim test would take as long as the grid itself.
    const std::int32_t rim_points = std::min(around, max_grid_divisions);
    // Walks the rim in equal steps from the angle 0. With 8 divisions the third point has the
    // angle 2 x 6.2832 / 8 = 1.5708, a quarter turn. The step divides by the stored count, not the
    // limited one, so the points are those of the real grid. With no divisions the loop does not
    // run, so nothing is divided by zero.
    for (std::int32_t j = 1; j <= rim_points; ++j) {
      const float angle = static_cast<float>(j - 1) * 6.2831855f / static_cast<float>(around);
      test_point_in_mesh(m.circ_center_x[a] + radius * std::cos(angle), m.circ_center_y[a] + radius * std::sin(angle));
    }
    if (run.profiles.outside(m.circ_center_x[a], m.circ_center_y[a])) show_error_message(5022);
    // The area of the circle: a radius of 0.01 m gives about 0.0003 and is reported, one of 0.02 m
    // gives about 0.0013 and passes.
    if (radius * radius * 3.1415925f < 0.001f) show_error_message_value(5060, a);
    bool extreme = area_values_extreme(-a);
    if (improvement && m.circ_improved[a] == 2) {
      // As for the rectangles, the check must come before the "||", or it would be skipped once
      // extreme is set.
      if (m.circ_fill_present[a] == 1) extreme = check_circ_fill(a) || extreme;
      if (m.circ_column_count[a] > 0) extreme = check_circ_columns(a) || extreme;
    }
    if (extreme) show_error_message_value(5289, a);
  }
}

// Bounds the sum over all areas, which can be too large even when each area keeps within its own
// limit of divisions.
void check_grid_point_total(const InputCheckRun& run) {
  if (!run.admits(check_part_load_areas)) return;
  // Each grid counts at most one point beyond the bound, so the sum over
  // every slot stays far inside 64 bits whatever the counts.
  const auto capped = [](std::int64_t n) { return std::min(n, max_grid_points + 1); };
  std::int64_t points = 0;
  for (std::int32_t a = 1; a <= rect_count(); ++a) points += capped(rect_result_grid_points(a));
  for (std::int32_t a = 1; a <= circ_count(); ++a) points += capped(circ_result_grid_points(a));
  // A capped grid still counts one point more than allowed, so a single oversized grid is enough
  // to raise the message.
  if (points > max_grid_points) show_error_message(5243);
}

// Looks for soil improvement that has been switched on but does nothing: no area uses it, or an
// area is marked as improved with neither fill nor columns.
void check_improvement_summary(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (m.soil_improvement != 2 || !run.admits(check_part_load_areas)) return;
  bool any_improved = false;
  for (std::int32_t a = 1; a <= rect_count(); ++a) any_improved = any_improved || m.rect_improved[a] == 2;
  for (std::int32_t a = 1; a <= circ_count(); ++a) any_improved = any_improved || m.circ_improved[a] == 2;
  // Fires once for the task, hence the search through both kinds of area beforehand.
  if (!any_improved) show_error_message(5219);
  for (std::int32_t a = 1; a <= rect_count(); ++a)
    if (m.rect_improved[a] == 2 && m.rect_fill_present[a] == 2 && m.rect_column_count[a] == 0)
      show_error_message_value(5220, a);
  for (std::int32_t a = 1; a <= circ_count(); ++a)
    if (m.circ_improved[a] == 2 && m.circ_fill_present[a] == 2 && m.circ_column_count[a] == 0)
      show_error_message_value(5221, a);
}

// Does not return early when this part is not being tested, because the repair of missing vertical
// loads below has to run in each check. Only the messages depend on admitted.
void check_load_steps(const InputCheckRun& run) {
  TaskModel& m = task_model;
  const bool admitted = run.admits(check_part_load_steps);
  if (run.full() && (m.load_step_count < 1 || m.load_step_count > max_load_steps)) show_error_message(5023);
  const std::int32_t steps = step_count();
  if (admitted) {
    std::int32_t unloading = 0;
    std::int32_t groundwater = 0;
    for (std::int32_t s = 1; s <= steps; ++s) {
      const std::int32_t kind = m.load_step_kind[s];
      if (kind < 1 || kind > load_step_kind_count) show_error_message_value(5024, s);
      // Kinds 3 and 4 share one counter, as do kinds 5 and 6. One step of kind 3 and one of kind 4
      // therefore already make two and raise the message.
      if (kind == 3 || kind == 4) ++unloading;
      if (kind == 5 || kind == 6) ++groundwater;
    }
    if (unloading > 1) show_error_message(5025);
    if (groundwater > 1) show_error_message(5026);
  }

  for (std::int32_t s = 1; s <= steps; ++s) {
    // Kinds 1 and 2 are the steps that bring load; signs and the corners of horizontal loads are
    // judged only in these.
    const bool loading = m.load_step_kind[s] == 1 || m.load_step_kind[s] == 2;
    for (std::int32_t a = 1; a <= rect_count(); ++a) {
      const float h = m.rect_load_h[a][s];
      // A horizontal load needs a vertical one to act with; the step page
      // shows it, so that the next reading of the page keeps it.
      if (h != 0.0f && m.rect_load_v[a][s] == 0.0f) {
        // Made before the test of admitted and loading, so it applies to a step of any kind. The
        // small value also keeps later parts of this check from seeing a horizontal load on its
        // own.
        m.rect_load_v[a][s] = 0.005f;
        GMSETCELLSETTING(load_step_page_widgets.rect_load_table[s], 1, a, static_cast<double>(m.rect_load_v[a][s]));
        GMDRAWWIDGET(load_step_page_widgets.rect_load_table[s]);
      }
      if (!admitted || !loading) continue;
      if (h != 0.0f) {
        const std::int32_t from = m.rect_load_from_corner[a][s];
        const std::int32_t to = m.rect_load_to_corner[a][s];
        // With corners numbered 1 to 4 round the rectangle, the diagonals 1-3 and 2-4 add up to 4
        // and 6 in either direction. The sides add up to 3, 5, 7 and 5, so the sum is enough to
        // tell a side from a diagonal.
        if (from + to == 4 || from + to == 6) show_error_message(5017);
        if (!is_corner(from) || !is_corner(to)) show_error_message(5028);
      }
      if (m.rect_load_v[a][s] < 0.0f) show_error_message_value(5062, a);
      if (h < 0.0f) show_error_message_value(5063, a);
      if (m.rect_tri_load_v[a][s] < 0.0f) show_error_message_value(5064, a);
    }
    if (!admitted) continue;
    for (std::int32_t a = 1; a <= rect_count(); ++a) {
      // Without a triangular load its corners have no meaning and may be unset.
      if (m.rect_tri_load_v[a][s] == 0.0f) continue;
      const std::int32_t from = m.rect_tri_from_corner[a][s];
      const std::int32_t to = m.rect_tri_to_corner[a][s];
      // The triangular load must rise along a side; both diagonals are listed in both directions.
      const bool diagonal = (from == 1 && to == 3) || (from == 3 && to == 1) || (from == 2 && to == 4) ||
                            (from == 4 && to == 2);
      // The number passed is the load step's, while the messages on the size of a load carry the
      // area's.
      if (diagonal) show_error_message_value(5051, s);
      if (from == 0 && to == 0) show_error_message_value(5051, s);
    }
    // An area may carry a horizontal or a triangular load within one step, not both. Tested in a
    // step of any kind.
    for (std::int32_t a = 1; a <= rect_count(); ++a)
      if (m.rect_load_h[a][s] != 0.0f && m.rect_tri_load_v[a][s] != 0.0f) show_error_message_value(5052, a);
    if (!loading) continue;
    for (std::int32_t a = 1; a <= circ_count(); ++a)
      if (m.circ_load_v[a][s] < 0.0f) show_error_message_value(5065, a);
  }
  if (!admitted) return;
  // Loads of every step, whatever its kind, against the bounds of the
  // calculation; one message for each area.
  for (std::int32_t a = 1; a <= rect_count(); ++a) {
    // Collected over the steps before anything is shown, which is why the areas form the outer
    // loop here and the steps the inner one.
    bool extreme = false;
    for (std::int32_t s = 1; s <= steps; ++s)
      extreme = extreme || extreme_load(m.rect_load_v[a][s]) || extreme_load(m.rect_load_h[a][s]) ||
                extreme_load(m.rect_tri_load_v[a][s]);
    if (extreme) show_error_message_value(5290, a);
  }
  for (std::int32_t a = 1; a <= circ_count(); ++a) {
    bool extreme = false;
    for (std::int32_t s = 1; s <= steps; ++s) extreme = extreme || extreme_load(m.circ_load_v[a][s]);
    if (extreme) show_error_message_value(5291, a);
  }
}

void check_calc_points(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  // The stored count is tested in the full check only; the loop below runs over the limited count.
  if (run.full() && m.point_count > max_points) show_error_message(5030);
  if (!run.admits(check_part_evaluation)) return;
  const std::int32_t points = table_count(m.point_count, max_points);
  for (std::int32_t i = 1; i <= points; ++i) {
    test_point_in_mesh(m.point_x[i], m.point_y[i]);
    // A load step beyond the last one matters only when the point asks for a diagram, that is for
    // a graphic kind above 1.
    if (m.point_load_step[i] > m.load_step_count && m.point_graphic_kind[i] > 1) show_error_message_value(5050, i);
    // 0 is a choice never made (the graphic kind of an older file): no
    // diagram, the settlement at the surface.
    if (!in_set(m.point_result_kind[i], 0, 2) || !in_set(m.point_graphic_kind[i], 0, 4))
      show_error_message_value(5251, i);
  }
}

// Tests the codes first, then the combinations that method 2 rules out, and last the numbers for
// the slices. The order matters at the end: the strip width must be proved usable before it serves
// as a divisor.
void check_method_settings(const InputCheckRun& run) {
  TaskModel& m = task_model;
  if (!run.admits(check_part_method)) return;
  // Any other code would silently take none of the program's branches.
  if (!in_set(m.design_code, 1, 2)) show_error_message(5244);
  if (!in_set(m.method, 1, 2)) show_error_message(5245);
  if (!in_set(m.soil_improvement, 1, 2)) show_error_message(5246);
  if (!in_set(m.z_mode, 1, 2)) show_error_message(5247);
  // 0 (a task from before the choice existed) is made flexible by the run.
  if (!in_set(m.load_area_stiffness, 0, 2)) show_error_message(5248);
  const bool method_2 = m.method == 2;
  // Method 2 goes together neither with soil improvement nor with circular areas nor with
  // horizontal loads; each has its own message.
  if (method_2 && m.soil_improvement == 2) show_error_message(5061);
  if (method_2 && m.circ_area_count > 0) show_error_message(5212);
  if (method_2 && m.rect_area_count > 0) {
    // Gathered over all areas and steps, so that many horizontal loads give one message.
    bool horizontal = false;
    for (std::int32_t a = 1; a <= rect_count(); ++a)
      for (std::int32_t s = 1; s <= step_count(); ++s) horizontal = horizontal || m.rect_load_h[a][s] != 0.0f;
    if (horizontal) show_error_message(5218);
  }
  if (m.improvement_text.length() > improvement_text_input_length) {
    show_error_message(5187);
    // Keeps the characters from 0 up to the input limit and blanks the rest of the fixed-length
    // text.
    for (std::size_t i = improvement_text_input_length; i < TaskName::size; ++i) m.improvement_text[i] = ' ';
    // The entry shows what is kept, so that the next reading keeps it too.
    GMSETTEXTSETTING(method_page_widgets.improvement_text_entry, m.improvement_text.view());
    GMDRAWWIDGET(method_page_widgets.improvement_text_entry);
  }
  if (!within(m.limit_stress_ratio, 1.0f, 2.0f)) show_error_message(5031);
  // The number of slices divides by the strip width.
  if (!(m.strip_width > 0.0f)) {
    // The negated comparison above also catches a width that is not a number. The return keeps the
    // division further down from running with such a value.
    show_error_message(5032);
    return;
  }
  if (!(m.strip_width <= max_depth)) {
    // An infinite or overlarge width ends the check as well: it would give next to no slices and
    // pass the slice test unnoticed.
    show_error_message(5292);
    return;
  }
  const std::int32_t layers = table_count(m.layer_count, max_layers);
  // The more layers, the fewer slices remain. With 8 layers the limit is 90: at a strip width of
  // 0.5 m a profile 40 m deep needs 80 slices and passes, one 50 m deep needs 100 and is reported.
  const float slice_limit = static_cast<float>(98 - m.layer_count);
  const std::int32_t profiles = table_count(m.profile_count, max_profiles);
  for (std::int32_t p = 1; p <= profiles; ++p) {
    // Measures from the top of the profile to the bottom of its last layer. check_profiles has run
    // before and put the boundaries in order, so the difference does not come out negative.
    if ((m.profile_level[p][layers] - m.profile_level[p][0]) / m.strip_width > slice_limit) {
      show_error_message(5033);
      // The message names no profile, so the first one too deep settles it.
      break;
    }
  }
}

namespace {

// Removes entry j of an isoline area list of the given count; the later
// entries move up, and the one after the list's end is 0, as a reading of
// its cell leaves it.
template <std::size_t N>
void remove_list_entry(Table2<std::int32_t, N, isoline_slots>& list, std::int32_t& count, std::int32_t n,
                       std::int32_t j, std::int32_t setting) {
  // Needs 1 <= j <= n. Removing entry 2 from the list 2, 7, 3 moves the 3 up, clears the third
  // place and leaves the count at 2. The caller passes n already limited to the table, and the new
  // count is derived from it, not from the stored one.
  for (std::int32_t k = j; k < n; ++k) list[k][setting] = list[k + 1][setting];
  list[n][setting] = 0;
  count = n - 1;
}

// The first entry 1..n of the list that names an area above areas; 0 when none.
template <std::size_t N>
std::int32_t first_entry_above(const Table2<std::int32_t, N, isoline_slots>& list, std::int32_t n,
                               std::int32_t areas, std::int32_t setting) {
  // Entries are numbered from 1, which leaves 0 free to mean that none was found.
  for (std::int32_t j = 1; j <= n; ++j)
    if (list[j][setting] > areas) return j;
  return 0;
}

template <std::size_t N>
bool has_negative_entry(const Table2<std::int32_t, N, isoline_slots>& list, std::int32_t n, std::int32_t setting) {
  // Only values below 0 count; an entry of 0 passes.
  for (std::int32_t j = 1; j <= n; ++j)
    if (list[j][setting] < 0) return true;
  return false;
}

}  // namespace

// Tests each isoline setting and, when the isoline pictures are on, also repairs its two area
// lists by dropping numbers of areas that no longer exist. The repair does not depend on admitted,
// which governs only the other messages.
void check_isoline_settings(const InputCheckRun& run) {
  TaskModel& m = task_model;
  // The report's contour plan and the picture on page "Rechnen" are drawn
  // from every setting whether the isoline pictures are on or not: its
  // load step, kind, number of lines and areas are tested either way.
  const bool pictures = m.output_flags[pic_isolines] == 1;
  const bool admitted = run.admits(check_part_evaluation);
  const std::int32_t settings = table_count(m.isoline_count, max_isolines);
  for (std::int32_t i = 1; i <= settings; ++i) {
    if (admitted) {
      if (m.isoline_load_step[i] <= 0 || m.isoline_load_step[i] > m.load_step_count) show_error_message_value(5034, i);
      if (m.isoline_settlement_kind[i] != 1 && m.isoline_settlement_kind[i] != 2) show_error_message_value(5035, i);
      if (m.isoline_line_count[i] <= 0) show_error_message_value(5036, i);
    }
    if (!pictures) {
      // With the pictures off, the lists stay as they are and only a setting without any area is
      // reported.
      if (admitted && m.isoline_rect_count[i] + m.isoline_circ_count[i] == 0) show_error_message_value(5037, i);
      continue;
    }
    // Each removal tests the setting again from the empty-list test on; the
    // setting's row shows the list that is left, so that the next reading
    // of the page keeps it.
    for (;;) {
      // Each further pass follows a removal that shortened a list by one, so the loop ends. With 2
      // rectangles and the list 1, 5, 4, the first pass drops 5, the second drops 4 and the third
      // finds nothing more. Should the removals empty both lists, this line reports it on the next
      // pass.
      if (admitted && m.isoline_rect_count[i] + m.isoline_circ_count[i] == 0) show_error_message_value(5037, i);
      // Read anew in each pass, because a removal changes the stored count.
      const std::int32_t rects = table_count(m.isoline_rect_count[i], max_rect_input);
      if (m.rect_area_count > 0) {
        const std::int32_t j = first_entry_above(m.isoline_rect_areas, rects, m.rect_area_count, i);
        if (j > 0) {
          // The message has to come before the removal: afterwards entry j holds the next area's
          // number or 0.
          show_error_message_value(5048, m.isoline_rect_areas[j][i]);
          remove_list_entry(m.isoline_rect_areas, m.isoline_rect_count[i], rects, j, i);
          show_isoline_area_lists(i);
          continue;
        }
        if (admitted && has_negative_entry(m.isoline_rect_areas, rects, i)) show_error_message_value(5038, i);
      }
      const std::int32_t circs = table_count(m.isoline_circ_count[i], max_circles);
      if (m.circ_area_count > 0) {
        const std::int32_t j = first_entry_above(m.isoline_circ_areas, circs, m.circ_area_count, i);
        if (j > 0) {
          // As with the rectangles, the number is reported before the entry is overwritten.
          show_error_message_value(5049, m.isoline_circ_areas[j][i]);
          remove_list_entry(m.isoline_circ_areas, m.isoline_circ_count[i], circs, j, i);
          show_isoline_area_lists(i);
          continue;
        }
        if (admitted && has_negative_entry(m.isoline_circ_areas, circs, i)) show_error_message_value(5039, i);
      }
      break;
    }
  }
}

// Runs only when the pictures of the vertical sections are switched on; otherwise sections left in
// the task are not judged.
void check_vertical_sections(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (m.output_flags[pic_vertical_sections] != 1 || !run.admits(check_part_evaluation)) return;
  const PlanExtent e = compute_profile_extent();
  // The kinds are tested in loops of their own, since each faulty section is named there, while
  // the position tests below stop at the first hit.
  for (std::int32_t j = 1; j <= table_count(m.section_x_count, max_sections); ++j)
    if (!in_set(m.section_x_value_kind[j], 1, 5)) show_error_message_value(5252, j);
  for (std::int32_t j = 1; j <= table_count(m.section_y_count, max_sections); ++j)
    if (!in_set(m.section_y_value_kind[j], 1, 5)) show_error_message_value(5253, j);
  for (std::int32_t j = 1; j <= table_count(m.section_x_count, max_sections); ++j) {
    // A section of the x list is placed by a y coordinate, so it is held against the y range of
    // the profiles. The y list below is held against the x range in the same way.
    if (!within(m.section_x_coord[j], e.y_min, e.y_max)) {
      show_error_message(5040);
      break;
    }
  }
  for (std::int32_t j = 1; j <= table_count(m.section_y_count, max_sections); ++j) {
    if (!within(m.section_y_coord[j], e.x_min, e.x_max)) {
      show_error_message(5041);
      break;
    }
  }
}

void check_output_options(const InputCheckRun& run) {
  const TaskModel& m = task_model;
  if (!run.full()) return;
  // Toggles 1 on, 2 off; 0 (never set) reads as off. Flags without a
  // toggle are carried through the file as they are.
  bool valid = true;
  // Flag 20 is the one index in this range that is left out.
  for (std::int32_t f = 1; f <= out_results_summary; ++f)
    if (f != 20 && !in_set(m.output_flags[f], 0, 2)) valid = false;
  for (std::int32_t g = 1; g <= graphic_count; ++g)
    if (!in_set(m.graphic_large[g], 0, 2)) valid = false;
  // One message for all the options together, so the loops above only note that some code was out
  // of range.
  if (!valid) show_error_message(5254);
}
