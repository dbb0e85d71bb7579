#pragma once
// Generated tasks for the transfer tests: every table at its capacity (or a
// small task of a few rows), every kind of every coded field, values finer
// than their cells show. Reals are multiples of 1/16 m or finer binary
// fractions, so that levels shown as elevations (200 - depth) and read back
// are exact.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/text_utils.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/limits.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"

namespace task_generator {

using std::int32_t;

struct Options {
  int32_t z_mode = 1;         // 2: levels shown as elevations, ground at 200
  bool improvement = false;   // soil improvement on: areas with fill and columns
  int32_t method = 1;         // 2 turns every stiffness kind into 3 when filled
  bool full = true;           // every table at its capacity; false a small task
};

struct Counts {
  int32_t layers, profiles, triangles, rects, circles, steps, points, isolines, sections_x, sections_y;
};

inline Counts counts_of(const Options& o) {
  if (o.full)
    return {max_layers, max_profiles, max_triangles, max_rect_input, max_circles, max_load_steps, max_points,
            max_isolines, max_sections, max_sections};
  return {2, 3, 1, 1, 1, 2, 1, 1, 1, 1};
}

// 1..n, cycling: the k-th value of a code with n values.
inline int32_t cycle(int32_t k, int32_t n) { return (k - 1) % n + 1; }
inline float f(int32_t k, float step) { return static_cast<float>(k) * step; }

inline void put_method(const Options& o) {
  TaskModel& t = task_model;
  t.design_code = 2;
  t.method = o.method;
  t.soil_improvement = o.improvement ? 2 : 1;
  t.improvement_text.assign(cp1252("Rüttelstopfverdichtung unter den Fundamenten"));
  t.limit_stress_ratio = 1.1875f;
  t.strip_width = 0.4375f;
  t.z_mode = o.z_mode;
  t.ground_elevation = o.z_mode == 2 ? 200.0f : 0.0f;
  t.load_area_stiffness = 2;
}

inline void put_curve(int32_t points, float sigma_step, float strain_step, Table<float, curve_slots>& sigma,
                      Table<float, curve_slots>& strain, int32_t& count) {
  count = points;
  for (int32_t j = 1; j <= points; ++j) {
    sigma[j] = f(j - 1, sigma_step);
    strain[j] = f(j - 1, strain_step);
  }
}

// Kinds 1, 2, 3 in turn; kind 2 with curves of 3 to 10 points, kinds 1 and
// 3 with the two points their moduli give.
inline void put_layers(int32_t n) {
  TaskModel& t = task_model;
  t.layer_count = n;
  for (int32_t k = 1; k <= n; ++k) {
    t.layer_name[k].assign(cp1252("Schluff, tonig " + std::to_string(k)));
    t.layer_unit_weight[k] = 18.0f + f(k, 0.0625f);
    t.layer_buoyant_weight[k] = 8.0f + f(k, 0.0625f);
    t.layer_stiffness_kind[k] = cycle(k, 3);
    t.layer_modulus_load[k] = 5000.0f + f(k, 125.125f);
    t.layer_modulus_unload[k] = 3.0f * t.layer_modulus_load[k];
    t.layer_poisson[k] = 0.25f + f(k, 0.00390625f);
    if (t.layer_stiffness_kind[k] == 2) {
      put_curve(3 + k % 8, 50.0625f, 0.5625f, t.layer_load_sigma[k], t.layer_load_strain[k],
                t.layer_load_curve_points[k]);
      put_curve(2 + k % 9, 40.25f, 0.125f, t.layer_unload_sigma[k], t.layer_unload_strain[k],
                t.layer_unload_curve_points[k]);
    } else {
      put_curve(2, t.layer_modulus_load[k], 100.0f, t.layer_load_sigma[k], t.layer_load_strain[k],
                t.layer_load_curve_points[k]);
      put_curve(2, t.layer_modulus_unload[k], 100.0f, t.layer_unload_sigma[k], t.layer_unload_strain[k],
                t.layer_unload_curve_points[k]);
    }
  }
  // The slots after the last layer as a cleared task holds them.
  for (int32_t k = n + 1; k <= max_layers; ++k) t.layer_stiffness_kind[k] = 1;
  // The curve with all ten points.
  if (n >= 2) put_curve(max_curve_points, 30.125f, 0.3125f, t.layer_load_sigma[2], t.layer_load_strain[2],
                        t.layer_load_curve_points[2]);
}

// Depths in eighths of a metre, each layer bottom below the one above.
inline void put_profiles(int32_t n, int32_t layers) {
  TaskModel& t = task_model;
  t.profile_count = n;
  for (int32_t p = 1; p <= n; ++p) {
    t.profile_name[p].assign("B " + std::to_string(p));
    t.profile_x[p] = f((p - 1) % 10, 20.0625f);
    t.profile_y[p] = f((p - 1) / 10, 30.1875f);
    t.profile_level[p][0] = f(p % 4, 0.125f);
    t.profile_gw_before[p] = 1.375f + f(p % 3, 0.125f);
    t.profile_gw_after[p] = 2.125f;
    for (int32_t k = 1; k <= layers; ++k)
      t.profile_level[p][k] = t.profile_level[p][0] + f(k, 0.625f) + f(p % 3, 0.125f);
  }
}

inline void put_mesh(int32_t n, int32_t profiles) {
  TaskModel& t = task_model;
  t.triangle_count = n;
  for (int32_t i = 1; i <= n; ++i) {
    t.triangle_profile_1[i] = cycle(i, profiles - 2);
    t.triangle_profile_2[i] = t.triangle_profile_1[i] + 1;
    t.triangle_profile_3[i] = t.triangle_profile_1[i] + 2;
  }
}

// Parallelograms away from (0, 0); corner 3 = P4 - P1 + P2.
inline void put_areas(int32_t rects, int32_t circles) {
  TaskModel& t = task_model;
  t.rect_area_count = rects;
  for (int32_t a = 1; a <= rects; ++a) {
    t.rect_corner_x[1][a] = f(a, 3.125f);
    t.rect_corner_y[1][a] = f(a, 2.0625f) - 40.0f;
    t.rect_corner_x[2][a] = t.rect_corner_x[1][a] + 5.5f;
    t.rect_corner_y[2][a] = t.rect_corner_y[1][a] + 0.25f;
    t.rect_corner_x[4][a] = t.rect_corner_x[1][a] - 0.375f;
    t.rect_corner_y[4][a] = t.rect_corner_y[1][a] + 4.125f;
    t.rect_corner_x[3][a] = t.rect_corner_x[4][a] - t.rect_corner_x[1][a] + t.rect_corner_x[2][a];
    t.rect_corner_y[3][a] = t.rect_corner_y[4][a] - t.rect_corner_y[1][a] + t.rect_corner_y[2][a];
    t.rect_level[a] = f(a % 5, 0.125f);
    t.rect_divisions_12[a] = 2 + a % 7;
    t.rect_divisions_14[a] = 3 + a % 5;
  }
  t.circ_area_count = circles;
  for (int32_t a = 1; a <= circles; ++a) {
    t.circ_center_x[a] = 100.0f + f(a, 2.5625f);
    t.circ_center_y[a] = 50.375f + f(a, 1.0f);
    t.circ_radius[a] = 1.5f + f(a, 0.0625f);
    t.circ_level[a] = f(a % 3, 0.125f);
    t.circ_divisions_radial[a] = 2 + a % 4;
    t.circ_divisions_around[a] = 8 + a % 6;
  }
}

// Kinds 1 to 6 in turn (a small task: 1 and 3). Steps of kinds 1 and 2 load
// every area, odd rectangles with a horizontal load, even ones with a
// triangular load; steps of kinds 3 and 4 unload every other area.
inline void put_load_steps(const Counts& c) {
  TaskModel& t = task_model;
  t.load_step_count = c.steps;
  for (int32_t s = 1; s <= c.steps; ++s) {
    const int32_t kind = c.steps == max_load_steps ? cycle(s, load_step_kind_count) : 2 * s - 1;
    t.load_step_kind[s] = kind;
    if (kind == 1 || kind == 2) {
      for (int32_t a = 1; a <= c.rects; ++a) {
        t.rect_load_v[a][s] = f(a, 10.125f) + f(s, 1.0f);
        if (a % 2 == 1) {
          t.rect_load_h[a][s] = 2.0625f + f(s, 0.5f);
          t.rect_load_from_corner[a][s] = cycle(a, 4);
          t.rect_load_to_corner[a][s] = cycle(a + 1, 4);
        } else {
          t.rect_tri_load_v[a][s] = 5.1875f + f(s, 1.0f);
          t.rect_tri_from_corner[a][s] = cycle(a, 4);
          t.rect_tri_to_corner[a][s] = cycle(a + 3, 4);
        }
      }
      for (int32_t a = 1; a <= c.circles; ++a) t.circ_load_v[a][s] = 7.0625f + f(a, 1.0f);
    }
    if (kind == 3 || kind == 4) {
      for (int32_t a = 1; a <= c.rects; ++a) t.rect_unload_flag[a][s] = 1 + (a + s) % 2;
      for (int32_t a = 1; a <= c.circles; ++a) t.circ_unload_flag[a][s] = 1 + (a + s + 1) % 2;
    }
  }
}

template <class Areas>
void put_list(Areas& areas, int32_t i, int32_t& count, std::initializer_list<int32_t> numbers) {
  count = 0;
  for (const int32_t n : numbers) areas[static_cast<std::size_t>(++count)][i] = n;
}

// Setting 1 lists every rectangle from the last down (no runs), setting 2
// all areas of both kinds ("A"); the others short lists with runs.
inline void put_evaluation(const Counts& c) {
  TaskModel& t = task_model;
  t.point_count = c.points;
  for (int32_t p = 1; p <= c.points; ++p) {
    t.point_x[p] = 1.0625f + f(p, 1.0f);
    t.point_y[p] = 2.125f + f(p, 0.5f);
    t.point_result_kind[p] = cycle(p, 2);
    t.point_graphic_kind[p] = t.point_result_kind[p] == 1 ? 1 : cycle(p / 2, 4);
    t.point_load_step[p] = cycle(p, c.steps);
  }
  t.isoline_count = c.isolines;
  for (int32_t i = 1; i <= c.isolines; ++i) {
    t.isoline_load_step[i] = cycle(i, c.steps);
    t.isoline_settlement_kind[i] = cycle(i, 2);
    t.isoline_line_count[i] = 5 + i;
    int32_t& rn = t.isoline_rect_count[i];
    int32_t& cn = t.isoline_circ_count[i];
    if (i == 1) {
      rn = c.rects;
      for (int32_t k = 1; k <= c.rects; ++k) t.isoline_rect_areas[k][i] = c.rects + 1 - k;
      put_list(t.isoline_circ_areas, i, cn, {c.circles});
    } else if (i == 2) {
      rn = c.rects;
      for (int32_t k = 1; k <= c.rects; ++k) t.isoline_rect_areas[k][i] = k;
      cn = c.circles;
      for (int32_t k = 1; k <= c.circles; ++k) t.isoline_circ_areas[k][i] = k;
    } else {
      put_list(t.isoline_rect_areas, i, rn, {1, 2, 3, i + 4, 3 * i});
      put_list(t.isoline_circ_areas, i, cn, {i, i + 1, 40});
    }
  }
  t.section_x_count = c.sections_x;
  for (int32_t j = 1; j <= c.sections_x; ++j) {
    t.section_x_coord[j] = f(j, 3.0625f);
    t.section_x_load_step[j] = cycle(j, c.steps);
    t.section_x_value_kind[j] = cycle(j, 5);
  }
  t.section_y_count = c.sections_y;
  for (int32_t j = 1; j <= c.sections_y; ++j) {
    t.section_y_coord[j] = f(j, 4.125f) + 0.0625f;
    t.section_y_load_step[j] = cycle(j + 1, c.steps);
    t.section_y_value_kind[j] = cycle(j + 2, 5);
  }
}

inline void put_output() {
  TaskModel& t = task_model;
  for (int32_t k = 1; k <= output_flag_count; ++k) t.output_flags[k] = cycle(k, 2);
  for (int32_t g = 1; g <= graphic_count; ++g) {
    t.graphic_large[g] = cycle(g + 1, 2);
    t.graphic_scale[g] = 100 * g + 250;
  }
}

// Areas with a fill or not, columns of every kind, column values for the
// fill row and every layer; area a > 0 rectangle a, a < 0 circle -a.
inline void put_improved_area(int32_t a, int32_t layers) {
  const AreaImprovement v = area_improvement(a);
  const float k = a > 0 ? 0.0f : 0.5f;  // circles get values of their own
  const int32_t n = a > 0 ? a : 1 - a;
  v.improved = 2;
  v.fill_present = cycle(n, 2);
  v.fill_top = 0.125f + k;
  v.fill_bottom = 0.875f + f(n % 3, 0.125f) + k;
  v.fill_unit_weight = 19.0625f + k;
  v.fill_buoyant_weight = 11.0625f + k;
  v.fill_modulus_load = 30000.5f + k;
  v.fill_modulus_unload = 90001.5f + k;
  v.fill_poisson = 0.3125f + k / 16.0f;
  v.column_count = 4 + n % 5;
  v.column_kind = cycle(n, 3);
  v.column_top = 1.0f + k;
  v.column_bottom = 6.0f + f(n % 4, 0.125f);
  for (int32_t w = 0; w < v.widening_count; ++w) *v.widening[static_cast<std::size_t>(w)] = 0.5f + f(w, 0.125f);
  v.edge_share = 0.25f + k;
  v.overburden = cycle(n + 1, 2);
  for (int32_t r = 0; r <= layers; ++r) {
    v.col_d[r] = 0.625f - k / 4.0f;
    v.col_unit_weight[r] = 20.0625f + k;
    v.col_buoyant_weight[r] = 10.0625f + k;
    v.col_friction[r] = 35.125f + f(r, 0.25f) - k;
    v.col_modulus_load[r] = 60000.25f + f(r, 10.0f);
    v.col_modulus_unload[r] = 180000.75f - k;
    v.col_poisson[r] = 0.28125f + k / 32.0f;
  }
}

inline void put_improvement(const Counts& c, bool on) {
  TaskModel& t = task_model;
  for (int32_t a = 1; a <= c.rects; ++a) t.rect_improved[a] = 1;
  for (int32_t a = 1; a <= c.circles; ++a) t.circ_improved[a] = 1;
  if (!on) return;
  for (int32_t a = 1; a <= c.rects; ++a) put_improved_area(a, c.layers);
  for (int32_t a = 1; a <= c.circles; ++a) put_improved_area(-a, c.layers);
}

inline void put_texts() {
  project_texts = ProjectTexts{};
  project_texts.project_title.assign(cp1252("Setzungen Wohnanlage Süd, Baufeld 3"));
  for (int32_t r = 1; r <= max_description_lines; ++r)
    project_texts.description_lines[r].assign(cp1252("Zeile " + std::to_string(r) + ": Gründung auf Streifen"));
}

// Replaces the task data and the project texts by the generated task.
inline void put_generated_task(const Options& o = {}) {
  const Counts c = counts_of(o);
  task_model = TaskModel{};
  put_method(o);
  put_layers(c.layers);
  put_profiles(c.profiles, c.layers);
  put_mesh(c.triangles, c.profiles);
  put_areas(c.rects, c.circles);
  put_load_steps(c);
  put_evaluation(c);
  put_output();
  put_improvement(c, o.improvement);
  put_texts();
}

}  // namespace task_generator
