/*
 * Replaces a load that varies linearly across a rectangular area by stepped uniform loads on eight
 * narrow rectangles. The loaded corner pair decides which way the area is cut; each strip then
 * takes the next free slot behind the input areas, which is cleared, given its corners and load,
 * and last its share of the soil improvement. Area and strips lie side by side in the tables of
 * task_model and calc_work, and area_active tells per load step which of them counts. The slot
 * counter only grows here, so it has to be set before the first call.
 */
#include "calculation/load_strips.h"

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/column_field.h"
#include "task/task_data/task_model.h"

namespace {

// Side of the area that carries the full load and how the strips run.
enum class StripLayout {
  none,
  along_12_from_12,  // strips parallel to side 1-2, full load at edge 1-2
  along_12_from_34,  // the same strips, full load at edge 3-4
  along_14_from_41,  // strips parallel to side 1-4, full load at edge 4-1
  along_14_from_23,  // the same strips, full load at edge 2-3
};

// The order of the two corners does not matter: 2,1 gives the same layout as 1,2. A diagonal pair
// such as 1,3 or a corner of 0 gives none, and the caller then appends no strips.
StripLayout strip_layout(std::int32_t from, std::int32_t to) {
  const auto is_pair = [&](std::int32_t a, std::int32_t b) {
    return (from == a && to == b) || (from == b && to == a);
  };
  if (is_pair(1, 2)) return StripLayout::along_12_from_12;
  if (is_pair(3, 4)) return StripLayout::along_12_from_34;
  if (is_pair(1, 4)) return StripLayout::along_14_from_41;
  if (is_pair(2, 3)) return StripLayout::along_14_from_23;
  return StripLayout::none;
}

// Slot n must be cleared and hold its corners already: whatever the conditions below leave out
// stays at zero. k is the strip's place counted from side 1-2 or side 4-1, and decides which
// widenings it keeps.
void copy_improvement(std::int32_t i, std::int32_t n, std::int32_t k, StripLayout layout) {
  TaskModel& m = task_model;
  const bool improved = m.rect_improved[i] == 2 && m.soil_improvement == 2;
  if (improved && m.rect_fill_present[i] == 1) {
    m.rect_fill_present[n] = 1;
    m.rect_fill_top[n] = m.rect_fill_top[i];
    m.rect_fill_bottom[n] = m.rect_fill_bottom[i];
    m.rect_fill_unit_weight[n] = m.rect_fill_unit_weight[i];
    m.rect_fill_buoyant_weight[n] = m.rect_fill_buoyant_weight[i];
    m.rect_fill_modulus_load[n] = m.rect_fill_modulus_load[i];
    m.rect_fill_modulus_unload[n] = m.rect_fill_modulus_unload[i];
    m.rect_fill_poisson[n] = m.rect_fill_poisson[i];
  }
  // The strip takes over the area's whole column count here; its eighth is kept in
  // column_count_real. With 20 columns a strip holds 20 here and 2.5 there.
  if (improved && m.rect_column_count[i] > 0) {
    m.rect_column_count[n] = m.rect_column_count[i];
    m.rect_column_top[n] = m.rect_column_top[i];
    m.rect_column_bottom[n] = m.rect_column_bottom[i];
    // Only the outer edges of the split area stay widened.
    const bool first = k == 1;
    const bool last = k == strips_per_split;
    // Strips along side 1-2 are stacked from side 1-2 to side 3-4: strip 1 keeps the widening of
    // 1-2, strip 8 that of 3-4, and all eight keep those of 2-3 and 4-1, where their ends lie. In
    // the other direction strip 1 keeps 4-1, strip 8 keeps 2-3, and all keep 1-2 and 3-4.
    const bool along_12 =
        layout == StripLayout::along_12_from_12 || layout == StripLayout::along_12_from_34;
    m.rect_widening_12[n] = (!along_12 || first) ? m.rect_widening_12[i] : 0.0f;
    m.rect_widening_23[n] = (along_12 || last) ? m.rect_widening_23[i] : 0.0f;
    m.rect_widening_34[n] = (!along_12 || last) ? m.rect_widening_34[i] : 0.0f;
    m.rect_widening_41[n] = (along_12 || first) ? m.rect_widening_41[i] : 0.0f;
    for (std::int32_t r = 0; r <= m.layer_count; ++r) {
      m.rect_col_d[n][r] = m.rect_col_d[i][r];
      m.rect_col_modulus_load[n][r] = m.rect_col_modulus_load[i][r];
      m.rect_col_modulus_unload[n][r] = m.rect_col_modulus_unload[i][r];
      m.rect_col_poisson[n][r] = m.rect_col_poisson[i][r];
      m.rect_col_unit_weight[n][r] = m.rect_col_unit_weight[i][r];
      m.rect_col_buoyant_weight[n][r] = m.rect_col_buoyant_weight[i][r];
      m.rect_col_friction[n][r] = m.rect_col_friction[i][r];
    }
  }
  // Left to the end, when the strip's corners and widenings are in place.
  if (m.soil_improvement == 2) build_column_field_outline(n);
}

}  // namespace

void clear_rect_slot(std::int32_t n) {
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
  for (std::int32_t c = 1; c <= rect_corner_count; ++c) {
    m.rect_corner_x[c][n] = 0.0f;
    m.rect_corner_y[c][n] = 0.0f;
    w.column_field_x[c][n] = 0.0f;
    w.column_field_y[c][n] = 0.0f;
  }
  m.rect_divisions_12[n] = 0;
  m.rect_divisions_14[n] = 0;
  m.rect_level[n] = 0.0f;
  // The rows are emptied over all load steps: a strip gets its load in one step only and must
  // carry none in the others.
  m.rect_unload_flag[n].fill(0);
  m.rect_load_from_corner[n].fill(0);
  m.rect_load_to_corner[n].fill(0);
  m.rect_tri_from_corner[n].fill(0);
  m.rect_tri_to_corner[n].fill(0);
  m.rect_load_h[n].fill(0.0f);
  m.rect_load_v[n].fill(0.0f);
  m.rect_tri_load_v[n].fill(0.0f);
  m.rect_improved[n] = 0;
  m.rect_encloses_unloaded[n] = 0;
  m.rect_encloser[n] = 0;
  m.rect_column_count[n] = 0;
  m.rect_fill_present[n] = 0;
  m.rect_column_kind[n] = 0;
  m.rect_overburden[n] = 0;
  m.rect_fill_top[n] = 0.0f;
  m.rect_fill_bottom[n] = 0.0f;
  m.rect_fill_modulus_load[n] = 0.0f;
  m.rect_fill_modulus_unload[n] = 0.0f;
  m.rect_fill_poisson[n] = 0.0f;
  m.rect_fill_unit_weight[n] = 0.0f;
  m.rect_fill_buoyant_weight[n] = 0.0f;
  m.rect_column_top[n] = 0.0f;
  m.rect_column_bottom[n] = 0.0f;
  m.rect_widening_12[n] = 0.0f;
  m.rect_widening_23[n] = 0.0f;
  m.rect_widening_34[n] = 0.0f;
  m.rect_widening_41[n] = 0.0f;
  m.rect_edge_share[n] = 0.0f;
  m.rect_col_d[n].fill(0.0f);
  m.rect_col_modulus_load[n].fill(0.0f);
  m.rect_col_modulus_unload[n].fill(0.0f);
  m.rect_col_poisson[n].fill(0.0f);
  m.rect_col_unit_weight[n].fill(0.0f);
  m.rect_col_buoyant_weight[n].fill(0.0f);
  m.rect_col_friction[n].fill(0.0f);
  w.strip_parent[n].fill(0);
  w.area_active[n].fill(0);
  w.column_count_real[n] = 0.0f;
  calc_point_setup.step_edge_code[n].fill(0);
  // A zero factor counts as 1.0 in the modulus routines; a slot's factors
  // of an earlier run must not carry over.
  for (auto& row : w.priebe_factors_rect[n]) row.fill(0.0f);
  for (auto& row : w.priebe_depth_factor_rect[n]) row.fill(0.0f);
}

void split_varying_load_into_strips(std::int32_t i, std::int32_t j) {
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
  w.area_active[i][j] = 1;
  // Set ahead of the return below, since areas without a varying load need the real count too, and
  // the strips take their eighth from it.
  w.column_count_real[i] = static_cast<float>(m.rect_column_count[i]);
  const float q = m.rect_tri_load_v[i][j];
  if (q == 0.0f) return;
  // The area counts as split in this step whatever its corner pair.
  w.area_active[i][j] = 0;
  if (program_state.error_state > 0) return;  // the run already stops
  const StripLayout layout = strip_layout(m.rect_tri_from_corner[i][j], m.rect_tri_to_corner[i][j]);
  if (layout == StripLayout::none) return;
  // Checked before the first slot is taken, so a split gets all its strips or none. With
  // error_state set, later calls give up before they try to split.
  if (w.rect_area_count_with_strips + strips_per_split > max_rect_slots) {
    show_error_message_value(5264, i);
    program_state.error_state = 1;
    return;
  }

  float px[5], py[5];
  for (std::int32_t c = 1; c <= 4; ++c) {
    px[c] = m.rect_corner_x[c][i];
    py[c] = m.rect_corner_y[c][i];
  }
  const bool along_12 =
      layout == StripLayout::along_12_from_12 || layout == StripLayout::along_12_from_34;
  // Strips parallel to side 1-2 step along side 2-3, the others along side 1-2.
  const float sx = along_12 ? px[3] - px[2] : px[2] - px[1];
  const float sy = along_12 ? py[3] - py[2] : py[2] - py[1];
  // Strip 1 lies at side 1-2 or side 4-1, so the load falls with k when that side carries the full
  // load and rises otherwise. Falling, strip 1 gets 7.5/8 q = 0.9375 q and strip 8 gets 0.0625 q;
  // the eight add up to 4 q, which over equal widths keeps the mean of q/2.
  const bool full_at_first =
      layout == StripLayout::along_12_from_12 || layout == StripLayout::along_14_from_41;

  for (std::int32_t k = 1; k <= strips_per_split; ++k) {
    const std::int32_t n = ++w.rect_area_count_with_strips;
    clear_rect_slot(n);
    const float k0 = static_cast<float>(k - 1);
    const float k1 = static_cast<float>(k);
    // The far edge of strip k and the near edge of strip k + 1 come from the same expression, so
    // no gap opens between them.
    const float ax = k0 * sx / 8.0f, ay = k0 * sy / 8.0f;  // offset of the strip's near edge
    const float bx = k1 * sx / 8.0f, by = k1 * sy / 8.0f;  // and of its far edge
    if (along_12) {
      // The corners keep the area's numbering, so side 1-2 of a strip runs like side 1-2 of the
      // area. Both ends move by the same offset, which relies on opposite sides being equal and
      // parallel.
      const float cx[5] = {0.0f, px[1] + ax, px[2] + ax, px[2] + bx, px[1] + bx};
      const float cy[5] = {0.0f, py[1] + ay, py[2] + ay, py[2] + by, py[1] + by};
      for (std::int32_t c = 1; c <= 4; ++c) {
        m.rect_corner_x[c][n] = cx[c];
        m.rect_corner_y[c][n] = cy[c];
      }
    } else {
      const float cx[5] = {0.0f, px[1] + ax, px[1] + bx, px[4] + bx, px[4] + ax};
      const float cy[5] = {0.0f, py[1] + ay, py[1] + by, py[4] + by, py[4] + ay};
      for (std::int32_t c = 1; c <= 4; ++c) {
        m.rect_corner_x[c][n] = cx[c];
        m.rect_corner_y[c][n] = cy[c];
      }
    }
    // The value of the linear load at the strip's middle line.
    m.rect_load_v[n][j] = full_at_first ? q * (8.5f - k1) / 8.0f : q * (k1 - 0.5f) / 8.0f;
    m.rect_level[n] = m.rect_level[i];
    m.rect_encloses_unloaded[n] = m.rect_encloses_unloaded[i];
    m.rect_encloser[n] = m.rect_encloser[i];
    m.rect_improved[n] = m.rect_improved[i];
    m.rect_column_kind[n] = m.rect_column_kind[i];
    m.rect_edge_share[n] = m.rect_edge_share[i];
    w.area_active[n][j] = 1;
    // The parent is noted for this step only; an area split in two steps gets eight further slots
    // for the second.
    w.strip_parent[n][j] = i;
    w.column_count_real[n] = w.column_count_real[i] / 8.0f;
    copy_improvement(i, n, k, layout);
  }
}
