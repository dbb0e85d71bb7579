#pragma once
// The small task of the export tests: three layers under a square mesh of
// 40 m, soil improvement on, rectangle 1 with a fill and columns through the
// fill and layers 1 and 2, a second loaded rectangle and a circle on the
// section of rectangle 1 in the direction of its side 1-2, two footer lines.
//
//   layers (every profile): 0 - 2 m Sand, 2 - 5 m Schluff (E, nu 0.3),
//   5 - 12 m Kies; groundwater 1.5 m before, 3.0 m after a change
//   rectangle 1: x 10..14 (side 1-2, d = 4), y 11..16 (side 2-3, 5 m), at
//   the surface, 100 kN/m² in step 1; fill down to 1.0 m, 12 columns of
//   0.6 m from 0.5 to 4.0 m, widenings 0.5, 1.0, 0.5, 1.5 (sides 12, 23,
//   34, 41)
//   rectangle 2: x 22..26, y 12..15, 50 kN/m²
//   circle 1: centre (32, 13.5), radius 2, 80 kN/m²
#include <cstdint>
#include <memory>

#include "calculation/calc_work/calc_work.h"
#include "calculation/run_calculation.h"
#include "common/text_utils.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "tests/calculation/calc_task_fixture.h"

namespace export_test {

inline void set_small_task() {
  TaskModel& m = task_model;
  m = *std::make_unique<TaskModel>();  // nothing of a task before: an empty task data
  calc_test::set_ground(40.0f, 12.0f);
  m.layer_count = 3;
  const float bottoms[] = {0.0f, 2.0f, 5.0f, 12.0f};
  for (std::int32_t p = 1; p <= 4; ++p) {
    for (std::int32_t k = 0; k <= 3; ++k) m.profile_level[p][k] = bottoms[k];
    m.profile_gw_before[p] = 1.5f;
    m.profile_gw_after[p] = 3.0f;
  }
  const char* names[] = {"", "Sand", "Schluff", "Kies"};
  const std::int32_t kinds[] = {0, 1, 3, 1};
  const float unit[] = {0.0f, 19.0f, 20.0f, 21.0f};
  const float buoyant[] = {0.0f, 11.0f, 10.0f, 12.0f};
  const float modulus[] = {0.0f, 8000.0f, 10000.0f, 30000.0f};
  for (std::int32_t k = 1; k <= 3; ++k) {
    m.layer_name[k].assign(names[k]);
    m.layer_stiffness_kind[k] = kinds[k];
    m.layer_unit_weight[k] = unit[k];
    m.layer_buoyant_weight[k] = buoyant[k];
    m.layer_modulus_load[k] = modulus[k];
    m.layer_modulus_unload[k] = 3.0f * modulus[k];
    m.layer_poisson[k] = 0.3f;
    set_two_point_curves(k, m.layer_modulus_load[k], m.layer_modulus_unload[k]);
  }
  m.soil_improvement = 2;

  calc_test::set_rect(1, 10.0f, 11.0f, 14.0f, 16.0f, 2, 2, 100.0f);
  m.rect_improved[1] = 2;
  m.rect_fill_present[1] = 1;
  m.rect_fill_top[1] = 0.0f;
  m.rect_fill_bottom[1] = 1.0f;
  m.rect_fill_unit_weight[1] = 18.0f;
  m.rect_fill_buoyant_weight[1] = 10.0f;
  m.rect_fill_modulus_load[1] = 20000.0f;
  m.rect_fill_modulus_unload[1] = 60000.0f;
  m.rect_fill_poisson[1] = 0.0f;
  m.rect_column_count[1] = 12;
  m.rect_column_kind[1] = 1;
  m.rect_column_top[1] = 0.5f;
  m.rect_column_bottom[1] = 4.0f;
  m.rect_overburden[1] = 2;
  m.rect_edge_share[1] = 0.0f;
  m.rect_widening_12[1] = 0.5f;
  m.rect_widening_23[1] = 1.0f;
  m.rect_widening_34[1] = 0.5f;
  m.rect_widening_41[1] = 1.5f;
  for (std::int32_t r = 0; r <= 3; ++r) {
    m.rect_col_d[1][r] = 0.6f;
    m.rect_col_modulus_load[1][r] = 80.0f;
    m.rect_col_modulus_unload[1][r] = 240.0f;
    m.rect_col_poisson[1][r] = 0.3f;
    m.rect_col_unit_weight[1][r] = 21.0f;
    m.rect_col_buoyant_weight[1][r] = 11.0f;
    m.rect_col_friction[1][r] = 35.0f;
  }
  calc_test::set_rect(2, 22.0f, 12.0f, 26.0f, 15.0f, 1, 1, 50.0f);
  calc_test::set_circle(1, 32.0f, 13.5f, 2.0f, 1, 4, 80.0f);

  footer_lines.footer_line_count = 2;
  footer_lines.footer_lines[1].assign(cp1252("Ingenieurbüro Muster"));
  footer_lines.footer_lines[2].assign("Projekt 4711");
  project_texts.project_title.assign("Kleine Aufgabe");
  for (auto& line : project_texts.description_lines) line.assign("");
  project_texts.description_lines[1].assign("Zeile A");

  m.export_target = 1;
  m.export_rect_area = 1;
  m.export_circ_area = 0;
  m.export_from_corner = 1;
  m.export_to_corner = 2;
  m.export_direction = 0.0f;
}

// Results as a calculation of this task would leave them: characteristic
// settlements 0.010, 0.012, 0.014, 0.012 m of rectangle 1 in step 1 and a
// column load of 150 kN.
inline void set_small_task_results() {
  const float settlements[] = {0.0f, 0.010f, 0.012f, 0.014f, 0.012f};
  for (std::int32_t p = 1; p <= 4; ++p) calc_work.char_total_settlement_rect[1][p][1] = settlements[p];
  calc_work.column_load_rect[1] = 150.0f;
  results_of_open_task = true;
}

}  // namespace export_test
