/*
 * Checks the mesh and soil parameter chapters line by line against expected lines put together
 * from numbered records and literal table rows. In the table tests each case pairs a function that
 * fills a task model with the lines the chapter must then write, so an empty list means that the
 * chapter stays silent. The picture test instead sets the global task_model and program_state
 * itself, calls the chapter directly and takes the captured lines, because it also checks the
 * state left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/text_utils.h"
#include "report/input_chapters.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/report/report_capture.h"

namespace {

using namespace report_capture;

class MeshSoilChapters : public ChapterCapture {};

// Both flags count 1 as wanted and 2 as not wanted: (1, 2) gives the table alone, (2, 1) the
// picture alone, and (2, 2) no output.
void mesh_flags(TaskModel& t, std::int32_t table, std::int32_t picture) {
  t.output_flags[out_mesh] = table;
  t.output_flags[pic_profiles_mesh] = picture;
}

TEST_F(MeshSoilChapters, MeshTable) {
  const Lines head = heading(5576, 1) + table_head(5577, 1, false);
  // A wanted table without triangles still gets its heading and column head, then the two blank
  // lines that also end a filled table.
  run({
          {"no triangle", [](TaskModel& t) { mesh_flags(t, 1, 2); }, head + Lines{blank, blank}},
          {"seven triangles",
           [](TaskModel& t) {
             mesh_flags(t, 1, 2);
             t.triangle_count = 7;
             for (std::int32_t i = 1; i <= 6; ++i) {
               t.triangle_profile_1[i] = i;
               t.triangle_profile_2[i] = i + 1;
               t.triangle_profile_3[i] = i + 2;
             }
             // The seventh triangle breaks the pattern i, i + 1, i + 2: its profiles 3, 12, 5 must
             // be printed in stored order, not sorted, and the two-digit 12 must stay
             // right-aligned in its column.
             t.triangle_profile_1[7] = 3;
             t.triangle_profile_2[7] = 12;
             t.triangle_profile_3[7] = 5;
           },
           head + Lines{line("   1               1    2    3"), line("   2               2    3    4"),
                        line("   3               3    4    5"), line("   4               4    5    6"),
                        line("   5               5    6    7"), line("   6               6    7    8"),
                        line("   7               3   12    5"), blank, blank}},
          {"neither table nor picture", [](TaskModel& t) { mesh_flags(t, 2, 2); }, {}},
      },
      write_mesh_chapter);
}

// The picture comes without the table when only it is asked for; the
// report copy to scale leaves no scale behind and the colour mode as it was.
TEST_F(MeshSoilChapters, PictureWithoutTable) {
  calc_test::set_ground();
  mesh_flags(task_model, 2, 1);
  task_model.graphic_large[1] = 1;
  task_model.graphic_scale[1] = 500;
  // Set to 2 before the call so that the check afterwards can tell whether the chapter put the
  // mode back.
  program_state.colour_mode = 2;
  write_mesh_chapter();
  const Lines lines = take();
  const Lines sub = subheading(5311, 1);
  // Ends the test on too short an output before the next line builds a range of four lines from
  // it.
  ASSERT_GE(lines.size(), sub.size());
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), sub);
  // The third line of the table's heading stands for the whole table: if it occurs nowhere, the
  // table was left out.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), heading(5576, 1)[2]), 0);
  EXPECT_EQ(program_state.colour_mode, 2);
  EXPECT_EQ(program_state.print_to_scale, 0);
  // The scale of 500 asked for above must not remain here once the picture is written.
  EXPECT_EQ(program_state.scale_denominator, 0);
  EXPECT_EQ(program_state.report_picture, 0);
}

// The curves are pairs of sigma and strain, in that order.
struct Layer {
  const char* name;
  std::int32_t kind;
  float unit_weight, buoyant_weight, modulus_load, modulus_unload, poisson;
  std::vector<std::pair<float, float>> load, unload;
};

// Fills only the entries the list covers and switches the chapter on. The vectors count from 0,
// the model's arrays from 1, hence the k - 1 and j - 1.
void set_layers(TaskModel& t, const std::vector<Layer>& layers) {
  t.output_flags[out_soil_parameters] = 1;
  t.layer_count = static_cast<std::int32_t>(layers.size());
  for (std::size_t k = 1; k <= layers.size(); ++k) {
    const Layer& l = layers[k - 1];
    // The literals are converted to cp1252, where the umlaut in the first layer's name takes one
    // byte, so the expected row is converted too.
    t.layer_name[k].assign(cp1252(l.name));
    t.layer_stiffness_kind[k] = l.kind;
    t.layer_unit_weight[k] = l.unit_weight;
    t.layer_buoyant_weight[k] = l.buoyant_weight;
    t.layer_modulus_load[k] = l.modulus_load;
    t.layer_modulus_unload[k] = l.modulus_unload;
    t.layer_poisson[k] = l.poisson;
    t.layer_load_curve_points[k] = static_cast<std::int32_t>(l.load.size());
    t.layer_unload_curve_points[k] = static_cast<std::int32_t>(l.unload.size());
    for (std::size_t j = 1; j <= l.load.size(); ++j) {
      t.layer_load_sigma[k][j] = l.load[j - 1].first;
      t.layer_load_strain[k][j] = l.load[j - 1].second;
    }
    for (std::size_t j = 1; j <= l.unload.size(); ++j) {
      t.layer_unload_sigma[k][j] = l.unload[j - 1].first;
      t.layer_unload_strain[k][j] = l.unload[j - 1].second;
    }
  }
}

// Kinds 1, 2 and 3; the unloading branch of the curve layer is empty.
const std::vector<Layer> mixed_layers = {
    {"Auffüllung, sandig", 1, 19.0f, 10.5f, 8000.0f, 1.0e8f, 0.3f, {}, {}},
    {"Ton, weich", 2, 18.5f, 8.5f, 5000.0f, 15000.0f, 0.4f, {{0.0f, 0.0f}, {100.0f, 1.5f}, {200.0f, 2.75f}}, {}},
    {"Kies", 3, 21.0f, 12.0f, 60000.0f, 180000.0f, 0.25f, {}, {}},
};
// Two curve layers in a row, each with one point per branch, show that heading numbers run on: 3
// and 4 for the first layer, 5 and 6 for the second.
const std::vector<Layer> curve_layers = {
    {"Schluff", 2, 20.0f, 10.0f, 0.0f, 0.0f, 0.0f, {{50.0f, 0.8f}}, {{25.0f, 0.7f}}},
    {"Torf", 2, 11.0f, 1.0f, 0.0f, 0.0f, 0.0f, {{10.0f, 12.5f}}, {{5.0f, 12.0f}}},
};

// The title row of the curves of a layer, kept with their first table, and
// its blank paragraph.
Lines curve_title(const char* k_and_name, bool after_subheading) {
  const std::string text = columns(record(5017), 16) + k_and_name;
  // Only the first layer's title stands directly under the sub-heading; a later one follows the
  // previous layer's table and is expected in the other form.
  return {after_subheading ? "\\keepn" + first_line(text) : kept_line(text), blank};
}
// A branch with heading number n: sub-heading, column head, rows, blank.
Lines branch(std::int32_t no, std::int32_t n, const Lines& rows) {
  // An empty branch keeps its sub-heading and column head, as the unloading branch of the second
  // mixed layer shows.
  return subheading(no, n) + table_head(5019, 1, true) + rows + Lines{blank};
}

// The kind decides which values are printed: kind 1 shows both moduli but not its 0.3, kind 2 none
// of the three although they are set, kind 3 all. A modulus of 1.0e8 would need the eleven
// characters of 100000000,0 in a field of ten, so ten asterisks appear.
TEST_F(MeshSoilChapters, SoilValuesAndCurves) {
  const Lines head = subheading(5013, 1) + table_head(5014, 2, true);
  // These lines are expected under the mixed table, but not when there are only curve layers or
  // none.
  const Lines notes = {small_line(record(5170)), small_line(record(5171)), small_line(record(5172))};
  run({
          {"flag off",
           [](TaskModel& t) {
             set_layers(t, mixed_layers);
             // Must follow set_layers, which sets this flag to 1.
             t.output_flags[out_soil_parameters] = 2;
           },
           {}},
          {"no layer", [](TaskModel& t) { set_layers(t, {}); }, head + Lines{blank}},
          {"kinds 1, 2 and 3",
           [](TaskModel& t) { set_layers(t, mixed_layers); },
           head +
               Lines{line(cp1252(" 1 Auffüllung, sandig    19,00  10,50     8000,0 **********")),
                     line(" 2 Ton, weich            18,50   8,50"),
                     line(" 3 Kies                  21,00  12,00    60000,0   180000,0  0,25")} +
               notes + Lines{blank} + subheading(5016, 2) + curve_title(" 2   Ton, weich", true) +
               branch(5018, 3,
                      {line("       0,00        0,00"), line("     100,00        1,50"),
                       line("     200,00        2,75")}) +
               branch(5020, 4, {})},
          {"curves only",
           [](TaskModel& t) { set_layers(t, curve_layers); },
           head + Lines{line(" 1 Schluff               20,00  10,00"), line(" 2 Torf                  11,00   1,00"),
                        blank} +
               subheading(5016, 2) + curve_title(" 1   Schluff", true) + branch(5018, 3, {line("      50,00        0,80")}) +
               branch(5020, 4, {line("      25,00        0,70")}) + curve_title(" 2   Torf", false) +
               branch(5018, 5, {line("      10,00       12,50")}) + branch(5020, 6, {line("       5,00       12,00")})},
      },
      write_soil_parameters_chapter);
}

}  // namespace
