// The whole calculation of a generated large task, run on the kit model
// without a view: 50 rectangular areas with 10 x 10 grid divisions and
// isoline grids, 20 circles, 10 load steps, 10 layers, 30 profiles, 12
// additional points (6 with depth diagrams), 3 sections each way.
// With --improved, soil improvement is on and areas 1 to 10 stand on
// fields of plastic columns. Prints the number of points, the depth
// evaluations (depth points times load steps, summed over the points) and
// the seconds of the run. Then the report of the task is written with every
// chapter on, as the run writes it, and its seconds per chapter and the
// file size are printed. This report is not quite the program's: without
// windows it has its own head, no "Ergebnisse" heading and an empty mesh
// picture. So before the calculation the task is saved with every chapter
// on as bench.qvd in the data folder, through the program's task writer,
// and scripts/bench-calc times "vaxo bench.qvd -c" on it, the run that
// counts.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/point_loop.h"
#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "report/input_report.h"
#include "report/messages_chapter.h"
#include "report/results_chapters.h"
#include "report/results_reading.h"
#include "report/rtf_writer.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"

namespace {

void generate_large_task() {
  TaskModel& m = task_model;
  m.method = 1;
  m.soil_improvement = 1;
  m.load_area_stiffness = 1;
  m.limit_stress_ratio = 1.2f;
  m.strip_width = 0.5f;
  m.z_mode = 1;
  m.design_code = 1;

  m.layer_count = 10;
  for (std::int32_t j = 1; j <= m.layer_count; ++j) {
    m.layer_stiffness_kind[j] = 1;
    m.layer_unit_weight[j] = 19.0f + 0.1f * static_cast<float>(j);
    m.layer_buoyant_weight[j] = 10.0f;
    m.layer_modulus_load[j] = 8000.0f + 2000.0f * static_cast<float>(j);
    m.layer_modulus_unload[j] = 3.0f * m.layer_modulus_load[j];
    m.layer_poisson[j] = 0.3f;
    m.layer_name[j].assign("Schicht");
    // the curves that reading or saving the task gives a layer of kind 1
    set_two_point_curves(j, m.layer_modulus_load[j], m.layer_modulus_unload[j]);
  }
  // 6 x 5 profiles over 250 m x 200 m, layers 2 m thick, slightly inclined
  m.profile_count = 30;
  for (std::int32_t p = 1; p <= 30; ++p) {
    const std::int32_t col = (p - 1) % 6, row = (p - 1) / 6;
    m.profile_x[p] = 50.0f * static_cast<float>(col);
    m.profile_y[p] = 50.0f * static_cast<float>(row);
    const float tilt = 0.004f * m.profile_x[p];
    m.profile_level[p][0] = 0.0f;
    for (std::int32_t j = 1; j <= m.layer_count; ++j)
      m.profile_level[p][j] = 2.0f * static_cast<float>(j) + tilt;
    m.profile_gw_before[p] = 3.0f;
    m.profile_gw_after[p] = 4.0f;
    m.profile_name[p].assign("Profil");
  }
  triangulate_profile_points();

  m.load_step_count = 10;
  for (std::int32_t s = 1; s <= m.load_step_count; ++s) m.load_step_kind[s] = s % 2 == 1 ? 2 : 1;
  m.rect_area_count = 50;
  for (std::int32_t i = 1; i <= 50; ++i) {
    const float x = 10.0f + 22.0f * static_cast<float>((i - 1) % 10);
    const float y = 10.0f + 20.0f * static_cast<float>((i - 1) / 10);
    const float xs[] = {0, x, x + 12.0f, x + 12.0f, x};
    const float ys[] = {0, y, y, y + 8.0f, y + 8.0f};
    for (std::int32_t c = 1; c <= 4; ++c) {
      m.rect_corner_x[c][i] = xs[c];
      m.rect_corner_y[c][i] = ys[c];
    }
    m.rect_divisions_12[i] = 10;
    m.rect_divisions_14[i] = 10;
    m.rect_level[i] = 0.5f;
    m.rect_improved[i] = 1;
    for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
      m.rect_load_v[i][s] = 20.0f + static_cast<float>(s);
      m.rect_unload_flag[i][s] = 2;
    }
  }
  m.circ_area_count = 20;
  for (std::int32_t i = 1; i <= 20; ++i) {
    m.circ_center_x[i] = 15.0f + 22.0f * static_cast<float>((i - 1) % 10);
    m.circ_center_y[i] = 120.0f + 30.0f * static_cast<float>((i - 1) / 10);
    m.circ_radius[i] = 5.0f;
    m.circ_divisions_radial[i] = 4;
    m.circ_divisions_around[i] = 12;
    m.circ_level[i] = 0.5f;
    m.circ_improved[i] = 1;
    for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
      m.circ_load_v[i][s] = 30.0f;
      m.circ_unload_flag[i][s] = 2;
    }
  }
  m.isoline_count = 1;
  m.isoline_load_step[1] = m.load_step_count;
  m.isoline_settlement_kind[1] = 2;
  m.isoline_line_count[1] = 10;
  m.isoline_rect_count[1] = 50;
  for (std::int32_t i = 1; i <= 50; ++i) m.isoline_rect_areas[i][1] = i;
  m.isoline_circ_count[1] = 20;
  for (std::int32_t i = 1; i <= 20; ++i) m.isoline_circ_areas[i][1] = i;
  // points between the areas and inside them, half of them with a diagram
  m.point_count = 12;
  for (std::int32_t i = 1; i <= 12; ++i) {
    m.point_x[i] = 16.0f + 22.0f * static_cast<float>((i - 1) % 6);
    m.point_y[i] = 14.0f + 20.0f * static_cast<float>((i - 1) / 6);
    m.point_result_kind[i] = i % 3 == 0 ? 1 : 2;
    m.point_graphic_kind[i] = i % 2 == 0 ? 2 + (i / 2) % 3 : 1;
    m.point_load_step[i] = m.load_step_count;
  }
  m.section_x_count = 3;
  m.section_y_count = 3;
  for (std::int32_t s = 1; s <= 3; ++s) {
    m.section_x_coord[s] = 14.0f + 40.0f * static_cast<float>(s - 1);
    m.section_x_load_step[s] = m.load_step_count;
    m.section_x_value_kind[s] = s;
    m.section_y_coord[s] = 16.0f + 66.0f * static_cast<float>(s - 1);
    m.section_y_load_step[s] = m.load_step_count;
    m.section_y_value_kind[s] = s + 2;
  }
  for (std::int32_t f = 1; f <= output_flag_count; ++f) m.output_flags[f] = 2;
  m.output_flags[colour_pictures] = 1;
}

// The report of the calculated task with every chapter on, as the run
// writes it; each part's seconds and the size of the report file.
void write_report_timed() {
  for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 1;
  program_state.output_device = 2;
  std::int32_t none = 0;
  std::int32_t input_written = 1;
  struct Part {
    const char* name;
    std::function<void()> write;
  };
  const Part parts[] = {
      {"input part", [&] {
         std::int32_t mode = 2;
         write_input_report(mode, none, none);
         begin_results_reading();
       }},
      {"moduli", write_moduli_chapter},
      {"grid points", write_grid_settlements_chapter},
      {"characteristic points", write_characteristic_settlements_chapter},
      {"additional points", write_calc_point_settlements_chapter},
      {"means and tilts", write_mean_settlements_chapter},
      {"isolines", write_isoline_pictures_chapter},
      {"sections", overti},
      {"results summary", [&] { write_results_summary_chapter(input_written); }},
      {"messages and closing", [&] {
         std::int32_t warnings = 398, errors = 399;
         write_messages_chapter(none, warnings, errors);
         finish_report_files();
       }},
  };
  double total = 0.0;
  for (const Part& part : parts) {
    const auto start = std::chrono::steady_clock::now();
    part.write();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    total += seconds.count();
    std::printf("report %-22s %7.2f s\n", part.name, seconds.count());
  }
  program_state.output_device = 0;
  std::error_code error;
  const auto bytes = std::filesystem::file_size(kit::host_path(task_paths.result_report_path.str()), error);
  std::printf("report seconds %.2f\n", total);
  std::printf("report bytes %lld%s\n", error ? -1LL : static_cast<long long>(bytes),
              results_read_failed() ? " (results not read whole)" : "");
}

// The task as a file named by task_path, with every chapter of its report
// on; the task in memory keeps its own output flags.
void save_task_with_every_chapter() {
  const auto flags = task_model.output_flags;
  for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 1;
  write_task_file();
  task_model.output_flags = flags;
}

// Areas 1 to 10 on 40 plastic columns of 0.8 m from the area level down to
// 8 m, without fill; every other area takes the overburden into account.
void improve_first_areas() {
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  for (std::int32_t i = 1; i <= 10; ++i) {
    m.rect_improved[i] = 2;
    m.rect_fill_present[i] = 2;
    m.rect_column_count[i] = 40;
    m.rect_column_kind[i] = 2;
    m.rect_column_top[i] = m.rect_level[i];
    m.rect_column_bottom[i] = 8.0f;
    m.rect_overburden[i] = i % 2 == 0 ? 1 : 2;
    m.rect_edge_share[i] = 0.0f;
    for (std::int32_t r = 0; r <= m.layer_count; ++r) {
      m.rect_col_d[i][r] = 0.8f;
      m.rect_col_modulus_load[i][r] = 80.0f;
      m.rect_col_modulus_unload[i][r] = 240.0f;
      m.rect_col_poisson[i][r] = 0.3f;
      m.rect_col_unit_weight[i][r] = 21.0f;
      m.rect_col_buoyant_weight[i][r] = 11.0f;
      m.rect_col_friction[i][r] = 40.0f;
    }
  }
}

// Depth points of every calculated point, times the load steps.
std::int64_t count_depth_evaluations() {
  std::int64_t total = 0;
  if (!open_points_file_for_reading()) return 0;
  float x = 0, y = 0;
  std::int32_t k = 0, kc = 0, kind = 0;
  BoundaryLevels levels{};
  GroundwaterPair gw{}, a{}, b{}, c{};
  float pa[depth_row_slots], pb[depth_row_slots], pc[depth_row_slots];
  while (read_calculation_point(x, y, k, kc, kind)) {
    std::int32_t t = 0;
    find_mesh_triangle(x, y, t);
    interpolate_layer_levels(std::span<float>(levels.data(), task_model.layer_count + 1), x, y, t,
                             std::span<float>(pa, task_model.layer_count + 1),
                             std::span<float>(pb, task_model.layer_count + 1),
                             std::span<float>(pc, task_model.layer_count + 1));
    interpolate_groundwater_levels(gw, x, y, t, a, b, c);
    build_depth_points(x, y, levels, gw, k, kc);
    total += point_context.profiles.last_depth_index[task_model.layer_count];
  }
  close_points_file();
  return total * task_model.load_step_count;
}

}  // namespace

int main(int argc, char** argv) {
  const bool improved = argc > 1 && std::strcmp(argv[1], "--improved") == 0;
  GMINITIALIZEMENU();
  program_settings.prog_root.assign(kit::program_folder().string() + "/");
  program_settings.program_code.assign("VAXO");
  program_settings.data_root.assign(kit::shared_data_folder().string());
  task_paths.task_path.assign((kit::shared_data_folder() / "bench.qvd").string());
  clear_reported_messages(1);
  program_state.batch_mode = 2;
  generate_large_task();
  if (improved) improve_first_areas();
  save_task_with_every_chapter();
  // the column fields, as reading the task builds them
  for (std::int32_t i = 1; i <= task_model.rect_area_count; ++i) build_column_field_outline(i);
  for (std::int32_t i = 1; i <= task_model.circ_area_count; ++i) build_column_field_outline(-i);

  std::int32_t none = 0;
  const auto start = std::chrono::steady_clock::now();
  run_calculation(none, none, none, none);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  if (last_calc_run_outcome != CalcRunOutcome::completed) {
    std::fprintf(stderr, "Berechnung nicht abgeschlossen (error_state %d)\n", program_state.error_state);
    return 1;
  }
  const std::int64_t points = static_cast<std::int64_t>(calc_point_setup.n_surface_points) +
                              task_model.point_count + calc_point_setup.n_section_points;
  const std::int64_t evaluations = count_depth_evaluations();
  std::printf("points %lld\n", static_cast<long long>(points));
  std::printf("depth evaluations %lld\n", static_cast<long long>(evaluations));
  std::printf("seconds %.2f\n", seconds.count());
  write_report_timed();
  return results_read_failed() ? 1 : 0;
}
