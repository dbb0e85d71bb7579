/*
 * Condenses the settlements of the four characteristic points of a load area into a mean and two
 * tilts per load step, and computes plan areas from the task's geometry. The settlements are read
 * strictly in sequence from the surface work file, so the loops must follow the order in which it
 * was written: grid points, rectangles, circles.
 */
#include "calculation/mean_settlement.h"

#include <cmath>

#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "task/task_data/task_model.h"

namespace {

// A tilt over a base of no length (only an area without extent, which the
// point generation refuses) stays 0 rather than dividing by zero.
float tilt_over(float difference, float base) { return base > 0.0f ? difference / base : 0.0f; }

float distance(float x1, float y1, float x2, float y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

}  // namespace

void compute_load_area_size(std::int32_t& area, float& size) {
  const TaskModel& tm = task_model;
  if (area > 0) {
    const auto& x = tm.rect_corner_x;
    const auto& y = tm.rect_corner_y;
    // Half the cross product of two sides; the absolute value makes the result independent of the
    // sense in which the corners run. The diagonal 1-3 splits the area, so 4 m by 3 m gives 6 + 6
    // = 12 m².
    const auto triangle = [&](std::int32_t p, std::int32_t q, std::int32_t r) {
      return 0.5f * std::fabs((x[q][area] - x[p][area]) * (y[r][area] - y[p][area]) -
                              (x[r][area] - x[p][area]) * (y[q][area] - y[p][area]));
    };
    size = triangle(1, 2, 3) + triangle(1, 3, 4);
  } else if (area < 0) {
    const float r = tm.circ_radius[-area];
    size = 3.1415925f * r * r;
  }
}

void compute_area_mean_settlement_and_tilt() {
  const TaskModel& tm = task_model;
  const std::int32_t steps = tm.load_step_count;
  RecordWriter& out = calc_work_files.results;
  RecordReader in;
  mark_results_section(7);
  try {
    if (!in.open(surface_work_file_path)) throw RecordError(RecordFault::cannot_open, surface_work_file_path);
    std::int32_t rects = 0, circles = 0, surface_points = 0, points = 0, layers = 0, grid_points = 0;
    in.read_record(rects, circles, surface_points, points, layers, grid_points);
    // The grid points come first, with one record per point and step; the product is taken in 64
    // bits so that it cannot overflow.
    for (std::int64_t r = 0; r < static_cast<std::int64_t>(grid_points) * steps; ++r) in.skip_record();

    // t[c][s], x[c][s], y[c][s]: characteristic point c in step s
    float t[5][max_load_steps + 1] = {}, x[5][max_load_steps + 1] = {}, y[5][max_load_steps + 1] = {};
    // The file runs through the steps point by point, while the results need all four points of a
    // step together, so a whole area is read before anything is written.
    const auto read_area = [&]() {
      for (std::int32_t c = 1; c <= 4; ++c)
        for (std::int32_t s = 1; s <= steps; ++s) {
          float step_settlement = 0.0f;
          in.read_record(x[c][s], y[c][s], step_settlement, t[c][s]);
        }
    };
    for (std::int32_t i = 1; i <= tm.rect_area_count; ++i) {
      read_area();
      for (std::int32_t s = 1; s <= steps; ++s) {
        const float mean = 0.25f * (t[1][s] + t[2][s] + t[3][s] + t[4][s]);
        // Points 1 and 2 face points 3 and 4 along side 1-2. Settlements of 0.02 and 0.03 over a
        // base of 5 give a tilt of 0.002, positive when 3 and 4 settle more.
        const float tilt_12 = tilt_over((t[3][s] + t[4][s]) * 0.5f - (t[1][s] + t[2][s]) * 0.5f,
                                        distance(x[1][s], y[1][s], x[3][s], y[3][s]));
        const float tilt_14 = tilt_over((t[2][s] + t[4][s]) * 0.5f - (t[1][s] + t[3][s]) * 0.5f,
                                        distance(x[1][s], y[1][s], x[2][s], y[2][s]));
        out.write_record(mean, tilt_12, tilt_14);
      }
    }
    for (std::int32_t i = 1; i <= tm.circ_area_count; ++i) {
      read_area();
      // the two pairs each tilt compares lie 2 * 0.845 * 0.7071068 R apart
      const float base = 1.195f * tm.circ_radius[i];
      for (std::int32_t s = 1; s <= steps; ++s) {
        const float mean = 0.25f * (t[1][s] + t[2][s] + t[3][s] + t[4][s]);
        // On a circle the points run round the centre, so 1 lies opposite 3, not opposite 4 as in
        // a rectangle; hence the different pairs.
        const float tilt_x = tilt_over((t[1][s] + t[4][s]) * 0.5f - (t[2][s] + t[3][s]) * 0.5f, base);
        const float tilt_y = tilt_over((t[1][s] + t[2][s]) * 0.5f - (t[3][s] + t[4][s]) * 0.5f, base);
        out.write_record(mean, tilt_x, tilt_y);
      }
    }
  } catch (const RecordError&) {
    // a surface file that does not hold what the run wrote
    show_error_message(5965);
  }
  in.close();
}
