// The task defaults: what a new task clears, what it keeps from the task
// before, the example task and the colour scheme from the registry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/system/registry.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"

namespace {

using std::int32_t;
// All tests here work on the one program-wide task, and nothing resets it between them. Each test
// therefore has to set the values it relies on, and a value it leaves behind is still there when
// the next one starts.
TaskModel& t = task_model;

// Mode 1 clears the task and builds the example task in it; mode 0 stops at the empty task.
void defaults(int32_t mode) { init_task_defaults(mode); }

TEST(TaskDefaults, ClearingEmptiesTheTaskAndKeepsWhatANewTaskInherits) {
  // These two calls give a known start in which the kept settings are 1, so the 2s written below
  // can be told apart from a reset.
  init_kept_task_settings();
  defaults(1);
  // what the user had set before
  t.design_code = 2;
  t.method = 2;
  t.soil_improvement = 2;
  t.load_area_stiffness = 2;
  t.z_mode = 2;
  t.ground_elevation = 310.0f;
  t.improvement_text.assign("Rüttelstopfsäulen");
  // For a fill, 1 means present and 2 means none, so clearing has to turn this into 2, not 0.
  t.rect_fill_present[1] = 1;
  t.circ_fill_present[1] = 1;
  t.rect_column_kind[1] = 3;
  t.rect_col_d[1][2] = 0.6f;
  t.rect_tri_load_v[1][1] = 15.0f;
  t.rect_edge_share[1] = 0.5f;
  t.graphic_scale[3] = 250;
  t.graphic_large[6] = 1;
  t.layer_poisson[1] = 0.3f;
  // Slot 60 lies beyond the areas a task can hold, since a file with 51 rectangles is refused.
  // Clearing the input areas must not reach it.
  t.rect_corner_x[1][60] = 7.0f;  // a strip slot of the last calculation
  t.layer_load_sigma[0][2] = 99.0f;  // the calculation's fill row
  t.rect_level[0] = 3.0f;
  project_texts.project_title.assign("Halle 3");
  project_texts.description_lines[4].assign("Zeile");
  t.rect_improved[1] = 2;
  t.circ_improved[1] = 2;
  t.export_target = 2;
  t.export_rect_area = 1;

  defaults(0);

  // A zero count is what empties a table. Entries behind it may survive, as the kept values of
  // area 1 show further down.
  for (int32_t count : {t.layer_count, t.profile_count, t.triangle_count, t.rect_area_count, t.circ_area_count,
                        t.load_step_count, t.point_count, t.isoline_count, t.section_x_count, t.section_y_count}) {
    EXPECT_EQ(count, 0);
  }
  EXPECT_TRUE(project_texts.description_lines[4].empty());
  EXPECT_EQ(project_texts.project_title.str(), "Halle 3");
  // A free area slot holds no improvement, as a task file gives an area
  // without one back: neither the flag nor the fill of the task before.
  EXPECT_EQ(t.rect_improved[1], 1);
  EXPECT_EQ(t.rect_fill_present[1], 2);
  EXPECT_EQ(t.circ_improved[1], 1);
  EXPECT_EQ(t.circ_fill_present[1], 2);
  EXPECT_EQ(t.layer_load_sigma[0][2], 0.0f);
  EXPECT_EQ(t.rect_level[0], 0.0f);
  // The kept method 2 holds every layer at kind 3 once the widgets are filled.
  EXPECT_EQ(t.layer_stiffness_kind[20], 3);
  EXPECT_EQ(t.eval_reserved, 2);
  EXPECT_EQ(t.limit_stress_ratio, 1.2f);
  EXPECT_EQ(t.strip_width, 0.5f);
  EXPECT_EQ(t.export_target, 0);
  EXPECT_EQ(t.export_rect_area, 1);
  for (int32_t f = 1; f <= output_flag_count; ++f) {
    // A flag is 1 for on and 2 for off. Flags 14 and 15 belong to the isolines and sections, which
    // an empty task does not have.
    const bool off = f == 2 || f == 8 || f == 11 || f == 14 || f == 15 || f == 22 || f == 23;
    EXPECT_EQ(t.output_flags[f], off ? 2 : 1) << "flag " << f;
  }
  // The loop stops at 5 because entry 6 is kept from the task before and is checked below.
  for (int32_t g = 1; g <= 5; ++g) EXPECT_EQ(t.graphic_large[g], 2);

  // kept
  EXPECT_EQ(t.design_code, 2);
  EXPECT_EQ(t.method, 2);
  EXPECT_EQ(t.soil_improvement, 2);
  EXPECT_EQ(t.load_area_stiffness, 2);
  EXPECT_EQ(t.z_mode, 2);
  EXPECT_EQ(t.ground_elevation, 310.0f);
  EXPECT_FALSE(t.improvement_text.empty());
  // Column data outlives the clearing although the area itself now counts as unimproved.
  EXPECT_EQ(t.rect_column_kind[1], 3);
  EXPECT_EQ(t.rect_col_d[1][2], 0.6f);
  EXPECT_EQ(t.rect_tri_load_v[1][1], 15.0f);
  EXPECT_EQ(t.rect_edge_share[1], 0.5f);
  EXPECT_EQ(t.graphic_scale[3], 250);
  EXPECT_EQ(t.graphic_large[6], 1);
  EXPECT_EQ(t.layer_poisson[1], 0.3f);
  EXPECT_EQ(t.rect_corner_x[1][60], 7.0f);
}

TEST(TaskDefaults, ExampleTask) {
  init_kept_task_settings();
  // These cells start out non-zero so that the zeros checked at the end can only come from the
  // call.
  program_state.input_modified = 1;
  program_state.view_mode = 1;
  program_state.point_drag_active = 1;
  program_state.heading_count = 3;
  defaults(1);

  EXPECT_EQ(t.profile_count, 4);
  EXPECT_EQ(t.profile_name[3].str(), "B3");
  EXPECT_EQ(t.profile_x[3], 50.0f);
  EXPECT_EQ(t.profile_y[3], 50.0f);
  EXPECT_EQ(t.profile_y[4], 50.0f);
  EXPECT_EQ(t.profile_level[2][1], 20.0f);
  EXPECT_EQ(t.profile_gw_after[4], 20.0f);
  EXPECT_EQ(t.layer_count, 1);
  EXPECT_EQ(t.layer_name[1].str(), "Sand");
  EXPECT_EQ(t.layer_stiffness_kind[1], 1);
  EXPECT_EQ(t.layer_buoyant_weight[1], 10.0f);
  EXPECT_EQ(t.layer_unload_curve_points[1], 2);
  // The curve of a kind 1 layer has two points, and the second carries the modulus as its sigma at
  // strain 100. 10000 here thus stands for an unloading modulus of 10000.
  EXPECT_EQ(t.layer_unload_sigma[1][2], 10000.0f);
  EXPECT_EQ(t.layer_unload_strain[1][2], 100.0f);
  EXPECT_EQ(t.triangle_count, 2);
  EXPECT_EQ(t.triangle_profile_2[2], 3);
  EXPECT_EQ(t.triangle_profile_3[2], 4);
  EXPECT_EQ(t.rect_area_count, 1);
  // Corner tables take the corner first and the area second, so this is corner 3 of area 1. The
  // load tables below take the area first and the load step second.
  EXPECT_EQ(t.rect_corner_x[3][1], 40.0f);
  EXPECT_EQ(t.rect_corner_y[4][1], 40.0f);
  EXPECT_EQ(t.rect_level[1], 2.0f);
  EXPECT_EQ(t.rect_divisions_14[1], 4);
  EXPECT_EQ(t.load_step_count, 1);
  EXPECT_EQ(t.load_step_kind[1], 2);
  EXPECT_EQ(t.rect_load_v[1][1], 200.0f);
  EXPECT_EQ(t.rect_unload_flag[1][1], 0);
  EXPECT_EQ(t.point_count, 2);
  EXPECT_EQ(t.point_x[2], 45.0f);
  EXPECT_EQ(t.point_result_kind[2], 2);
  // Settlements at the surface alone have no course to draw: the page shows
  // that point without a graphic, and so does the task.
  EXPECT_EQ(t.point_graphic_kind[1], 1);
  EXPECT_EQ(t.point_graphic_kind[2], 0);
  EXPECT_EQ(t.isoline_count, 1);
  EXPECT_EQ(t.isoline_line_count[1], 10);
  EXPECT_EQ(t.isoline_rect_count[1], 1);
  EXPECT_EQ(t.isoline_rect_areas[1][1], 1);
  EXPECT_EQ(t.section_x_count, 1);
  // The area reaches from x = 10 to x = 40, so the section at 25 cuts it in the middle, while
  // point 2 at 45 lies outside it.
  EXPECT_EQ(t.section_x_coord[1], 25.0f);
  EXPECT_EQ(t.section_x_value_kind[1], 2);
  EXPECT_EQ(t.section_y_count, 0);
  EXPECT_EQ(t.output_flags[14], 1);
  EXPECT_EQ(t.output_flags[15], 1);
  EXPECT_EQ(t.output_flags[11], 2);

  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(program_state.view_mode, 0);
  EXPECT_EQ(program_state.point_drag_active, 0);
  EXPECT_EQ(program_state.heading_count, 0);
}

// Counterpart to the end of the example test: the same cells are reset by mode 1 but must survive
// mode 0.
TEST(TaskDefaults, ClearingAloneLeavesTheProgramCellsOfTheExampleTask) {
  program_state.input_modified = 1;
  program_state.view_mode = 1;
  program_state.heading_count = 3;
  defaults(0);
  EXPECT_EQ(program_state.input_modified, 1);
  EXPECT_EQ(program_state.view_mode, 1);
  EXPECT_EQ(program_state.heading_count, 3);
}

TEST(TaskDefaults, KeptFieldsAreZeroUntilTheProgramStartSetsThem) {
  // the task data as the program starts
  t.design_code = t.method = t.soil_improvement = t.load_area_stiffness = t.z_mode = 0;
  // Building the example task does not supply these settings. Without init_kept_task_settings
  // first, the program would go on with method 0, which is neither 1 nor 2.
  defaults(1);
  EXPECT_EQ(t.method, 0);
  EXPECT_EQ(t.soil_improvement, 0);
  init_kept_task_settings();
  defaults(1);
  EXPECT_EQ(t.design_code, 1);
  EXPECT_EQ(t.method, 1);
  EXPECT_EQ(t.soil_improvement, 1);
  EXPECT_EQ(t.load_area_stiffness, 1);
  EXPECT_EQ(t.z_mode, 1);
}

TEST(TaskDefaults, ProgramCellsAndPathsFromTheHelpFolder) {
  program_settings.last_help_key.assign("[HELP Netz]");
  program_state.colour_title = 3;
  defaults(0);
  EXPECT_EQ(program_settings.program_code.str(), "VAXO");
  // This is one float step below the float nearest to pi, and the comparison is exact, so a
  // library constant for pi would fail here.
  EXPECT_EQ(program_state.pi_value, 3.1415925f);
  EXPECT_EQ(program_state.yes_no_cell_mode, 1);
  EXPECT_TRUE(program_settings.last_help_key.empty());
  const PictureColours& c = program_state;
  EXPECT_EQ(c.colour_title, 15);
  EXPECT_EQ(c.colour_mesh_numbers, 7);
  EXPECT_EQ(c.colour_calc_points, 15);

  // help_root as the registry gives it (none here: blank)
  const std::string help(program_settings.help_root.trimmed());
  EXPECT_EQ(program_settings.help_file_path.str(), help + "\\vaxo.rtf");
  EXPECT_EQ(program_settings.picture_file_path.str(), help + "\\vaxo.stg");
  EXPECT_EQ(program_state.library_path.view(), program_settings.picture_file_path.view());
}

TEST(TaskDefaults, ColourSchemeFromTheRegistry) {
  struct Case {
    const char* stored;  // nullptr: no value
    int32_t before;
    int32_t after;
  };
  // The case without a value has to come first, because later cases store one and nothing removes
  // it. Where a value decides, the scheme starts at the opposite number; "x" runs from both 0 and
  // 1 to show that an unusable text leaves the scheme as it was.
  for (const Case& c : {Case{nullptr, 0, 1}, Case{"0", 1, 0}, Case{"1", 0, 1}, Case{"x", 0, 0}, Case{"x", 1, 1}}) {
    std::int32_t status = 0;
    if (c.stored) {
      GCREATEREGISTRYVALUE(0, "software\\Kolvane", "Farben", 1, c.stored, status);
    }
    program_state.colour_scheme = c.before;
    reset_task_and_colour_scheme();
    EXPECT_EQ(program_state.colour_scheme, c.after) << (c.stored ? c.stored : "none");
    // The same call also rebuilds the example task, whatever the registry holds.
    EXPECT_EQ(t.profile_count, 4);
    if (!c.stored) {
      // the missing value was created with "1"
      std::int32_t type = 0;
      FixedText<8> value;
      GENQREGISTRYVALUE(0, "software\\Kolvane", "Farben", type, value, status);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(value.str(), "1");
    }
  }
}

}  // namespace
