#pragma once
// Runs the point loop over points written by the test, as a run does after
// its phases, and reads back the surface settlements it wrote.
#include <cstdint>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/point_loop.h"
#include "calculation/results_file.h"
#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/record_io.h"
#include "numerics/column_field.h"
#include "task/task_data/task_model.h"

namespace point_test {

// Settlement of the step and total settlement at the top of the soil column.
struct SurfaceSettlement {
  float step = 0.0f;
  float total = 0.0f;
};

// The surface points (kinds 1 to 6) given, in this order; every area
// carries its own loads in every step.
inline void run_point_loop(const std::vector<PointRecord>& points, std::int32_t cancel_callback = 0) {
  set_run_start_tables();
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) {
    build_column_field_outline(i);
    for (std::int32_t s = 1; s <= task_model.load_step_count; ++s) calc_work.area_active[i][s] = 1;
  }
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) build_column_field_outline(-i);
  open_points_file_for_writing();
  for (const PointRecord& p : points) write_point_record(p);
  close_points_file();
  calc_work_files.surface.open(surface_work_file_path);
  open_results_file_for_writing();
  calc_point_setup.n_surface_points = static_cast<std::int32_t>(points.size());
  calc_point_setup.n_section_points = 0;
  task_model.point_count = 0;
  calculate_points(cancel_callback);
  calc_work_files.results.close();
}

// [point][step 1..]: what the loop wrote to the surface settlement file.
inline std::vector<std::vector<SurfaceSettlement>> read_surface_settlements(std::size_t points) {
  std::vector<std::vector<SurfaceSettlement>> out(points);
  RecordReader in(surface_work_file_path);
  for (auto& point : out) {
    point.resize(static_cast<std::size_t>(task_model.load_step_count) + 1);
    for (std::int32_t s = 1; s <= task_model.load_step_count; ++s) {
      float x = 0.0f, y = 0.0f;
      in.read_record(x, y, point[s].step, point[s].total);
    }
  }
  return out;
}

}  // namespace point_test
