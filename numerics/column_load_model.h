#pragma once
// The walk down the depth profile of the current point that rectangular and
// circular load areas share: which load acts on each slice, at the area
// level and at the column bottom, for areas without and with columns.
// The area-specific stress of a load p at the depth z below a level comes
// from the two term functions.
#include <cstdint>

#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "common/program_state/program_state.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"

struct AreaLoad {
  float q;              // load of the area in the step, not 0
  std::int32_t step;
  float level;          // depth of the loaded surface
  bool improved;        // soil improvement on and the area improved
  bool inside;          // the point lies in the area or its column field
  std::int32_t column_kind;
  float column_top;
  float column_bottom;
  std::int32_t share_index;  // the area in the tables of 600 (circles 550 + m)
  float stiffness_share;     // f, by the sign of q (kinds 1 and 2)
  float load_share;          // s (kind 3)
};

// The stiffness share f follows the sign of the load: loading or unloading.
inline AreaLoad make_area_load(float q, std::int32_t step, float level, bool improved, bool inside,
                               std::int32_t column_kind, float column_top, float column_bottom,
                               std::int32_t share_index, float share_loading, float share_unloading,
                               float load_share) {
  return {q,           step, level, improved, inside, column_kind, column_top, column_bottom,
          share_index, q > 0.0f ? share_loading : share_unloading, load_share};
}

inline float slice_middle(const DepthTable& d, std::int32_t i) {
  return d[i] - (d[i] - d[i - 1]) * 0.5f;
}

// Index of the last depth point, kept inside the tables.
inline std::int32_t last_depth_point(const Table<std::int32_t, depth_row_slots>& last) {
  const std::int32_t row = task_model.layer_count;
  if (row < 0 || row > max_depth_rows) return 0;
  const std::int32_t n = last[row];
  return n < 0 ? 0 : (n > max_depth_points ? max_depth_points : n);
}

// Adds the slice increments of one area to sets A and B. at_level(p, z, i)
// and at_bottom(p, z, i) give the stress of the load p at z below the area
// level and below the column bottom (0 for z <= 0) in slice i.
template <class LevelTerm, class BottomTerm>
void add_area_load_to_sets(const AreaLoad& load, LevelTerm at_level, BottomTerm at_bottom) {
  CalcWork& w = calc_work;
  PointProfiles& p = point_context.profiles;
  const std::int32_t n = last_depth_point(p.last_depth_index);
  const std::int32_t a = load.share_index;
  const std::int32_t j = load.step;
  const float q = load.q;
  const float top = load.column_top;
  const float bottom = load.column_bottom;
  if (!load.improved) {
    // Sets A and B take the stress of the area's own load in every slice
    // below its level: one walk of its own, with no branch on the columns.
    for (std::int32_t i = 1; i <= n; ++i) {
      if (!(p.depth[i] > load.level)) continue;
      const float d_a = at_level(q, slice_middle(p.depth, i) - load.level, i);
      p.stress_step[i] += d_a;
      p.stress_step_b[i] += d_a;
    }
    return;
  }
  float d_a = 0.0f;
  float d_b = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float d = p.depth[i];
    if (!(d > load.level)) continue;
    const float d_prev = p.depth[i - 1];
    const float mid = slice_middle(p.depth, i);
    const float z_level = mid - load.level;
    const float z_bottom = mid - bottom;
    if (load.column_kind != 3) {
      const float f = load.stiffness_share;
      if (load.inside && d <= top) {
        d_a = at_level(q, z_level, i);
      } else if (load.inside && d_prev >= top && d <= bottom) {
        d_a = at_level(q + w.column_transfer_profile[i][a][j], z_level, i);
      } else if (d > bottom) {
        d_a = at_level(q * f, z_level, i) +
              at_bottom(w.column_base_stress[a][j] * (1.0f - f), z_bottom, i);
      } else if (!load.inside) {
        d_a = at_level(q * f, z_level, i);
      }
      // else: the slice reaches over the column top; it repeats the slice above.
      d_b = d_a;
    } else {
      const float s = load.load_share;
      const float head_b = w.column_top_soil_stress[a][j];
      if (load.inside && d <= top) {
        d_a = at_level(q, z_level, i);
        d_b = at_level(interpolate_linear(q, head_b, load.level, top, d), z_level, i);
      } else if (load.inside && d_prev >= top && d <= bottom) {
        const float transfer = w.column_transfer_profile[i][a][j];
        d_a = at_level(q + transfer, z_level, i);
        d_b = at_level(head_b + transfer, z_level, i);
      } else if (d > bottom) {
        const float base = w.column_base_stress[a][j];
        const float t1 = at_bottom(base, z_bottom, i);
        float t2 = t1;
        if (!(d > w.column_transfer_depth[a])) {
          const float p2 = interpolate_linear(w.transfer_depth_stress[a][j], base, bottom,
                                              w.column_transfer_depth[a], d);
          t2 = at_bottom(p2 * (1.0f - s), z_bottom, i);
        }
        d_a = at_level(q * s, z_level, i) + t1;
        d_b = d_a + t2;
      } else if (!load.inside) {
        d_a = at_level(q * s + q - w.column_head_stress[a][j], z_level, i);
        d_b = d_a;
      }
    }
    p.stress_step[i] += d_a;
    p.stress_step_b[i] += d_b;
  }
}

// Adds term(z, i) of the full load to the column profile, z below the area
// level in slice i; with stop_on_error the pass ends once error_state has become 1.
template <class Term>
void add_area_load_to_column_profile(float level, Term term, bool stop_on_error) {
  PointProfiles& p = point_context.profiles;
  const std::int32_t n = last_depth_point(p.last_depth_index_col);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(p.depth_col[i] > level)) continue;
    const float z = slice_middle(p.depth_col, i) - level;
    p.stress_step_col[i] += term(z, i);
    if (stop_on_error && (point_context.recording ? point_context.recording->failed
                                                  : program_state.error_state == 1))
      return;
  }
}
