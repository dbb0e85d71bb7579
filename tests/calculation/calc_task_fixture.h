#pragma once
// Small tasks for the tests of the calculation run: one soil layer under a
// square mesh of four profiles, load areas set by the test.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/load_strips.h"
#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "tests/support/test_env.h"

namespace calc_test {

// Profiles at the corners of [0, size] x [0, size], two triangles; one
// layer down to `bottom` with a constant constrained modulus, carried as
// the two-point curves that reading or saving a task gives such a layer.
inline void set_ground(float size = 20.0f, float bottom = 10.0f) {
  TaskModel& m = task_model;
  program_settings.prog_root.assign(kit::program_folder().string() + "/");
  program_settings.program_code.assign("VAXO");
  clear_reported_messages(1);
  error_list.error_count = 0;
  program_state.error_state = 0;
  program_state.output_device = 2;
  // counts of what a test may add (the tables behind them are not read)
  m.rect_area_count = 0;
  m.circ_area_count = 0;
  m.point_count = 0;
  m.isoline_count = 0;
  m.section_x_count = 0;
  m.section_y_count = 0;
  m.layer_count = 1;
  m.layer_stiffness_kind[1] = 1;
  m.layer_unit_weight[1] = 20.0f;
  m.layer_buoyant_weight[1] = 10.0f;
  m.layer_modulus_load[1] = 10000.0f;
  m.layer_modulus_unload[1] = 30000.0f;
  set_two_point_curves(1, m.layer_modulus_load[1], m.layer_modulus_unload[1]);
  m.profile_count = 4;
  const float px[] = {0.0f, 0.0f, size, size, 0.0f};
  const float py[] = {0.0f, 0.0f, 0.0f, size, size};
  for (std::int32_t p = 1; p <= 4; ++p) {
    m.profile_x[p] = px[p];
    m.profile_y[p] = py[p];
    m.profile_level[p][0] = 0.0f;
    m.profile_level[p][1] = bottom;
    m.profile_gw_before[p] = 50.0f;
    m.profile_gw_after[p] = 50.0f;
  }
  m.triangle_count = 2;
  m.triangle_profile_1[1] = 1;
  m.triangle_profile_2[1] = 2;
  m.triangle_profile_3[1] = 3;
  m.triangle_profile_1[2] = 1;
  m.triangle_profile_2[2] = 3;
  m.triangle_profile_3[2] = 4;
  m.design_code = 1;
  m.method = 1;
  m.soil_improvement = 1;
  m.load_area_stiffness = 1;
  m.limit_stress_ratio = 1.2f;
  m.strip_width = 0.5f;
  m.load_step_count = 1;
  m.load_step_kind[1] = 2;
  m.z_mode = 1;
}

// The number of worker threads of the runs in its scope; afterwards the
// runs take the default again.
class CalculationThreads {
 public:
  explicit CalculationThreads(std::int32_t n) {
    setenv("KOLVANE_CALC_THREADS", std::to_string(n).c_str(), 1);
  }
  ~CalculationThreads() { unsetenv("KOLVANE_CALC_THREADS"); }
  CalculationThreads(const CalculationThreads&) = delete;
  CalculationThreads& operator=(const CalculationThreads&) = delete;
};

// A whole run ahead on a fresh kit model and the ground of set_ground: the
// task file in a fresh folder of that name, every report option off.
inline void start_run_task(const std::string& folder_name) {
  GMINITIALIZEMENU();
  set_ground();
  const auto folder = test_env::fresh_folder(folder_name);
  task_paths.task_path.assign((folder / "probe.qvd").string());
  program_settings.data_root.assign(folder.string());
  for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
}

// One more additional calculation point.
inline void add_point(float x, float y, std::int32_t result_kind, std::int32_t graphic_kind, std::int32_t step = 1) {
  TaskModel& m = task_model;
  const std::int32_t i = ++m.point_count;
  m.point_x[i] = x;
  m.point_y[i] = y;
  m.point_result_kind[i] = result_kind;
  m.point_graphic_kind[i] = graphic_kind;
  m.point_load_step[i] = step;
}

// Rectangular area i over [x1, x2] x [y1, y2] (side 1-2 along x) at the
// ground surface, with grid divisions n12 by n14 and load q in step 1; the
// slot is emptied first, as for a strip, so nothing of a test before stays.
inline void set_rect(std::int32_t i, float x1, float y1, float x2, float y2, std::int32_t n12 = 1,
                     std::int32_t n14 = 1, float q = 100.0f) {
  TaskModel& m = task_model;
  clear_rect_slot(i);
  const float xs[] = {0.0f, x1, x2, x2, x1};
  const float ys[] = {0.0f, y1, y1, y2, y2};
  for (std::int32_t c = 1; c <= 4; ++c) {
    m.rect_corner_x[c][i] = xs[c];
    m.rect_corner_y[c][i] = ys[c];
  }
  m.rect_divisions_12[i] = n12;
  m.rect_divisions_14[i] = n14;
  m.rect_level[i] = 0.0f;
  m.rect_improved[i] = 1;
  m.rect_load_v[i][1] = q;
  if (m.rect_area_count < i) m.rect_area_count = i;
}

// Circular area i likewise: load q in step 1 only.
inline void set_circle(std::int32_t i, float xc, float yc, float r, std::int32_t rings = 1,
                       std::int32_t rays = 4, float q = 100.0f) {
  TaskModel& m = task_model;
  m.circ_center_x[i] = xc;
  m.circ_center_y[i] = yc;
  m.circ_radius[i] = r;
  m.circ_divisions_radial[i] = rings;
  m.circ_divisions_around[i] = rays;
  m.circ_level[i] = 0.0f;
  m.circ_improved[i] = 1;
  m.circ_encloser[i] = 0;
  m.circ_unload_flag[i].fill(2);
  m.circ_load_v[i].fill(0.0f);
  m.circ_load_v[i][1] = q;
  if (m.circ_area_count < i) m.circ_area_count = i;
}

// Isoline setting 1 of total settlements in step `step` with `lines` bands
// over rectangle 1 and, when `with_circle`, circle 1.
inline void set_isoline_setting(std::int32_t step, std::int32_t lines, bool with_circle) {
  TaskModel& m = task_model;
  m.isoline_count = 1;
  m.isoline_load_step[1] = step;
  m.isoline_settlement_kind[1] = 2;
  m.isoline_line_count[1] = lines;
  for (std::int32_t j = 1; j <= 50; ++j) {
    m.isoline_rect_areas[j][1] = 0;
    m.isoline_circ_areas[j][1] = 0;
  }
  m.isoline_rect_count[1] = 1;
  m.isoline_rect_areas[1][1] = 1;
  m.isoline_circ_count[1] = with_circle ? 1 : 0;
  m.isoline_circ_areas[1][1] = with_circle ? 1 : 0;
}

// Every record of the points work file.
inline std::vector<PointRecord> read_points_file() {
  std::vector<PointRecord> points;
  if (!open_points_file_for_reading()) return points;
  PointRecord r;
  while (read_point_record(r)) points.push_back(r);
  close_points_file();
  return points;
}

inline std::vector<PointRecord> points_of_kind(const std::vector<PointRecord>& all, std::int32_t kind) {
  std::vector<PointRecord> some;
  for (const PointRecord& r : all)
    if (r.kind == kind) some.push_back(r);
  return some;
}

}  // namespace calc_test
