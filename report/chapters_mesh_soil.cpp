/*
 * Prints the triangles of the mesh with their three profile numbers and a mesh plan, and the soil
 * layers with weights, stiffness values and compression curves. The stiffness kind of a layer
 * decides what its row contains and whether curves follow after the layer table. Rows are composed
 * one at a time in the shared report line with Fortran formats, whose field widths fix the
 * columns.
 */
#include <cstddef>
#include <cstdint>

#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "common/text_records.h"
#include "pictures/report/report_plans.h"
#include "report/input_chapters.h"
#include "report/chapter_rows.h"
#include "report/report_pictures.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_model.h"

namespace {

using Line = FixedText<name_length>;
using CurveValues = Table<float, curve_slots>;

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// Kinds 1 and 3 print a pair of moduli; kind 2 leaves them blank and is described by curves
// instead.
bool has_moduli(std::int32_t kind) { return kind == 1 || kind == 3; }

void write_layer_row(std::int32_t k) {
  const TaskModel& t = task_model;
  Line& line = program_settings.report_line;
  line.clear();
  // The number fills columns 1-2, the name 4-23 and the weights 25-30 and 32-37. The arguments of
  // keep_typed_columns (start 4, length 20) have to follow the name field if it moves.
  write_formatted(line, 1, 80, "(I2,1X,A20,1X,F6.2,1X,F6.2)",
                  {k, t.layer_name[at(k)], t.layer_unit_weight[at(k)], t.layer_buoyant_weight[at(k)]});
  keep_typed_columns(4, 20);
  const std::int32_t kind = t.layer_stiffness_kind[at(k)];
  if (has_moduli(kind))
    write_formatted(line, 39, 80, "(F10.1,1X,F10.1)", {t.layer_modulus_load[at(k)], t.layer_modulus_unload[at(k)]});
  // The ratio takes columns 61-65, just after the moduli in 39-48 and 50-59.
  if (kind == 3) write_formatted(line, 61, 80, "F5.2", {t.layer_poisson[at(k)]});
  write_rtf_line(line, 66);
}

// One branch of a compression curve: its sub-heading, the column head and
// one row per point.
void write_curve_branch(std::int32_t heading, std::int32_t points, const CurveValues& sigma,
                        const CurveValues& strain) {
  write_rtf_subheading(heading, 5);
  write_text_records(5019, 1);
  Line& line = program_settings.report_line;
  for (std::int32_t j = 1; j <= points; ++j) {
    line.clear();
    // The two values stand in columns 3-11 and 15-23, which gives the width 23 below.
    write_formatted(line, 3, 80, "(F9.2,3X,F9.2)", {sigma[at(j)], strain[at(j)]});
    write_rtf_line(line, 23);
  }
  write_rtf_blank_line();
}

void write_compression_curves(std::int32_t k) {
  const TaskModel& t = task_model;
  Line& line = program_settings.report_line;
  read_record_into_line(5017);
  // The layer number goes over columns 17-18 of the record and the name over 22-41, so the record
  // must be read first.
  write_formatted(line, 17, 80, "(I2,3X,A20)", {k, t.layer_name[at(k)]});
  keep_typed_columns(22, 20);
  keep_lines_with_table();
  write_rtf_line(line, 41);
  write_rtf_blank_line();
  write_curve_branch(5018, t.layer_load_curve_points[at(k)], t.layer_load_sigma[at(k)], t.layer_load_strain[at(k)]);
  write_curve_branch(5020, t.layer_unload_curve_points[at(k)], t.layer_unload_sigma[at(k)],
                     t.layer_unload_strain[at(k)]);
}

}  // namespace

void write_mesh_chapter() {
  const TaskModel& t = task_model;
  if (t.output_flags[out_mesh] == 1) {
    write_rtf_heading(5576, 1);
    write_text_records(5577, 1);
    Line& line = program_settings.report_line;
    for (std::int32_t i = 1; i <= t.triangle_count; ++i) {
      line.clear();
      // The triangle number stands in columns 2-4 and the three profile numbers, after 11 blanks,
      // in 16-30.
      write_formatted(line, 2, 80, "(I3,11X,3I5)",
                      {i, t.triangle_profile_1[at(i)], t.triangle_profile_2[at(i)], t.triangle_profile_3[at(i)]});
      write_rtf_line(line, 44);
    }
    write_rtf_blank_line();
    write_rtf_blank_line();
  }
  if (t.output_flags[pic_profiles_mesh] == 1) {
    write_rtf_subheading(5311, 29);
    write_report_picture(1, [] { draw_mesh_plan(2); }, true);
  }
}

void write_soil_parameters_chapter() {
  const TaskModel& t = task_model;
  if (t.output_flags[out_soil_parameters] != 1) return;
  write_rtf_subheading(5013, 10);
  write_text_records(5014, 2);
  // Both flags are gathered while the layer rows are written: moduli brings the three notes below
  // the table, curves the section after it. A task with just kind 2 layers gets no notes.
  bool moduli = false;
  bool curves = false;
  for (std::int32_t k = 1; k <= t.layer_count; ++k) {
    write_layer_row(k);
    moduli = moduli || has_moduli(t.layer_stiffness_kind[at(k)]);
    curves = curves || t.layer_stiffness_kind[at(k)] == 2;
  }
  if (moduli) {
    for (std::int32_t no = 5170; no <= 5172; ++no) {
      const std::int32_t n = read_record_into_line(no);
      write_rtf_small_line(program_settings.report_line.data(), n, static_cast<std::int32_t>(name_length));
    }
  }
  write_rtf_blank_line();
  if (!curves) return;
  write_rtf_subheading(5016, 10);
  // A second pass is needed because the curves come after the complete layer table, not between
  // its rows.
  for (std::int32_t k = 1; k <= t.layer_count; ++k)
    if (t.layer_stiffness_kind[at(k)] == 2) write_compression_curves(k);
}
